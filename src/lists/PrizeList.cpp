/*
 * Builds the prize-giving and press lists of one class. collectPrizeList reads the class record
 * and the top rows of the working model's list into a PrizeListInput, fetching each boat's entry
 * and crew records by its key. layOutPrizeList hands that input to a PrizeLayout, which defines
 * and places the columns, turns each boat into tagged lines and passes them to setLineRows and
 * layOut. Cells find their columns by tag, so boatLines and personCells must use the tags that
 * defineColumns adds.
 */
#include "lists/PrizeList.h"

#include "lists/ColumnTable.h"
#include "lists/LineBands.h"
#include "lists/ListKinds.h"
#include "lists/RecordText.h"
#include "masterdata/ClubDirectory.h"
#include "scoring/WorkingModel.h"
#include "store/ClassCodes.h"
#include "store/DataModule.h"
#include "util/Padding.h"
#include "util/TextCase.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace kw::lists {

// Selection 2 takes the first third rounded up, selection 3 the first N, and any other value all
// entries; the result is then capped by the registered count and by the entries. Example:
// selection 2 with 10 entries gives (10 + 2) / 3 = 4; selection 3 with firstBoats 15, 10 entries
// and 12 registered gives min(15, 12) = 12, then min(12, 10) = 10. A negative firstBoats or
// registered count counts as 0.
int prizeRowCount(int selection, int firstBoats, int entries, int registered) {
    int n = entries;
    if (selection == 2) n = (entries + 2) / 3;
    if (selection == 3) n = std::max(0, firstBoats);
    n = std::min(n, std::max(0, registered));
    return std::min(n, entries);
}

std::string homeTownText(const std::string& postcodeAndTown) {
    // The appended blank stops the loop before it eats everything: "24105" becomes "24105 ", is
    // stripped to the lone blank and returns empty, while "24105 Kiel" returns "Kiel " with the
    // blank still at its end.
    std::string text = postcodeAndTown + " ";
    std::size_t start = 0;
    while (text.size() - start > 1 &&
           (text[start] == ' ' || std::isdigit(static_cast<unsigned char>(text[start]))))
        ++start;
    text.erase(0, start);
    return text.size() > 1 ? text : std::string();
}

// Rows and entries matter only for selection 3; every value other than 2 or 3 gives the all-boats
// text.
std::string prizeSelectionText(bool english, int selection, int rows, int entries) {
    if (selection == 2) return english ? "one third of the boats" : "das erste Drittel der Boote";
    if (selection == 3)
        return english ? "the first " + std::to_string(rows) + " of " + std::to_string(entries) + " boats"
                       : "die ersten " + std::to_string(rows) + " von " + std::to_string(entries) + " Booten";
    return english ? "all boats" : "alle Boote";
}

namespace {

// Each person is read from the four fields named by the prefix; the frame joins surname and first
// name into one cell.
PersonCells person(const RecordText& r, const std::string& prefix, const FrameData& frame) {
    return {frame.name(r.text(prefix + "Name"), r.text(prefix + "VName")), r.text(prefix + "JG"),
            r.text(prefix + "Club"), r.text(prefix + "DSV")};
}

} // namespace

PrizeListInput collectPrizeList(store::DataModule& dm, const scoring::WorkingModel& model,
                                const FrameData& frame, int classNo, const ListOptions& options,
                                const masterdata::ClubDirectory& clubs) {
    PrizeListInput in;
    in.kind = options.kind;
    const RecordText k = RecordText::byKey(dm.table(store::TableId::Klassen), {store::Value(classNo)});
    ResultClass& c = in.klass;
    c.classNo = classNo;
    c.name = k.text("KlName");
    c.scoringKind = store::scoringKindOf(k.text("Wert_Art"));
    c.pointsSystem = store::pointsSystemOf(k.text("Pkt_System"));
    c.kangaroo = k.text("W_Art") == "Känguruh-Start";
    c.groupScoring = k.flag("GR_Wert");
    c.finalSeries = k.flag("MO-F");
    c.rankingList = k.flag("RL_Wert");
    c.rankingFactor = float(k.number("Q_Fakt"));
    c.crewSize = crewSizeOf(k);
    c.birthYears = k.flag("Jahrgang");
    // Out-of-range choices are clamped, so 0 acts as all boats and 5 as the first N.
    in.selection = std::clamp(options.boatSelection, 1, 3);
    in.entries = model.entryCount();
    in.rows = prizeRowCount(in.selection, options.firstBoats, in.entries, k.integer("Anz_Segler"));
    // Each option counts only for its own list kind: dropping club and DSV only on the
    // prize-giving list, the home town only on the press list.
    in.withoutClubAndDsv = options.kind == ListKind::PrizeGiving && options.withoutClubAndDsv;
    in.homeTown = options.kind == ListKind::PressList && options.helmsmanHomeTown;

    const store::Table& segler = dm.table(store::TableId::Segler);
    const store::Table& crewTable = dm.table(store::TableId::Crew);
    // prizeRowCount never returns more than the entry count, and boats are taken from the top of
    // model.list(), so they print in that list's order.
    for (int row = 0; row < in.rows; ++row) {
        const scoring::ScoreEntry* e = model.list()[std::size_t(row)];
        const RecordText s = RecordText::byKey(segler, {store::Value(e->Key)});
        const RecordText x = RecordText::byKey(crewTable, {store::Value(e->Key)});
        PrizeBoat b;
        const int rank = s.integer("GesamtRg");
        b.rank = rank > 0 ? std::to_string(rank) : std::string();
        b.nat = s.text("Nat");
        b.sailNo = s.text("SNr");
        b.yacht = s.text(frame.yachtField());
        b.total = util::trimBlanks(s.text("GesamtPk"));
        b.homeTown = homeTownText(s.text("StmPLZOrt"));
        const std::string club = s.text("StmClub");
        // The directory is asked only when the helmsman has a club code; code and DSV number are
        // upper-cased for the lookup.
        if (!club.empty())
            b.clubName = clubs.clubName(util::upperCase(club), util::upperCase(s.text("StmDSV")));
        // Always six persons in this fixed order, three from the entry record and three from the
        // crew record, because boatLines addresses them by index.
        b.persons = {person(s, "Stm", frame),   person(s, "Vsch", frame),  person(s, "Vsch2", frame),
                     person(x, "Crew4", frame), person(x, "Crew5", frame), person(x, "Crew6", frame)};
        in.boats.push_back(std::move(b));
    }
    return in;
}

namespace {

using table::Cell;
using table::Columns;
using table::Line;

constexpr FontSpec kBody{FontFamily::Sans, 9};
constexpr FontSpec kHead{FontFamily::Sans, 9, true};
constexpr FontSpec kFurther{FontFamily::Sans, 8};
constexpr double kLineGap = 4.2, kLastLine = 5.6;

class PrizeLayout {
public:
    PrizeLayout(const PrizeListInput& in, const ListFrame& frame)
        : in_(in), frame_(frame), data_(frame.data()), captions_(data_.captions()) {}
    Document build(const FontMetrics& metrics);

private:
    // personCells applies the same test, so club cells are added only when their columns exist.
    bool clubColumns() const { return !in_.withoutClubAndDsv && !in_.homeTown; }
    void defineColumns();
    std::vector<Line> boatLines(const PrizeBoat& b) const;
    void personCells(Line& line, const PersonCells& p) const;

    const PrizeListInput& in_;
    const ListFrame& frame_;
    const FrameData& data_;
    Captions captions_;
    Columns cols_;
};

void PrizeLayout::defineColumns() {
    table::addRankAndBoatColumns(cols_, captions_, data_);
    const int crew = in_.klass.crewSize;
    // The single-sailor caption is used only when the class carries one person and the boat is not
    // shown with both yacht name and sail number.
    const bool single = crew < 2 && !(data_.showsYachtColumn() && data_.showsSailNo());
    cols_.add("name", 48);
    cols_.head("name", 0, single ? captions_(78) : captions_(6));
    if (crew == 2) cols_.head("name", 1, captions_(8));
    if (crew > 2) cols_.head("name", 1, "Crew");
    // The home-town column takes the place of the year, club code and DSV columns.
    if (in_.homeTown) {
        cols_.add("hometown", 34);
        cols_.head("hometown", 1, captions_(107));
    } else {
        if (in_.klass.birthYears) {
            cols_.add("year", 7, Align::Center);
            cols_.head("year", 1, captions_(10));
        }
        if (clubColumns()) {
            cols_.add("clubcode", 14);
            cols_.head("clubcode", 1, " Club");
            cols_.add("dsv", 11);
            cols_.head("dsv", 0, " DSV-");
            cols_.head("dsv", 1, " Nr");
        }
    }
    // The club name takes what the hidden columns leave free.
    cols_.add("clubname", 0);
    cols_.head("clubname", 1, captions_(91));
    cols_.add("total", 16, Align::Right);
    cols_.head("total", 1, captions_(106));
}

void PrizeLayout::personCells(Line& line, const PersonCells& p) const {
    line.push_back({"name", p.name});
    line.push_back({"year", p.year});
    if (clubColumns()) {
        line.push_back({"clubcode", p.club});
        line.push_back({"dsv", p.dsv});
    }
}

// Example: crew 4 with yacht name and sail number both shown gives up to four lines: rank and
// helmsman; yacht name and second person; third person in the body font; person 4 tagged further.
std::vector<Line> PrizeLayout::boatLines(const PrizeBoat& b) const {
    std::vector<Line> lines(1);
    Line& first = lines[0];
    first.push_back({"rank", b.rank});
    first.push_back({"nat", b.nat});
    first.push_back({"sailno", data_.showsSailNo() ? b.sailNo : b.yacht});
    personCells(first, b.persons[0]);
    if (in_.homeTown) first.push_back({"hometown", b.homeTown});
    first.push_back({"clubname", b.clubName});
    first.push_back({"total", b.total});
    const bool yachtBelow = data_.showsSailNo() && data_.showsYachtColumn();
    const int crew = in_.klass.crewSize;
    Line second;
    if (yachtBelow) second.push_back({"sailno", b.yacht});
    if (crew >= 2) personCells(second, b.persons[1]);
    // The second line is kept only if it carries the yacht name or a non-empty second person; it
    // is dropped then even when later persons print.
    if (yachtBelow || (crew >= 2 && !b.persons[1].empty())) lines.push_back(std::move(second));
    // The index is bounded by both the crew size and the persons collected.
    for (std::size_t i = 2; i < std::size_t(crew) && i < b.persons.size(); ++i) {
        if (b.persons[i].empty()) continue;
        Line more;
        personCells(more, b.persons[i]);
        if (i >= 3) more.push_back({"further", ""}); // persons 4 to 6 print smaller
        lines.push_back(std::move(more));
    }
    return lines;
}

// Columns must be defined before place divides the body width among them.
Document PrizeLayout::build(const FontMetrics& metrics) {
    Report report;
    report.setup = frame_.withMargins(PageSetup::portrait(8, 6, 10, 10));
    defineColumns();
    cols_.place(report.setup.bodyWidth());
    const bool english = captions_.english();
    HeaderForm form;
    form.eventLine = in_.kind == ListKind::PressList
                         ? (english ? "Results for the Press" : "Ergebnisliste für die Presse")
                         : (english ? "Results for Prize Giving" : "Ergebnisliste für Siegerehrung");
    form.blockOnEveryPage = true;
    const HeaderSpec desc = classResultHeader(
        captions_, in_.klass,
        in_.klass.name + "  -  " + prizeSelectionText(english, in_.selection, in_.rows, in_.entries), true);
    report.title = form.eventLine + " " + in_.klass.name;
    report.pageHeader = frame_.resultHeader(desc, form);
    report.pageFooter = frame_.bannerFooter(false);
    // Each caption line takes 3.8 mm, plus 2.6 mm for the rule: two lines give 10.2 mm, with the
    // rule 0.8 mm above the band's bottom.
    report.columnHeader.height = cols_.headLines() * 3.8 + 2.6;
    report.columnHeader.print = [this](BandCanvas& c, const BandContext&) {
        cols_.printHead(c, kHead, 3.8);
        c.line(0, c.height() - 0.8, c.width(), c.height() - 0.8);
    };
    auto fontOf = [](const Line& line) {
        const bool further =
            std::any_of(line.begin(), line.end(), [](const Cell& c) { return c.tag == "further"; });
        return further ? kFurther : kBody;
    };
    // The first line of a boat holds no further person, so it prints in the body font.
    setLineRows(
        report, int(in_.boats.size()), [this](int row) { return boatLines(in_.boats[std::size_t(row)]); },
        kLineGap, kLastLine,
        [this, fontOf](BandCanvas& c, const Line& line) { cols_.printLine(c, line, fontOf(line)); });
    // The bands' callbacks capture this, so the layout is run while the PrizeLayout still exists.
    return layOut(report, metrics);
}

} // namespace

Document layOutPrizeList(const PrizeListInput& input, const ListFrame& frame, const FontMetrics& metrics) {
    PrizeLayout layout(input, frame);
    return layout.build(metrics);
}

} // namespace kw::lists
