#pragma once

// The row bands of a list whose boats print as one or more lines: the current row's lines live in
// `lines` (the report's moveTo fills them); the first line prints in a band of its own, every
// further line in one repetition of a loop band. A line followed by another of the same boat is
// `lineGap` high, the boat's last line `lastLine`.
//
//   setLineRows(report, int(boats.size()), [&](int row) { return boatLines(row); }, 3.7, 4.8,
//               [&](BandCanvas& c, const Line& l) { print(c, l); });

#include "lists/ReportEngine.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace kw::lists {

template <class Line, class PrintLine>
std::vector<Band> lineBands(const std::shared_ptr<std::vector<Line>>& lines, double lineGap, double lastLine,
                            PrintLine printLine) {
    Band first;
    first.beforePrint = [lines, lineGap, lastLine](Band& b, const BandContext&) {
        b.height = lines->size() > 1 ? lineGap : lastLine;
        return true;
    };
    first.print = [lines, printLine](BandCanvas& c, const BandContext&) { printLine(c, (*lines)[0]); };
    Band more;
    more.repeat = [lines](const BandContext&) { return int(lines->size()) - 1; };
    more.beforePrint = [lines, lineGap, lastLine](Band& b, const BandContext& ctx) {
        b.height = std::size_t(ctx.repetition) + 2 < lines->size() ? lineGap : lastLine;
        return true;
    };
    more.print = [lines, printLine](BandCanvas& c, const BandContext& ctx) {
        printLine(c, (*lines)[std::size_t(ctx.repetition) + 1]);
    };
    return {first, more};
}

// The rows of a report whose boats print as lines: `rowCount` rows, the lines of a row from
// `linesOf(row)` (a vector of lines), printed by `printLine` as lineBands does.
template <class LinesOf, class PrintLine>
void setLineRows(Report& report, int rowCount, LinesOf linesOf, double lineGap, double lastLine,
                 PrintLine printLine) {
    auto lines = std::make_shared<std::invoke_result_t<LinesOf&, int>>();
    report.rowCount = rowCount;
    report.moveTo = [lines, linesOf](int row) { *lines = linesOf(row); };
    report.rowBands = lineBands(lines, lineGap, lastLine, printLine);
}

} // namespace kw::lists
