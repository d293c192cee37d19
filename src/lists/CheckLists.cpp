/*
 * Lays out the office sheets of a race. One layout class chooses by list kind among the start
 * check list, the course-mark control sheets and the finish sheet; others build the boat
 * check-out/check-in list and the finish list of one class and race. Each layout builds a Report:
 * a page setup from the frame's margins, header and footer bands, columns added by tag and then
 * placed to the page or column width, and one detail band. A shared Line is filled by the report's
 * moveTo for a row number and printed by the detail band. collectFinishList() reads results and
 * entries into the sorted rows the finish list prints.
 */
#include "lists/CheckLists.h"

#include "lists/ColumnTable.h"
#include "lists/ListKinds.h"
#include "lists/RecordText.h"
#include "lists/ReportEngine.h"
#include "store/ClassCodes.h"
#include "store/DataModule.h"
#include "util/Padding.h"

#include <algorithm>
#include <memory>

namespace kw::lists {

// ---- columns per page --------------------------------------------------------------------------

int sheetColumns(ListKind kind, int choice, bool yachtColumn, bool allClassScoring, int count,
                 bool twoClassLines) {
    // A yacht column always leaves one column per page. Boat sheets also get one column unless
    // every class is scored as a class, so that the boat-type column, which defineBoatColumns()
    // adds only on one-column pages, can appear.
    if (yachtColumn) return 1;
    const bool withBoats = kind == ListKind::StartCheck || kind == ListKind::MarkControlWithSailNos;
    if (withBoats && !allClassScoring) return 1;
    // An explicit choice of 1 to 3 columns is kept; any other value lets the row count decide.
    if (choice >= 1 && choice <= 3) return choice;
    // The most lines one column holds on the first page, by kind and class lines.
    int perColumn = 33;
    if (kind == ListKind::FinishSheet) perColumn = twoClassLines ? 24 : 25;
    if (kind == ListKind::MarkControl) perColumn = twoClassLines ? 32 : 33;
    if (count <= perColumn) return 1;
    if (count <= 2 * perColumn) return 2;
    return 3;
}

namespace {

using table::Cell;
using table::Column;
using table::Columns;
using table::Line;

constexpr FontSpec kSheetBody{FontFamily::Sans, 11};
constexpr FontSpec kSheetHead{FontFamily::Sans, 10, true};
constexpr FontSpec kFillIn{FontFamily::Sans, 10, true};
constexpr FontSpec kFillBlock{FontFamily::Sans, 10};
constexpr FontSpec kFinishBody{FontFamily::Sans, 10};
constexpr FontSpec kFinishHead{FontFamily::Sans, 9, true};
constexpr FontSpec kSmall{FontFamily::Sans, 9};
constexpr FontSpec kFinishTitle{FontFamily::Serif, 12, true};
constexpr FontSpec kFinishClass{FontFamily::Serif, 14, true};
// The height of every race-sheet row, in the millimetres the canvas and textWidthMm() share.
constexpr double kSheetRow = 7.4;

// Fill-in labels spread over the width of the line.
OfficeHeaderSpec::Part fillInLabels(std::vector<std::string> labels) {
    return [labels](BandCanvas& c, const BandContext&, double top) {
        const double step = c.width() / double(labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i)
            c.text(step * double(i), top, step, labels[i], kFillIn, Align::Left, "fillin");
    };
}

// The grid of a sheet row: a rule below it and one between the columns.
void rowGrid(BandCanvas& c, const Columns& cols, double height) {
    // Each rule sits 0.8 left of its column's start. The first column and the gap column get none,
    // so a single rule separates the row number from the column after the gap.
    c.line(0, height, c.width(), height, 0.1);
    for (const Column& col : cols.all())
        if (col.x > 0 && col.tag != "gap") c.line(col.x - 0.8, 0, col.x - 0.8, height, 0.1);
}

// The height is 3.6 per heading line plus 1.4 for the rule, for example 8.6 for two lines. The
// columns are captured by reference, so they must outlive the band; every layout here calls
// layOut() before it returns.
Band columnHeaderOf(const Columns& cols, const FontSpec& font) {
    Band band;
    band.height = cols.headLines() * 3.6 + 1.4;
    band.print = [&cols, font](BandCanvas& c, const BandContext&) {
        cols.printHead(c, font, 3.6);
        c.line(0, c.height() - 0.6, c.width(), c.height() - 0.6);
    };
    return band;
}

// ---- start check list, course-mark sheets and finish sheet ------------------------------------

class RaceSheetLayout {
public:
    RaceSheetLayout(const OfficeListInput& in, const ListFrame& frame)
        : in_(in), frame_(frame), data_(frame.data()), kind_(in.choices.kind) {}
    Document build(const FontMetrics& metrics);

private:
    bool withBoats() const {
        return kind_ == ListKind::StartCheck || kind_ == ListKind::MarkControlWithSailNos;
    }
    // True also for an empty class list, as with std::all_of; a regatta of mixed scoring gives
    // false and so gets a boat-type column.
    bool allClassScoring() const {
        return std::all_of(in_.classes.begin(), in_.classes.end(),
                           [](const OfficeClass& k) { return k.scoring() == store::ScoringKind::Class; });
    }
    // The class whose way of recording results names the last column of the blank sheets.
    bool recordsTimes() const { return !in_.classes.empty() && !in_.classes.front().recordsPlaces(); }
    int columnsPerPage(bool twoClassLines) const;
    PageSetup pageSetup(int columns) const;
    void defineBoatColumns(int columns);
    void defineBlankColumns(int columns);
    std::string lastBlankHeader(int columns) const;
    Line boatLine(const EntryBoat& b) const;
    std::vector<std::string> fillInLabelTexts() const;

    const OfficeListInput& in_;
    const ListFrame& frame_;
    const FrameData& data_;
    ListKind kind_;
    Columns cols_;
};

// Blank sheets take maxBoats rows. Boat sheets count the empty rows, clamped to 0 to 150, plus the
// registered boats of every class: 20 and 15 registered with 5 empty rows give 40.
int RaceSheetLayout::columnsPerPage(bool twoClassLines) const {
    int count = std::max(0, in_.choices.maxBoats);
    if (withBoats()) {
        count = std::clamp(in_.choices.emptyRows, 0, 150);
        for (const OfficeClass& k : in_.classes)
            count += k.registered;
    }
    return sheetColumns(kind_, in_.choices.columns, data_.showsYachtColumn(), allClassScoring(), count,
                        twoClassLines);
}

PageSetup RaceSheetLayout::pageSetup(int columns) const {
    // Boat sheets narrow their side margins as columns are added (left 20, 15 or 10, right 15 or
    // 10), while blank sheets keep 8 and 8; the result then passes through the frame's
    // withMargins().
    PageSetup setup = PageSetup::portrait(8, 8, 15, 8);
    if (withBoats()) {
        setup.left = columns == 1 ? 20 : columns == 2 ? 15 : 10;
        setup.right = columns == 1 ? 15 : 10;
    }
    setup.columns = columns;
    return frame_.withMargins(setup);
}

// Adds columns from left to right by tag; the tags are the ones boatLine(), the detail band and
// build() look up.
void RaceSheetLayout::defineBoatColumns(int columns) {
    const bool start = kind_ == ListKind::StartCheck;
    if (data_.showsCountry()) {
        cols_.add("nat", 12);
        cols_.head("nat", 1, "Land");
    }
    if (data_.showsSailNo()) {
        cols_.add("sailno", 24);
        cols_.head("sailno", 1, "Segel-Nr");
    }
    // With two or three columns per page only country, sail number and a remark column fit. The
    // remark heading takes two lines only with two columns.
    if (columns > 1) {
        cols_.add("remark", 0);
        if (columns == 2) {
            cols_.head("remark", 0, start ? " Anmeldung " : " Abhaken ");
            cols_.head("remark", 1, " / Bemerkung");
        } else {
            cols_.head("remark", 1, start ? "Anmeldung" : "Bemerkung");
        }
        return;
    }
    if (data_.showsYachtColumn()) {
        cols_.add("yacht", 30);
        cols_.head("yacht", 1, data_.yachtHeader());
    }
    // The boat type is listed only when some class is not scored as a class.
    if (!allClassScoring()) {
        cols_.add("boat", 28);
        cols_.head("boat", 1, "Bootstyp");
    }
    // Course-mark sheets end with helmsman and remark; the columns after this point belong to the
    // start check list only.
    if (!start) {
        cols_.add("helm", 55);
        cols_.head("helm", 1, "Steuermann");
        cols_.add("remark", 0);
        cols_.head("remark", 0, " Abhaken ");
        cols_.head("remark", 1, " / Bemerkung");
        return;
    }
    cols_.add("helm", 0);
    cols_.head("helm", 1, "Steuermann");
    // The check-in column appears only with the CheckIn option; boatLine() writes "Ja" into it for
    // boats that have checked in.
    if (in_.options.CheckIn) {
        cols_.add("checkin", 17, Align::Center);
        cols_.head("checkin", 1, "Check-In");
    }
    cols_.add("started", 17, Align::Center);
    cols_.head("started", 1, "am Start");
    cols_.add("finished", 17, Align::Center);
    cols_.head("finished", 1, "im Ziel");
    // The DNF column gets its heading in build() after placing, once its width is known.
    cols_.add("dnf", 22, Align::Center);
}

// Example: a one-column finish sheet for a class that records places gets the remark heading
// alone, and every other one-column sheet asks for a time as well. On three-column pages the
// finish-sheet heading is shortened when a country column is shown.
std::string RaceSheetLayout::lastBlankHeader(int columns) const {
    const bool finish = kind_ == ListKind::FinishSheet;
    const bool times = recordsTimes();
    if (columns == 1) return finish && !times ? "       Bemerkung" : "  Uhrzeit    /    Bemerkung";
    if (columns == 2) return finish && !times ? "     Bemerkung" : "   Uhrzeit   /   Bemerkung";
    if (finish) return times ? " Uhrzeit" : data_.showsCountry() ? " Bemerk." : " Bemerkung";
    return times ? "  Uhrzeit" : " Uhrzeit  ";
}

// Blank sheets number their rows in "nr"; the narrow gap keeps the number off the next column and
// gets no rule from rowGrid(). On three-column pages the sail number narrows from 24 to 18.
void RaceSheetLayout::defineBlankColumns(int columns) {
    cols_.add("nr", 10, Align::Right);
    cols_.head("nr", 0, "Pl.");
    cols_.add("gap", 2);
    if (data_.showsCountry()) {
        cols_.add("nat", 12);
        cols_.head("nat", 0, "Land");
    }
    if (data_.showsSailNo()) {
        cols_.add("sailno", columns == 3 ? 18 : 24);
        cols_.head("sailno", 0, "Segel-Nr");
    }
    if (data_.showsYachtColumn()) {
        cols_.add("yacht", 30);
        cols_.head("yacht", 0, data_.BugNr_SNr ? "Bug-Nr" : "YachtName");
    }
    cols_.add("remark", 0);
    cols_.head("remark", 0, lastBlankHeader(columns));
}

// The first person of the entry is the helmsman; the check-in cell is filled only when the option
// is on and the boat has checked in.
Line RaceSheetLayout::boatLine(const EntryBoat& b) const {
    Line line;
    line.push_back({"nat", b.nat});
    line.push_back({"sailno", b.sailNo});
    line.push_back({"yacht", b.yacht});
    line.push_back({"boat", b.boatType});
    const EntryPerson& helm = b.persons[0];
    line.push_back({"helm", util::trimBlanks(helm.surname + " " + helm.firstName)});
    if (in_.options.CheckIn && b.checkIn) line.push_back({"checkin", "Ja"});
    return line;
}

// The header's fields to fill in by hand, each given an equal share of the line by fillInLabels().
std::vector<std::string> RaceSheetLayout::fillInLabelTexts() const {
    switch (kind_) {
    case ListKind::StartCheck:
        return {"Datum:", "Bahn:", "Wettfahrt-Nr:", "Listenführer:"};
    case ListKind::FinishSheet:
        return {"Datum:", "Wettfahrt-Nr:", "Listenführer:"};
    default:
        return {"Datum:", "WF:", "Runde:", "Bahnmarke:", "Listenführer:"};
    }
}

// The labels of the finish sheet's first page, line by line, to be filled in by hand.
const std::vector<std::vector<std::string>>& finishBlock() {
    static const std::vector<std::vector<std::string>> lines = {
        {"Kurs zur 1:", "Bahnlänge:", "Bahnschema:"},
        {"Bahnabkürzung, Bahnänderung:"},
        {"Windrichtung:", "Windstärke:"},
        {"Nicht erschienen (DNC):"},
        {"Nicht gestartet (DNS):"},
        {"Frühstarter (OCS):"},
        {"Z-Flagge (ZFP):"},
        {"Nicht durchs Ziel gegangen (DNF):"},
        {"Start der Wettfahrt:                 Uhr", "Zieleinlauf 1. Boot:                  Uhr",
         "Ende der Wettfahrt:                Uhr"},
    };
    return lines;
}

// The class names are read first: whether they need two header lines changes how many rows fit a
// column, and so the column count that the page setup and column widths depend on.
Document RaceSheetLayout::build(const FontMetrics& metrics) {
    OfficeHeaderSpec header;
    header.classNames = classNamesOf(in_.classes);
    const bool twoClassLines = !classLines(header.classNames).second.empty();
    const int columns = columnsPerPage(twoClassLines);
    Report report;
    report.setup = pageSetup(columns);
    report.title = kind_ == ListKind::StartCheck    ? "Check-Liste für den Start"
                   : kind_ == ListKind::FinishSheet ? "Liste für Zieleinlauf"
                                                    : "Bahnmarken-Kontrolle";
    header.title = report.title;
    header.fillIn = fillInLabels(fillInLabelTexts());
    if (kind_ == ListKind::FinishSheet) {
        // Example: nine block lines at 6.5 take 58.5, plus 2, so 60.5 is reserved on the first
        // page.
        constexpr double kBlockLine = 6.5;
        header.firstPageBlockHeight = double(finishBlock().size()) * kBlockLine + 2;
        header.firstPageBlock = [](BandCanvas& c, const BandContext&, double top) {
            double y = top;
            for (const std::vector<std::string>& line : finishBlock()) {
                const double step = c.width() / double(line.size());
                for (std::size_t i = 0; i < line.size(); ++i)
                    c.text(step * double(i), y, step, line[i], kFillBlock, Align::Left, "fillblock");
                y += kBlockLine;
            }
        };
    }
    report.pageHeader = frame_.officeHeader(header);
    report.pageFooter = frame_.bannerFooter(false);

    if (withBoats())
        defineBoatColumns(columns);
    else
        defineBlankColumns(columns);
    // Columns are placed within one page column rather than the whole body, since a page may hold
    // up to three.
    cols_.place(report.setup.columnWidth());
    // Only one-column start check lists have a DNF column. The full heading is used when it is at
    // least 1 narrower than the placed column.
    if (kind_ == ListKind::StartCheck && columns == 1) {
        // The last box is headed in full when its column is wide enough.
        const Column* dnf = cols_.find("dnf");
        const bool wide = dnf && metrics.textWidthMm(kSheetHead, "DNF, OCS...") < dnf->width - 1;
        cols_.head("dnf", 1, wide ? "DNF, OCS..." : "DNF...");
    }
    report.columnHeader = columnHeaderOf(cols_, kSheetHead);

    // Shared by moveTo and the detail band: moveTo fills it for a row, and the band prints
    // whatever it holds.
    auto line = std::make_shared<Line>();
    const int boats = withBoats() ? int(in_.boats.size()) : 0;
    // Boat sheets print every boat and then the empty rows (0 to 150); blank sheets print maxBoats
    // numbered rows, clamped to 0 to 500.
    report.rowCount = withBoats() ? boats + std::clamp(in_.choices.emptyRows, 0, 150)
                                  : std::clamp(in_.choices.maxBoats, 0, 500);
    // Row numbers are 0-based. Blank sheets print them from 1, and boat sheets print empty lines
    // for rows past the last boat.
    report.moveTo = [this, line, boats](int row) {
        if (!withBoats())
            *line = Line{{"nr", std::to_string(row + 1)}};
        else if (row < boats)
            *line = boatLine(in_.boats[std::size_t(row)]);
        else
            line->clear();
    };
    Band detail;
    detail.height = kSheetRow;
    detail.print = [this, line](BandCanvas& c, const BandContext&) {
        cols_.printLine(c, *line, kSheetBody, 1.4);
        rowGrid(c, cols_, kSheetRow);
        // Boxes to tick on the start check list.
        for (const char* tag : {"started", "finished", "dnf"})
            if (const Column* col = cols_.find(tag)) c.box(col->x + col->width / 2 - 2.5, 1.2, 5, 5, 0.15);
    };
    report.rowBands = {detail};
    return layOut(report, metrics);
}

// ---- boat check-out and check-in list ----------------------------------------------------------

class CheckOutLayout {
public:
    CheckOutLayout(const OfficeListInput& in, const ListFrame& frame)
        : in_(in), frame_(frame), data_(frame.data()), captions_(data_.captions()) {}
    Document build(const FontMetrics& metrics);

private:
    const OfficeListInput& in_;
    const ListFrame& frame_;
    const FrameData& data_;
    Captions captions_;
    Columns cols_;
};

// Unlike the race sheets, the columns are placed across the whole body width, and the headings are
// caption numbers, so the list follows the list language.
Document CheckOutLayout::build(const FontMetrics& metrics) {
    constexpr double kRow = 9;
    Report report;
    report.setup = frame_.withMargins(PageSetup::portrait(8, 8, 20, 15));
    report.title = captions_(112);
    OfficeHeaderSpec header;
    header.title = report.title;
    header.classNames = classNamesOf(in_.classes);
    header.pageCaption = captions_(38);
    header.fillIn = fillInLabels({captions_(12), captions_(111), captions_(113)});
    report.pageHeader = frame_.officeHeader(header);
    report.pageFooter = frame_.bannerFooter(false);

    if (data_.showsCountry()) {
        cols_.add("nat", 12);
        cols_.head("nat", 2, captions_(2));
    }
    if (data_.showsSailNo()) {
        cols_.add("sailno", 22);
        cols_.head("sailno", 2, captions_(3));
    }
    if (data_.showsYachtColumn()) {
        cols_.add("yacht", 28);
        cols_.head("yacht", 2, data_.yachtHeader());
    }
    cols_.add("helm", 0);
    cols_.head("helm", 2, captions_(6));
    cols_.add("checkout", 34, Align::Center);
    cols_.head("checkout", 2, captions_(108));
    cols_.add("return", 34, Align::Center);
    cols_.head("return", 2, captions_(109));
    cols_.place(report.setup.bodyWidth());
    report.columnHeader = columnHeaderOf(cols_, kSheetHead);
    // The signature heading spans both boxes.
    report.columnHeader.print = [this](BandCanvas& c, const BandContext&) {
        cols_.printHead(c, kSheetHead, 3.6);
        const Column* out = cols_.find("checkout");
        const Column* back = cols_.find("return");
        c.text(out->x, 0.6, back->x + back->width - out->x, captions_(110), kSheetHead, Align::Center,
               "head.signature");
        c.line(0, c.height() - 0.6, c.width(), c.height() - 0.6);
    };

    auto line = std::make_shared<Line>();
    report.rowCount = int(in_.boats.size());
    // Each row is one entered boat, with its first person as helmsman; the two signature columns
    // stay empty for hand entries.
    report.moveTo = [this, line](int row) {
        const EntryBoat& b = in_.boats[std::size_t(row)];
        const EntryPerson& helm = b.persons[0];
        *line = Line{{"nat", b.nat},
                     {"sailno", b.sailNo},
                     {"yacht", b.yacht},
                     {"helm", util::trimBlanks(helm.surname + " " + helm.firstName)}};
    };
    Band detail;
    detail.height = kRow;
    detail.print = [this, line](BandCanvas& c, const BandContext&) {
        cols_.printLine(c, *line, kSheetBody, 2.2);
        rowGrid(c, cols_, kRow);
    };
    report.rowBands = {detail};
    return layOut(report, metrics);
}

// ---- finish list -------------------------------------------------------------------------------

// The class held in an entry key ("00" + sail number + nationality + "&&&" + class + sequence).
int classOfEntryKey(const std::string& key) {
    // Reads the two characters at positions 18 and 19 as the class number: "07" there gives 7. A
    // key shorter than 20, or a non-digit at either position, gives 0.
    if (key.size() < 20) return 0;
    const std::string digits = key.substr(18, 2);
    if (digits[0] < '0' || digits[0] > '9' || digits[1] < '0' || digits[1] > '9') return 0;
    return (digits[0] - '0') * 10 + (digits[1] - '0');
}

// Accepts one or two digits after the blanks are trimmed: " 7 " gives 7 and "12" gives 12, while
// "123", an empty text or "7a" give 0.
int classNumberText(const std::string& text) {
    const std::string t = util::trimBlanks(text);
    if (t.empty() || t.size() > 2 ||
        !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(t);
}

class FinishListLayout {
public:
    FinishListLayout(const FinishListInput& in, const ListFrame& frame)
        : in_(in), frame_(frame), data_(frame.data()), captions_(data_.captions()) {}
    Document build(const FontMetrics& metrics);

private:
    const FinishListInput& in_;
    const ListFrame& frame_;
    const FrameData& data_;
    Captions captions_;
    Columns cols_;
};

Document FinishListLayout::build(const FontMetrics& metrics) {
    constexpr double kRow = 5.6;
    Report report;
    report.setup = frame_.withMargins(PageSetup::portrait(8, 8, 20, 20));
    // Only the title is chosen by language here; the other texts come from the captions.
    const std::string title = captions_.english() ? "Finishing Position" : "Zieleinlauf";
    report.title = title + " " + in_.klass.name;
    const std::string raceLine = captions_(4) + ":  " + std::to_string(in_.race);
    report.pageHeader.height = 24;
    // A header of its own instead of the office header: timestamp and page number at the top
    // right, with title, class name and race line centred below.
    report.pageHeader.print = [this, title, raceLine](BandCanvas& c, const BandContext& ctx) {
        const double w = c.width();
        c.text(w - 60, 0, 60, data_.timestamp, kSmall, Align::Right, "timestamp");
        c.text(w - 60, 3.6, 60, captions_(38) + std::to_string(ctx.page), kSmall, Align::Right, "page");
        c.text(30, 1, w - 60, title, kFinishTitle, Align::Center, "title");
        c.text(0, 7.5, w, in_.klass.name, kFinishClass, Align::Center, "classline");
        c.text(0, 15, w, raceLine, kFinishTitle, Align::Center, "race");
    };
    if (data_.showsCountry()) {
        cols_.add("nat", 12);
        cols_.head("nat", 0, captions_(2));
    }
    if (data_.showsSailNo()) {
        cols_.add("sailno", 24);
        cols_.head("sailno", 0, captions_(3));
    }
    if (data_.showsYachtColumn()) {
        cols_.add("yacht", 32);
        cols_.head("yacht", 0, data_.yachtHeader());
    }
    cols_.add("helm", 0);
    cols_.head("helm", 0, captions_(6));
    cols_.add("value", 24, Align::Right);
    // Heads the value column with elapsed time (98) when the class records times and with rank
    // (21) when it records places.
    cols_.head("value", 0, captions_(in_.times ? 98 : 21));
    cols_.place(report.setup.bodyWidth());
    report.columnHeader = columnHeaderOf(cols_, kFinishHead);

    auto line = std::make_shared<Line>();
    // With no results, a single row carries a notice in the helmsman column, so the list is never
    // empty.
    const bool none = in_.rows.empty();
    report.rowCount = none ? 1 : int(in_.rows.size());
    report.moveTo = [this, line, none](int row) {
        if (none) {
            *line = Line{
                {"helm", "Für die Wettfahrt " + std::to_string(in_.race) + " keine Ergebnisse gefunden!"}};
            return;
        }
        const FinishRow& r = in_.rows[std::size_t(row)];
        *line = Line{{"nat", r.nat},
                     {"sailno", r.sailNo},
                     {"yacht", r.yacht},
                     {"helm", r.helmsman},
                     {"value", r.value}};
    };
    Band detail;
    detail.height = kRow;
    detail.print = [this, line](BandCanvas& c, const BandContext&) {
        cols_.printLine(c, *line, kFinishBody);
    };
    report.rowBands = {detail};
    return layOut(report, metrics);
}

} // namespace

std::string finishSortKey(const std::string& code, bool times, const std::string& elapsed,
                          const std::string& rank) {
    // A trimmed finish code takes the place of time or rank in the key. Elapsed times are compared
    // as text. Ranks are padded to three characters so that text order follows number order ("  2"
    // before " 10"). A missing rank gives " ", which sorts before every padded rank.
    if (!util::trimBlanks(code).empty()) return util::trimBlanks(code);
    if (times) return elapsed;
    const std::string r = util::trimBlanks(rank);
    return r.empty() ? " " : util::padLeft(r, 3);
}

FinishListInput collectFinishList(store::DataModule& dm, const FrameData& frame, int classNo, int race) {
    FinishListInput in;
    in.klass = readOfficeClass(dm, classNo);
    in.race = race;
    in.times = !in.klass.recordsPlaces();
    const store::Table& ergeb = dm.table(store::TableId::Ergeb);
    const store::Table& segler = dm.table(store::TableId::Segler);
    // Results are read in key order; rows equal in both sort key and entry key keep this order
    // through the stable sort.
    for (store::RecordId id : ergeb.ordered(std::string()).ids()) {
        const RecordText e(ergeb, ergeb.record(id));
        if (e.integer("Wf") != race) continue;
        const std::string key = e.text("SSNr");
        // Under group scoring the class comes from the result's PKlGr field, otherwise from the
        // entry key itself.
        const int owner = in.klass.groupScoring ? classNumberText(e.text("PKlGr")) : classOfEntryKey(key);
        if (owner != classNo) continue;
        FinishRow row;
        row.entryKey = key;
        const std::string code = util::trimBlanks(e.text("DNF"));
        const std::string elapsed = util::trimBlanks(e.text("GesegZeit"));
        const std::string rank = util::trimBlanks(e.text("GesegRang"));
        row.sortKey = finishSortKey(code, in.times, elapsed, rank);
        // The printed value makes the same choice as the sort key, but shows the rank unpadded.
        row.value = !code.empty() ? code : in.times ? elapsed : rank;
        // The entry is looked up by the result's SSNr; country and sail number fall back to the
        // result's own fields when no entry is found.
        const RecordText s = RecordText::byKey(segler, {store::Value(key)});
        row.nat = s.found() ? s.text("Nat") : e.text("Nat");
        row.sailNo = s.found() ? s.text("SNr") : e.text("SNr");
        row.yacht = s.text(frame.yachtField());
        row.helmsman = util::trimBlanks(frame.name(s.text("StmName"), s.text("StmVName")));
        in.rows.push_back(std::move(row));
    }
    std::stable_sort(in.rows.begin(), in.rows.end(), [](const FinishRow& a, const FinishRow& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        return a.entryKey < b.entryKey;
    });
    return in;
}

// Each entry point builds a layout object for a single call, which holds its references to input
// and frame only while build() runs.
Document layOutRaceSheet(const OfficeListInput& input, const ListFrame& frame, const FontMetrics& metrics) {
    RaceSheetLayout layout(input, frame);
    return layout.build(metrics);
}

Document layOutCheckOutList(const OfficeListInput& input, const ListFrame& frame,
                            const FontMetrics& metrics) {
    CheckOutLayout layout(input, frame);
    return layout.build(metrics);
}

Document layOutFinishList(const FinishListInput& input, const ListFrame& frame, const FontMetrics& metrics) {
    FinishListLayout layout(input, frame);
    return layout.build(metrics);
}

} // namespace kw::lists
