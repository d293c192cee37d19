/*
 * Lays out the printed kangaroo start list as a report. Columns are placed across the page body
 * once and shared by the column heading and the detail band. A page header band prints the class,
 * race, zero-boat yardstick and planned duration. `moveTo` points a shared cell at the current
 * start line, and the detail band prints from it, so the report must call `moveTo` for a row
 * before printing that row. The input is captured by reference, which holds while `layOut` runs
 * inside this function.
 */
#include "kangaroo/KangarooList.h"

#include "lists/ColumnTable.h"
#include "lists/ReportEngine.h"
#include "util/Padding.h"

#include <memory>

namespace kw::kangaroo {

using lists::Align;
using lists::Band;
using lists::BandCanvas;
using lists::BandContext;
using lists::FontFamily;
using lists::FontSpec;

namespace {

constexpr FontSpec kSmall{FontFamily::Sans, 9};
constexpr FontSpec kTitle{FontFamily::Serif, 16, true};
constexpr FontSpec kHeaderLine{FontFamily::Sans, 10, true};
constexpr FontSpec kHeaderValue{FontFamily::Sans, 10};
constexpr FontSpec kHead{FontFamily::Sans, 9, true};
constexpr FontSpec kBody{FontFamily::Sans, 10};
constexpr FontSpec kBodyBold{FontFamily::Sans, 10, true};
constexpr double kRowHeight = 5.6;

// The two gap columns get no heading and only space their neighbours apart. Every column is placed
// against the body width at the end.
lists::table::Columns startListColumns(double bodyWidth) {
    lists::table::Columns cols;
    cols.add("yardstick", 14, Align::Right);
    cols.head("yardstick", 0, "Ystick");
    cols.add("gap1", 4);
    cols.add("start", 20);
    cols.head("start", 0, "Startzeit");
    cols.add("sailno", 22, Align::Right);
    cols.head("sailno", 0, "Segel-Nr");
    cols.add("gap2", 4);
    cols.add("yacht", 34);
    cols.head("yacht", 0, "Yachtname");
    cols.add("boat", 38);
    cols.head("boat", 0, "Bootstyp");
    cols.add("helm", 0);
    cols.head("helm", 0, "Steuermann/frau");
    cols.place(bodyWidth);
    return cols;
}

Band startListHeader(const KangarooListInput& in, const lists::FrameData& data) {
    Band band;
    band.height = 36;
    // The class line and zero yardstick are built once and captured by copy. The input and frame
    // data are captured by reference.
    const std::string classLine = std::to_string(in.classNo) + " - " + in.className;
    const std::string zero = std::to_string(in.list.zeroYardstick);
    band.print = [&data, &in, classLine, zero](BandCanvas& c, const BandContext& ctx) {
        c.text(0, 0, 80, "Gedruckt:  " + data.timestamp, kSmall, Align::Left, "timestamp");
        // The page number and club are right-aligned in a 40-wide box at the right edge.
        c.text(c.width() - 40, 0, 40, "Seite: " + std::to_string(ctx.page), kSmall, Align::Right, "page");
        c.text(0, 5, c.width(), "Känguruh-Startliste", kTitle, Align::Center, "title");
        c.text(0, 15, 35, "Wertungsklasse:  ", kHeaderLine, Align::Left, "caption");
        c.text(35, 15, 90, classLine, kHeaderLine, Align::Left, "class");
        c.text(c.width() - 40, 15, 40, data.club.Abkuerzung, kHeaderLine, Align::Right, "club");
        c.text(0, 20.5, 35, "Regatta-Datum:", kHeaderValue, Align::Left, "caption");
        c.text(35, 20.5, 40, data.RegDatum, kHeaderValue, Align::Left, "date");
        c.text(0, 25, 35, "Wettfahrt:", kHeaderValue, Align::Left, "caption");
        c.text(35, 25, 20, std::to_string(in.race), kHeaderValue, Align::Left, "race");
        c.text(80, 20.5, 60, "Yardstick des Nullbootes:", kHeaderValue, Align::Left, "caption");
        c.text(140, 20.5, 20, zero, kHeaderValue, Align::Left, "zero");
        c.text(80, 25, 60, "Geplante Wettfahrtlänge (hh:mm):", kHeaderValue, Align::Left, "caption");
        c.text(140, 25, 20, in.durationText, kHeaderValue, Align::Left, "duration");
    };
    return band;
}

} // namespace

lists::Document layOutKangarooList(const KangarooListInput& in, const lists::ListFrame& frame,
                                   const lists::FontMetrics& metrics) {
    lists::Report report;
    report.title = "Känguruh-Startliste";
    report.setup = frame.withMargins(lists::PageSetup::portrait(8, 6, 15, 14));
    auto cols = std::make_shared<lists::table::Columns>(startListColumns(report.setup.bodyWidth()));
    report.pageHeader = startListHeader(in, frame.data());
    report.pageFooter = frame.bannerFooter(false);
    report.columnHeader.height = 6;
    report.columnHeader.print = [cols](BandCanvas& c, const BandContext&) {
        cols->printHead(c, kHead, 3.8);
        // The rule is drawn 0.8 above the band's bottom, under the headings printed at 3.8.
        c.line(0, c.height() - 0.8, c.width(), c.height() - 0.8);
    };
    // The cell is shared so that `moveTo` and the detail band see the same pointer. It stays null
    // until the first `moveTo`, which must pass a row from 0 to `rowCount - 1`.
    auto line = std::make_shared<const StartLine*>(nullptr);
    report.rowCount = int(in.list.lines.size());
    report.moveTo = [&in, line](int row) { *line = &in.list.lines[std::size_t(row)]; };
    Band detail;
    detail.height = kRowHeight;
    detail.print = [cols, line](BandCanvas& c, const BandContext&) {
        const StartLine& l = **line;
        // Bold is used only for the yardstick and start time of the first line of a new yardstick.
        // The other columns are always plain, and both calls print into the same row.
        const FontSpec& lead = l.firstOfTime ? kBodyBold : kBody;
        cols->printLine(c, {{"yardstick", l.yardstickText()}, {"start", l.startTimeText()}}, lead);
        cols->printLine(c,
                        {{"sailno", util::trimBlanks(l.sailNo)},
                         {"yacht", l.yacht},
                         {"boat", l.boatType},
                         {"helm", l.helmsman}},
                        kBody);
    };
    report.rowBands = {detail};
    return lists::layOut(report, metrics);
}

} // namespace kw::kangaroo
