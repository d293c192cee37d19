// kielwasser-cli score on a small regatta: the run through the scoring page, written back and saved,
// and what the exchange file then carries.

#include "SmallRegatta.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

using namespace kw;
using namespace kw::cli::test;

TEST(ScoreVerb, RunIsWrittenBackSavedAndCarriedByTheExchangeFile) {
    SmallRegatta r;
    CliRun scored = run({"score", r.group, "--class", "3", "--races", "1,2", "--discards", "1"});
    ASSERT_EQ(scored.status, 0) << scored.err;
    EXPECT_EQ(scored.err, "");
    // Both leaders have 1 point and one first place; the last race decides for 102.
    EXPECT_EQ(scored.out, "Ges\t\t\tW 1\t\tW 2\t\tGes\n"
                          "Pl\tSegel-Nr.\tSteuermann/frau\tPl\tPkt\tPl\tPkt\tPkt\n"
                          "1\t102\tName102\t2\t(2,0)\t1\t1,0\t1,0\n"
                          "2\t101\tName101\t1\t1,0\t2\t(2,0)\t1,0\n"
                          "3\t103\tName103\tDNF\t(4,0)\t3\t3,0\t3,0\n");

    const ExchangeLines csv = r.exported();
    const auto seg102 = csv.fields("#Seg;" + key("102"));
    ASSERT_EQ(seg102.size(), 75u);
    EXPECT_EQ(seg102[58], "1"); // GesamtRg
    EXPECT_EQ(seg102[59], "1,0");
    const auto seg103 = csv.fields("#Seg;" + key("103"));
    EXPECT_EQ(seg103[58], "3");
    EXPECT_EQ(seg103[59], "3,0");
    const auto er103 = csv.fields("#Er;" + key("103") + ";1;");
    ASSERT_EQ(er103.size(), 22u);
    EXPECT_EQ(er103[7], "DNF"); // BerechRang
    EXPECT_EQ(er103[14], " (4,0) ");
    EXPECT_EQ(csv.fields("#Er;" + key("102") + ";2;")[14], "1,0 ");
    const auto kla = csv.fields("#Kla;3;");
    EXPECT_EQ(kla[15], "1"); // Anz_Strei
    EXPECT_EQ(kla[18], "J"); // Gewert_Ok
    EXPECT_EQ(kla[19], "110000000000000");
    EXPECT_EQ(csv.fields("#Kla;8;")[18], "N");
}

// A run stores only the tables whose records it changed: scored again as it was, the group keeps every
// stored file as it is; scored otherwise, the files of what changed are replaced.
TEST(ScoreVerb, ARunStoresOnlyTheTablesItChanged) {
    SmallRegatta r;
    namespace fs = std::filesystem;
    const std::vector<std::string> stored{"Klein.r47", "Klein.K47", "Klein.S47", "Klein.E47", "Klein.W47"};
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    auto replacedBy = [&](const std::vector<std::string>& options) {
        for (const std::string& name : stored)
            fs::last_write_time(r.dir.file(name), old);
        std::vector<std::string> args{"score", r.group, "--class", "3"};
        args.insert(args.end(), options.begin(), options.end());
        const CliRun scored = run(args);
        EXPECT_EQ(scored.status, 0) << scored.err;
        std::set<std::string> replaced;
        for (const std::string& name : stored)
            // (Windows keeps file times in steps of 100 ns: the time read back is near the one set.)
            if (std::chrono::abs(fs::last_write_time(r.dir.file(name)) - old) > std::chrono::seconds(1))
                replaced.insert(name);
        return replaced;
    };
    struct Case {
        std::vector<std::string> options;
        std::set<std::string> replaced;
    };
    const Case cases[] = {
        // The first run writes totals, points, the class's scored races and the race protocols; the
        // first open of the imported group completes its regatta record.
        {{"--races", "1,2", "--discards", "1"},
         {"Klein.r47", "Klein.K47", "Klein.S47", "Klein.E47", "Klein.W47"}},
        {{"--races", "1,2", "--discards", "1"}, {}},
        // Without the discard the totals and the bracketed points change, nothing else.
        {{"--races", "1,2", "--discards", "0"}, {"Klein.K47", "Klein.S47", "Klein.E47"}},
        {{"--races", "1,2", "--discards", "0"}, {}},
        // Race 2 no longer scored: the totals change and its protocol loses its counts; the points of
        // race 1 stay as they were.
        {{"--races", "1", "--discards", "0"}, {"Klein.K47", "Klein.S47", "Klein.W47"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replacedBy(c.options), c.replaced) << testing::PrintToString(c.options);
}

TEST(ScoreVerb, StoredMarksAndDiscardsAreTheDefault) {
    SmallRegatta r;
    CliRun none = run({"score", r.group, "--class", "3"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "Warning: Es wurden keine Wettfahrten zur Wertung markiert!\n");
    EXPECT_EQ(r.exported().fields("#Kla;3;")[18], "N");

    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1,2"}).status, 0);
    CliRun stored = run({"score", r.group, "--class", "3", "--stored"});
    ASSERT_EQ(stored.status, 0) << stored.err;
    const ExchangeLines csv = r.exported();
    EXPECT_EQ(csv.fields("#Kla;3;")[19], "110000000000000");
    EXPECT_EQ(csv.fields("#Seg;" + key("101"))[59], "3,0"); // no discards stored
}

TEST(ScoreVerb, AskedWhetherToStopForTooManyDiscardsTheRunGoesOn) {
    SmallRegatta r;
    CliRun scored = run({"score", r.group, "--class", "3", "--races", "1,2", "--discards", "2"});
    EXPECT_EQ(scored.status, 0) << scored.err;
    EXPECT_EQ(scored.err,
              "Warning: WARNUNG !\nDie Anzahl Streicher ist gleich oder größer als die Anzahl der zu "
              "wertenden Wettfahrten !\n\nDie Auswertung abbrechen?\nAnswer: No\n");
    EXPECT_EQ(r.exported().fields("#Seg;" + key("101"))[59], "0,0");
}

TEST(ScoreVerb, SecondaryClassTakesOverOrScoresOnItsOwn) {
    SmallRegatta r;
    CliRun primary = run({"score", r.group, "--class", "8", "--races", "1,2", "--secondary", "primary"});
    ASSERT_EQ(primary.status, 0) << primary.err;
    const auto kla8 = r.exported().fields("#Kla;8;");
    EXPECT_EQ(kla8[20], "J"); // PrimWert
    EXPECT_EQ(kla8[18], "J");
    // Ranked in class 3 (3 boats, DNF scores 4), then cut to the two boats of class 8.
    EXPECT_NE(primary.out.find("1\t102\tName102\t2\t2,0\t1\t1,0\t3,0\n"), std::string::npos) << primary.out;

    CliRun own = run({"score", r.group, "--class", "8", "--races", "1,2", "--secondary", "own"});
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(r.exported().fields("#Kla;8;")[20], "N");
    // Scored on its own: 2 boats, so a second place is 2 points, as before.
    EXPECT_NE(own.out.find("2\t101\tName101\t1\t1,0\t2\t2,0\t3,0\n"), std::string::npos) << own.out;
}

TEST(ScoreVerb, RefusedRunsExitWithOneAndSaveNothing) {
    SmallRegatta r;
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--class", "5", "--races", "1"}, "Error: Die Klassen-Nr. 5  existiert nicht!\n"},
        {{"--class", "3", "--races", "1,4"}, "race 4 of class 3 cannot be ticked"},
        {{"--class", "3", "--races", "1,2", "--secondary", "own"}, "--secondary does not apply"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"score", r.group};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun refused = run(args);
        EXPECT_EQ(refused.status, 1) << c.message;
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
    }
    const ExchangeLines csv = r.exported();
    EXPECT_EQ(csv.fields("#Seg;" + key("101"))[59], "");
    EXPECT_EQ(csv.fields("#Kla;3;")[18], "N");
    EXPECT_EQ(run({"score", r.dir.file("Fehlt.r47"), "--class", "3"}).status, 1);
}

// A class of more than 999 boats would have its ranks cut to three digits: the run is refused before
// it starts and the group stays as it was.
TEST(ScoreVerb, AClassOfMoreThan999BoatsIsRefused) {
    TempDir dir;
    const std::string csv = dir.file("gross.csv"), group = dir.file("Gross.r47");
    {
        std::ofstream out(csv, std::ios::binary);
        out << regattaLine("Grosse Regatta") << classLine(3, "Jollen", "P");
        for (int boat = 1; boat <= 1000; ++boat)
            out << entryLine(std::to_string(1000 + boat), "");
        for (int boat = 1; boat <= 1000; ++boat)
            out << resultLine(std::to_string(1000 + boat), 1, std::to_string(std::min(boat, 999)), "");
    }
    ASSERT_EQ(run({"import-csv", csv, group}).status, 0);
    CliRun scored = run({"score", group, "--class", "3", "--races", "1"});
    EXPECT_EQ(scored.status, 1);
    EXPECT_EQ(scored.err, "Error: Eine Klasse mit mehr als 999 Booten kann nicht gewertet werden\n");
    EXPECT_EQ(scored.out, "");
    const std::string exported = dir.file("export.csv");
    ASSERT_EQ(run({"export-csv", group, exported}).status, 0);
    ExchangeLines lines;
    std::ifstream in(exported, std::ios::binary);
    for (std::string text; std::getline(in, text);)
        lines.lines.push_back(text);
    EXPECT_EQ(lines.fields("#Kla;3;")[18], "N"); // Gewert_Ok
    EXPECT_EQ(lines.fields("#Seg;" + key("2000"))[59], "");
}

TEST(ScoreVerb, UsageErrorsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"score"},
        {"score", "g.r47"},
        {"score", "g.r47", "--class"},
        {"score", "g.r47", "--class", "16"},
        {"score", "g.r47", "--class", "x"},
        {"score", "g.r47", "h.r47", "--class", "3"},
        {"score", "g.r47", "--class", "3", "--races", "1,,2"},
        {"score", "g.r47", "--class", "3", "--races", "0"},
        {"score", "g.r47", "--class", "3", "--races", "1", "--stored"},
        {"score", "g.r47", "--class", "3", "--discards", "7"},
        {"score", "g.r47", "--class", "3", "--secondary", "beide"},
        {"score", "g.r47", "--class", "3", "--schnell"},
    };
    for (const auto& args : cases) {
        CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << args.size() << " " << args.back();
        EXPECT_NE(r.err.find("Usage: kielwasser-cli score GROUP.r47 --class N"), std::string::npos) << r.err;
    }
}
