/*
 * Builds the text rows of the scoring page's result grid after a scoring run. columns() decides
 * once, from the options and the race marks, which columns exist; each column carries its two
 * heading texts, an alignment and a function that makes its cell from an entry. build() turns the
 * headings into the first two rows and then calls every column's function on each entry in the
 * working model's order. Static helpers format single values (rank or penalty code, points, times,
 * yardstick) so that tests and other callers get the same texts as the grid.
 */
#include "entry/ResultGrid.h"

#include "scoring/PenaltyCodes.h"
#include "scoring/PointsText.h"
#include "util/DecimalText.h"
#include "util/TimeText.h"

#include <cmath>

namespace kw::entry {

using scoring::RaceResult;
using scoring::ScoreEntry;

namespace {

// A handicap factor with its decimals; 0 shows nothing.
std::string factorCell(float value, int decimals) {
    // The test is an exact float comparison, so only a factor of exactly 0 shows an empty cell;
    // any other value is formatted with the given decimals (TMF uses 4, GPH and PLD use 1, PLT
    // uses 3).
    return value == 0.0f ? std::string() : util::decimalText(value, decimals);
}

} // namespace

ResultGrid::ResultGrid(ResultGridOptions options, std::function<std::string(const std::string&)> bowNumber)
    : options_(options), bowNumber_(std::move(bowNumber)) {}

std::string ResultGrid::rankCell(const RaceResult& result) {
    // A code takes precedence over the rank, so a result with a code shows the code text even when
    // a rank is stored; otherwise a rank of 0 or below shows an empty cell.
    if (result.hasCode()) return scoring::PenaltyCodes::text(result.Code);
    return result.ResultRank > 0 ? std::to_string(result.ResultRank) : std::string();
}

// Counted points with one decimal, a discarded score in parentheses; the marker letter follows
// when there is one ("5,7w", "(12,0)z").
std::string ResultGrid::pointsCell(const RaceResult& result) {
    const char marker = scoring::PointsText::marker(result);
    // The sign is dropped first so that the parentheses enclose the magnitude: Points -3.5 gives
    // "3,5" here and "(3,5)" on the next line.
    std::string text = util::pointsText(std::fabs(result.Points));
    if (result.Points < 0) text = "(" + text + ")";
    // A marker of ' ' stands for no marker, so nothing is appended.
    if (marker != ' ') text += marker;
    return text;
}

std::string ResultGrid::timeCell(std::int32_t seconds) {
    // Zero or negative seconds mean no time, and the cell stays empty rather than showing
    // "00:00:00".
    return seconds > 0 ? util::secondsToTimeText(seconds) : std::string();
}

// The yardstick number; with individual corrections "+" and a positive correction, or a blank and a
// negative one. A yardstick of 0 shows nothing.
std::string ResultGrid::yardstickCell(const ScoreEntry& entry, bool individual) {
    if (entry.Yardstick == 0) return {};
    std::string text = std::to_string(entry.Yardstick);
    // Worked example: yardstick 105 with correction 2 gives "105+2"; correction -3 gives "105 -3",
    // because to_string already supplies the minus sign; correction 0, or individual off, gives
    // "105".
    if (individual && entry.YardstickCorr > 0) text += "+" + std::to_string(entry.YardstickCorr);
    if (individual && entry.YardstickCorr < 0) text += " " + std::to_string(entry.YardstickCorr);
    return text;
}

ResultGrid::Contents ResultGrid::build(const scoring::WorkingModel& model,
                                       const scoring::RaceMarks& marks) const {
    // The columns are computed once, so the heading rows and every entry row have the same number
    // of cells, in the order of `align`.
    const std::vector<Column> cols = columns(marks);
    Contents contents;
    std::vector<std::string> top, bottom;
    for (const Column& c : cols) {
        top.push_back(c.top);
        bottom.push_back(c.bottom);
        contents.align.push_back(c.align);
    }
    // Room for the two heading rows (Contents::kHeadingRows) plus one row per entry.
    contents.rows.reserve(2 + model.list().size());
    contents.rows.push_back(std::move(top));
    contents.rows.push_back(std::move(bottom));
    for (const ScoreEntry* entry : model.list()) {
        std::vector<std::string> row;
        row.reserve(cols.size());
        for (const Column& c : cols)
            row.push_back(c.cell(*entry));
        contents.rows.push_back(std::move(row));
    }
    return contents;
}

std::vector<ResultGrid::Column> ResultGrid::columns(const scoring::RaceMarks& marks) const {
    std::vector<Column> cols;
    // The overall rank goes through to_string without a check, so a rank of 0 shows as "0".
    cols.push_back(
        {"Ges", "Pl", Align::Center, [](const ScoreEntry& e) { return std::to_string(e.OverallRank); }});
    addIdentification(cols);
    cols.push_back({"", "Steuermann/frau", Align::Left, [](const ScoreEntry& e) { return e.Helm; }});
    // Details is a bit set. For example, Details 6 (boat plus sailed) adds the boat columns and
    // the sailed times per race, but neither club nor corrected times.
    if (options_.Details & kDetailClub)
        cols.push_back({"", "Club", Align::Left, [](const ScoreEntry& e) { return e.Club; }});
    if (options_.Details & kDetailBoat) addBoat(cols);
    // Races are visited from 1 to RaceCount, so marked races appear in ascending order and
    // unmarked races get no columns.
    for (int w = 1; w <= scoring::RaceCount; ++w)
        if (marks.isMarked(w)) addRace(cols, w, marks.isFinalSeries(w));
    cols.push_back({"Ges", "Pkt", Align::Right,
                    [](const ScoreEntry& e) { return scoring::PointsText::totalText(e.Total); }});
    if (options_.RankingList)
        cols.push_back({"RL-", "Pkt", Align::Right,
                        [](const ScoreEntry& e) { return scoring::PointsText::rankingText(e.TieMark); }});
    return cols;
}

void ResultGrid::addIdentification(std::vector<Column>& cols) const {
    if (options_.Nationality)
        cols.push_back({"", "Land", Align::Left, [](const ScoreEntry& e) { return e.Nat; }});
    cols.push_back({"", "Segel-Nr.", Align::Right, [](const ScoreEntry& e) { return e.SailNo; }});
    // The column needs both the option and a non-empty function. The lambda captures this, so the
    // grid's bowNumber_ is called with the entry's key when the cell is built.
    if (options_.BowNumber && bowNumber_)
        cols.push_back(
            {"", "Bug-Nr", Align::Right, [this](const ScoreEntry& e) { return bowNumber_(e.Key); }});
    if (options_.YachtName)
        cols.push_back({"", "Yachtname", Align::Left, [](const ScoreEntry& e) { return e.YachtName; }});
}

void ResultGrid::addBoat(std::vector<Column>& cols) const {
    cols.push_back({"", "Bootstyp", Align::Left, [](const ScoreEntry& e) { return e.BoatType; }});
    // ORC time-on-time adds a single TMF column and ORC time-on-distance adds the three GPH, PLT
    // and PLD columns. Every other scoring kind gets the yardstick column, with
    // IndividualYardstick copied into the lambda when the columns are built.
    switch (options_.ScoringKind) {
    case store::ScoringKind::OrcTimeOnTime:
        cols.push_back({"", "TMF", Align::Right, [](const ScoreEntry& e) { return factorCell(e.TMF, 4); }});
        break;
    case store::ScoringKind::OrcTimeOnDistance:
        cols.push_back({"", "GPH", Align::Right, [](const ScoreEntry& e) { return factorCell(e.GPH, 1); }});
        cols.push_back({"", "PLT", Align::Right, [](const ScoreEntry& e) { return factorCell(e.PLT, 3); }});
        cols.push_back({"", "PLD", Align::Right, [](const ScoreEntry& e) { return factorCell(e.PLD, 1); }});
        break;
    default: {
        const bool individual = options_.IndividualYardstick;
        cols.push_back({"Yard-", "stick", Align::Right,
                        [individual](const ScoreEntry& e) { return yardstickCell(e, individual); }});
    }
    }
}

// A race's columns: "W n" (or "Finale" for the final race of a final series) over the rank or code,
// the optional times and the points.
void ResultGrid::addRace(std::vector<Column>& cols, int w, bool finalRace) const {
    // Race 3 is headed "W 3"; a final race is headed "Finale" whatever its number.
    const std::string heading = finalRace ? "Finale" : "W " + std::to_string(w);
    // Each lambda captures w by value, so every column reads its own race from the entry.
    cols.push_back({heading, "Pl", Align::Center, [w](const ScoreEntry& e) { return rankCell(e.race(w)); }});
    if (options_.Details & kDetailSailed)
        cols.push_back(
            {"", "Geseg.", Align::Right, [w](const ScoreEntry& e) { return timeCell(e.race(w).Elapsed); }});
    if (options_.Details & kDetailCorrected)
        cols.push_back({"", "Berechn.", Align::Right,
                        [w](const ScoreEntry& e) { return timeCell(e.race(w).Corrected); }});
    cols.push_back({"", "Pkt", Align::Right, [w](const ScoreEntry& e) { return pointsCell(e.race(w)); }});
}

} // namespace kw::entry
