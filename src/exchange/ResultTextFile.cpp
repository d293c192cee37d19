/*
 * Writes the tab-separated result text file of one class. TextFile takes the ResultFileInput and
 * decides once, in its constructor, which optional columns appear. The column header and every
 * boat line read the same flags, so their cells line up. write sends these in order through a CR
 * LF writer: the title and header lines shared with the entry list, the column header, a blank
 * line, each boat's line followed by its crew lines, the legend and the program line. A
 * single-race list shows only the chosen race's columns; every other kind shows all scored races.
 */
#include "exchange/ResultTextFile.h"

#include "lists/ListFrame.h"
#include "lists/ListKinds.h"
#include "scoring/PenaltyCodes.h"
#include "util/CrLfWriter.h"
#include "util/DecimalText.h"
#include "util/TimeText.h"

#include <cmath>

namespace kw::exchange {

using lists::ResultBoat;
using scoring::PenaltyCodes;
using scoring::RaceResult;

std::string raceMarkLetter(const RaceResult& r) {
    // Every result that is not ZFP and has a Redress of exactly -1 leaves here. So RDG, DPI and
    // SCP get their letter only when a Redress other than -1 is set, while ZFP always gets "z".
    // Example: RDG with Redress -1 gives "", and RDG with Redress 12.0 gives "w".
    if (r.Code != scoring::PenaltyCode::ZFP && r.Redress == -1.0f) return {};
    switch (r.Code) {
    case scoring::PenaltyCode::RDG:
        return "w";
    case scoring::PenaltyCode::DPI:
        return "d";
    case scoring::PenaltyCode::SCP:
        return "s";
    case scoring::PenaltyCode::ZFP:
        return "z";
    default:
        return {};
    }
}

std::string filePoints(float points) {
    // A race's points are negative only when the race is discarded, a discard of 1 point too.
    if (points < 0) return "(" + util::fixedPointText(-double(points), 5, 1) + ")";
    return util::fixedPointText(double(points), 5, 1);
}

namespace {

// A line of cells, each followed by a TAB.
struct Cells {
    std::string text;
    // Every cell, the last and an empty one too, is followed by a TAB. An empty cell therefore
    // still holds its column, and each line ends in a TAB.
    void add(const std::string& cell) { text += cell + "\t"; }
};

std::string timeCell(std::int32_t seconds) {
    // Zero or negative seconds mean no time was taken, and give an empty cell rather than a time
    // text.
    return seconds >= 1 ? util::secondsToTimeText(seconds) : std::string();
}

std::string rankOrCode(const RaceResult& r) {
    // A coded result shows its code even when it also has a rank. Without a code, a rank of 0 or
    // less gives an empty cell.
    if (r.hasCode()) return PenaltyCodes::text(r.Code);
    return r.ResultRank > 0 ? std::to_string(r.ResultRank) : std::string();
}

// Builds the lines of the result text file. The constructor's flags choose the optional columns,
// and header, boatLine and crewLines must all follow them so that cells stay under their captions.
class TextFile {
public:
    explicit TextFile(const ResultFileInput& in)
        : in_(in), c_(in.frame.captions()), kind_(in.kind()), single_(kind_ == lists::ListKind::SingleRace) {
        const lists::FrameData& f = in.frame;
        // The yacht column appears when the frame asks for the yacht name or the bow number in
        // place of the sail number.
        yacht_ = f.YachtNa_SNr || f.BugNr_SNr;
        // The sail number is dropped only when the yacht column is shown and the list is also set
        // to name or bow number. The country column appears only beside a sail number.
        sailNo_ = !(yacht_ && (f.YNameListe || f.BugNr_Liste));
        country_ = f.Land && sailNo_;
        dsv_ = !f.DSV;
        year_ = in.klass().birthYears;
        const lists::ResultClass& k = in.klass();
        // Boat type and rating columns are left out only for a class that is not kangaroo, is
        // scored by Class and has Place results. Any other combination shows both.
        boatType_ = !(!k.kangaroo && k.scoringKind == store::ScoringKind::Class &&
                      k.resultKind == store::ResultKind::Place);
        side_ = in.sideBySide;
    }

    void write(std::ostream& out) const;

private:
    std::string header() const;
    void personHeader(Cells& line, int caption) const;
    std::string boatLine(std::size_t i) const;
    void person(Cells& line, const lists::PersonCells& p) const;
    void raceCells(Cells& line, const RaceResult& r, int w) const;
    void singleRaceCells(Cells& line, std::size_t i) const;
    std::vector<std::string> crewLines(std::size_t i) const;
    std::vector<std::string> legend() const;

    // A reference, not a copy, so the input must outlive the TextFile.
    const ResultFileInput& in_;
    lists::Captions c_;
    lists::ListKind kind_;
    bool single_;
    bool yacht_ = false, sailNo_ = false, country_ = false, dsv_ = false, year_ = false, boatType_ = false;
    bool side_ = false;
};

void TextFile::personHeader(Cells& line, int caption) const {
    // A negative caption leaves the name column's caption empty. The cells must match person() one
    // for one, so a change to one needs the same change to the other.
    line.add(caption < 0 ? std::string() : c_(caption));
    if (year_) line.add(c_(10));
    line.add("Club");
    if (dsv_) line.add("DSV-Nr");
}

std::string TextFile::header() const {
    const lists::ResultClass& k = in_.klass();
    Cells line;
    line.add(c_(21));
    if (country_) line.add(c_(2));
    if (sailNo_) line.add(c_(59));
    if (yacht_) line.add(in_.frame.YachtNa_SNr ? c_(5) : std::string("Bug-Nr"));
    // Side by side, up to three persons share the boat line. Otherwise one person block is used,
    // plus the second person for ThreeRaces, and the others go on crew lines.
    if (side_) {
        personHeader(line, 6);
        if (k.crewSize > 1) personHeader(line, 8);
        if (k.crewSize > 2) personHeader(line, 101);
    } else {
        personHeader(line, k.crewSize < 2 ? 78 : 56);
        if (kind_ == lists::ListKind::ThreeRaces && k.crewSize > 1) personHeader(line, 8);
    }
    if (boatType_) {
        line.add(c_(57));
        // The rating caption follows the scoring kind, and boatLine writes GPH, ILC or Ystck under
        // it in the same cases.
        line.add(k.scoringKind == store::ScoringKind::OrcTimeOnTime       ? "TMF"
                 : k.scoringKind == store::ScoringKind::OrcTimeOnDistance ? "GPH"
                                                                          : "Yst");
    }
    const std::string points = c_(22);
    // Single race: two extra columns for ORC time on distance; elapsed and corrected time for
    // non-Class scoring; only elapsed time for Class scoring that is not by place; then the race's
    // points.
    if (single_) {
        if (k.scoringKind == store::ScoringKind::OrcTimeOnDistance) {
            line.add("PLT");
            line.add("PLD");
        }
        if (k.scoringKind != store::ScoringKind::Class) {
            line.add(c_(98));
            line.add(c_(99));
        } else if (k.resultKind != store::ResultKind::Place) {
            line.add(c_(98));
        }
        line.add(c_(97) + std::to_string(in_.list.choices.race) + " " + points);
    } else {
        for (int w : in_.scoredRaces()) {
            const bool final = in_.isFinal(w);
            const std::string n = c_(97) + std::to_string(w);
            // This relies on the kinds from ThreeRaces to FourRacesHandicap being contiguous in
            // the enum. Those kinds give every race a rank column, while other kinds give one only
            // to final races.
            if (kind_ >= lists::ListKind::ThreeRaces && kind_ <= lists::ListKind::FourRacesHandicap)
                line.add(final ? "Fin.Pl" : n + " Pl");
            else if (final)
                line.add("Fin.Pl");
            if (kind_ == lists::ListKind::FourRacesHandicap && k.scoringKind != store::ScoringKind::Class) {
                line.add(c_(98));
                line.add(c_(99));
            }
            line.add(final ? "Fin." + points : n + " " + points);
        }
        // The total column follows the last race, with the ranking points after it for a ranking
        // list.
        line.add(c_(100));
        if (k.rankingList) line.add(c_(58));
    }
    return line.text;
}

void TextFile::person(Cells& line, const lists::PersonCells& p) const {
    line.add(p.name);
    if (year_) line.add(p.year);
    line.add(p.club);
    if (dsv_) line.add(p.dsv);
}

void TextFile::raceCells(Cells& line, const RaceResult& r, int w) const {
    // A discard is recognised only by negative points, the same rule filePoints uses.
    const bool discard = r.Points < 0;
    if (kind_ >= lists::ListKind::ThreeRaces && kind_ <= lists::ListKind::FourRacesHandicap) {
        line.add(rankOrCode(r));
        if (kind_ == lists::ListKind::FourRacesHandicap &&
            in_.klass().scoringKind != store::ScoringKind::Class) {
            line.add(timeCell(r.Elapsed));
            line.add(timeCell(r.Corrected));
        }
        line.add(filePoints(r.Points) + raceMarkLetter(r));
        return;
    }
    // Outside the ranged kinds only final races carry a rank cell, matching the Fin.Pl captions of
    // header.
    if (in_.isFinal(w)) line.add(rankOrCode(r));
    std::string cell;
    // A code that is printed in place of a rank replaces the points and is bracketed when
    // discarded, e.g. "(" + code + ")". Otherwise the points are written, e.g. -12.0 as the text
    // of 12.0 in parentheses.
    if (PenaltyCodes::isPrintedForRank(r.Code)) {
        const std::string code = PenaltyCodes::text(r.Code);
        cell = discard ? "(" + code + ")" : code;
    } else {
        cell = filePoints(r.Points);
    }
    line.add(cell + raceMarkLetter(r));
}

void TextFile::singleRaceCells(Cells& line, std::size_t i) const {
    const lists::ResultClass& k = in_.klass();
    // Race numbers start at 1, so race 1 is index 0. A race choice of 0 or beyond the boat's races
    // would index outside the vector.
    const RaceResult& r = in_.list.boats[i].races[std::size_t(in_.list.choices.race - 1)];
    if (k.scoringKind == store::ScoringKind::OrcTimeOnDistance) {
        line.add(in_.files[i].PLT);
        line.add(in_.files[i].PLD);
    }
    if (k.scoringKind != store::ScoringKind::Class || k.resultKind != store::ResultKind::Place) {
        // With no elapsed time, a coded result shows its code in the time column, so the column
        // count stays the same as for timed boats.
        if (r.Elapsed < 1 && r.hasCode())
            line.add(PenaltyCodes::text(r.Code));
        else
            line.add(timeCell(r.Elapsed));
        if (k.scoringKind != store::ScoringKind::Class) line.add(timeCell(r.Corrected));
    }
    line.add(filePoints(r.Points) + raceMarkLetter(r));
}

std::string TextFile::boatLine(std::size_t i) const {
    const lists::ResultClass& k = in_.klass();
    const ResultBoat& b = in_.list.boats[i];
    // files[i] is taken to belong to list.boats[i], so both vectors must have the same order and
    // length.
    const FileBoat& f = in_.files[i];
    Cells line;
    if (single_) {
        const RaceResult& r = b.races[std::size_t(in_.list.choices.race - 1)];
        // A rank-keeping code prints the boat's rank. Any other code prints the code text, and an
        // uncoded result with no rank prints nothing.
        if (PenaltyCodes::isRankKeeping(r.Code))
            line.add(std::to_string(r.ResultRank));
        else if (r.hasCode())
            line.add(PenaltyCodes::text(r.Code));
        else
            line.add(r.ResultRank > 0 ? std::to_string(r.ResultRank) : std::string());
    } else {
        line.add(f.totalRank);
    }
    if (country_) line.add(b.nat);
    if (sailNo_) line.add(b.sailNo);
    if (yacht_) line.add(f.yacht);
    person(line, b.persons[0]);
    if (side_) {
        if (k.crewSize > 1) person(line, b.persons[1]);
        if (k.crewSize > 2) person(line, b.persons[2]);
    } else if (kind_ == lists::ListKind::ThreeRaces && k.crewSize > 1) {
        person(line, b.persons[1]);
    }
    if (boatType_) {
        line.add(b.boatType);
        if (k.scoringKind == store::ScoringKind::OrcTimeOnDistance)
            line.add(f.GPH);
        else if (k.scoringKind == store::ScoringKind::OrcTimeOnTime)
            line.add(f.ILC);
        else
            line.add(f.Ystck + (in_.frame.IndYstK && !f.YstckK.empty() ? f.YstckK : std::string()));
    }
    if (single_) {
        singleRaceCells(line, i);
    } else {
        for (int w : in_.scoredRaces())
            raceCells(line, b.races[std::size_t(w - 1)], w);
        line.add(b.total);
        if (k.rankingList) line.add(b.rankingPoints);
    }
    return line.text;
}

std::vector<std::string> TextFile::crewLines(std::size_t i) const {
    std::vector<std::string> lines;
    // Side by side and ThreeRaces lists already put these persons on the boat line, so they get no
    // crew lines.
    if (side_ || kind_ == lists::ListKind::ThreeRaces) return lines;
    const lists::ResultClass& k = in_.klass();
    // One TAB per column before the person block: the rank plus each shown country, sail number
    // and yacht column, the bools counting as 0 or 1. Example: sail number and yacht shown, no
    // country, gives 3 TABs.
    const std::string indent(std::size_t(1 + country_ + sailNo_ + yacht_), '\t');
    auto add = [&](const lists::PersonCells& p) {
        // Persons with an empty name get no line at all.
        if (p.name.empty()) return;
        Cells line;
        person(line, p);
        lines.push_back(indent + line.text);
    };
    const ResultBoat& b = in_.list.boats[i];
    if (!single_) {
        if (k.crewSize > 1) add(b.persons[1]);
        if (k.crewSize > 2) add(b.persons[2]);
    }
    // Indexes 3 to 5 are bounded by crewSize, so a crew of 4 adds only persons[3].
    for (int p = 3; p < 6; ++p)
        if (k.crewSize > p) add(b.persons[std::size_t(p)]);
    return lines;
}

std::vector<std::string> TextFile::legend() const {
    std::vector<std::string> lines;
    // With none of the marks used there is no legend and not even a blank line.
    if (!(in_.rdg || in_.scp || in_.zfp || in_.dpi)) return lines;
    lines.emplace_back();
    if (in_.rdg) lines.emplace_back("\tw = Wiedergutmachung (RDG)");
    // DPI and SCP are alternatives here: when both occur, only the d line is written.
    if (in_.dpi)
        lines.emplace_back("\td = Discretionary Penalty (DPI)");
    else if (in_.scp)
        lines.emplace_back("\ts = Wertungsstrafe (SCP)");
    if (in_.zfp) lines.emplace_back("\tz = Z-Flaggenstrafe (ZFP)");
    lines.emplace_back();
    return lines;
}

void TextFile::write(std::ostream& out) const {
    util::CrLfWriter w(out);
    for (const std::string& line : fileHeaderLines(in_, single_))
        w.writeLine(line);
    w.writeLine(header());
    w.writeLine();
    for (std::size_t i = 0; i < in_.list.boats.size(); ++i) {
        w.writeLine(boatLine(i));
        for (const std::string& line : crewLines(i))
            w.writeLine(line);
    }
    for (const std::string& line : legend())
        w.writeLine(line);
    // Ends with a TAB like every cell line.
    w.writeLine(std::string(lists::ListFrame::kProgramLine) + "\t");
}

const char* statusTitle(int status, bool english) {
    // English has only two titles, and any status other than 2 gets the preliminary one. German
    // separates status 1, and every other value, 0 included, gets the third title.
    if (english) return status == 2 ? "R E S U L T S" : "P R E L I M I N A R Y   R E S U L T S";
    if (status == 2) return "E N D G Ü L T I G E S   E R G E B N I S";
    if (status == 1) return "Z W I S C H E N - E R G E B N I S";
    return "V O R L Ä U F I G E S   Z W I S C H E N - E R G E B N I S";
}

} // namespace

std::vector<std::string> fileHeaderLines(const ResultFileInput& in, bool singleRace) {
    const lists::Captions c = in.frame.captions();
    const lists::ResultClass& k = in.klass();
    std::vector<std::string> lines;
    // A single-race list is titled with its race number instead of the status title.
    if (singleRace)
        lines.push_back(c(60) + std::to_string(in.list.choices.race));
    else
        lines.emplace_back(statusTitle(in.list.choices.status, in.english()));
    // Without an open regatta only the title line is written.
    if (!in.regattaOpen) return lines;
    const lists::FrameData& f = in.frame;
    lines.push_back(c(95) + f.RegName);
    lines.push_back(c(96) + k.name);
    lines.push_back(c(12) + f.RegDatum);
    lines.push_back(c(24) + f.WfLeiter);
    if (f.Schiedsrichter) lines.push_back(c(102) + f.SchiedsrName);
    lines.push_back(c(25) + lists::pointSystemText(k.pointsSystem));
    const std::string scoring =
        lists::scoringKindText(c, k.scoringKind, k.kangaroo, k.groupScoring, k.finalSeries);
    // A ranking list, outside a single race, appends the ranking factor with two decimals.
    // Otherwise the course length is appended only for a single ORC time-on-distance race with a
    // course record.
    if (k.rankingList && !singleRace) {
        lines.push_back(c(36) + scoring + " / " + util::decimalText(k.rankingFactor, 2));
    } else {
        std::string line = c(26) + scoring;
        if (singleRace && k.scoringKind == store::ScoringKind::OrcTimeOnDistance && in.courseRecord)
            line += " / " + in.courseLength + c(61);
        lines.push_back(line);
    }
    // The two empty lines separate the header block from the column header that follows.
    lines.emplace_back();
    lines.emplace_back();
    return lines;
}

void writeResultTextFile(const ResultFileInput& input, std::ostream& out) {
    TextFile(input).write(out);
}

} // namespace kw::exchange
