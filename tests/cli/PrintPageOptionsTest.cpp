// The print page's options on the list and file verbs: which options each list takes (the page's
// fields for that list), how a refused option is named, what the options change on the list, and that
// the choices the page keeps are kept where the page keeps them.

#include "SmallRegatta.h"
#include "cli/CliSession.h"
#include "lists/ListKinds.h"
#include "lists/TSheetDrucken.h"
#include "scoring/GroupFinalHooks.h"
#include "scoring/ScoringEngine.h"
#include "util/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace kw;
using namespace kw::cli::test;

namespace {

struct KeepingRenderer : lists::ListRenderer {
    const lists::FontMetrics& metrics() override { return estimate; }
    bool writePdf(const lists::Document& document, const std::string&, std::string&) override {
        written.push_back(document);
        return true;
    }
    lists::EstimatedFontMetrics estimate;
    std::vector<lists::Document> written;
};

std::vector<std::string> columnTexts(const lists::Document& d, const std::string& column) {
    std::vector<std::string> texts;
    for (const lists::Page& p : d.pages)
        for (const lists::TextRun& t : p.texts)
            if (t.column == column) texts.push_back(t.text);
    return texts;
}

// The small regatta with class 3 scored in races 1 and 2.
struct Scored : SmallRegatta {
    Scored() { EXPECT_EQ(run({"score", group, "--class", "3", "--races", "1,2"}).status, 0); }
    CliRun verb(const std::string& name, std::vector<std::string> options,
                KeepingRenderer* renderer = nullptr) {
        std::vector<std::string> args = {name, group};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(name == "pdf" ? dir.file("l.pdf") : dir.file("out"));
        return run(args, renderer ? renderer : &kept);
    }
    KeepingRenderer kept; // for the runs whose document is not looked at
};

struct Case {
    std::vector<std::string> options;
    int status;
    const char* err; // part of standard error; "" for a list written
};

void runCases(Scored& r, const std::string& verb, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        KeepingRenderer renderer;
        std::filesystem::remove_all(r.dir.file("out"));
        const CliRun result = r.verb(verb, c.options, &renderer);
        std::string label = verb;
        for (const std::string& o : c.options)
            label += " " + o;
        EXPECT_EQ(result.status, c.status) << label << "\n" << result.err;
        if (*c.err) {
            EXPECT_NE(result.err.find(c.err), std::string::npos) << label << "\n" << result.err;
        }
        if (c.status != 0) {
            EXPECT_TRUE(renderer.written.empty()) << label;
            EXPECT_FALSE(std::filesystem::exists(r.dir.file("out"))) << label;
        }
    }
}

} // namespace

TEST(PrintPageOptions, PdfTakesTheFieldsThePageShowsForEachList) {
    Scored r;
    runCases(
        r, "pdf",
        {
            // Result lists: status and the end-of-list choices.
            {{"--list", "245", "--class", "3", "--status", "1", "--wind", "--race-times", "--no-remark"},
             0,
             ""},
            {{"--list", "131", "--class", "3", "--race", "2", "--no-wind", "--remark"}, 0, ""},
            {{"--list", "131", "--class", "3", "--race", "2", "--status", "1"},
             2,
             "--status: the print page does not show \"&Ergebnis\" for the list 131"},
            {{"--list", "245", "--class", "3", "--race", "2"},
             2,
             "--race: the print page does not show \"&Wf-Nr\" for the list 245"},
            {{"--list", "245", "--class", "3", "--empty-rows", "2"},
             2,
             "--empty-rows: the print page does not show \"&Leerzeilen\" for the list 245"},
            {{"--list", "235", "--class", "3", "--first-third"},
             2,
             "--first-third: the print page does not show \"Drucken ...\" \"Das erste Drittel der Boote\""},
            // The office and race-committee lists.
            {{"--list", "11", "--class", "3", "--empty-rows", "4", "--sailors", "all"}, 0, ""},
            {{"--list", "11", "--class", "3", "--columns", "2"},
             2,
             "--columns: the print page does not show \"&Spalten\" for the list 11"},
            {{"--list", "12", "--class", "3", "--print-boat", "--sailors", "all"}, 0, ""},
            {{"--list", "12", "--class", "3", "--no-wind"},
             2,
             "--no-wind: the print page does not show \"Drucken am Ende der Liste ...\" \"Wind- und "
             "Bahn-Daten\" for the list 12"},
            {{"--list", "21", "--class", "3", "--empty-rows", "3", "--columns", "auto"}, 0, ""},
            {{"--list", "21", "--class", "3", "--max-boats", "9"}, 2, "--max-boats: the print page does not"},
            {{"--list", "22", "--class", "3", "--max-boats", "9", "--columns", "3"}, 0, ""},
            {{"--list", "24", "--class", "3", "--max-boats", "9", "--empty-rows", "1"},
             2,
             "--empty-rows: the print page does not show"},
            {{"--list", "25", "--class", "3", "--race", "1"}, 0, ""},
            {{"--list", "26", "--class", "3", "--columns", "1"}, 2, "\"&Spalten\" for the list 26"},
            {{"--list", "13", "--class", "3", "--status", "2"}, 2, "\"&Ergebnis\" for the list 13"},
            // Prize-giving and press lists.
            {{"--list", "249", "--class", "3", "--first", "2", "--no-club"}, 0, ""},
            {{"--list", "249", "--class", "3", "--home-town"},
             2,
             "--home-town: the print page does not show \"Wohnort des Steuermannes\" for the list 249"},
            {{"--list", "250", "--class", "3", "--all-boats", "--home-town"}, 0, ""},
            {{"--list", "250", "--class", "3", "--no-club"}, 2, "\"Ohne Club-Abkürz. u. DSV-Nr.\""},
            // The team list disables wind and race times; the receipts take no field at all.
            {{"--list", "240", "--class", "3", "--team-discards", "1"},
             1,
             "Diese Klasse ist nicht als \"Teamwertung\" gekennzeichnet!"},
            {{"--list", "15", "--class", "3", "--sailors", "all"},
             2,
             "--sailors: the print page offers no fields for the list 15"},
            // Values out of their field's range, and two values of one field.
            {{"--list", "21", "--class", "3", "--empty-rows", "151"}, 2, "--empty-rows takes 0 to 150"},
            {{"--list", "21", "--class", "3", "--columns", "4"}, 2, "--columns takes auto, 1, 2 or 3"},
            {{"--list", "12", "--class", "3", "--sailors", "some"}, 2, "--sailors takes all"},
            {{"--list", "249", "--class", "3", "--first", "0"}, 2, "--first takes a count from 1 to 500"},
            {{"--list", "245", "--class", "3", "--wind", "--no-wind"}, 2, "choose the same field"},
            {{"--list", "12", "--class", "3", "--print-club", "--print-orc"}, 2, "choose the same field"},
            {{"--list", "249", "--class", "3", "--first-third", "--first", "2"}, 2, "choose the same field"},
        });
}

TEST(PrintPageOptions, FileVerbsTakeTheFieldsOfTheirLists) {
    Scored r;
    runCases(r, "text",
             {
                 {{"--class", "3", "--status", "2", "--no-wind", "--race-times", "--remark"}, 0, ""},
                 {{"--class", "3", "--list", "131", "--race", "1", "--wind"}, 0, ""},
                 {{"--class", "3", "--list", "131", "--race", "1", "--status", "2"},
                  2,
                  "\"&Ergebnis\" for the list 131"},
                 {{"--class", "3", "--print-boat"},
                  2,
                  "--print-boat: the print page does not show \"Drucken von ...\""},
                 {{"--class", "3", "--home-town"}, 2, "\"Wohnort des Steuermannes\" for the list 235"},
             });
    runCases(r, "html",
             {
                 {{"--class", "3", "--list", "246", "--status", "0", "--no-race-times"}, 0, ""},
                 {{"--class", "3", "--list", "249", "--first-third", "--no-club"}, 0, ""},
                 {{"--class", "3", "--list", "250", "--first", "2", "--home-town"}, 0, ""},
                 {{"--class", "3", "--list", "12", "--print-yardstick-reason", "--sailors", "all"}, 0, ""},
                 {{"--class", "3", "--list", "249", "--status", "2"}, 2, "\"&Ergebnis\" for the list 249"},
                 {{"--class", "3", "--list", "12", "--columns", "auto"}, 2, "\"&Spalten\" for the list 12"},
             });
    runCases(r, "entry-file",
             {
                 {{"--class", "3", "--print-boat", "--sailors", "all"}, 0, ""},
                 {{"--class", "3", "--status", "1"}, 2, "\"&Ergebnis\" for the list 12"},
                 {{"--class", "3", "--first-third"}, 2, "\"Drucken ...\" \"Das erste Drittel der Boote\""},
             });
    runCases(r, "certificate-file",
             {
                 {{"--class", "3"}, 0, ""},
                 {{"--class", "3", "--status", "2"}, 2, "\"&Ergebnis\" for the list 248"},
                 {{"--class", "3", "--print-club"},
                  2,
                  "\"Drucken von ...\" \"Segelclub-Namen oder ...\" for the list 248"},
                 {{"--class", "3", "--no-remark"}, 2, "\"Hinweis zur Regatta\" for the list 248"},
             });
}

TEST(PrintPageOptions, TheOptionsReachTheList) {
    Scored r;
    const struct {
        std::vector<std::string> options;
        std::size_t boats; // sail numbers on the prize-giving list
    } cases[] = {
        {{"--all-boats"}, 3},
        {{"--first-third"}, 1},
        {{"--first", "2"}, 2},
        {{"--first", "9"}, 3}, // the page's count field stops at the boats of the class
    };
    for (const auto& c : cases) {
        KeepingRenderer renderer;
        std::vector<std::string> options = {"--list", "249", "--class", "3"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const CliRun result = r.verb("pdf", options, &renderer);
        ASSERT_EQ(result.status, 0) << result.err;
        ASSERT_EQ(renderer.written.size(), 1u);
        const std::vector<std::string> sailNos = columnTexts(renderer.written[0], "sailno");
        EXPECT_EQ(std::set<std::string>(sailNos.begin(), sailNos.end()).size(), c.boats) << c.options[0];
    }
}

// What the desktop's print page shows for the class after the verbs ran.
struct PageReadBack {
    explicit PageReadBack(const std::string& group, const std::string& settings = "") {
        session.dialogs.preset(group);
        EXPECT_TRUE(session.files.openRegatta());
        page.regattaOpened();
        if (!settings.empty()) {
            const util::IniFile ini = util::IniFile::load(settings);
            page.setSettings(ini.readInteger("Drucken", "TeamStreicher", -1),
                             ini.readInteger("Drucken", "Siegerehrung", 1));
        }
    }
    void choose(int kind, const std::string& classNo) {
        ASSERT_TRUE(page.chooseKind(kind));
        page.EdDrKlNr.viewFocusChanged(true);
        page.EdDrKlNr.viewTextEdited(classNo);
        page.EdDrKlNr.viewFocusChanged(false);
    }
    ~PageReadBack() { session.discardRegatta(); }
    std::ostringstream err;
    cli::CliSession session{err};
    scoring::GroupFinalHooks hooks;
    scoring::ScoringEngine engine{session.dm, session.params, session.platform, session.errors, hooks};
    lists::TSheetDrucken page{session.dm, session.params, engine, session.messages, session.errors};
};

TEST(PrintPageOptions, StoredChoicesAreWhatThePageShowsAfterwards) {
    Scored r;
    const std::string settings = r.dir.file("Kielwasser.ini");
    // Status and end-of-list choices go with the class into the group, as the page stores them.
    ASSERT_EQ(r.verb("pdf", {"--list", "245", "--class", "3", "--status", "1", "--no-wind", "--race-times",
                             "--remark"})
                  .status,
              0);
    {
        PageReadBack back(r.group);
        back.choose(lists::kSixRaces, "3");
        EXPECT_EQ(back.page.CbDrErg.itemIndex(), 1);
        EXPECT_FALSE(back.page.CbDrWind.checked());
        EXPECT_TRUE(back.page.CbDrWfZeit.checked());
        EXPECT_TRUE(back.page.CbDrRegHinweis.checked());
    }
    // A file verb stores the same way; what is not given stays as stored.
    ASSERT_EQ(r.verb("text", {"--class", "3", "--status", "2", "--no-remark"}).status, 0);
    {
        PageReadBack back(r.group);
        back.choose(lists::kFourRaces, "3");
        EXPECT_EQ(back.page.CbDrErg.itemIndex(), 2);
        EXPECT_FALSE(back.page.CbDrWind.checked());
        EXPECT_TRUE(back.page.CbDrWfZeit.checked());
        EXPECT_FALSE(back.page.CbDrRegHinweis.checked());
    }
    // The prize-giving choice goes into the settings INI file, and the next run reads it from there.
    ASSERT_EQ(
        r.verb("html", {"--class", "3", "--list", "249", "--first-third", "--settings", settings}).status, 0);
    EXPECT_EQ(util::IniFile::load(settings).readInteger("Drucken", "Siegerehrung", 0), 2);
    {
        PageReadBack back(r.group, settings);
        back.choose(lists::kPrizeGiving, "3");
        EXPECT_TRUE(back.page.RBtnDrErstesDrittel.checked());
        EXPECT_FALSE(back.page.RBtnDrAlleBoote.checked());
    }
    KeepingRenderer renderer;
    ASSERT_EQ(r.verb("pdf", {"--list", "249", "--class", "3", "--settings", settings}, &renderer).status, 0);
    const std::vector<std::string> sailNos = columnTexts(renderer.written.at(0), "sailno");
    EXPECT_EQ(std::set<std::string>(sailNos.begin(), sailNos.end()).size(), 1u);
    // A refused option stores nothing.
    ASSERT_EQ(r.verb("pdf", {"--list", "131", "--class", "3", "--race", "1", "--status", "0"}).status, 2);
    PageReadBack back(r.group);
    back.choose(lists::kFourRaces, "3");
    EXPECT_EQ(back.page.CbDrErg.itemIndex(), 2);
}

TEST(PrintPageOptions, HelpOfEveryVerbNamesEachFieldWithRangeAndDefault) {
    for (const char* verb : {"pdf", "text", "html", "entry-file", "certificate-file"}) {
        const CliRun help = run({verb, "--help"});
        EXPECT_EQ(help.status, 0) << verb;
        for (const char* part :
             {"--status 0|1|2\n      \"&Ergebnis\": 0 \"Vorl. Zwischen-Ergebnis\"",
              "--sailors all|checked-in|not-checked-in", "--columns auto|1|2|3\n      \"&Spalten\"",
              "--empty-rows N\n      \"&Leerzeilen\": 0 to 150; default: 0.",
              "\"Max. Anzahl Boote für Zieleinlauf\": 0 to 500", "\"Streicher für Teamwertung\": 0 to 3",
              "--wind | --no-wind", "--race-times | --no-race-times", "--remark | --no-remark",
              "--print-club | --print-boat | --print-yardstick-reason | --print-orc",
              "--all-boats | --first-third | --first N",
              "\"Ohne Club-Abkürz. u. DSV-Nr.\": check box; default: off.", "\"Wohnort des Steuermannes\"",
              "\"Ko&pien\" is not an option"})
            EXPECT_NE(help.out.find(part), std::string::npos) << verb << ": " << part;
    }
}
