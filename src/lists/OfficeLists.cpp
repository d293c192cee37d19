/*
 * Gathers the entry data for the office lists and lays out two of them, the entry list and the
 * check-in list. collectOfficeList reads the regatta's option flags, the chosen class records and
 * the matching entries with their crew records into an OfficeListInput. It filters by class and
 * check-in state, and sorts by yacht name or bow number when the frame asks for it. Each layout
 * class holds references to that input and the frame, and defines its columns from the class and
 * frame settings. It then hands layOut a Report whose row callbacks build each boat's lines on
 * demand. EntryListLayout needs at least one class, which layOutEntryList checks.
 */
#include "lists/OfficeLists.h"

#include "lists/ColumnTable.h"
#include "lists/LineBands.h"
#include "lists/ListKinds.h"
#include "lists/RecordText.h"
#include "lists/ReportEngine.h"
#include "masterdata/ClubDirectory.h"
#include "store/ClassCodes.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "util/DecimalText.h"
#include "util/Padding.h"
#include "util/TextCase.h"
#include "util/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <memory>

namespace kw::lists {

// ---- selection and order -----------------------------------------------------------------------

bool checkInSelected(bool checkInOption, int selection, bool checkedIn) {
    // Filtering applies only when the regatta uses check-in. Selection 1 keeps checked-in boats, 2
    // keeps the others, and 0 or any other value keeps all of them.
    if (!checkInOption) return true;
    if (selection == 1) return checkedIn;
    if (selection == 2) return !checkedIn;
    return true;
}

// Bow numbers that start with a digit are padded on the left to 12 characters before the text
// comparison, so numbers of different length such as "7" and "12" are compared right-aligned.
// Other bow numbers, and empty ones, compare unchanged.
std::string bowNumberSortKey(const std::string& bowNumber) {
    if (!bowNumber.empty() && std::isdigit(static_cast<unsigned char>(bowNumber[0])))
        return util::padLeft(bowNumber, 12);
    return bowNumber;
}

std::vector<std::string> classNamesOf(const std::vector<OfficeClass>& classes) {
    std::vector<std::string> names;
    for (const OfficeClass& k : classes)
        names.push_back(k.name);
    return names;
}

// ---- reading -----------------------------------------------------------------------------------

OfficeClass readOfficeClass(store::DataModule& dm, int classNo) {
    const RecordText k = RecordText::byKey(dm.table(store::TableId::Klassen), {store::Value(classNo)});
    OfficeClass c;
    c.classNo = classNo;
    c.name = k.text("KlName");
    c.scoringKind = k.text("Wert_Art");
    c.resultKind = k.text("Erg_Art");
    c.pointsSystem = k.text("Pkt_System");
    // A kangaroo start is recognised only by this exact W_Art text.
    c.kangaroo = k.text("W_Art") == "Känguruh-Start";
    c.groupScoring = k.flag("GR_Wert");
    c.finalSeries = k.flag("MO-F");
    c.rankingList = k.flag("RL_Wert");
    c.rankingFactor = float(k.number("Q_Fakt"));
    c.crewSize = crewSizeOf(k);
    c.birthYears = k.flag("Jahrgang");
    c.registered = k.integer("Anz_Segler");
    return c;
}

namespace {

// A person is stored as a group of fields with a common prefix; "Stm" reads StmName, StmVName,
// StmJG and so on. The club name is left empty here and looked up later in collectOfficeList.
EntryPerson readPerson(const RecordText& r, const std::string& prefix) {
    return {r.text(prefix + "Name"),
            r.text(prefix + "VName"),
            r.text(prefix + "JG"),
            r.text(prefix + "JGL"),
            r.text(prefix + "Club"),
            r.text(prefix + "DSV"),
            {}};
}

// The entry's class fields: PKl, SK1 to SK5.
std::array<std::string, 6> classFieldsOf(const RecordText& s) {
    // Slot 0 is the primary class field; the slot index is what the class columns head as P and S1
    // to S5.
    std::array<std::string, 6> classes;
    for (std::size_t i = 0; i < classes.size(); ++i)
        classes[i] = s.text(store::EntryClasses::kClassFields[i]);
    return classes;
}

EntryBoat readBoat(const RecordText& s, const RecordText& crew, const FrameData& frame) {
    EntryBoat b;
    b.key = s.text("SSNr");
    b.nat = s.text("Nat");
    b.sailNo = s.text("SNr");
    b.yacht = s.text(frame.yachtField());
    b.boatType = s.text("Boot");
    b.group = s.text("Gruppe");
    b.yardstick = s.text("Ystck");
    b.yardstickCorr = s.text("YstckK");
    b.yardstickReason = s.text("YKGrund");
    b.tmf = s.number("ILC");
    b.gph = s.number("GPH");
    b.plt = s.number("PLT");
    b.pld = s.number("PLD");
    b.classes = classFieldsOf(s);
    // The first three persons come from the entry record, the fourth to sixth from its crew
    // record.
    std::array<EntryPerson, 6> persons{readPerson(s, "Stm"),      readPerson(s, "Vsch"),
                                       readPerson(s, "Vsch2"),    readPerson(crew, "Crew4"),
                                       readPerson(crew, "Crew5"), readPerson(crew, "Crew6")};
    // A list prints no third to sixth person without a name: a boat keeps its helmsman and crew and
    // the persons up to the last one named, so that a large single-handed class does not hold six
    // persons a boat.
    std::size_t kept = persons.size();
    // Only trailing unnamed persons are dropped, and never the first two. With the third unnamed,
    // the fourth named and the fifth and sixth unnamed, kept stops at 4, and the unnamed third
    // stays.
    while (kept > 2 && persons[kept - 1].empty())
        --kept;
    b.persons.assign(std::make_move_iterator(persons.begin()),
                     std::make_move_iterator(persons.begin() + static_cast<std::ptrdiff_t>(kept)));
    b.checkIn = s.flag("CheckIn");
    b.entryForm = s.flag("MeldeKarte");
    b.instructions = s.flag("SegelAnw");
    b.fee = s.number("StGeld");
    b.payment = store::paymentKindOf(s.text("ZArt"));
    return b;
}

// With primaryOnly only the PKl slot is compared; otherwise a match in any of the six slots
// counts.
bool inClass(const std::array<std::string, 6>& classes, int classNo, bool primaryOnly) {
    const std::size_t slots = primaryOnly ? 1 : classes.size();
    for (std::size_t i = 0; i < slots; ++i)
        if (store::EntryClasses::classNumberOfField(classes[i]) == classNo) return true;
    return false;
}

} // namespace

OfficeListInput collectOfficeList(store::DataModule& dm, const FrameData& frame, const ListOptions& options,
                                  int classNo, const masterdata::ClubDirectory& clubs) {
    OfficeListInput in;
    // The options are copied so that the check-in selection can be reset below without touching
    // the caller's value.
    in.choices = options;
    const RecordText r = RecordText::first(dm.table(store::TableId::Regatta));
    in.options.CheckIn = r.flag("CheckIn");
    in.options.MeldeKarte = r.flag("MeldeKarte");
    in.options.SegelAnw = r.flag("SegelAnw");
    in.options.JGLang = r.flag("JGLang");
    // KombiWert is clamped to 0..5, so the layout's class slots (1 + KombiWert) never exceed the
    // six class fields.
    in.options.KombiWert = std::clamp(r.integer("KombiWert"), 0, 5);
    in.options.GrupArt = r.integer("GrupArt");

    const bool entryList = options.kind == ListKind::EntryList;
    // An entry list is made per class, so only classNo is read. The other kinds read every chosen
    // class and are called with classNo 0.
    if (entryList)
        in.classes.push_back(readOfficeClass(dm, classNo));
    else
        for (int n : options.classes)
            in.classes.push_back(readOfficeClass(dm, n));
    // Club names print every boat: the selection by check-in does not apply to them.
    if (entryList && options.printOf == 0) in.choices.checkInSelection = 0;
    const bool withClubNames = entryList && options.printOf == 0;

    const store::Table& segler = dm.table(store::TableId::Segler);
    const store::Table& crew = dm.table(store::TableId::Crew);
    // The boats are chosen first and read then, so that the list takes room for exactly them at once
    // (grown boat by boat, a large class would hold up to twice its boats while growing).
    std::vector<store::RecordId> chosen;
    for (store::RecordId id : segler.ordered(std::string()).ids()) {
        const RecordText s(segler, segler.record(id));
        const std::array<std::string, 6> classes = classFieldsOf(s);
        bool wanted = false;
        for (const OfficeClass& k : in.classes)
            wanted = wanted || inClass(classes, k.classNo, !entryList);
        if (!wanted) continue;
        // The check-in filter applies only to entry and check-in lists. It reads in.choices, which
        // the reset above may have cleared.
        if ((options.kind == ListKind::EntryList || options.kind == ListKind::CheckInList) &&
            !checkInSelected(in.options.CheckIn, in.choices.checkInSelection, s.flag("CheckIn")))
            continue;
        chosen.push_back(id);
    }
    // The read loop fetches each chosen entry again together with its crew record, matched by
    // SSNr.
    in.boats.reserve(chosen.size());
    for (store::RecordId id : chosen) {
        const RecordText s(segler, segler.record(id));
        EntryBoat b = readBoat(s, RecordText::byKey(crew, {store::Value(s.text("SSNr"))}), frame);
        // Club names are looked up only for persons with a club code, using the upper-cased club
        // code and DSV number.
        if (withClubNames)
            for (EntryPerson& p : b.persons)
                if (!p.club.empty())
                    p.clubName = clubs.clubName(util::upperCase(p.club), util::upperCase(p.dsv));
        in.boats.push_back(std::move(b));
    }

    // Yacht names or bow numbers listed alone give the order; otherwise the entries' key order.
    if (options.kind != ListKind::CheckOut) {
        if (frame.YachtNa_SNr && frame.YNameListe)
            std::stable_sort(in.boats.begin(), in.boats.end(),
                             [](const EntryBoat& a, const EntryBoat& b) { return a.yacht < b.yacht; });
        else if (frame.BugNr_SNr && frame.BugNr_Liste)
            std::stable_sort(in.boats.begin(), in.boats.end(), [](const EntryBoat& a, const EntryBoat& b) {
                return bowNumberSortKey(a.yacht) < bowNumberSortKey(b.yacht);
            });
    }
    return in;
}

// ---- layout helpers ----------------------------------------------------------------------------

namespace {

using table::Cell;
using table::Column;
using table::Columns;
using table::Line;

constexpr FontSpec kFillIn{FontFamily::Sans, 10, true};
constexpr FontSpec kEntryBody{FontFamily::Sans, 9};
constexpr FontSpec kEntryHead{FontFamily::Sans, 9, true};
constexpr FontSpec kCheckBody{FontFamily::Sans, 10};
constexpr FontSpec kCheckHead{FontFamily::Sans, 9, true};

// The factor depends on the scoring kind: TMF with 4 decimals for ORC time-on-time, GPH with 1
// decimal for time-on-distance, otherwise the trimmed yardstick text. A zero in any of them gives
// an empty cell. With correction, the trimmed YstckK text is appended directly, without a
// separator, and only to a non-empty yardstick.
std::string factorCell(const EntryBoat& b, store::ScoringKind scoringKind, bool withCorrection) {
    std::string text;
    if (scoringKind == store::ScoringKind::OrcTimeOnTime)
        text = b.tmf != 0 ? util::decimalText(b.tmf, 4) : "";
    else if (scoringKind == store::ScoringKind::OrcTimeOnDistance)
        text = b.gph != 0 ? util::decimalText(b.gph, 1) : "";
    else {
        text = util::trimBlanks(b.yardstick);
        if (text == "0") text.clear();
        if (withCorrection && !text.empty()) text += util::trimBlanks(b.yardstickCorr);
    }
    return text;
}

// ---- entry list --------------------------------------------------------------------------------

class EntryListLayout {
public:
    // k_ is the input's first class; collectOfficeList puts exactly one class into an entry-list
    // input.
    EntryListLayout(const OfficeListInput& in, const ListFrame& frame)
        : in_(in), frame_(frame), data_(frame.data()), captions_(data_.captions()), k_(in.classes.front()) {}

    Document build(const FontMetrics& metrics);

private:
    enum class RightBlock { ClubNames, BoatClasses, YardstickReason, ClassesOnly, OrcFactors };

    // printOf 3 gives ORC factors only for ORC time-on-distance classes; otherwise it falls back
    // to club names, as 0 and any unknown value do. printOf 1 and 2 show only the class slots when
    // the class is scored plainly.
    RightBlock rightBlock() const {
        const int printOf = in_.choices.printOf;
        if (printOf == 3 && k_.scoring() == store::ScoringKind::OrcTimeOnDistance)
            return RightBlock::OrcFactors;
        if (printOf == 1 || printOf == 2) {
            if (k_.plainClassScoring()) return RightBlock::ClassesOnly;
            return printOf == 1 ? RightBlock::BoatClasses : RightBlock::YardstickReason;
        }
        return RightBlock::ClubNames;
    }
    // With both the sail number and the yacht column shown, the yacht goes below the sail number
    // in the same column, on the boat's second line.
    bool yachtBelow() const { return data_.showsSailNo() && data_.showsYachtColumn(); }
    bool groupColumn() const {
        return k_.scoring() == store::ScoringKind::Class && k_.groupScoring && in_.options.GrupArt == 2;
    }
    bool birthDates() const { return k_.birthYears && in_.options.JGLang; }
    // KombiWert 0 to 5 gives 1 to 6 class slots, headed P and S1 to S5.
    int classSlots() const { return 1 + in_.options.KombiWert; }

    void defineColumns();
    std::vector<Line> boatLines(const EntryBoat& b, int number) const;
    void personCells(Line& line, const EntryPerson& p) const;

    const OfficeListInput& in_;
    const ListFrame& frame_;
    const FrameData& data_;
    Captions captions_;
    const OfficeClass& k_;
    Columns cols_;
};

// The head has two rows, 0 and 1; head() sets a column's text in one row, and a column without
// text in a row leaves it blank.
void EntryListLayout::defineColumns() {
    cols_.add("nr", 8, Align::Right);
    cols_.head("nr", 0, captions_(93));
    cols_.head("nr", 1, captions_(94));
    cols_.add("gap", 2);
    if (data_.showsCountry()) {
        cols_.add("nat", 9);
        cols_.head("nat", 1, captions_(2));
    }
    if (data_.showsSailNo()) {
        cols_.add("sailno", 19);
        cols_.head("sailno", 1, captions_(3));
        if (yachtBelow()) cols_.head("sailno", 0, data_.yachtHeader());
    } else if (data_.showsYachtColumn()) {
        cols_.add("sailno", 25);
        cols_.head("sailno", 1, data_.yachtHeader());
    }
    cols_.add("name", 0);
    // The first name head depends on crew size: one caption for single-handers, another otherwise.
    // The second head row reads caption 8 for two-person boats and "Crew" for larger crews.
    cols_.head("name", 0, k_.crewSize < 2 ? captions_(78) : captions_(6));
    if (k_.crewSize == 2) cols_.head("name", 1, captions_(8));
    if (k_.crewSize > 2) cols_.head("name", 1, "Crew");
    cols_.add("first", k_.birthYears ? 20 : 26);
    cols_.head("first", 1, captions_(9));
    if (groupColumn()) {
        cols_.add("group", 8, Align::Center);
        cols_.head("group", 1, captions_(88));
    }
    if (birthDates()) {
        cols_.add("year", 17, Align::Center);
        cols_.head("year", 0, captions_(89));
        cols_.head("year", 1, captions_(90));
    } else if (k_.birthYears) {
        cols_.add("year", 7, Align::Center);
        cols_.head("year", 1, captions_(10));
    }
    cols_.add("clubcode", 15);
    cols_.head("clubcode", 1, "Club");
    // The DSV number column is left out when data_.DSV is set or when full birth dates take the
    // room.
    if (!data_.DSV && !birthDates()) {
        cols_.add("dsv", 11);
        cols_.head("dsv", 0, "DSV-");
        cols_.head("dsv", 1, "Nr");
    }

    const std::string factorHead = k_.scoring() == store::ScoringKind::OrcTimeOnTime       ? "TMF"
                                   : k_.scoring() == store::ScoringKind::OrcTimeOnDistance ? "GPH"
                                                                                           : "Yst";
    static const char* const kSlotHeads[] = {"  P", " S1", " S2", " S3", " S4", " S5"};
    switch (rightBlock()) {
    case RightBlock::ClubNames:
        cols_.add("clubname", 0);
        cols_.head("clubname", 1, captions_(91));
        break;
    case RightBlock::OrcFactors:
        cols_.add("boat", 26);
        cols_.head("boat", 1, captions_(57));
        cols_.add("gph", 11, Align::Right);
        cols_.head("gph", 1, "G P H");
        cols_.add("plt", 12, Align::Right);
        cols_.head("plt", 1, "P L T");
        cols_.add("pld", 11, Align::Right);
        cols_.head("pld", 1, "P L D");
        break;
    case RightBlock::BoatClasses:
        cols_.add("boat", 26);
        cols_.head("boat", 1, captions_(57));
        cols_.add("factor", 12, Align::Right);
        cols_.head("factor", 1, factorHead);
        // Up to three columns carry up to six slots: column j shows slot j on the first line and
        // slot j+3 on the second. With 5 slots, the columns head P, S1, S2 over S3, S4 and an
        // empty third.
        for (int j = 0; j < std::min(3, classSlots()); ++j) {
            const std::string tag = "class" + std::to_string(j);
            cols_.add(tag, 7, Align::Right);
            cols_.head(tag, 0, kSlotHeads[j]);
            if (j + 3 < classSlots()) cols_.head(tag, 1, kSlotHeads[j + 3]);
        }
        break;
    case RightBlock::YardstickReason:
        cols_.add("boat", 26);
        cols_.head("boat", 1, captions_(57));
        cols_.add("factor", 12, Align::Right);
        cols_.head("factor", 1, factorHead);
        cols_.add("yk", 7, Align::Right);
        cols_.head("yk", 1, "YK");
        cols_.add("ykreason", 28);
        cols_.head("ykreason", 1, "YK-Grund");
        break;
    case RightBlock::ClassesOnly: {
        int slots = classSlots();
        // With a group column, all six slots and data_.DSV false, one slot column fewer is made.
        if (groupColumn() && slots == 6 && !data_.DSV) slots = 5;
        for (int j = 0; j < slots; ++j) {
            const std::string tag = "class" + std::to_string(j);
            cols_.add(tag, 7, Align::Right);
            cols_.head(tag, 1, kSlotHeads[j]);
        }
        cols_.head("class0", 0, captions_(92));
        break;
    }
    }
    // The check-in column appears only next to a class-slot block, and only when the regatta uses
    // check-in.
    if ((rightBlock() == RightBlock::BoatClasses || rightBlock() == RightBlock::ClassesOnly) &&
        in_.options.CheckIn) {
        cols_.add("checkin", 11, Align::Center);
        cols_.head("checkin", 0, "Check-");
        cols_.head("checkin", 1, "In");
    }
}

// Pushes every person cell whatever columns exist. The year cell takes the full birth date when
// birthDates() holds, otherwise the birth year.
void EntryListLayout::personCells(Line& line, const EntryPerson& p) const {
    line.push_back({"name", p.surname});
    line.push_back({"first", p.firstName});
    line.push_back({"year", birthDates() ? p.birthDate : p.year});
    line.push_back({"clubcode", p.club});
    line.push_back({"dsv", p.dsv});
    line.push_back({"clubname", p.clubName});
}

// Cells are pushed by tag for every possible column, independent of which columns defineColumns
// added.
std::vector<Line> EntryListLayout::boatLines(const EntryBoat& b, int number) const {
    std::vector<Line> lines(1);
    Line& first = lines[0];
    first.push_back({"nr", std::to_string(number)});
    first.push_back({"nat", b.nat});
    first.push_back({"sailno", data_.showsSailNo() ? b.sailNo : b.yacht});
    personCells(first, b.persons[0]);
    first.push_back({"group", b.group});
    const RightBlock block = rightBlock();
    first.push_back({"boat", b.boatType});
    if (block == RightBlock::OrcFactors) {
        first.push_back({"gph", b.gph != 0 ? util::decimalText(b.gph, 1) : ""});
        first.push_back({"plt", b.plt != 0 ? util::decimalText(b.plt, 3) : ""});
        first.push_back({"pld", b.pld != 0 ? util::decimalText(b.pld, 1) : ""});
    }
    // The yardstick correction is appended only in the boat-class block and only with the frame's
    // IndYstK setting.
    const bool withCorrection = block == RightBlock::BoatClasses && data_.IndYstK;
    first.push_back({"factor", factorCell(b, k_.scoring(), withCorrection)});
    first.push_back({"yk", b.yardstickCorr});
    first.push_back({"ykreason", b.yardstickReason});
    if (in_.options.CheckIn && b.checkIn) first.push_back({"checkin", "Ja"});

    Line crewLine;
    if (yachtBelow()) crewLine.push_back({"sailno", b.yacht});
    if (k_.crewSize >= 2) personCells(crewLine, b.persons[1]);
    // In the boat-class block, slots 0 to 2 go on the first line and slots 3 to 5 on the second,
    // into columns class0 to class2 through j % 3. The classes-only block puts all slots on the
    // first line.
    if (block == RightBlock::BoatClasses) {
        for (int j = 0; j < std::min(6, classSlots()); ++j)
            (j < 3 ? first : crewLine)
                .push_back({"class" + std::to_string(j % 3), b.classes[std::size_t(j)]});
    } else if (block == RightBlock::ClassesOnly) {
        for (int j = 0; j < classSlots(); ++j)
            first.push_back({"class" + std::to_string(j), b.classes[std::size_t(j)]});
    }
    const bool crewPrinted = k_.crewSize >= 2 && !b.persons[1].empty();
    const bool lateSlots = block == RightBlock::BoatClasses && in_.options.KombiWert >= 3;
    // The second line is kept when a crew member prints, when the yacht sits below the sail
    // number, or when KombiWert 3 or more puts slots on it. A single-handed class with KombiWert 1
    // and no yacht below gets one line per boat.
    if (crewPrinted || yachtBelow() || lateSlots) lines.push_back(std::move(crewLine));
    // Further lines hold persons three onward, only up to the class's crew size and skipping
    // unnamed persons.
    for (std::size_t i = 2; i < std::size_t(k_.crewSize) && i < b.persons.size(); ++i) {
        if (b.persons[i].empty()) continue;
        Line more;
        personCells(more, b.persons[i]);
        lines.push_back(std::move(more));
    }
    return lines;
}

Document EntryListLayout::build(const FontMetrics& metrics) {
    constexpr double kLineGap = 4.2, kLastLine = 5.6;
    Report report;
    report.setup = frame_.withMargins(PageSetup::portrait(8, 6, 10, 10));
    defineColumns();
    cols_.place(report.setup.bodyWidth());
    HeaderSpec desc;
    desc.title = captions_(87) + k_.name;
    desc.organiserBlock = true;
    desc.scoringKind = scoringKindText(captions_, k_.scoring(), k_.kangaroo, k_.groupScoring, k_.finalSeries);
    desc.pointSystem = pointSystemText(store::pointsSystemOf(k_.pointsSystem));
    desc.rankingList = k_.rankingList;
    desc.rankingFactor = k_.rankingFactor;
    report.title = desc.title;
    report.pageHeader = frame_.resultHeader(desc);
    report.pageFooter = frame_.bannerFooter(false);
    // The head height grows with the head rows: two rows give 2 × 3.8 + 2.6 = 10.2.
    report.columnHeader.height = cols_.headLines() * 3.8 + 2.6;
    report.columnHeader.print = [this](BandCanvas& c, const BandContext&) {
        cols_.printHead(c, kEntryHead, 3.8);
        c.line(0, c.height() - 0.8, c.width(), c.height() - 0.8);
    };

    // Rows are numbered from 1, and a boat's lines are built only when setLineRows asks for that
    // row.
    setLineRows(
        report, int(in_.boats.size()),
        [this](int row) { return boatLines(in_.boats[std::size_t(row)], row + 1); }, kLineGap, kLastLine,
        [this](BandCanvas& c, const Line& line) { cols_.printLine(c, line, kEntryBody); });
    return layOut(report, metrics);
}

// ---- check-in list -----------------------------------------------------------------------------

class CheckInLayout {
public:
    CheckInLayout(const OfficeListInput& in, const ListFrame& frame)
        : in_(in), frame_(frame), data_(frame.data()) {}
    Document build(const FontMetrics& metrics);

private:
    bool yachtBelow() const { return data_.showsSailNo() && data_.showsYachtColumn(); }
    void defineColumns();
    Line boatLine(const EntryBoat& b, int number) const;

    const OfficeListInput& in_;
    const ListFrame& frame_;
    const FrameData& data_;
    Columns cols_;
};

void CheckInLayout::defineColumns() {
    // The column that shows a yacht when no sail number is shown is headed by bow number or yacht
    // name, following the frame setting.
    const std::string yachtHead = data_.BugNr_SNr ? "Bug-Nr" : "Yacht-Name";
    cols_.add("nr", 9, Align::Right);
    cols_.head("nr", 1, "Lfd");
    cols_.head("nr", 2, " Nr");
    cols_.add("gap", 2);
    if (data_.showsCountry()) {
        cols_.add("nat", 10);
        cols_.head("nat", 2, "Nat");
    }
    if (data_.showsSailNo()) {
        cols_.add("sailno", 22);
        cols_.head("sailno", 2, "Segel-Nr");
        if (yachtBelow()) cols_.head("sailno", 1, yachtHead);
    } else if (data_.showsYachtColumn()) {
        cols_.add("sailno", 28);
        cols_.head("sailno", 2, yachtHead);
    }
    cols_.add("helm", 0);
    cols_.head("helm", 1, "Steuermann /");
    cols_.head("helm", 2, "frau");
    // Four fill-in box columns with up to three head rows each; an empty head text leaves that row
    // blank. The fee box is wider, 22 against 19.
    const std::vector<std::pair<std::string, std::vector<std::string>>> boxes = {
        {"form", {"Meldekarte", "vollständig", "ausgefüllt"}},
        {"fee", {"Meldegeld", "entrichtet", "(Euro)"}},
        {"instructions", {"Segel-", "Anweisung", "ausgegeben"}},
        {"checkin", {"", "Check-In", "erledigt"}},
    };
    for (const auto& [tag, head] : boxes) {
        cols_.add(tag, tag == "fee" ? 22 : 19, Align::Center);
        for (std::size_t i = 0; i < head.size(); ++i)
            if (!head[i].empty()) cols_.head(tag, int(i), head[i]);
    }
    cols_.add("remark", 30);
    cols_.head("remark", 2, "Bemerkung");
}

// One line per row. The yacht is a separate cell that the detail band places below the sail
// number.
Line CheckInLayout::boatLine(const EntryBoat& b, int number) const {
    const OfficeOptions& o = in_.options;
    Line line;
    line.push_back({"nr", std::to_string(number)});
    line.push_back({"nat", b.nat});
    line.push_back({"sailno", data_.showsSailNo() ? b.sailNo : b.yacht});
    if (yachtBelow()) line.push_back({"yacht", b.yacht});
    line.push_back({"helm", util::trimBlanks(data_.name(b.persons[0].surname, b.persons[0].firstName))});
    // The form and instructions boxes need the regatta's check-in setting plus their own regatta
    // flag; the check-in box needs only the check-in setting.
    if (o.CheckIn && o.MeldeKarte && b.entryForm) line.push_back({"form", "Ja"});
    // The fee prints when it is nonzero or the payment is exempt, with 2 decimals followed by the
    // payment text. A zero fee that is not exempt leaves the box empty.
    if (b.payment == store::PaymentKind::Exempt || b.fee != 0)
        line.push_back({"fee", util::decimalText(b.fee, 2) + "  " + store::textOf(b.payment)});
    if (o.CheckIn && o.SegelAnw && b.instructions) line.push_back({"instructions", "Ja"});
    if (o.CheckIn && b.checkIn) line.push_back({"checkin", "Ja"});
    return line;
}

Document CheckInLayout::build(const FontMetrics& metrics) {
    // A row is taller when the yacht prints below the sail number.
    const double rowHeight = yachtBelow() ? 9.3 : 7.4;
    Report report;
    report.title = "Check-Liste fürs Meldebüro";
    report.setup = frame_.withMargins(PageSetup::portrait(8, 6, 12, 10));
    defineColumns();
    cols_.place(report.setup.bodyWidth());
    const std::string date = data_.RegDatum;
    const std::string club = data_.club.Abkuerzung;
    OfficeHeaderSpec header;
    header.title = report.title;
    header.classNames = classNamesOf(in_.classes);
    // Date and club are captured by value, so the header callback does not reach back into the
    // frame data. The signature line for the list keeper appears on the first page only.
    header.fillIn = [date, club](BandCanvas& c, const BandContext& ctx, double top) {
        c.text(0, top, 60, date, kFillIn, Align::Left, "fillin");
        if (ctx.firstPage)
            c.text(62, top, 0, "Listenführer:  _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ ", kFillIn,
                   Align::Left, "fillin");
        c.text(c.width() - 40, top, 40, club, kFillIn, Align::Right, "fillin");
    };
    report.pageHeader = frame_.officeHeader(header);
    report.pageFooter = frame_.bannerFooter(false);
    report.columnHeader.height = cols_.headLines() * 3.8 + 2;
    report.columnHeader.print = [this](BandCanvas& c, const BandContext&) {
        cols_.printHead(c, kCheckHead, 3.8);
        c.line(0, c.height() - 0.6, c.width(), c.height() - 0.6);
    };
    // moveTo and the detail band share this line: moveTo stores the row's line, and print reads
    // whatever moveTo stored last.
    auto line = std::make_shared<Line>();
    const int boats = int(in_.boats.size());
    // Blank rows follow the boats, with emptyRows clamped to 0..150. 20 boats and 10 empty rows
    // give 30 rows numbered 1 to 30, and the last ten carry only the number.
    report.rowCount = boats + std::clamp(in_.choices.emptyRows, 0, 150);
    report.moveTo = [this, line, boats](int row) {
        if (row < boats)
            *line = boatLine(in_.boats[std::size_t(row)], row + 1);
        else
            *line = Line{{"nr", std::to_string(row + 1)}};
    };
    Band detail;
    detail.height = rowHeight;
    detail.print = [this, line, rowHeight](BandCanvas& c, const BandContext&) {
        cols_.printLine(c, *line, kCheckBody, 1.2);
        // The yacht prints 5.2 below the row top in the sail-number column, under the sail number.
        if (yachtBelow())
            for (const Cell& cell : *line)
                if (cell.tag == "yacht" && !cell.text.empty())
                    if (const Column* col = cols_.find("sailno"))
                        c.text(col->x, 5.2, col->width, cell.text, kCheckBody, Align::Left, "yacht");
        c.line(0, rowHeight, c.width(), rowHeight, 0.1);
        // Vertical separators sit 0.8 left of each column, except the number and gap columns and a
        // column placed at x 0.
        for (const Column& col : cols_.all())
            if (col.tag != "nr" && col.tag != "gap" && col.x > 0)
                c.line(col.x - 0.8, 0, col.x - 0.8, rowHeight, 0.1);
    };
    report.rowBands = {detail};
    return layOut(report, metrics);
}

} // namespace

Document layOutEntryList(const OfficeListInput& input, const ListFrame& frame, const FontMetrics& metrics) {
    // An input without classes gives an empty document, because the layout takes its class from
    // the front of the list.
    if (input.classes.empty()) return {};
    EntryListLayout layout(input, frame);
    return layout.build(metrics);
}

// No guard is needed here: the check-in layout reads the classes only for their names, and an
// empty list gives no names.
Document layOutCheckInList(const OfficeListInput& input, const ListFrame& frame, const FontMetrics& metrics) {
    CheckInLayout layout(input, frame);
    return layout.build(metrics);
}

} // namespace kw::lists
