// The list and file verbs (pdf, text, html, entry-file, certificate-file) score as `score` does: with
// the group and final rules, and with the command line's answers to the run's questions. What they
// store of the print page's choices is stored only when the list or file was written.

#include "SmallRegatta.h"
#include "lists/Document.h"
#include "lists/ListRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace kw;
using namespace kw::cli::test;

namespace {

namespace fs = std::filesystem;

struct KeepingRenderer : lists::ListRenderer {
    const lists::FontMetrics& metrics() override { return estimate; }
    bool writePdf(const lists::Document& document, const std::string&, std::string&) override {
        documents.push_back(document);
        return true;
    }
    lists::EstimatedFontMetrics estimate;
    std::vector<lists::Document> documents;
};

// Sail number -> total of the printed list's boat lines, in list order.
std::vector<std::pair<std::string, std::string>> printedTotals(const lists::Document& d) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const lists::Page& page : d.pages) {
        std::map<long, std::pair<std::string, std::string>> lines;
        for (const lists::TextRun& t : page.texts) {
            if (t.column == "sailno") lines[std::lround(t.y * 10)].first = t.text;
            if (t.column == "total") lines[std::lround(t.y * 10)].second = t.text;
        }
        for (const auto& [y, row] : lines)
            if (!row.first.empty()) rows.push_back(row);
    }
    return rows;
}

// Sail number -> total of the score grid, in its order.
std::vector<std::pair<std::string, std::string>> gridTotals(const std::string& grid) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::istringstream in(grid);
    std::string line;
    for (int i = 0; std::getline(in, line); ++i) {
        if (i < 2 || line.empty()) continue;
        const std::string sailNo =
            line.substr(line.find('\t') + 1, line.find('\t', line.find('\t') + 1) - line.find('\t') - 1);
        rows.emplace_back(sailNo, line.substr(line.rfind('\t') + 1));
    }
    return rows;
}

// Sail number -> total of a result text file's boat lines, in file order.
std::vector<std::pair<std::string, std::string>> textTotals(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::pair<std::string, std::string>> rows;
    std::string line;
    int totalAt = -1;
    while (std::getline(in, line)) {
        if (line.ends_with('\r')) line.pop_back();
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string c; std::getline(split, c, '\t');)
            cells.push_back(c);
        if (totalAt < 0) {
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == "Ges.Pkt") totalAt = int(i);
            continue;
        }
        if (cells.size() > std::size_t(totalAt) && !cells[0].empty())
            rows.emplace_back(cells[1], cells[totalAt]);
    }
    return rows;
}

// Ten boats qualify in class 1 over three races; the four best sail the final (class 2, multiplier
// 2), the others the fleet final in two groups. The final class is right only with the final's rules.
struct FinalRegatta {
    TempDir dir;
    std::string group = dir.file("Finale.r47");
    std::string finalGrid;

    FinalRegatta() {
        const std::string csv = std::string(KW_TEST_DATA_DIR) + "/result-cases/Finale_V4.7.csv";
        EXPECT_EQ(run({"import-csv", csv, group}).status, 0);
        EXPECT_EQ(run({"score", group, "--class", "1", "--races", "1,2,3"}).status, 0);
        CliRun final = run(
            {"final", group, "--race", "4", "--boats", "4", "--multiplier", "2.0", "--fleet-groups", "2"});
        EXPECT_EQ(final.status, 0) << final.err;
        CliRun scored = run({"score", group, "--class", "2", "--races", "4"});
        EXPECT_EQ(scored.status, 0) << scored.err;
        finalGrid = scored.out;
    }
};

} // namespace

// The final class of a championship: the printed list, the text file and the certificate file give
// the totals and the order of `score` (the final race's points multiplied).
TEST(ListVerbs, TheFinalClassIsPrintedWithTheTotalsOfScore) {
    FinalRegatta r;
    const auto expected = gridTotals(r.finalGrid);
    ASSERT_EQ(expected.size(), 4u) << r.finalGrid;
    ASSERT_EQ(expected.front(), (std::pair<std::string, std::string>{"501", "10,0"})) << r.finalGrid;

    KeepingRenderer renderer;
    CliRun pdf = run({"pdf", r.group, "--list", "245", "--class", "2", r.dir.file("f.pdf")}, &renderer);
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    ASSERT_EQ(renderer.documents.size(), 1u);
    EXPECT_EQ(printedTotals(renderer.documents[0]), expected);

    CliRun text = run({"text", r.group, "--list", "245", "--class", "2", r.dir.file("f.txt")});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(textTotals(r.dir.file("f.txt")), expected);
}

// Discards as many as the races scored: `score` answers the question whether to stop with No, and
// so does every verb that writes a list or file.
TEST(ListVerbs, DiscardsAsManyAsRacesDoNotStopAListOrFile) {
    SmallRegatta r;
    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1,2", "--discards", "2"}).status, 0);
    KeepingRenderer renderer;
    const std::map<std::string, std::vector<std::string>> verbs{
        {"pdf", {"pdf", r.group, "--list", "245", "--class", "3", r.dir.file("l.pdf")}},
        {"text", {"text", r.group, "--list", "245", "--class", "3", r.dir.file("l.txt")}},
        {"html", {"html", r.group, "--list", "235", "--class", "3", r.dir.file("l.htm")}},
        {"certificate-file", {"certificate-file", r.group, "--class", "3", r.dir.file("u.txt")}},
    };
    for (const auto& [verb, args] : verbs) {
        CliRun written = run(args, &renderer);
        EXPECT_EQ(written.status, 0) << verb << "\n" << written.err;
        EXPECT_NE(written.err.find("Die Auswertung abbrechen?\nAnswer: No"), std::string::npos)
            << verb << "\n"
            << written.err;
    }
    EXPECT_EQ(renderer.documents.size(), 1u);
    for (const char* file : {"l.txt", "l.htm", "u.txt"})
        EXPECT_TRUE(fs::exists(r.dir.file(file))) << file;
}

// A list or file verb that fails keeps nothing of the page's choices: the class's status stays as it
// was in the group, the boat selection as it was in the settings file. One that succeeds stores them.
TEST(ListVerbs, AFailedVerbLeavesTheGroupAndTheSettingsAsTheyWere) {
    SmallRegatta r;
    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1,2"}).status, 0);
    const std::string settings = r.dir.file("k.ini");
    std::ofstream(settings) << "[Drucken]\nSiegerehrung=1\n";
    const auto statusOf3 = [&r] { return r.exported().fields("#Kla;3;")[22]; };
    const std::string before = statusOf3();
    ASSERT_NE(before, "2");
    const auto siegerehrung = [&settings] {
        std::ifstream in(settings);
        std::stringstream s;
        s << in.rdbuf();
        return s.str().find("Siegerehrung=1") != std::string::npos ? "1" : "changed";
    };

    // Class 8 has no race scored: nothing is written.
    for (const char* verb : {"html", "text"}) {
        CliRun failed =
            run({verb, r.group, "--list", "245", "--class", "8", "--status", "2", r.dir.file("x.htm")});
        EXPECT_EQ(failed.status, 1) << verb;
    }
    KeepingRenderer renderer;
    EXPECT_EQ(run({"pdf", r.group, "--list", "245", "--class", "8", "--status", "2", r.dir.file("x.pdf")},
                  &renderer)
                  .status,
              1);
    // A folder that does not exist: the file cannot be written.
    const std::string nowhere = r.dir.file("fehlt/x.htm");
    EXPECT_EQ(run({"html", r.group, "--list", "245", "--class", "3", "--status", "2", nowhere}).status, 1);
    EXPECT_EQ(run({"html", r.group, "--list", "250", "--class", "3", "--first-third", "--settings", settings,
                   nowhere})
                  .status,
              1);
    EXPECT_EQ(statusOf3(), before);
    EXPECT_EQ(siegerehrung(), std::string("1"));

    // Written: the choices are stored.
    ASSERT_EQ(
        run({"html", r.group, "--list", "245", "--class", "3", "--status", "2", r.dir.file("e.htm")}).status,
        0);
    EXPECT_EQ(statusOf3(), "2");
    ASSERT_EQ(run({"html", r.group, "--list", "250", "--class", "3", "--first-third", "--settings", settings,
                   r.dir.file("p.htm")})
                  .status,
              0);
    EXPECT_EQ(siegerehrung(), std::string("changed"));
}
