// kielwasser-cli pdf with a renderer that keeps the document instead of drawing it: what the verb
// asks for, refuses and reports. The real PDF is checked from the shell (pdf_matches_export.sh).

#include "SmallRegatta.h"
#include "lists/ListKinds.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kw;
using namespace kw::cli::test;

namespace {

// Stands in for the list renderer: instead of drawing, it records each document and target path it
// is handed, and when fail is set it reports the write as failed with an error text. That lets the
// tests read the laid-out document and see the verb's failure message. The estimated metrics give
// the layout text widths without loading a font.
struct KeepingRenderer : lists::ListRenderer {
    const lists::FontMetrics& metrics() override { return estimate; }
    // The call is recorded before the failure check, so a failed write still counts as one attempt
    // in written. The error text is set only when fail is set, and the return value is !fail.
    bool writePdf(const lists::Document& document, const std::string& path, std::string& error) override {
        written.push_back({document, path});
        if (fail) error = "Keine Berechtigung";
        return !fail;
    }
    lists::EstimatedFontMetrics estimate;
    // Holds one entry per writePdf call, in call order. A test that finds it empty knows the run
    // never reached the renderer.
    std::vector<std::pair<lists::Document, std::string>> written;
    bool fail = false;
};

// Collects the texts of every run tagged with the given column, page by page and in run order
// within a page. A column that never occurs gives an empty vector.
std::vector<std::string> columnTexts(const lists::Document& d, const std::string& column) {
    std::vector<std::string> texts;
    for (const lists::Page& p : d.pages)
        for (const lists::TextRun& t : p.texts)
            if (t.column == column) texts.push_back(t.text);
    return texts;
}

} // namespace

// Scores class 3, prints it with status 2, then checks two things: the document holds the expected
// ranks and points, and the group changed only in the status field of class 3's line.
TEST(PdfVerb, WritesTheListOfTheScoredClassAndKeepsOnlyTheChosenStatus) {
    SmallRegatta r;
    // One discard over two races makes one race score of each boat a discarded one. That is why
    // race 1 shows the bracketed "(2,0)" below.
    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1,2", "--discards", "1"}).status, 0);
    const ExchangeLines before = r.exported();
    // This precondition is needed because if field 22 already held 2, the later check that the
    // verb stored status 2 would pass without the verb storing anything.
    ASSERT_NE(before.fields("#Kla;3;")[22], "2"); // Erg_Status
    KeepingRenderer renderer;
    const std::string target = r.dir.file("liste.pdf");
    // Passing the renderer routes the document into written instead of a real PDF file.
    CliRun pdf = run({"pdf", r.group, "--list", "245", "--class", "3", "--status", "2", target}, &renderer);
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    ASSERT_EQ(renderer.written.size(), 1u);
    EXPECT_EQ(renderer.written[0].second, target);
    const lists::Document& d = renderer.written[0].first;
    // The sail numbers come in rank order, so 102 heads the list. Each text is compared exactly,
    // so a change in order or count fails.
    EXPECT_EQ(columnTexts(d, "sailno"), (std::vector<std::string>{"102", "101", "103"}));
    EXPECT_EQ(columnTexts(d, "rank"), (std::vector<std::string>{"1", "2", "3"}));
    // The points are compared as printed, with a decimal comma, the trailing space of "1,0 " and
    // the brackets of discarded scores.
    EXPECT_EQ(columnTexts(d, "race1.pts"), (std::vector<std::string>{"(2,0)", "1,0 ", "(DNF)"}));
    EXPECT_EQ(columnTexts(d, "title"), std::vector<std::string>{"Ergebnis:  Jollen"});
    // The standard output names the target and the page count, here in the singular "page".
    EXPECT_EQ(pdf.out, target + ": 1 page\n");
    // The status chosen is kept with the class, as the print page keeps it; nothing else changed.
    ExchangeLines after = r.exported();
    // Comparing lines by index assumes the export keeps its line count and order; the size check
    // just below makes that hold before the loop.
    EXPECT_EQ(after.fields("#Kla;3;")[22], "2");
    ASSERT_EQ(after.lines.size(), before.lines.size());
    for (std::size_t i = 0; i < after.lines.size(); ++i) {
        if (!after.lines[i].starts_with("#Kla;3;")) {
            EXPECT_EQ(after.lines[i], before.lines[i]);
            continue;
        }
        // The class line is looked up again by its prefix. Only its field 22 is allowed to differ
        // from before.
        std::vector<std::string> was = before.fields("#Kla;3;"), is = after.fields("#Kla;3;");
        // Copying the new status into the old fields leaves every other field to be compared as it
        // was.
        was[22] = is[22];
        EXPECT_EQ(is, was);
    }
}

// "M:8,3" asks for class 8 and then class 3. Class 8 has no scored race, so it is skipped with a
// warning. The run still succeeds because class 3 prints, giving one document of one page.
TEST(PdfVerb, SeveralClassesOneAfterTheOtherAndAClassWithoutResultsSkipped) {
    SmallRegatta r;
    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1,2"}).status, 0);
    KeepingRenderer renderer;
    CliRun pdf = run({"pdf", r.group, "--list", "235", "--class", "M:8,3", r.dir.file("l.pdf")}, &renderer);
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    // The comparison is exact. It holds the scoring warning for class 8 and the verb's own line
    // saying the class is not on the list, and nothing else.
    EXPECT_EQ(pdf.err,
              "Warning: Für die Klassen-Nr. 8 wurden noch keine Wettfahrten gewertet!\nBitte werten Sie die "
              "Klasse zuerst in der Funktion \"Wertung\".\n"
              "kielwasser-cli pdf: class 8 is not on the list (no race scored, no results, or skipped)\n");
    ASSERT_EQ(renderer.written.size(), 1u);
    EXPECT_EQ(renderer.written[0].first.pages.size(), 1u);
}

// Status 2 marks a refused argument and status 1 a problem found in the regatta's data. Class 3 is
// never scored in this test, which is why a valid request ends with "no class of the list could be
// printed".
TEST(PdfVerb, RefusalsAndFailures) {
    SmallRegatta r;
    const std::string target = r.dir.file("x.pdf");
    // Each case lists the arguments, the expected exit status and a part of standard error that
    // must appear.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* err;
    } cases[] = {
        {{"pdf", r.group, "--list", "131", "--class", "3", target}, 2, "the single-race list needs --race"},
        {{"pdf", r.group, "--list", "248", "--class", "3", target}, 2, "--list takes one of the kinds"},
        {{"pdf", r.group, "--list", "235", "--class", "16", target}, 2, "--class takes a class number"},
        {{"pdf", r.group, "--list", "235", "--class", "M:3,x", target}, 2, "--class takes a class number"},
        {{"pdf", r.group, "--list", "235", "--class", "3", "--status", "3", target},
         2,
         "--status takes 0, 1 or 2"},
        {{"pdf", r.group, "--class", "3", target}, 2, "--list is missing"},
        {{"pdf", r.group, "--list", "235", "--class", "5", target},
         1,
         "Error: Die Klassen-Nr. 5 existiert nicht!"},
        {{"pdf", r.group, "--list", "235", "--class", "3", target},
         1,
         "no class of the list could be printed"},
        // The race committee's sheets: primary classes only, their required choices.
        {{"pdf", r.group, "--list", "23", "--class", "M:3,8", target},
         1,
         "Error: Die Klassen-Nr. 8 gehört zu einer Sekundär-Klasse!\nFür den gewählten Listentyp sind nur "
         "Primär-Klassen zulässig."},
        {{"pdf", r.group, "--list", "25", "--class", "3", target}, 2, "the finish list needs --race"},
        {{"pdf", r.group, "--list", "24", "--class", "3", "--max-boats", "0", target},
         1,
         "Error: Bitte die max. Anzahl Boote für die Bahnmarken-Kontrolle eingegeben!"},
        {{"pdf", r.group, "--list", "240", "--class", "3", "--team-discards", "4", target},
         2,
         "--team-discards takes 0 to 3"},
        {{"pdf", r.group, "--list", "240", "--class", "3", target},
         1,
         "Error: Diese Klasse ist nicht als \"Teamwertung\" gekennzeichnet!"},
    };
    // A fresh renderer per case makes the empty check apply to that case alone.
    for (const auto& c : cases) {
        KeepingRenderer renderer;
        CliRun result = run(c.args, &renderer);
        EXPECT_EQ(result.status, c.status) << c.err;
        // Only a substring is checked, so a message may carry more lines after the expected part.
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        EXPECT_TRUE(renderer.written.empty()) << c.err;
    }
    // Without a renderer and with no plug-ins to load one from, the verb says so.
    CliRun none = run({"pdf", r.group, "--list", "235", "--class", "3", target});
    // This run passes no renderer, so the verb finds none and must say why rather than write a
    // file.
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("kielwasser-cli pdf needs the list renderer, which is not installed"), std::string::npos)
        << none.err;
}

// The renderer accepts the document but reports the write as failed. The verb must turn that into
// status 1 and an error naming the target, with the renderer's own text on the next line.
TEST(PdfVerb, AFailedWriteIsAnErrorMessage) {
    SmallRegatta r;
    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1,2"}).status, 0);
    KeepingRenderer renderer;
    renderer.fail = true;
    const std::string target = r.dir.file("x.pdf");
    CliRun pdf = run({"pdf", r.group, "--list", "245", "--class", "3", target}, &renderer);
    EXPECT_EQ(pdf.status, 1);
    EXPECT_EQ(pdf.err,
              "Error: Die PDF-Datei " + target + " konnte nicht geschrieben werden!\nKeine Berechtigung\n");
}

// For every known list kind, the help shows the kind's number, two spaces and its caption exactly
// when that kind is built; a kind not built must not appear in that form.
TEST(PdfVerb, HelpListsTheKindsOfThisBuild) {
    CliRun help = run({"pdf", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const lists::ListKindInfo& info : lists::listKinds())
        EXPECT_EQ(help.out.find(std::to_string(lists::kindNumber(info.kind)) + "  " + info.caption) !=
                      std::string::npos,
                  info.built)
            << info.kind;
}
