#include "lists/ReportEngine.h"
#include "DocumentQuery.h"

#include <gtest/gtest.h>

namespace kw::lists {
namespace {

using test::columnTexts;

const FontSpec kFont{};

Band textBand(double height, std::string column, std::function<std::string(const BandContext&)> text) {
    Band b;
    b.height = height;
    b.print = [column, text](BandCanvas& c, const BandContext& ctx) {
        c.text(0, 0, 50, text(ctx), kFont, Align::Left, column);
    };
    return b;
}

// A report of `rows` rows of 10 mm on an A4 page with 8/6 mm margins, a 20 mm page header and a
// 10 mm footer: 297 - 14 - 20 - 10 = 253 mm for rows, so 25 rows a page.
Report rowsReport(int rows, int& current) {
    Report r;
    r.setup = PageSetup::portrait(8, 6, 10, 10);
    r.pageHeader =
        textBand(20, "header", [](const BandContext& ctx) { return "Seite: " + std::to_string(ctx.page); });
    r.pageFooter = textBand(10, "footer", [](const BandContext&) { return "footer"; });
    r.rowCount = rows;
    r.moveTo = [&current](int row) { current = row; };
    r.rowBands.push_back(
        textBand(10, "row", [&current](const BandContext&) { return std::to_string(current); }));
    return r;
}

TEST(ReportEngine, RowsFlowOverPagesWithHeaderAndFooterOnEveryPage) {
    int current = 0;
    Report r = rowsReport(60, current);
    const Document d = layOut(r, EstimatedFontMetrics());
    ASSERT_EQ(d.pages.size(), 3u);
    EXPECT_EQ(columnTexts(d.pages[0], "row").size(), 25u);
    EXPECT_EQ(columnTexts(d.pages[1], "row").front(), "25");
    EXPECT_EQ(columnTexts(d.pages[2], "row").back(), "59");
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(columnTexts(d.pages[p], "header"),
                  std::vector<std::string>{"Seite: " + std::to_string(p + 1)});
        ASSERT_EQ(columnTexts(d.pages[p], "footer").size(), 1u);
    }
    // The footer stands at the foot of the page, above the bottom margin.
    const TextRun& footer = *std::find_if(d.pages[0].texts.begin(), d.pages[0].texts.end(),
                                          [](const TextRun& t) { return t.column == "footer"; });
    EXPECT_NEAR(footer.y, 297 - 6 - 10, 0.001);
}

TEST(ReportEngine, LoopBandsRepeatPerRowAndARowBlockStaysTogether) {
    int current = 0;
    Report r = rowsReport(30, current);
    // Every row gets as many further lines as its number modulo 3; a skipped child never prints.
    Band line = textBand(10, "line", [&current](const BandContext& ctx) {
        return std::to_string(current) + "." + std::to_string(ctx.repetition + 1);
    });
    line.repeat = [&current](const BandContext&) { return current % 3; };
    Band skipped = textBand(10, "skipped", [](const BandContext&) { return "never"; });
    skipped.beforePrint = [](Band&, const BandContext&) { return false; };
    r.rowBands.push_back(line);
    r.rowBands.push_back(skipped);
    const Document d = layOut(r, EstimatedFontMetrics());
    const std::vector<std::string> lines = columnTexts(d, "line");
    EXPECT_EQ(lines.size(), 30u); // 10 rows with one line, 10 with two
    EXPECT_EQ(lines[0], "1.1");
    EXPECT_EQ(lines[1], "2.1");
    EXPECT_EQ(lines[2], "2.2");
    EXPECT_TRUE(columnTexts(d, "skipped").empty());
    // Rows and their lines take 10 mm each: 60 lines in all, 25 a page, no block split.
    for (const Page& page : d.pages) {
        const auto rows = columnTexts(page, "row");
        const auto more = columnTexts(page, "line");
        EXPECT_LE(rows.size() + more.size(), 25u);
    }
    // The first line on every later page belongs to a row that starts on that page.
    for (std::size_t p = 1; p < d.pages.size(); ++p) {
        const TextRun* top = nullptr;
        for (const TextRun& t : d.pages[p].texts)
            if ((t.column == "row" || t.column == "line") && (!top || t.y < top->y)) top = &t;
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->column, "row") << "page " << p + 1 << " starts inside a boat block";
    }
}

TEST(ReportEngine, ColumnsFillLeftToRightEachWithItsColumnHeader) {
    int current = 0;
    Report r = rowsReport(60, current);
    r.setup.columns = 3;
    r.columnHeader = textBand(
        5, "colhead", [](const BandContext& ctx) { return "Spalte " + std::to_string(ctx.column + 1); });
    const Document d = layOut(r, EstimatedFontMetrics());
    // 297 - 14 - 20 - 10 - 5 = 248 mm: 24 rows a column, 72 a page.
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(columnTexts(d.pages[0], "colhead"),
              (std::vector<std::string>{"Spalte 1", "Spalte 2", "Spalte 3"}));
    double x24 = 0, x0 = 0, x48 = 0;
    for (const TextRun& t : d.pages[0].texts) {
        if (t.column != "row") continue;
        if (t.text == "0") x0 = t.x;
        if (t.text == "24") x24 = t.x;
        if (t.text == "48") x48 = t.x;
    }
    const double columnWidth = (190 - 2 * 4) / 3.0;
    EXPECT_NEAR(x0, 10, 0.001);
    EXPECT_NEAR(x24, 10 + columnWidth + 4, 0.001);
    EXPECT_NEAR(x48, 10 + 2 * (columnWidth + 4), 0.001);
}

TEST(ReportEngine, SummaryFollowsTheLastRowAndMovesToANewPageWhenItDoesNotFit) {
    int current = 0;
    Report r = rowsReport(24, current); // 240 of 253 mm used
    r.summary.push_back(textBand(10, "sum1", [](const BandContext&) { return "a"; }));
    r.summary.push_back(textBand(10, "sum2", [](const BandContext&) { return "b"; }));
    const Document d = layOut(r, EstimatedFontMetrics());
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(columnTexts(d.pages[0], "sum1").size(), 1u);
    EXPECT_EQ(columnTexts(d.pages[1], "sum2").size(), 1u);
    EXPECT_EQ(columnTexts(d.pages[1], "header"), std::vector<std::string>{"Seite: 2"});
}

TEST(ReportEngine, TextWiderThanItsBoxIsCutAtTheEnd) {
    Page page;
    const EstimatedFontMetrics metrics; // 8 pt: 1.41 mm a character
    BandCanvas canvas(page, metrics, 10, 20, 100, 5);
    canvas.text(5, 1, 10, "Mustermann-Lüdenscheid", kFont, Align::Left, "name");
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(page.texts[0].text, "Musterm");
    EXPECT_NEAR(page.texts[0].x, 15, 1e-9);
    EXPECT_NEAR(page.texts[0].y, 21, 1e-9);
}

} // namespace
} // namespace kw::lists
