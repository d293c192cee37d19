/*
 * Lays a Report out onto pages. Layouter starts each page with its header, reserves the footer's
 * height and prints the column header. It then decides each row's bands, moves to the next column
 * or page when they don't fit, and prints them. Summary bands follow all rows at full width below
 * the deepest column, and the footer closes each page. BandCanvas offsets each band's coordinates
 * by the band's origin and records texts, lines, boxes and pictures on the page.
 */
#include "lists/ReportEngine.h"

#include "util/Utf8.h"

#include <algorithm>

namespace kw::lists {

// Example: body width 190, gap 5, three columns give (190 - 10) / 3 = 60 mm each; columns outside
// 1 to 3 are clamped.
double PageSetup::columnWidth() const {
    const int n = std::clamp(columns, 1, 3);
    return (bodyWidth() - columnGap * (n - 1)) / n;
}

void BandCanvas::text(double x, double y, double width, std::string text, const FontSpec& font, Align align,
                      std::string column) {
    if (text.empty()) return;
    // A width of 0 places a left-aligned text without a box: it is not cut.
    if (width > 0 && metrics_.textWidthMm(font, text) > width + 0.01) {
        std::size_t n = util::characterCount(text);
        std::string cut = text;
        while (n > 1 && metrics_.textWidthMm(font, cut) > width + 0.01)
            cut = util::cutToCharacters(text, --n);
        text = std::move(cut);
    }
    page_.texts.push_back({x_ + x, y_ + y, width, metrics_.lineHeightMm(font), std::move(text), font, align,
                           std::move(column)});
}

void BandCanvas::line(double x1, double y1, double x2, double y2, double widthMm) {
    page_.lines.push_back({x_ + x1, y_ + y1, x_ + x2, y_ + y2, widthMm});
}

void BandCanvas::box(double x, double y, double width, double height, double lineWidthMm) {
    page_.boxes.push_back({x_ + x, y_ + y, width, height, lineWidthMm});
}

void BandCanvas::picture(double x, double y, double width, double height, std::string path) {
    page_.pictures.push_back({x_ + x, y_ + y, width, height, std::move(path)});
}

namespace {

// One band of a row as decided before the row prints.
struct Decided {
    Band* band;
    int repetition;
    double height;
};

class Layouter {
public:
    Layouter(Report& report, const FontMetrics& metrics) : r_(report), metrics_(metrics) {}

    Document run() {
        doc_.title = r_.title;
        startPage();
        for (int row = 0; row < r_.rowCount; ++row)
            printRow(row);
        for (Band& band : r_.summary)
            printSummary(band);
        finishPage();
        return std::move(doc_);
    }

private:
    Page& page() { return doc_.pages.back(); }
    const PageSetup& setup() const { return r_.setup; }
    double columnX() const { return setup().left + column_ * (setup().columnWidth() + setup().columnGap); }

    bool decide(Band& band, const BandContext& ctx) {
        // A band without a beforePrint hook always prints.
        return !band.beforePrint || band.beforePrint(band, ctx);
    }

    void printAt(Band& band, const BandContext& ctx, double x, double width) {
        if (band.print) {
            BandCanvas canvas(page(), metrics_, x, y_, width, band.height);
            band.print(canvas, ctx);
        }
        // The position advances even when the band has no print callback, so such a band still
        // takes up its height.
        y_ += band.height;
    }

    BandContext context(int row = -1, int repetition = 0) const {
        return {pageNo_, pageNo_ == 1, row, repetition, column_};
    }

    void startPage() {
        Page p;
        p.widthMm = setup().pageWidth();
        p.heightMm = setup().pageHeight();
        doc_.pages.push_back(std::move(p));
        ++pageNo_;
        column_ = 0;
        deepest_ = 0;
        y_ = setup().top;
        const BandContext ctx = context();
        if (decide(r_.pageHeader, ctx)) printAt(r_.pageHeader, ctx, setup().left, setup().bodyWidth());
        footerPrints_ = decide(r_.pageFooter, ctx);
        // Whether the footer prints is decided at page start, and its height is kept free from the
        // rows.
        bodyBottom_ = setup().pageHeight() - setup().bottom - (footerPrints_ ? r_.pageFooter.height : 0.0);
        columnTop_ = y_;
        printColumnHeader();
    }

    void printColumnHeader() {
        y_ = columnTop_;
        const BandContext ctx = context();
        if (decide(r_.columnHeader, ctx)) printAt(r_.columnHeader, ctx, columnX(), setup().columnWidth());
        rowsTop_ = y_;
    }

    void finishPage() {
        if (footerPrints_) {
            y_ = bodyBottom_;
            printAt(r_.pageFooter, context(), setup().left, setup().bodyWidth());
        }
    }

    void nextColumn() {
        // After the last column the page is closed and a new one started; otherwise the next
        // column repeats the column header at columnTop_.
        if (column_ + 1 < std::clamp(setup().columns, 1, 3)) {
            ++column_;
            printColumnHeader();
            return;
        }
        finishPage();
        startPage();
    }

    bool fits(double height) const { return y_ + height <= bodyBottom_ + 0.001; }
    // A band at a column's top prints even when it does not fit, so an oversized band cannot cause
    // endless breaks.
    bool atColumnTop() const { return y_ <= rowsTop_ + 0.001; }

    std::vector<Decided> decideRow(int row) {
        std::vector<Decided> decided;
        for (Band& band : r_.rowBands) {
            const int times = band.repeat ? band.repeat(context(row)) : 1;
            for (int i = 0; i < times; ++i)
                if (decide(band, context(row, i))) decided.push_back({&band, i, band.height});
        }
        return decided;
    }

    void printRow(int row) {
        if (r_.moveTo) r_.moveTo(row);
        // All bands are decided before any prints so keepRowTogether can measure the whole row. A
        // beforePrint hook may alter band.height, so each height is restored from its decision
        // before printing.
        std::vector<Decided> decided = decideRow(row);
        double total = 0;
        for (const Decided& d : decided)
            total += d.height;
        if (r_.keepRowTogether && !fits(total) && !atColumnTop()) nextColumn();
        for (Decided& d : decided) {
            if (!fits(d.height) && !atColumnTop()) nextColumn();
            d.band->height = d.height;
            printAt(*d.band, context(row, d.repetition), columnX(), setup().columnWidth());
        }
        deepest_ = std::max(deepest_, y_);
    }

    void printSummary(Band& band) {
        column_ = 0;
        // Summaries start below the lowest row of any column and break to a new page, not a
        // column.
        y_ = std::max(y_, deepest_);
        if (!decide(band, context())) return;
        if (!fits(band.height) && !atColumnTop()) {
            finishPage();
            startPage();
        }
        printAt(band, context(), setup().left, setup().bodyWidth());
    }

    Report& r_;
    const FontMetrics& metrics_;
    Document doc_;
    int pageNo_ = 0;
    int column_ = 0;
    double y_ = 0;
    double columnTop_ = 0;
    double rowsTop_ = 0;
    double bodyBottom_ = 0;
    double deepest_ = 0; // lowest edge of the row bands over the columns of the page
    bool footerPrints_ = false;
};

} // namespace

Document layOut(Report& report, const FontMetrics& metrics) {
    return Layouter(report, metrics).run();
}

} // namespace kw::lists
