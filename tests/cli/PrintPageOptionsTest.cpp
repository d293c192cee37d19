// The print page's options on the list and file verbs: which options each list takes (the page's
// fields for that list), how a refused option is named, what the options change on the list, and that
// the choices the page keeps are kept where the page keeps them.

#include "SmallRegatta.h"
#include "cli/CliSession.h"
#include "lists/ListKinds.h"
#include "lists/TSheetDrucken.h"
#include "scoring/GroupFinalLinks.h"
#include "scoring/ScoringEngine.h"
#include "shell/ProgramSettings.h"
#include "util/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

using namespace kw;
using namespace kw::cli::test;

namespace {

// Records each document handed to it and always reports success; the target path and error text
// are ignored. Its documents let the tests read the lists that were written.
struct KeepingRenderer : lists::ListRenderer {
    // The estimated metrics give the layout text widths without loading a font.
    const lists::FontMetrics& metrics() override { return estimate; }
    bool writePdf(const lists::Document& document, const std::string&, std::string&) override {
        written.push_back(document);
        return true;
    }
    lists::EstimatedFontMetrics estimate;
    // Holds one entry per writePdf call. The tests read it when checking that a refused run
    // rendered nothing.
    std::vector<lists::Document> written;
};

// Collects the texts of every run tagged with the given column across all pages, in page and run
// order. It is empty when the column never occurs.
std::vector<std::string> columnTexts(const lists::Document& d, const std::string& column) {
    std::vector<std::string> texts;
    for (const lists::Page& p : d.pages)
        for (const lists::TextRun& t : p.texts)
            if (t.column == column) texts.push_back(t.text);
    return texts;
}

// Field n (1-based) of an exchange line replaced.
std::string withField(std::string text, int n, const std::string& value) {
    // The loop skips n semicolons, so the leading record tag counts as field 0. For example, with
    // "#E;a;b;c;" and n = 2, at ends on "b", and b is replaced.
    std::size_t at = 0;
    for (int field = 0; field < n; ++field)
        at = text.find(';', at) + 1;
    // The replaced length runs up to the next semicolon, so the field must be followed by one.
    text.replace(at, text.find(';', at) - at, value);
    return text;
}

// The small regatta with class 3 scored in races 1 and 2.
struct Scored : SmallRegatta {
    // EXPECT rather than ASSERT, because a constructor cannot return from the test. A failed
    // scoring still shows up as a failure.
    Scored() { EXPECT_EQ(run({"score", group, "--class", "3", "--races", "1,2"}).status, 0); }
    // Builds verb, group, options and target in that order. Pdf runs write to l.pdf through the
    // renderer; the file verbs write to "out".
    CliRun verb(const std::string& name, std::vector<std::string> options,
                KeepingRenderer* renderer = nullptr) {
        std::vector<std::string> args = {name, group};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(name == "pdf" ? dir.file("l.pdf") : dir.file("out"));
        // Without a renderer of its own, the run gets kept. Pdf cases whose document is not looked
        // at therefore still have a renderer and do not fail for lack of one.
        return run(args, renderer ? renderer : &kept);
    }
    // Collects the documents of runs that pass no renderer of their own, so that they still have
    // one.
    KeepingRenderer kept; // for the runs whose document is not looked at
};

// One run of a verb with its options: status 0 for a list written, 2 for an option refused.
struct Case {
    std::vector<std::string> options;
    int status;
    const char* err; // part of standard error; "" for a list written
};

// Runs every case through the verb with its own renderer. It checks the status and the expected
// error part, and that a refused case left no trace.
void runCases(Scored& r, const std::string& verb, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        KeepingRenderer renderer;
        // Removing "out" first makes the existence check below see only this case's output, not a
        // file left by an earlier successful case.
        std::filesystem::remove_all(r.dir.file("out"));
        const CliRun result = r.verb(verb, c.options, &renderer);
        std::string label = verb;
        // The label is the verb and its options. It is printed with every failed expectation, so
        // the failing case can be found among many.
        for (const std::string& o : c.options)
            label += " " + o;
        EXPECT_EQ(result.status, c.status) << label << "\n" << result.err;
        // An empty err means any error output is accepted; only a non-empty one is searched for.
        if (*c.err) {
            EXPECT_NE(result.err.find(c.err), std::string::npos) << label << "\n" << result.err;
        }
        // A refused run must neither hand a document to the renderer nor create the output file.
        if (c.status != 0) {
            EXPECT_TRUE(renderer.written.empty()) << label;
            EXPECT_FALSE(std::filesystem::exists(r.dir.file("out"))) << label;
        }
    }
}

} // namespace

// Each list accepts only the options whose field the print page shows for it. A refusal has status
// 2 and names the option, the page's field label and the list number.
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

// Each file verb is checked against its own list. The messages show that text without --list
// checks against list 235, entry-file against list 12 and certificate-file against list 248.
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
    // The html cases always pass --list, so each case checks the fields of the list it names.
    runCases(r, "html",
             {
                 {{"--class", "3", "--list", "246", "--status", "0", "--no-race-times"}, 0, ""},
                 {{"--class", "3", "--list", "249", "--first-third", "--no-club"}, 0, ""},
                 {{"--class", "3", "--list", "250", "--first", "2", "--home-town"}, 0, ""},
                 // Class 3 is scored by class: the page takes the yardstick reason away.
                 {{"--class", "3", "--list", "12", "--print-yardstick-reason", "--sailors", "all"},
                  2,
                  "--print-yardstick-reason: the print page disables \"Drucken von ...\" \"Grund für "
                  "Yardstick-Korrektur\" for the list 12 (\"Melde-Liste ...\"): class 3 is scored by class"},
                 {{"--class", "3", "--list", "12", "--print-boat", "--sailors", "all"}, 0, ""},
                 {{"--class", "3", "--list", "249", "--status", "2"}, 2, "\"&Ergebnis\" for the list 249"},
                 {{"--class", "3", "--list", "12", "--columns", "auto"}, 2, "\"&Spalten\" for the list 12"},
             });
    // Takes the entry list's fields, so the status and prize-giving fields are refused.
    runCases(r, "entry-file",
             {
                 {{"--class", "3", "--print-boat", "--sailors", "all"}, 0, ""},
                 {{"--class", "3", "--status", "1"}, 2, "\"&Ergebnis\" for the list 12"},
                 {{"--class", "3", "--first-third"}, 2, "\"Drucken ...\" \"Das erste Drittel der Boote\""},
             });
    // The certificate list takes no status, club choice or remark field, so each of these options
    // is refused.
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

// A regatta with one boat in each of the classes 3 (class scoring), 4 (yardstick), 5 (ORC club
// time-on-distance), 6 (ORC club time-on-time) and 7 (class scoring with kangaroo start), and the
// regatta's options "DSV" (federation numbers suppressed) and "IndYstK" (yardstick corrections per boat).
struct ClassKindsRegatta {
    // Writes a CSV with the regatta line, then for each class its class line and one boat, and
    // imports it into the group. Field 10 of the regatta line carries the individual-correction
    // option and field 23 the DSV option, each "J" or "N".
    ClassKindsRegatta(bool dsv, bool individualCorrection) {
        const std::string csv = dir.file("arten.csv");
        std::ofstream out(csv, std::ios::binary);
        out << regattaLine("Arten-Regatta", {{10, individualCorrection ? "J" : "N"}, {23, dsv ? "J" : "N"}});
        // The scoring text of each class replaces the class-scoring text that classLine writes;
        // both begin and end with a semicolon, so the fields around them stay in place.
        const struct {
            int n;
            const char* scoring; // Wert_Art and W_Art (Windows-1252)
        } classes[] = {{3, ";K;Klassen-Wertung;"},
                       {4, ";Y;Yardstick-Wertung;"},
                       {5, ";G;ORC-Club Zeit/Strecke;"},
                       {6, ";I;ORC-Club  Zeit/Zeit;"},
                       {7, ";K;K\xe4nguruh-Start;"}};
        for (const auto& c : classes) {
            std::string text = classLine(c.n, "Klasse " + std::to_string(c.n), "P");
            // The length 19 is the length of ";K;Klassen-Wertung;", so exactly that text is
            // replaced.
            text.replace(text.find(";K;Klassen-Wertung;"), 19, c.scoring);
            out << text;
            // The sail number is the class number followed by "01", so class 5's boat is 501.
            const std::string sailNo = std::to_string(c.n) + "01";
            std::string boat = withField(entryLine(sailNo, ""), 32, std::to_string(c.n)); // primary class
            // The 10 characters of "GER&&&0300" are replaced, so each class's boat has its own
            // value in place of the one entryLine writes; for class 5 it becomes "GER&&&0500".
            boat.replace(boat.find("GER&&&0300"), 10, "GER&&&0" + std::to_string(c.n) + "00");
            out << boat;
        }
        // Closing flushes the file before import-csv reads it.
        out.close();
        const CliRun imported = run({"import-csv", csv, group});
        EXPECT_EQ(imported.status, 0) << imported.err;
    }
    // dir must stay declared before group, since members are initialised in declaration order and
    // group's initialiser calls dir.file.
    TempDir dir;
    std::string group = dir.file("Arten.r47");
};

// The "Drucken von ..." entries are offered or refused according to each class's scoring kind and
// the regatta's DSV and individual-correction options. With several classes, an entry is allowed
// only if every class allows it.
TEST(PrintPageOptions, DruckenVonFollowsTheClassAndTheRegattaOptions) {
    const struct {
        bool dsv, individual;
        const char* verb;
        std::vector<std::string> options;
        int status;
        const char* err;
    } cases[] = {
        {false,
         true,
         "entry-file",
         {"--class", "3", "--print-yardstick-reason"},
         2,
         "\"Grund für Yardstick-Korrektur\" for the list 12 (\"Melde-Liste ...\"): class 3 is scored by "
         "class without kangaroo start"},
        {false, true, "entry-file", {"--class", "7", "--print-yardstick-reason"}, 0, ""},
        {false, true, "html", {"--class", "4", "--list", "12", "--print-yardstick-reason"}, 0, ""},
        {false,
         true,
         "entry-file",
         {"--class", "6", "--print-yardstick-reason"},
         2,
         "class 6 is scored ORC club time-on-time"},
        {false,
         false,
         "entry-file",
         {"--class", "4", "--print-yardstick-reason"},
         2,
         "the regatta does not use individual yardstick corrections"},
        {false, true, "entry-file", {"--class", "5", "--print-orc"}, 0, ""},
        {false, true, "pdf", {"--list", "12", "--class", "5", "--print-orc"}, 0, ""},
        {false,
         true,
         "entry-file",
         {"--class", "4", "--print-orc"},
         2,
         "--print-orc: the print page does not show \"Drucken von ...\" \"ORC Club mit Faktoren\" for the "
         "list 12 (\"Melde-Liste ...\"): class 4 is not scored ORC club time-on-distance"},
        {false,
         true,
         "html",
         {"--class", "6", "--list", "12", "--print-orc"},
         2,
         "class 6 is not scored ORC"},
        // Several classes: an entry is offered only when every class allows it.
        {false, true, "entry-file", {"--class", "M:4,5", "--print-orc"}, 2, "class 4 is not scored ORC"},
        {false, true, "entry-file", {"--class", "M:4,7", "--print-yardstick-reason"}, 0, ""},
        {false,
         true,
         "entry-file",
         {"--class", "M:3,4", "--print-yardstick-reason"},
         2,
         "class 3 is scored by"},
        {false, true, "entry-file", {"--class", "4", "--print-club"}, 0, ""},
        {true,
         true,
         "entry-file",
         {"--class", "4", "--print-club"},
         2,
         "--print-club: the print page disables \"Drucken von ...\" \"Segelclub-Namen oder ...\" for the "
         "list "
         "12 (\"Melde-Liste ...\"): the regatta suppresses the DSV numbers"},
        {true, true, "pdf", {"--list", "12", "--class", "M:4,5", "--print-club"}, 2, "suppresses the DSV"},
        {true, false, "entry-file", {"--class", "4", "--print-boat"}, 0, ""},
    };
    // The regattas are cached by their pair of options, so each of the three combinations used is
    // imported once rather than once per case.
    std::map<std::pair<bool, bool>, std::unique_ptr<ClassKindsRegatta>> regattas; // by their options
    for (const auto& c : cases) {
        // operator[] yields an empty pointer the first time a pair is seen, and the regatta is
        // built only then.
        auto& made = regattas[{c.dsv, c.individual}];
        if (!made) made = std::make_unique<ClassKindsRegatta>(c.dsv, c.individual);
        ClassKindsRegatta& r = *made;
        KeepingRenderer renderer;
        std::vector<std::string> args = {c.verb, r.group};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // Files of several classes go into a folder.
        const bool pdf = std::string(c.verb) == "pdf";
        // Several classes in a file verb need a target folder, while pdf always writes one file
        // through the renderer.
        const bool several = !pdf && std::any_of(c.options.begin(), c.options.end(),
                                                 [](const std::string& o) { return o.starts_with("M:"); });
        const std::string target = r.dir.file(pdf ? "l.pdf" : several ? "folder" : "out");
        // The old target is removed and a folder of several classes is created anew, so the check
        // below sees only this run's output.
        std::filesystem::remove_all(target);
        if (several) std::filesystem::create_directory(target);
        args.push_back(target);
        // A folder target counts as written when it is not empty, a file target when it exists.
        const auto written = [&target, several] {
            return several ? !std::filesystem::is_empty(target) : std::filesystem::exists(target);
        };
        const CliRun result = run(args, &renderer);
        std::string label = std::string(c.dsv ? "DSV " : "") + (c.individual ? "IndYstK " : "") + c.verb;
        for (const std::string& o : c.options)
            label += " " + o;
        EXPECT_EQ(result.status, c.status) << label << "\n" << result.err;
        // An empty err is found at position 0, so this check passes for every successful case.
        EXPECT_NE(result.err.find(c.err), std::string::npos) << label << "\n" << result.err;
        // A successful pdf must render exactly one document. A successful file verb must leave a
        // file or a non-empty folder.
        if (c.status == 0 && pdf) {
            EXPECT_EQ(renderer.written.size(), 1u) << label;
        }
        if (c.status == 0 && !pdf) {
            EXPECT_TRUE(written()) << label;
        }
        // A refused case must have rendered nothing and written nothing.
        if (c.status != 0) {
            EXPECT_TRUE(renderer.written.empty()) << label;
            EXPECT_FALSE(written()) << label;
        }
    }
}

// Without an option the entry list prints what the page chooses: the club names, or the boat type where
// the DSV numbers are suppressed.
TEST(PrintPageOptions, TheEntryListsDefaultGivesWayWhereTheClubNamesAreTakenAway) {
    // The check runs once with the DSV numbers kept and once with them suppressed; a new regatta
    // is imported for each.
    for (const bool dsv : {false, true}) {
        ClassKindsRegatta r(dsv, true);
        // Runs entry-file for class 4 with the given options into the named file and returns the
        // file's whole content.
        const auto written = [&r](std::vector<std::string> options, const std::string& name) {
            std::vector<std::string> args = {"entry-file", r.group, "--class", "4"};
            args.insert(args.end(), options.begin(), options.end());
            args.push_back(r.dir.file(name));
            const CliRun result = run(args);
            EXPECT_EQ(result.status, 0) << result.err;
            std::ifstream in(r.dir.file(name), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        const std::string byDefault = written({}, "default.txt");
        const std::string boats = written({"--print-boat"}, "boats.txt");
        // A non-empty default makes the comparison below meaningful: two empty files would compare
        // equal without anything being printed.
        ASSERT_FALSE(byDefault.empty());
        // When the DSV numbers are suppressed, the default output is the same as with
        // --print-boat. Otherwise the default prints the club names and so differs.
        if (dsv)
            EXPECT_EQ(byDefault, boats);
        else
            EXPECT_NE(byDefault, boats);
    }
}

// Distinct sail numbers are counted, so a boat whose number appears more than once on the list
// counts once. Class 3 has three boats: the first third is 1, and --first 9 stops at 3.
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
        // The label is the first option, which tells the cases apart.
        EXPECT_EQ(std::set<std::string>(sailNos.begin(), sailNos.end()).size(), c.boats) << c.options[0];
    }
}

// What the desktop's print page shows for the class after the verbs ran.
struct PageReadBack {
    // Opens the group in a command-line session as the desktop does. The dialog is preset to the
    // group, the regatta opened, and the page told. With a settings file, the team discards and
    // the prize-giving choice are handed to the page, falling back to -1 and 1 when a key is
    // missing.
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
    // Chooses the list kind, then enters the class number with focus in, edit and focus out, in
    // that order, as typing into the field does.
    void choose(lists::ListKind kind, const std::string& classNo) {
        ASSERT_TRUE(page.chooseKind(kind));
        page.EdDrKlNr.viewFocusChanged(true);
        page.EdDrKlNr.viewTextEdited(classNo);
        page.EdDrKlNr.viewFocusChanged(false);
    }
    // Discards the opened regatta, so the next verb or read-back starts from the group on disk.
    ~PageReadBack() { session.discardRegatta(); }
    // The order of these members is their order of initialisation. err comes before the session
    // that writes to it, and the session and links come before the engine and page built from
    // them.
    std::ostringstream err;
    cli::CliSession session{err};
    scoring::GroupFinalLinks links;
    scoring::ScoringEngine engine{session.dm, session.params, session.platform, session.errors, links};
    lists::TSheetDrucken page{session.dm, session.params, engine, session.messages, session.errors};
};

// Choices given on the command line are stored as the print page stores them. Status and
// end-of-list choices go into the group with the class, the prize-giving choice into the settings
// file. A refused run stores nothing.
TEST(PrintPageOptions, StoredChoicesAreWhatThePageShowsAfterwards) {
    Scored r;
    const std::string settings = r.dir.file("Kielwasser.ini");
    // Status and end-of-list choices go with the class into the group, as the page stores them.
    ASSERT_EQ(r.verb("pdf", {"--list", "245", "--class", "3", "--status", "1", "--no-wind", "--race-times",
                             "--remark"})
                  .status,
              0);
    {
        // The read-back lives in its own block, so its regatta is discarded before the next verb
        // runs on the group.
        PageReadBack back(r.group);
        back.choose(lists::ListKind::SixRaces, "3");
        // Index 1 of the status box is the --status 1 given above.
        EXPECT_EQ(back.page.CbDrErg.itemIndex(), 1);
        EXPECT_FALSE(back.page.CbDrWind.checked());
        EXPECT_TRUE(back.page.CbDrWfZeit.checked());
        EXPECT_TRUE(back.page.CbDrRegHinweis.checked());
    }
    // A file verb stores the same way; what is not given stays as stored.
    ASSERT_EQ(r.verb("text", {"--class", "3", "--status", "2", "--no-remark"}).status, 0);
    {
        // The text run gave only status and remark. Wind and race times still show what the pdf
        // run stored.
        PageReadBack back(r.group);
        back.choose(lists::ListKind::FourRaces, "3");
        EXPECT_EQ(back.page.CbDrErg.itemIndex(), 2);
        EXPECT_FALSE(back.page.CbDrWind.checked());
        EXPECT_TRUE(back.page.CbDrWfZeit.checked());
        EXPECT_FALSE(back.page.CbDrRegHinweis.checked());
    }
    // The prize-giving choice goes into the settings INI file, and the next run reads it from there.
    ASSERT_EQ(
        r.verb("html", {"--class", "3", "--list", "249", "--first-third", "--settings", settings}).status, 0);
    // The fallback 0 makes a missing key fail the check instead of reading as a stored value.
    EXPECT_EQ(util::IniFile::load(settings).readInteger("Drucken", "Siegerehrung", 0), 2);
    {
        PageReadBack back(r.group, settings);
        back.choose(lists::ListKind::PrizeGiving, "3");
        EXPECT_TRUE(back.page.RBtnDrErstesDrittel.checked());
        EXPECT_FALSE(back.page.RBtnDrAlleBoote.checked());
    }
    KeepingRenderer renderer;
    // No prize-giving option is given, so the choice comes from the settings file: the first third
    // of three boats, one sail number.
    ASSERT_EQ(r.verb("pdf", {"--list", "249", "--class", "3", "--settings", settings}, &renderer).status, 0);
    const std::vector<std::string> sailNos = columnTexts(renderer.written.at(0), "sailno");
    EXPECT_EQ(std::set<std::string>(sailNos.begin(), sailNos.end()).size(), 1u);
    // A refused option stores nothing.
    ASSERT_EQ(r.verb("pdf", {"--list", "131", "--class", "3", "--race", "1", "--status", "0"}).status, 2);
    PageReadBack back(r.group);
    back.choose(lists::ListKind::FourRaces, "3");
    EXPECT_EQ(back.page.CbDrErg.itemIndex(), 2);
}

// Class 3 marked for team scoring, its three boats in the teams A, A and B, scored in races 1 and 2.
struct TeamRegatta {
    // Field 25 of the class line is set to "1" to mark team scoring, and field 51 of each entry
    // line holds the team. The results give 101 places 1 and 2, 102 places 2 and 1, and 103 place
    // 3 twice.
    TeamRegatta() {
        const std::string csv = dir.file("team.csv");
        std::ofstream out(csv, std::ios::binary);
        out << regattaLine("Team-Regatta") << withField(classLine(3, "Jollen", "P"), 25, "1");
        for (const auto& [sailNo, team] : {std::pair{"101", "A"}, {"102", "A"}, {"103", "B"}})
            out << withField(entryLine(sailNo, ""), 51, team);
        out << resultLine("101", 1, "1", "") << resultLine("102", 1, "2", "") << resultLine("103", 1, "3", "")
            << resultLine("101", 2, "2", "") << resultLine("102", 2, "1", "")
            << resultLine("103", 2, "3", "");
        out.close();
        // Import and scoring use EXPECT, since a constructor cannot stop the test.
        EXPECT_EQ(run({"import-csv", csv, group}).status, 0);
        EXPECT_EQ(run({"score", group, "--class", "3", "--races", "1,2"}).status, 0);
    }
    // dir must stay declared before group, whose initialiser uses it.
    TempDir dir;
    std::string group = dir.file("Team.r47");
};

// A verb run as the installed tool runs it, with the desktop program's settings file.
CliRun runBesideTheDesktop(std::vector<std::string> args, const std::string& desktopSettings,
                           lists::ListRenderer* renderer) {
    // The desktop settings path is handed to the command line, which uses it when no --settings
    // option is given.
    std::ostringstream out, err;
    const int status = cli::runCommandLine(args, out, err, renderer, desktopSettings);
    return {status, out.str(), err.str()};
}

TEST(PrintPageOptions, WithoutSettingsTheDesktopsSettingsFileKeepsTheChoices) {
    TeamRegatta r;
    const std::string desktop = r.dir.file("kielwasser.ini");
    {
        // An unrelated key is written first, so the test can check that storing the print choices
        // keeps the other keys.
        util::IniFile ini;
        ini.writeString("Verzeichnis", "DatenLesen", "/regatten/");
        ASSERT_TRUE(ini.save(desktop));
    }
    KeepingRenderer renderer;
    // Team discards and the prize-giving choice go where the desktop program keeps them.
    CliRun done = runBesideTheDesktop(
        {"pdf", r.group, "--list", "240", "--class", "3", "--team-discards", "1", r.dir.file("t.pdf")},
        desktop, &renderer);
    ASSERT_EQ(done.status, 0) << done.err;
    done = runBesideTheDesktop(
        {"html", r.group, "--class", "3", "--list", "249", "--first-third", r.dir.file("s.htm")}, desktop,
        &renderer);
    ASSERT_EQ(done.status, 0) << done.err;
    const util::IniFile stored = util::IniFile::load(desktop);
    EXPECT_EQ(stored.readInteger("Drucken", "TeamStreicher", -1), 1);
    EXPECT_EQ(stored.readInteger("Drucken", "Siegerehrung", 0), 2);
    EXPECT_EQ(stored.readString("Verzeichnis", "DatenLesen"), "/regatten/") << "the other keys stay";
    // The desktop's print page, started afterwards, shows both choices.
    {
        PageReadBack back(r.group);
        // The desktop's settings are read through ProgramSettings, as the desktop program reads
        // them, before they are handed to the page.
        const shell::ProgramSettings settings = shell::ProgramSettings::read(util::IniFile::load(desktop));
        back.page.setSettings(settings.TeamStreicher, settings.Siegerehrung);
        back.choose(lists::ListKind::TeamList, "3");
        EXPECT_EQ(back.page.SpinEdTeamStreich.value(), 1);
        back.choose(lists::ListKind::PrizeGiving, "3");
        EXPECT_TRUE(back.page.RBtnDrErstesDrittel.checked());
        EXPECT_FALSE(back.page.RBtnDrAlleBoote.checked());
    }
    // The next run without options takes them from there: the first third of three boats.
    KeepingRenderer prize;
    // No option is given, so the stored first-third choice selects one of the three boats.
    done = runBesideTheDesktop({"pdf", r.group, "--list", "249", "--class", "3", r.dir.file("p.pdf")},
                               desktop, &prize);
    ASSERT_EQ(done.status, 0) << done.err;
    const std::vector<std::string> sailNos = columnTexts(prize.written.at(0), "sailno");
    EXPECT_EQ(std::set<std::string>(sailNos.begin(), sailNos.end()).size(), 1u);
    // A --settings file takes the place of the desktop's: the desktop's file stays as it was.
    const std::string own = r.dir.file("own.ini");
    // With --settings, the run stores all boats, value 1, in its own file. The desktop's file
    // keeps 2.
    done = runBesideTheDesktop({"pdf", r.group, "--list", "249", "--class", "3", "--all-boats", "--settings",
                                own, r.dir.file("p.pdf")},
                               desktop, &prize);
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(util::IniFile::load(own).readInteger("Drucken", "Siegerehrung", 0), 1);
    EXPECT_EQ(util::IniFile::load(desktop).readInteger("Drucken", "Siegerehrung", 0), 2);
}

// Each verb's help must name every field's option with its page label, range and default, even the
// fields that verb's lists do not take, and must say that "Ko&pien" is not an option.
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
