/*
 * Turns a class's scoring results into a printed result list. collectResultList reads the class
 * record, the two records of each entry of the working model and every race's data into a
 * ResultListInput. layOutResultList hands that input to a ResultLayout, whose build defines and
 * places the columns for the chosen list kind, turns each boat into one or more lines of cells and
 * fills a Report of bands for layOut. The free cell functions format a single race result, and
 * singleRacePlaces works out the printed places of a single-race list. Columns are looked up by
 * tag, so a cell whose column was not defined for the list kind does not print.
 */
#include "lists/ResultList.h"

#include "lists/LineBands.h"
#include "lists/ListKinds.h"
#include "lists/RecordText.h"
#include "lists/ReportEngine.h"
#include "scoring/PointsText.h"
#include "scoring/WorkingModel.h"
#include "store/DataModule.h"
#include "util/DecimalText.h"
#include "util/Padding.h"
#include "util/TimeText.h"
#include "util/Utf8.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace kw::lists {

using scoring::PenaltyCode;
using scoring::PenaltyCodes;
using scoring::RaceResult;

// ---- cells -----------------------------------------------------------------------------------

std::string rankCell(const RaceResult& r) {
    // A result with a penalty code shows the code instead of a place; without a code, a ResultRank
    // of 0 or less leaves the cell empty.
    if (r.hasCode()) return PenaltyCodes::text(r.Code);
    return r.ResultRank > 0 ? std::to_string(r.ResultRank) : std::string();
}

// A negative Points value prints its magnitude in brackets, e.g. -7 gives "(" + pointsText(7) +
// ")". A positive one gets a trailing blank in place of the closing bracket, so right-aligned
// values in a column end at the same position.
std::string pointsCell(const RaceResult& r) {
    if (r.Points < 0) return "(" + util::pointsText(-r.Points) + ")";
    return util::pointsText(r.Points) + " ";
}

// Like pointsCell, but when the code is one printed in place of a rank, the code replaces the
// points. It keeps the brackets for a negative value and the trailing blank otherwise.
std::string pointsOrCodeCell(const RaceResult& r) {
    if (!PenaltyCodes::isPrintedForRank(r.Code)) return pointsCell(r);
    const std::string code = PenaltyCodes::text(r.Code);
    return r.Points < 0 ? "(" + code + ")" : code + " ";
}

// PointsText::marker returns a blank for a result without a mark; that blank becomes an empty
// cell, which printLine skips.
std::string markCell(const RaceResult& r) {
    const char mark = scoring::PointsText::marker(r);
    return mark == ' ' ? std::string() : std::string(1, mark);
}

// Returns one place per result, in the order of `results`, for the single-race points layout,
// where singleRaceCells indexes it by row. A first pass counts the finishers; the second derives
// each place from the absolute points rounded to an integer.
std::vector<int> singleRacePlaces(const std::vector<RaceResult>& results) {
    // A result counts as finishing when it has a positive Rank or a positive elapsed time.
    auto isFinishing = [](const RaceResult& r) { return r.Rank > 0 || r.Elapsed > 0; };
    auto isNotFinished = [](PenaltyCode c) {
        return c == PenaltyCode::DNF || c == PenaltyCode::RET || c == PenaltyCode::OCS ||
               c == PenaltyCode::DSQ || c == PenaltyCode::DNE || c == PenaltyCode::BFD ||
               c == PenaltyCode::SRS || c == PenaltyCode::DGM;
    };
    // finished counts the results without a code plus the finishing results whose code keeps the
    // rank. someNotFinished records whether any result has a not-finished code, DNS or DNC; that
    // moves DNA results one place further back.
    int finished = 0, counted = 0;
    bool someNotFinished = false;
    for (const RaceResult& r : results) {
        const bool keeping = PenaltyCodes::isRankKeeping(r.Code);
        if (!r.hasCode() || (keeping && isFinishing(r))) ++finished;
        if (isNotFinished(r.Code) || (keeping && !isFinishing(r))) ++counted;
        if (isNotFinished(r.Code) || r.Code == PenaltyCode::DNS || r.Code == PenaltyCode::DNC)
            someNotFinished = true;
    }
    (void)counted;
    std::vector<int> places;
    // highest is the highest place handed out so far, so it depends on the order of the results.
    // offset becomes 2 once a rank-keeping result has points beyond the finishers, and from then
    // on it moves the code results after it one place back.
    int highest = 0, offset = 1;
    for (const RaceResult& r : results) {
        const int p = int(std::lround(std::fabs(r.Points)));
        int place = 0;
        // Example: three results without a code on 1, 2 and 3 points, then a DNF on 5 points.
        // finished is 3 and the first three keep places 1 to 3. The DNF gets finished + offset =
        // 4, and a DNA after it would get 3 + 1 + 1 = 5 because a not-finished code was seen.
        if (!r.hasCode()) {
            place = p;
            highest = std::max(highest, p);
        } else if (PenaltyCodes::isRankKeeping(r.Code)) {
            // A rank-keeping result within the finishers' range keeps its points as its place;
            // beyond that range it takes the place after the highest place given so far.
            if (p <= finished) {
                place = p;
                highest = std::max(highest, p);
            } else {
                place = highest + 1;
            }
            if (p >= finished + 1) offset = 2;
        } else if (r.Code == PenaltyCode::DNA) {
            place = someNotFinished ? finished + offset + 1 : finished + 1;
        } else {
            place = finished + offset;
        }
        places.push_back(place);
    }
    return places;
}

// ---- reading ---------------------------------------------------------------------------------

namespace {

// Chooses the rating shown for a boat by scoring kind: TMF with four decimals, GPH with one,
// otherwise the yardstick. For the yardstick, an individual list adds the signed correction, e.g.
// yardstick 105 with correction 3 gives "105+3" and with -2 gives "105-2", since to_string keeps
// the minus sign.
std::string factorText(const scoring::ScoreEntry& e, store::ScoringKind scoringKind, bool individual) {
    std::string text;
    if (scoringKind == store::ScoringKind::OrcTimeOnTime)
        text = util::decimalText(e.TMF, 4);
    else if (scoringKind == store::ScoringKind::OrcTimeOnDistance)
        text = util::decimalText(e.GPH, 1);
    else {
        text = std::to_string(e.Yardstick);
        if (individual && e.YardstickCorr > 0) text += "+" + std::to_string(e.YardstickCorr);
        if (individual && e.YardstickCorr < 0) text += std::to_string(e.YardstickCorr);
    }
    // A bare "0", such as a yardstick of 0 without a correction, prints as an empty cell.
    return text == "0" ? std::string() : text;
}

PersonCells person(const RecordText& r, const std::string& prefix, const FrameData& frame) {
    return {frame.name(r.text(prefix + "Name"), r.text(prefix + "VName")), r.text(prefix + "JG"),
            r.text(prefix + "Club"), r.text(prefix + "DSV")};
}

// Reads the class record found by its class number into a ResultClass; the flags and kinds set
// here drive the choice of columns in ResultLayout.
ResultClass readClass(store::DataModule& dm, int classNo, const ResultChoices& choices) {
    const RecordText k = RecordText::byKey(dm.table(store::TableId::Klassen), {store::Value(classNo)});
    ResultClass c;
    c.classNo = classNo;
    c.name = k.text("KlName");
    c.scoringKind = store::scoringKindOf(k.text("Wert_Art"));
    c.resultKind = store::resultKindOf(k.text("Erg_Art"));
    c.pointsSystem = store::pointsSystemOf(k.text("Pkt_System"));
    c.kangaroo = store::isKangarooStart(k.text("W_Art"));
    c.groupScoring = k.flag("GR_Wert");
    c.finalSeries = k.flag("MO-F");
    c.secondary = store::classKindOf(k.text("Kl_Art")) == store::ClassKind::Secondary;
    c.takeOverPrimary = k.flag("PrimWert");
    c.rankingList = k.flag("RL_Wert");
    c.rankingFactor = float(k.number("Q_Fakt"));
    c.crewSize = crewSizeOf(k);
    c.birthYears = k.flag("Jahrgang");
    c.remark = k.text("KlHinweis");
    const scoring::RaceMarks stored(k.text("Gewert_Wf"));
    // A single-race list takes over only the chosen race's mark, and a race stored as not scored
    // is shown as fully scored so the list can still print it. The other lists take all stored
    // marks. A choices.race outside 1..RaceCount also falls back to the stored marks.
    if (choices.kind == ListKind::SingleRace && choices.race >= 1 && choices.race <= scoring::RaceCount) {
        c.marks.set(choices.race, stored.at(choices.race) == scoring::RaceMark::NotScored
                                      ? scoring::RaceMark::Full
                                      : stored.at(choices.race));
    } else {
        c.marks = stored;
    }
    // The loop runs over all races, so finalRace ends up as the last race marked FinalRace; it
    // keeps its default when no race is marked so.
    for (int w = 1; w <= scoring::RaceCount; ++w)
        if (stored.at(w) == scoring::RaceMark::FinalRace) c.finalRace = w;
    return c;
}

// Reads one race's record. Its key is the class and race numbers, each zero-padded to two digits,
// plus "G1"; e.g. class 7, race 3 gives "0703G1". A missing record returns a RaceData with exists
// false, which raceDataRows prints as an empty slot.
RaceData readRaceData(store::DataModule& dm, const FrameData& frame, int classNo, int race) {
    const RecordText w =
        RecordText::byKey(dm.table(store::TableId::Wf),
                          {store::Value(util::zeroPadded(classNo, 2) + util::zeroPadded(race, 2) + "G1")});
    RaceData d;
    if (!w.found()) return d;
    d.exists = true;
    // The date keeps its first six characters; a date made only of blanks and dots counts as no
    // date.
    d.date = util::characterSubstring(w.text("StartDatum"), 0, 6);
    if (util::removeBlanks(d.date) == ".." || util::isBlank(d.date)) d.date.clear();
    d.start = w.text("WfStart");
    d.firstFinish = w.text("ZielErster");
    d.end = w.text("WfEnde");
    d.windDirection = w.text("WindRichtung");
    // windUnit and courseUnit pick the stored field that supplies the wind force and the course
    // length; any value other than the ones tested uses the last field named.
    d.windForce = w.text(frame.windUnit == 1 ? "WindSt" : frame.windUnit == 3 ? "WindStKn" : "WindStaerke");
    d.courseLength = w.text(frame.courseUnit == 1 ? "BahnL" : "BahnLaenge");
    d.speed = w.text("MGeschw");
    d.current = w.text("StromG");
    return d;
}

} // namespace

// Builds one ResultBoat per entry of model.list(), in that order, so the list prints in the
// model's order. Each boat reads the record with the entry's Key from both the Segler and the Crew
// table.
ResultListInput collectResultList(store::DataModule& dm, const scoring::WorkingModel& model,
                                  const FrameData& frame, int classNo, const ResultChoices& choices) {
    ResultListInput in;
    in.choices = choices;
    in.klass = readClass(dm, classNo, choices);
    const store::Table& segler = dm.table(store::TableId::Segler);
    const store::Table& crew = dm.table(store::TableId::Crew);
    for (const scoring::ScoreEntry* e : model.list()) {
        const RecordText s = RecordText::byKey(segler, {store::Value(e->Key)});
        const RecordText c = RecordText::byKey(crew, {store::Value(e->Key)});
        ResultBoat b;
        // A stored overall rank of 0 or less prints as an empty rank cell; PLT and PLD likewise
        // print empty when they are zero.
        const int rank = s.integer("GesamtRg");
        b.rank = rank > 0 ? std::to_string(rank) : std::string();
        b.nat = s.text("Nat");
        b.sailNo = s.text("SNr");
        b.yacht = s.text(frame.yachtField());
        b.boatType = s.text("Boot");
        b.factor = factorText(*e, in.klass.scoringKind, frame.IndYstK);
        b.plt = e->PLT != 0 ? util::decimalText(e->PLT, 3) : "";
        b.pld = e->PLD != 0 ? util::decimalText(e->PLD, 1) : "";
        // persons always holds six entries in a fixed order: the helm and two more from the Segler
        // record, then three from the Crew record. boatLines indexes 0 to 5 on that basis.
        b.persons = {person(s, "Stm", frame),   person(s, "Vsch", frame),  person(s, "Vsch2", frame),
                     person(c, "Crew4", frame), person(c, "Crew5", frame), person(c, "Crew6", frame)};
        b.races = e->Races;
        b.total = util::trimBlanks(s.text("GesamtPk"));
        b.rankingPoints = util::trimBlanks(s.text("RLPk"));
        in.boats.push_back(std::move(b));
    }
    const auto& legend = model.Legend;
    using scoring::LegendFlag;
    // The legend text is shown only when the model flags at least one of these five kinds of
    // result.
    in.legendShown = legend.has(LegendFlag::Discards) || legend.has(LegendFlag::Redress) ||
                     legend.has(LegendFlag::Penalty) || legend.has(LegendFlag::Dpi) ||
                     legend.has(LegendFlag::ZFlag);
    in.legend = model.LegendText;
    // raceData is indexed by race number minus one and is filled for every race, not only for the
    // shown ones.
    for (int w = 1; w <= scoring::RaceCount; ++w)
        in.raceData[std::size_t(w - 1)] = readRaceData(dm, frame, classNo, w);
    return in;
}

// ---- layout ----------------------------------------------------------------------------------

namespace {

// Fonts and line heights of the list; kLineGap and kLastLine are handed to setLineRows in build.
constexpr FontSpec kBody{FontFamily::Sans, 8};
constexpr FontSpec kHead{FontFamily::Sans, 8, true};
constexpr FontSpec kData{FontFamily::Mono, 9, true};
constexpr FontSpec kDataCaption{FontFamily::Sans, 8};
constexpr FontSpec kLegend{FontFamily::Sans, 8};
constexpr FontSpec kRemark{FontFamily::Sans, 10};
constexpr double kLineGap = 3.7;  // a line followed by another line of the same boat
constexpr double kLastLine = 4.8; // the last line of a boat

// A column of the list, found by its tag; placeColumns sets x, and also width for the flexible
// columns.
struct Column {
    std::string tag;
    double width = 0; // 0: takes what the other columns leave
    Align align = Align::Left;
    double x = 0;
};

// A header text over one column or a span of columns, on header line 0 or 1.
struct HeaderText {
    std::string from, to; // first and last column of the span
    int line = 0;
    std::string text;
    Align align = Align::Center;
};

// One text of a boat line. The column decides where it prints and the tag how the document names
// it, so a yacht name can sit in the sail-number place yet be tagged "yacht".
struct Cell {
    Cell(std::string column_, std::string text_, std::string tag_ = {})
        : column(std::move(column_)), text(std::move(text_)), tag(std::move(tag_)) {}
    std::string column; // column whose place the cell takes
    std::string text;
    std::string tag; // column named in the document; the place's column when empty
};
using Line = std::vector<Cell>;

// Holds references to the input and the frame, so both must outlive it. build must run once and in
// order: defineColumns fills columns_ and header_, which only grow; placeColumns then sets the
// positions; and singlePlaces_ must be filled before boatLines runs for a single-race list.
class ResultLayout {
public:
    ResultLayout(const ResultListInput& in, const ListFrame& frame)
        : in_(in), frame_(frame), data_(frame.data()), captions_(data_.captions()), kind_(in.choices.kind) {}

    Document build(const FontMetrics& metrics);

private:
    // The two landscape kinds match the landscape sheets that setup returns; legendBand also uses
    // this to move the race data further right.
    bool landscape() const { return kind_ == ListKind::FourRacesHandicap || kind_ == ListKind::FifteenRaces; }
    PageSetup setup() const;
    std::vector<int> racesShown() const;
    bool raceShown(int w) const;
    bool secondRaceLine() const;
    bool timeLayout() const;

    void addColumn(std::string tag, double width, Align align = Align::Left) {
        columns_.push_back({std::move(tag), width, align, 0});
    }
    void defineColumns();
    void placeColumns(double bodyWidth);
    const Column* column(const std::string& tag) const;
    void headerOver(const std::string& tag, int line, std::string text, Align align = Align::Center) {
        header_.push_back({tag, tag, line, std::move(text), align});
    }

    void identificationColumns();
    void personColumns(bool withDsv);
    void raceColumns();
    void totalColumns();
    void singleRaceColumns();

    std::vector<Line> boatLines(const ResultBoat& boat, int index) const;
    void raceCells(Line& line, const ResultBoat& boat, int w, const std::string& at) const;
    void singleRaceCells(Line& line, const ResultBoat& boat, int index) const;
    void printLine(BandCanvas& c, const Line& line) const;
    void printHeader(BandCanvas& c) const;
    int headerLines() const;

    Band legendBand() const;
    std::vector<std::pair<std::string, std::string>> raceDataRows() const;

    const ResultListInput& in_;
    const ListFrame& frame_;
    const FrameData& data_;
    Captions captions_;
    ListKind kind_;
    std::vector<Column> columns_;
    std::vector<HeaderText> header_;
    std::vector<int> singlePlaces_;
};

// Margins in millimetres for each list kind, in the order top, bottom, left, right of the
// PageSetup factories.
PageSetup ResultLayout::setup() const {
    switch (kind_) {
    case ListKind::ThreeRaces:
        return PageSetup::portrait(8, 6, 6, 8);
    case ListKind::FifteenRaces:
        return PageSetup::landscapeSheet(8, 6, 13, 12);
    case ListKind::FourRacesHandicap:
        return PageSetup::landscapeSheet(8, 6, 10, 13);
    case ListKind::SingleRace:
        return PageSetup::portrait(8, 6, 10, 8);
    default:
        return PageSetup::portrait(8, 6, 10, 10);
    }
}

// The multi-race kinds show races 1 to N, a single-race list only the chosen race, and other kinds
// none. The fifteen-race list returns all 15 races, though only 12 get columns of their own.
std::vector<int> ResultLayout::racesShown() const {
    std::vector<int> races;
    const int count = kind_ == ListKind::ThreeRaces          ? 3
                      : kind_ == ListKind::FourRaces         ? 4
                      : kind_ == ListKind::FourRacesHandicap ? 4
                      : kind_ == ListKind::SixRaces          ? 6
                      : kind_ == ListKind::FifteenRaces      ? 15
                                                             : 0;
    for (int w = 1; w <= count; ++w)
        races.push_back(w);
    if (kind_ == ListKind::SingleRace) races.push_back(in_.choices.race);
    return races;
}

bool ResultLayout::raceShown(int w) const {
    const scoring::RaceMarks& marks = in_.klass.marks;
    // The three-race and handicap lists show only races marked regular; the others show any marked
    // race.
    if (kind_ == ListKind::ThreeRaces || kind_ == ListKind::FourRacesHandicap) return marks.isRegular(w);
    return marks.isMarked(w);
}

// Only the fifteen-race list has a second race line, and only when race 13, 14 or 15 is shown;
// those races print under the columns of races 1 to 3.
bool ResultLayout::secondRaceLine() const {
    if (kind_ != ListKind::FifteenRaces) return false;
    for (int w = 13; w <= 15; ++w)
        if (raceShown(w)) return true;
    return false;
}

// The single-race list uses the time layout (boat, rating, elapsed and corrected times) for every
// class except a class-scored, low-point one that is neither a secondary class taking over the
// primary scoring, nor group-scored, nor a final series.
bool ResultLayout::timeLayout() const {
    const ResultClass& k = in_.klass;
    return k.scoringKind != store::ScoringKind::Class || k.pointsSystem != store::PointsSystem::LowPoint ||
           (k.secondary && k.takeOverPrimary) || k.groupScoring || k.finalSeries;
}

// Rank, country and sail-number columns of the multi-race lists. The sailno column also carries
// the yacht name when no sail number is shown, 22 mm wide instead of 17. The three-race list gets
// no such column for a yacht alone, so the yacht cell that boatLines adds finds no column and does
// not print.
void ResultLayout::identificationColumns() {
    addColumn("rank", 7, Align::Center);
    headerOver("rank", 0, captions_(0));
    headerOver("rank", 1, captions_(1));
    if (data_.showsCountry()) {
        addColumn("nat", 8);
        headerOver("nat", 1, captions_(2), Align::Left);
    }
    const bool yachtOnFirstLine = data_.showsYachtColumn() && !data_.showsSailNo();
    if (data_.showsSailNo() || (yachtOnFirstLine && kind_ != ListKind::ThreeRaces)) {
        addColumn("sailno", yachtOnFirstLine ? 22 : 17);
        headerOver("sailno", 1, data_.showsSailNo() ? captions_(3) : data_.yachtHeader(), Align::Left);
        // With both shown, the yacht caption goes above the sail-number caption, over the yacht
        // name that boatLines puts on the second line.
        if (data_.showsSailNo() && data_.showsYachtColumn() && kind_ != ListKind::ThreeRaces)
            headerOver("sailno", 0, data_.yachtHeader(), Align::Left);
    }
}

// Adds the name and club columns, plus the birth year and dsv columns where they apply. `single`
// picks the line-0 caption for a one-person boat that does not show both yacht and sail number.
// name, and crew in the three-race list, have width 0 and share what the fixed columns leave.
void ResultLayout::personColumns(bool withDsv) {
    const bool single = in_.klass.crewSize < 2 && !(data_.showsYachtColumn() && data_.showsSailNo());
    addColumn("name", 0);
    if (kind_ == ListKind::ThreeRaces) {
        headerOver("name", 1, captions_(6), Align::Left);
        addColumn("crew", 0);
        headerOver("crew", 1, captions_(8), Align::Left);
    } else {
        headerOver("name", 0, single ? captions_(78) : captions_(6), Align::Left);
        if (in_.klass.crewSize >= 2)
            headerOver("name", 1, in_.klass.crewSize == 2 ? captions_(8) : "Crew", Align::Left);
    }
    if (in_.klass.birthYears && kind_ != ListKind::ThreeRaces) {
        addColumn("year", 6, Align::Center);
        headerOver("year", 1, captions_(10));
    }
    if (kind_ == ListKind::FourRacesHandicap) {
        addColumn("club", 13);
        headerOver("club", 0, captions_(79), Align::Left);
        if (!data_.DSV) headerOver("club", 1, "DSV-Nr.", Align::Left);
        return;
    }
    addColumn("club", 12);
    if (kind_ == ListKind::ThreeRaces) headerOver("club", 0, captions_(103), Align::Left);
    headerOver("club", 1, " Club", Align::Left);
    // Callers pass false for the ORC time-on-distance single-race layout, which adds PLT and PLD
    // columns; the handicap list has returned before this point.
    if (withDsv && !data_.DSV) {
        addColumn("dsv", 10);
        headerOver("dsv", 0, " DSV-", Align::Left);
        headerOver("dsv", 1, " Nr", Align::Left);
    }
}

// Adds one column group per race, named race<w> with the parts .rank, .el, .co, .pts and .mark as
// the kind needs, and a caption spanning the group from its first to its .mark column. The
// fifteen-race list stops at 12 groups.
void ResultLayout::raceColumns() {
    const std::vector<int> races = racesShown();
    const int regular = kind_ == ListKind::FifteenRaces ? 12 : int(races.size());
    for (int w = 1; w <= regular; ++w) {
        const std::string r = "race" + std::to_string(w);
        std::string caption;
        if (kind_ == ListKind::ThreeRaces || kind_ == ListKind::FourRaces) {
            addColumn(r + ".rank", 8, Align::Center);
            addColumn(r + ".pts", 9, Align::Right);
            addColumn(r + ".mark", 2.5);
            header_.push_back({r + ".rank", r + ".mark", 0, captions_(12 + w)});
            headerOver(r + ".rank", 1, captions_(1));
            headerOver(r + ".pts", 1, captions_(22), Align::Right);
        } else if (kind_ == ListKind::FourRacesHandicap) {
            addColumn(r + ".rank", 8, Align::Center);
            addColumn(r + ".el", 11, Align::Right);
            addColumn(r + ".co", 11, Align::Right);
            addColumn(r + ".pts", 9, Align::Right);
            addColumn(r + ".mark", 3);
            header_.push_back({r + ".rank", r + ".mark", 0, captions_(79 + w)});
            headerOver(r + ".rank", 2, "Pl.");
            headerOver(r + ".el", 1, captions_(85), Align::Right);
            headerOver(r + ".el", 2, captions_(84), Align::Right);
            headerOver(r + ".co", 1, captions_(86), Align::Right);
            headerOver(r + ".co", 2, captions_(84), Align::Right);
            headerOver(r + ".pts", 2, captions_(22), Align::Right);
        } else {
            addColumn(r + ".pts", 11, Align::Right);
            addColumn(r + ".mark", 2.5);
            caption = in_.klass.finalSeries && w == in_.klass.finalRace ? captions_(105) : captions_(62 + w);
            const int line = secondRaceLine() ? 0 : 1;
            header_.push_back({r + ".pts", r + ".mark", line, caption});
            if (line == 0 && w <= 3) {
                const int late = w + 12;
                const std::string lateCaption =
                    in_.klass.finalSeries && late == in_.klass.finalRace
                        ? captions_(105)
                        : (captions_.english() ? "R " : "W ") + std::to_string(late);
                header_.push_back({r + ".pts", r + ".mark", 1, lateCaption});
            }
        }
    }
    if ((kind_ == ListKind::SixRaces || kind_ == ListKind::FifteenRaces) && !secondRaceLine())
        header_.push_back({"race1.pts", "race" + std::to_string(regular) + ".mark", 0, captions_(62)});
}

// The rl column is defined for every list but the handicap one; boatLines fills it only when the
// status is 2.
void ResultLayout::totalColumns() {
    addColumn("total", 11, Align::Right);
    headerOver("total", 0, captions_(37), Align::Right);
    headerOver("total", 1, captions_(22), Align::Right);
    if (kind_ != ListKind::FourRacesHandicap) {
        addColumn("rl", 10, Align::Right);
        headerOver("rl", 0, "RL-", Align::Right);
        headerOver("rl", 1, captions_(22), Align::Right);
    }
}

// Columns of the single-race list: place and identification first, then the persons. The time
// layout adds boat, rating, optional PLT/PLD and the two time columns; the points layout adds the
// sailed, redress and corrected-rank columns. Points and a mark column without caption close the
// row.
void ResultLayout::singleRaceColumns() {
    addColumn("place", 7, Align::Center);
    headerOver("place", 1, captions_(1));
    if (data_.showsCountry()) {
        addColumn("nat", 8);
        headerOver("nat", 1, captions_(2), Align::Left);
    }
    if (data_.showsSailNo() || data_.showsYachtColumn()) {
        addColumn("sailno", data_.showsSailNo() ? 17 : 22);
        headerOver("sailno", 1, data_.showsSailNo() ? captions_(3) : data_.yachtHeader(), Align::Left);
        if (data_.showsSailNo() && data_.showsYachtColumn())
            headerOver("sailno", 0, data_.yachtHeader(), Align::Left);
    }
    const bool time = timeLayout();
    personColumns(!(time && in_.klass.scoringKind == store::ScoringKind::OrcTimeOnDistance));
    if (time) {
        addColumn("boat", 20);
        headerOver("boat", 1, captions_(57), Align::Left);
        const store::ScoringKind sk = in_.klass.scoringKind;
        addColumn("factor", 12, Align::Right);
        headerOver("factor", 0,
                   sk == store::ScoringKind::OrcTimeOnTime       ? "T M F"
                   : sk == store::ScoringKind::OrcTimeOnDistance ? "G P H"
                                                                 : "Yard-",
                   Align::Right);
        // The yardstick caption takes two lines ("Yard-" over "stick"); the ORC captions take one.
        if (!store::isOrc(sk)) headerOver("factor", 1, "stick", Align::Right);
        if (sk == store::ScoringKind::OrcTimeOnDistance) {
            addColumn("plt", 11, Align::Right);
            headerOver("plt", 0, "P L T", Align::Right);
            addColumn("pld", 10, Align::Right);
            headerOver("pld", 0, "P L D", Align::Right);
        }
        addColumn("elapsed", 16, Align::Right);
        headerOver("elapsed", 0, captions_(98), Align::Right);
        headerOver("elapsed", 1, "hh:mm:ss", Align::Right);
        addColumn("corrected", 16, Align::Right);
        headerOver("corrected", 0, captions_(99), Align::Right);
        headerOver("corrected", 1, "hh:mm:ss", Align::Right);
    } else {
        addColumn("sailed", 15, Align::Right);
        headerOver("sailed", 1, captions_(114), Align::Right);
        addColumn("redress", 25, Align::Center);
        headerOver("redress", 1, captions_(115));
        addColumn("corrrank", 19, Align::Center);
        headerOver("corrrank", 1, captions_(116));
    }
    addColumn("points", 13, Align::Right);
    headerOver("points", 1, time ? captions_(22) : captions_(106), Align::Right);
    addColumn("mark", 3);
}

// The single-race list has its own column set. The others share identification, persons, races and
// totals, and the handicap list adds a boat column before the persons.
void ResultLayout::defineColumns() {
    if (kind_ == ListKind::SingleRace) {
        singleRaceColumns();
        return;
    }
    identificationColumns();
    if (kind_ == ListKind::FourRacesHandicap) {
        addColumn("boat", 20);
        headerOver("boat", 0, captions_(57), Align::Left);
        headerOver("boat", 1, "Yardstick", Align::Left);
    }
    personColumns(kind_ != ListKind::FourRacesHandicap);
    raceColumns();
    totalColumns();
}

// Fixed columns keep their width; the flexible ones (width 0) share the rest equally but never get
// less than 10 mm. Example: with a 190 mm body and 150 mm fixed, two flexible columns get 20 mm
// each; with 185 mm fixed, each gets 10 mm and the columns end 15 mm beyond the body width. x runs
// from 0 in column order.
void ResultLayout::placeColumns(double bodyWidth) {
    double fixed = 0;
    int flexible = 0;
    for (const Column& c : columns_) {
        fixed += c.width;
        if (c.width == 0) ++flexible;
    }
    const double share = flexible > 0 ? std::max(10.0, (bodyWidth - fixed) / flexible) : 0;
    double x = 0;
    for (Column& c : columns_) {
        if (c.width == 0) c.width = share;
        c.x = x;
        x += c.width;
    }
}

// Linear search by tag. It returns null when the list kind defined no such column, which printLine
// and printHeader treat as nothing to print.
const Column* ResultLayout::column(const std::string& tag) const {
    for (const Column& c : columns_)
        if (c.tag == tag) return &c;
    return nullptr;
}

// Adds the cells of race w into the column group `at`. `at` differs from w only for races 13 to
// 15, which print under race1 to race3 but keep their own race name as tag. A race that is not
// shown adds nothing, so its columns stay empty on this line.
void ResultLayout::raceCells(Line& line, const ResultBoat& boat, int w, const std::string& at) const {
    if (!raceShown(w)) return;
    const RaceResult& r = boat.races[std::size_t(w - 1)];
    const std::string tag = "race" + std::to_string(w);
    switch (kind_) {
    case ListKind::ThreeRaces:
    case ListKind::FourRaces:
        line.push_back({at + ".rank", rankCell(r), tag + ".rank"});
        line.push_back({at + ".pts", pointsCell(r), tag + ".pts"});
        break;
    case ListKind::FourRacesHandicap:
        line.push_back({at + ".rank", rankCell(r), tag + ".rank"});
        // Times print only when positive; 0 means no time.
        line.push_back(
            {at + ".el", r.Elapsed > 0 ? util::secondsToShortTimeText(r.Elapsed) : "", tag + ".el"});
        line.push_back(
            {at + ".co", r.Corrected > 0 ? util::secondsToShortTimeText(r.Corrected) : "", tag + ".co"});
        line.push_back({at + ".pts", pointsCell(r), tag + ".pts"});
        break;
    default:
        line.push_back({at + ".pts", pointsOrCodeCell(r), tag + ".pts"});
        break;
    }
    line.push_back({at + ".mark", markCell(r), tag + ".mark"});
}

// Fills the race cells of a single-race line for the chosen race; `index` is the boat's row and
// looks up singlePlaces_. A code printed for the rank replaces the place, and in the time layout
// also the elapsed time.
void ResultLayout::singleRaceCells(Line& line, const ResultBoat& boat, int index) const {
    const int w = in_.choices.race;
    const RaceResult& r = boat.races[std::size_t(w - 1)];
    const bool replacing = PenaltyCodes::isPrintedForRank(r.Code);
    const std::string code = PenaltyCodes::text(r.Code);
    if (timeLayout()) {
        std::string place;
        // The place is, in this order: the code; for a group-scored secondary class, the rounded
        // absolute points; otherwise ResultRank when positive, else empty.
        if (replacing)
            place = code;
        else if (in_.klass.secondary && in_.klass.groupScoring)
            place = std::to_string(std::lround(std::fabs(r.Points)));
        else if (r.ResultRank > 0)
            place = std::to_string(r.ResultRank);
        line.push_back({"place", place});
        line.push_back({"boat", boat.boatType});
        line.push_back({"factor", boat.factor});
        line.push_back({"plt", boat.plt});
        line.push_back({"pld", boat.pld});
        line.push_back({"elapsed", replacing       ? code
                                   : r.Elapsed > 0 ? util::secondsToTimeText(r.Elapsed)
                                                   : ""});
        line.push_back(
            {"corrected", !replacing && r.Corrected > 0 ? util::secondsToTimeText(r.Corrected) : ""});
    } else {
        // The points layout prints the computed place both as the place and as the corrected rank.
        const std::string place = std::to_string(singlePlaces_[std::size_t(index)]);
        line.push_back({"place", place});
        std::string sailed;
        // The sailed column shows the elapsed time, unless the class's result kind is by place;
        // then it shows the finishing rank.
        if (in_.klass.resultKind != store::ResultKind::Place)
            sailed = r.Elapsed > 0 ? util::secondsToTimeText(r.Elapsed) : "";
        else
            sailed = r.Rank > 0 ? std::to_string(r.Rank) : "";
        line.push_back({"sailed", sailed});
        std::string redress;
        // Redress codes print with the redress value to one decimal. ZFP prints the number of
        // flags times 20 percent, e.g. ZFlags 2 gives the code followed by "  40%".
        if (r.Code == PenaltyCode::RDG || r.Code == PenaltyCode::SCP || r.Code == PenaltyCode::DPI)
            redress = code + "  " + util::decimalText(r.Redress, 1);
        else if (r.Code == PenaltyCode::ZFP)
            redress = code + "  " + std::to_string(r.ZFlags * 20) + "%";
        else if (replacing)
            redress = code;
        line.push_back({"redress", redress});
        line.push_back({"corrrank", place});
    }
    // Points print as an absolute value with the trailing blank that pointsCell also uses. Each of
    // the four adjustment codes gets its own mark letter; any other code gets none.
    line.push_back({"points", util::pointsText(std::fabs(r.Points)) + " "});
    std::string mark;
    if (r.Code == PenaltyCode::RDG) mark = "w";
    if (r.Code == PenaltyCode::ZFP) mark = "z";
    if (r.Code == PenaltyCode::SCP) mark = "s";
    if (r.Code == PenaltyCode::DPI) mark = "d";
    line.push_back({"mark", mark});
}

// Turns one boat into its printed lines. The first line always exists; a second line holds the
// yacht, the rating, the second crew member and races 13 to 15; then each further crew member gets
// a line. Cells are added without checking the columns, and printLine drops those that have none.
std::vector<Line> ResultLayout::boatLines(const ResultBoat& boat, int index) const {
    std::vector<Line> lines(1);
    Line& first = lines[0];
    // The yacht name goes on the second line under the sail number when both are shown; the
    // three-race list never puts it there.
    const bool yachtBelow = data_.showsYachtColumn() && data_.showsSailNo() && kind_ != ListKind::ThreeRaces;
    if (kind_ != ListKind::SingleRace) first.push_back({"rank", boat.rank});
    if (data_.showsCountry()) first.push_back({"nat", boat.nat});
    if (data_.showsSailNo())
        first.push_back({"sailno", boat.sailNo});
    else if (data_.showsYachtColumn())
        first.push_back({"sailno", boat.yacht, "yacht"});
    const PersonCells& helm = boat.persons[0];
    first.push_back({"name", helm.name});
    first.push_back({"year", helm.year});
    first.push_back({"club", helm.club});
    if (kind_ == ListKind::FourRacesHandicap) {
        first.push_back({"boat", boat.boatType});
    } else {
        first.push_back({"dsv", helm.dsv});
    }
    if (kind_ == ListKind::SingleRace) {
        singleRaceCells(first, boat, index);
    } else {
        const int regular = kind_ == ListKind::FifteenRaces ? 12 : int(racesShown().size());
        for (int w = 1; w <= regular; ++w)
            raceCells(first, boat, w, "race" + std::to_string(w));
        first.push_back({"total", boat.total});
        // Only status 2 fills the ranking-points cell, the same status that gives the page header
        // its organiser block in build.
        if (in_.choices.status == 2) first.push_back({"rl", boat.rankingPoints});
    }
    // The three-race list has a single line per boat; a second person goes into its crew column.
    if (kind_ == ListKind::ThreeRaces) {
        if (in_.klass.crewSize >= 2) first.push_back({"crew", boat.persons[1].name});
        return lines;
    }

    Line second;
    if (yachtBelow) second.push_back({"sailno", boat.yacht, "yacht"});
    if (kind_ == ListKind::FourRacesHandicap) {
        second.push_back({"boat", boat.factor, "factor"});
        second.push_back({"club", helm.dsv, "dsv"});
    }
    if (in_.klass.crewSize >= 2) {
        const PersonCells& crew = boat.persons[1];
        second.push_back({"name", crew.name});
        second.push_back({"year", crew.year});
        if (kind_ != ListKind::FourRacesHandicap) {
            second.push_back({"club", crew.club});
            second.push_back({"dsv", crew.dsv});
        }
    }
    if (secondRaceLine())
        for (int w = 13; w <= 15; ++w)
            raceCells(second, boat, w, "race" + std::to_string(w - 12));
    // The second line is kept only when some cell has text, or when the fifteen-race list has late
    // races to show.
    const bool secondHasText =
        std::any_of(second.begin(), second.end(), [](const Cell& cell) { return !cell.text.empty(); });
    if (secondHasText || secondRaceLine()) lines.push_back(std::move(second));
    // Persons 2 to 5 each get a line when the class crew size is larger than the index and the
    // name is set; e.g. crewSize 4 prints persons 2 and 3.
    for (int p = 2; p < 6; ++p) {
        const PersonCells& more = boat.persons[std::size_t(p)];
        if (in_.klass.crewSize <= p || (more.name.empty())) continue;
        Line line{{"name", more.name}, {"year", more.year}};
        if (kind_ != ListKind::FourRacesHandicap) {
            line.push_back({"club", more.club});
            line.push_back({"dsv", more.dsv});
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Prints each cell at its column's x, with the column's width and alignment, so a long text is cut
// at the column's end. y is 0, the top of the canvas passed in.
void ResultLayout::printLine(BandCanvas& c, const Line& line) const {
    for (const Cell& cell : line) {
        const Column* col = column(cell.column);
        if (!col || cell.text.empty()) continue;
        c.text(col->x, 0, col->width, cell.text, kBody, col->align,
               cell.tag.empty() ? cell.column : cell.tag);
    }
}

void ResultLayout::printHeader(BandCanvas& c) const {
    for (const HeaderText& h : header_) {
        const Column* from = column(h.from);
        const Column* to = column(h.to);
        if (!from || !to) continue;
        // A left-aligned heading may run on over the next column; the others stay in their span.
        const double width = h.align == Align::Left ? 0.0 : to->x + to->width - from->x - 1.0;
        c.text(from->x + 0.5, 0.5 + h.line * 3.6, width, h.text, kHead, h.align, "header");
    }
    c.line(0, headerLines() * 3.6 + 1, c.width(), headerLines() * 3.6 + 1, 0.2);
}

// At least two header lines; more when a caption sits on a higher line.
int ResultLayout::headerLines() const {
    int lines = 2;
    for (const HeaderText& h : header_)
        lines = std::max(lines, h.line + 1);
    return lines;
}

// Builds the first summary band, with the legend on the left and the race data table from dataX
// on. legend, rows and dataX are captured by value, so the band does not refer back to the layout.
Band ResultLayout::legendBand() const {
    const std::vector<std::pair<std::string, std::string>> rows = raceDataRows();
    std::vector<std::string> legend;
    if (in_.legendShown) {
        std::size_t start = 0;
        const std::string& text = in_.legend;
        // Splits the legend at each carriage return and drops the empty pieces, e.g. "a\r\rb"
        // gives two lines.
        while (start < text.size()) {
            const std::size_t end = std::min(text.find('\r', start), text.size());
            if (end > start) legend.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    Band band;
    // The band is as tall as the longer of the two columns, 3.8 mm per line plus 3 mm at the top;
    // it is skipped when both are empty.
    band.height = 3 + 3.8 * double(std::max(legend.size(), rows.size()));
    const double dataX = landscape() ? 70 : 52;
    band.beforePrint = [legend, rows](Band&, const BandContext&) { return !legend.empty() || !rows.empty(); };
    band.print = [legend, rows, dataX](BandCanvas& c, const BandContext&) {
        double y = 3;
        for (const std::string& line : legend) {
            c.text(0, y, dataX - 2, line, kLegend, Align::Left, "legend");
            y += 3.8;
        }
        y = 3;
        for (const auto& [caption, values] : rows) {
            c.text(dataX, y, 48, caption, kDataCaption, Align::Left, "racedata.caption");
            c.text(dataX + 48, y, c.width() - dataX - 48, values, kData, Align::Left, "racedata");
            y += 3.8;
        }
    };
    return band;
}

// Builds caption/values pairs for the race data table. Each race gets a slot: its value padded to
// 6 characters, or blanks when the race is not marked or has no record. The slot is then padded to
// 7 characters in the narrow six- and fifteen-race lists, and otherwise to 11 for the first race
// and 10 for the rest.
std::vector<std::pair<std::string, std::string>> ResultLayout::raceDataRows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    const bool wind = in_.choices.windData, times = in_.choices.raceTimes;
    if (!wind && !times) return rows;
    const std::vector<int> races = racesShown();
    const bool narrow = kind_ == ListKind::FifteenRaces || kind_ == ListKind::SixRaces;
    auto slotWidth = [narrow](std::size_t i) { return narrow ? 7u : i == 0 ? 11u : 10u; };
    auto row = [&](int caption, std::string RaceData::*field) {
        std::string values;
        for (std::size_t i = 0; i < races.size(); ++i) {
            const int w = races[i];
            const RaceData& d = in_.raceData[std::size_t(w - 1)];
            std::string slot;
            if (in_.klass.marks.isMarked(w) && d.exists) slot = util::padRight(d.*field, 6);
            values += util::padRight(slot, slotWidth(i));
        }
        rows.emplace_back(captions_(caption), values);
    };
    // The narrow lists start with a row of race labels that fill the 7-character slots, e.g. "R1"
    // plus 5 blanks and "R10" plus 4.
    if (narrow) {
        std::string head;
        for (std::size_t i = 0; i < races.size(); ++i) {
            const int w = races[i];
            head += (captions_.english() ? "R" : "W") + std::to_string(w) + std::string(w >= 10 ? 4 : 5, ' ');
        }
        rows.emplace_back(captions_(4), head);
    }
    // Times give four rows and wind three; only with both do speed and, for yardstick scoring with
    // current, the current follow.
    if (times) {
        row(39, &RaceData::date);
        row(40, &RaceData::start);
        row(41, &RaceData::firstFinish);
        row(42, &RaceData::end);
    }
    if (wind) {
        row(43, &RaceData::windDirection);
        row(44, &RaceData::windForce);
        row(45, &RaceData::courseLength);
    }
    if (wind && times) {
        row(46, &RaceData::speed);
        if (in_.klass.scoringKind == store::ScoringKind::YardstickCurrent) row(47, &RaceData::current);
    }
    return rows;
}

// Lays out the whole list: page setup, columns, single-race places, title and page bands, then the
// boat lines and the summary bands; it returns what layOut produces. The column-header and line
// lambdas capture this, and layOut is called before build returns.
Document ResultLayout::build(const FontMetrics& metrics) {
    Report report;
    report.setup = frame_.withMargins(setup());
    defineColumns();
    // Columns are placed within the page body after the frame's margins are applied, so this must
    // follow the margin setting.
    placeColumns(report.setup.bodyWidth());
    // The chosen race's results are gathered in boat order, so singlePlaces_[row] belongs to
    // in_.boats[row].
    if (kind_ == ListKind::SingleRace) {
        std::vector<RaceResult> results;
        for (const ResultBoat& b : in_.boats)
            results.push_back(b.races[std::size_t(in_.choices.race - 1)]);
        singlePlaces_ = singleRacePlaces(results);
    }
    // The status is clamped to 0..2 and picks the title caption; a single-race title adds the race
    // number.
    const int status = std::clamp(in_.choices.status, 0, 2);
    std::string title = captions_(status == 2 ? 29 : status == 1 ? 28 : 27) + in_.klass.name;
    if (kind_ == ListKind::SingleRace)
        title += "   -   " + captions_(60) + std::to_string(in_.choices.race);
    const HeaderSpec desc = classResultHeader(captions_, in_.klass, title, status == 2);
    report.title = desc.title;
    report.pageHeader = frame_.resultHeader(desc);
    report.pageFooter = frame_.bannerFooter(landscape());
    // Column header height is 3.6 mm per header line plus 2.8 mm, room for the rule that
    // printHeader draws at 1 mm below the last line.
    report.columnHeader.height = headerLines() * 3.6 + 2.8;
    report.columnHeader.print = [this](BandCanvas& c, const BandContext&) { printHeader(c); };

    // The rows are the boats in input order; setLineRows receives boatLines to produce each row's
    // lines and printLine to draw each line.
    setLineRows(
        report, int(in_.boats.size()),
        [this](int row) { return boatLines(in_.boats[std::size_t(row)], row); }, kLineGap, kLastLine,
        [this](BandCanvas& c, const Line& line) { printLine(c, line); });
    // Summary bands in print order: legend with race data, then the class remark, then the program
    // footer.
    report.summary = {legendBand(),
                      classRemarkBand(captions_, in_.klass, in_.choices.remark, setup().bodyWidth(), metrics),
                      frame_.programFooter()};
    return layOut(report, metrics);
}

} // namespace

// Each call builds a fresh ResultLayout, since build only adds to the columns and header texts it
// holds.
Document layOutResultList(const ResultListInput& input, const ListFrame& frame, const FontMetrics& metrics) {
    ResultLayout layout(input, frame);
    return layout.build(metrics);
}

// Collects the header description of a class result; build sets organiserBlock only for status 2.
HeaderSpec classResultHeader(const Captions& captions, const ResultClass& klass, std::string title,
                             bool organiserBlock) {
    HeaderSpec desc;
    desc.title = std::move(title);
    desc.organiserBlock = organiserBlock;
    desc.scoringKind =
        scoringKindText(captions, klass.scoringKind, klass.kangaroo, klass.groupScoring, klass.finalSeries);
    desc.pointSystem = pointSystemText(klass.pointsSystem);
    desc.rankingList = klass.rankingList;
    desc.rankingFactor = klass.rankingFactor;
    return desc;
}

// Wraps caption 48 and the class remark to `width` in the remark font when the band is built; the
// band is 4.5 mm per line plus 2 mm. `shown` decides at print time whether the band appears.
Band classRemarkBand(const Captions& captions, const ResultClass& klass, bool shown, double width,
                     const FontMetrics& metrics) {
    const std::vector<std::string> lines =
        wrapWords(captions(48) + " " + klass.remark, width, kRemark, metrics);
    Band band;
    band.height = 2 + 4.5 * double(lines.size());
    band.beforePrint = [shown](Band&, const BandContext&) { return shown; };
    band.print = [lines](BandCanvas& c, const BandContext&) {
        double y = 2;
        for (const std::string& line : lines) {
            c.text(0, y, c.width(), line, kRemark, Align::Left, "remark");
            y += 4.5;
        }
    };
    return band;
}

// Greedy wrap at single blanks: a word joins the line while the line stays within `width`;
// otherwise the line is closed and the word starts the next one. A word wider than `width` still
// gets a line of its own, uncut. Two blanks in a row give an empty word, so the text keeps a
// double blank; an empty text gives no lines.
std::vector<std::string> wrapWords(const std::string& text, double width, const FontSpec& font,
                                   const FontMetrics& m) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && m.textWidthMm(font, candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace kw::lists
