#pragma once

// The banded report engine of the lists. A report is a set of bands: a page header and a column
// header at the top of every page (the column header at the top of every column), the row bands
// (detail, child and loop bands) printed for every data row, summary bands after the last row and a
// page footer at the foot of every page. Just before a band prints, its decision runs: it may skip
// the band, change its height and settle its texts. The engine lays the report out into a Document.
//
//   Report r;
//   r.setup = PageSetup::portrait(8, 6, 10, 10);
//   r.pageHeader = {12, nullptr, [](BandCanvas& c, const BandContext& ctx) { c.text(0, 0, 50, ...); }};
//   r.rowCount = n;  r.moveTo = [&](int row) { current = &rows[row]; };
//   r.rowBands.push_back(detail);
//   Document d = layOut(r, metrics);

#include "lists/Document.h"
#include "lists/FontMetrics.h"

#include <functional>
#include <string>
#include <vector>

namespace kw::lists {

// An A4 sheet and its margins in millimetres; up to three columns for the row bands.
struct PageSetup {
    bool landscape = false;
    double top = 8, bottom = 6, left = 10, right = 10;
    int columns = 1;
    double columnGap = 4;

    static PageSetup portrait(double top, double bottom, double left, double right) {
        return {false, top, bottom, left, right, 1, 4};
    }
    static PageSetup landscapeSheet(double top, double bottom, double left, double right) {
        return {true, top, bottom, left, right, 1, 4};
    }
    double pageWidth() const { return landscape ? 297.0 : 210.0; }
    double pageHeight() const { return landscape ? 210.0 : 297.0; }
    double bodyWidth() const { return pageWidth() - left - right; }
    double columnWidth() const;
};

// Where the engine stands when a band decides and prints.
struct BandContext {
    int page = 0;          // 1 for the first page
    bool firstPage = true; // the band prints on the first page
    int row = -1;          // the data row of a row band, -1 for the other bands
    int repetition = 0;    // repetition of a loop band, from 0
    int column = 0;        // column of a row band, from 0
};

// The surface a band prints on: coordinates in millimetres from the band's top left corner.
class BandCanvas {
public:
    BandCanvas(Page& page, const FontMetrics& metrics, double x, double y, double width, double height)
        : page_(page), metrics_(metrics), x_(x), y_(y), width_(width), height_(height) {}

    double width() const { return width_; }
    double height() const { return height_; }
    const FontMetrics& metrics() const { return metrics_; }

    // A text aligned in a box `width` wide; a text wider than its box is cut at the end. With width
    // 0 the text starts at x and is never cut.
    void text(double x, double y, double width, std::string text, const FontSpec& font,
              Align align = Align::Left, std::string column = {});
    void line(double x1, double y1, double x2, double y2, double widthMm = 0.2);
    void box(double x, double y, double width, double height, double lineWidthMm = 0.2);
    void picture(double x, double y, double width, double height, std::string path);

private:
    Page& page_;
    const FontMetrics& metrics_;
    double x_, y_, width_, height_;
};

struct Band {
    double height = 0; // millimetres
    // Runs just before the band prints: false skips it; it may change `height`.
    std::function<bool(Band&, const BandContext&)> beforePrint;
    std::function<void(BandCanvas&, const BandContext&)> print;
    // A loop band: how often it repeats for the current row; a band without it prints once.
    std::function<int(const BandContext&)> repeat;
};

struct Report {
    std::string title;
    PageSetup setup;
    Band pageHeader;
    Band columnHeader;
    Band pageFooter;
    int rowCount = 0;
    std::function<void(int)> moveTo; // makes a row current before its bands decide
    std::vector<Band> rowBands;      // in their order: detail, children, loops
    std::vector<Band> summary;       // full width, after the last row
    bool keepRowTogether = true;     // a row's bands start a new column rather than split
};

Document layOut(Report& report, const FontMetrics& metrics);

} // namespace kw::lists
