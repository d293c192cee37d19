// Whole championships from the command line: a group championship in Meander groups, new groups
// after sailed races and gold and silver groups; a championship with a final and a fleet final. The
// overall totals are checked against tables computed by hand from the places given.

#include "SmallRegatta.h"
#include "cli/CommandLine.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace kw;

namespace {

using cli::test::CliRun;
using cli::test::line;
using cli::test::regattaLine;
using cli::test::run;

std::string sailNo(int boat) {
    return std::to_string(100 + boat);
}

std::string key(int boat) {
    const std::string s = sailNo(boat);
    return "00" + std::string(10 - s.size(), ' ') + s + "GER&&&0000";
}

struct ClassSpec {
    int n;
    std::string kind; // "P" or "S"
    bool group = false;
    bool final = false;
    int discards = 0;
};

std::string classLine(const ClassSpec& c) {
    return kw::test::exchangeClassLine({c.n, "", c.kind, "LPS", c.group, c.final, c.discards});
}

std::string entryLine(int boat, int primary, int secondary, int quali) {
    std::map<int, std::string> fields = {{1, key(boat)},
                                         {2, std::to_string(boat)},
                                         {3, "GER"},
                                         {4, sailNo(boat)},
                                         {6, "Name" + sailNo(boat)},
                                         {32, primary ? std::to_string(primary) : ""},
                                         {34, secondary ? std::to_string(secondary) : ""},
                                         {43, "J"},
                                         {44, "J"},
                                         {45, "J"},
                                         {68, "N"}};
    for (int number : {28, 29, 30, 31, 41, 58, 69, 72, 74})
        fields[number] = "0";
    fields[39] = std::to_string(quali);
    return line("Seg", 74, fields);
}

std::string resultLine(int boat, int race, const std::string& place) {
    const bool code = place == "DNF";
    return line("Er", 21,
                {{1, key(boat)},
                 {2, std::to_string(race)},
                 {3, std::to_string(race)},
                 {4, sailNo(boat)},
                 {5, "GER"},
                 {6, code ? "" : place},
                 {16, code ? "DNF" : ""},
                 {18, "0"},
                 {20, "0"}});
}

// The entries of the exchange file by sail number: field n of "#Seg;" at index n.
using Entries = std::map<std::string, std::vector<std::string>>;
constexpr int kPKl = 32, kSK1 = 34, kSK2 = 35, kGesamtRg = 58, kGesamtPk = 59;

struct Championship {
    test::TempDir dir;
    std::string group = dir.file("Meisterschaft.r47");

    void import(const std::string& text) {
        const std::string csv = dir.file("import.csv");
        std::ofstream(csv, std::ios::binary) << regattaLine("Meisterschaft") << text;
        CliRun r = run({"import-csv", csv, group});
        ASSERT_EQ(r.status, 0) << r.err;
    }

    std::vector<std::string> exportLines() {
        const std::string csv = dir.file("export.csv");
        CliRun r = run({"export-csv", group, csv});
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> lines;
        std::ifstream in(csv, std::ios::binary);
        for (std::string text; std::getline(in, text);)
            lines.push_back(text);
        return lines;
    }

    Entries entries() {
        Entries result;
        for (const std::string& text : exportLines()) {
            if (!text.starts_with("#Seg;")) continue;
            std::vector<std::string> fields;
            std::istringstream split(text);
            for (std::string f; std::getline(split, f, ';');)
                fields.push_back(f);
            result[fields.at(4)] = fields;
        }
        return result;
    }

    std::string classField(int n, int field) {
        for (const std::string& text : exportLines()) {
            if (!text.starts_with("#Kla;" + std::to_string(n) + ";")) continue;
            std::vector<std::string> fields;
            std::istringstream split(text);
            for (std::string f; std::getline(split, f, ';');)
                fields.push_back(f);
            return fields.at(std::size_t(field));
        }
        return "<none>";
    }

    void ok(std::vector<std::string> args) {
        args.insert(args.begin() + 1, group);
        CliRun r = run(args);
        ASSERT_EQ(r.status, 0) << args[0] << " " << args.back() << "\n" << r.err;
    }

    void score(int classNo, const std::string& races) {
        ok({"score", "--class", std::to_string(classNo), "--races", races});
    }
};

// ----------------------------------------------------------------------------------- group championship

// Places of the 40 boats (sail numbers 101 to 140, qualification rank = boat number) in races 1 to 8.
// Races 1-3 in two Meander groups by qualification rank, 4-6 in new Meander groups by the overall
// rank after race 3, 7-8 in gold (the 20 best after race 6) and silver; in each group the places run
// from 1. Boat 40 does not finish race 1.
const char* const kGroupPlaces[40][8] = {
    {"1", "1", "1", "1", "1", "1", "1", "1"},         {"1", "1", "2", "1", "1", "2", "2", "2"},
    {"2", "2", "3", "2", "2", "2", "3", "3"},         {"2", "2", "2", "2", "2", "3", "4", "4"},
    {"3", "3", "3", "3", "3", "3", "5", "5"},         {"3", "3", "4", "3", "3", "4", "6", "6"},
    {"4", "4", "5", "4", "4", "4", "7", "7"},         {"4", "4", "4", "4", "4", "5", "8", "8"},
    {"5", "5", "5", "5", "5", "5", "9", "9"},         {"5", "5", "6", "5", "5", "6", "10", "10"},
    {"6", "6", "7", "6", "6", "6", "11", "11"},       {"6", "6", "6", "6", "6", "7", "12", "12"},
    {"7", "7", "7", "7", "7", "7", "13", "13"},       {"7", "7", "8", "7", "7", "8", "14", "14"},
    {"8", "8", "9", "8", "8", "8", "15", "15"},       {"8", "8", "8", "8", "8", "9", "16", "16"},
    {"9", "9", "9", "9", "9", "9", "17", "17"},       {"9", "9", "10", "9", "9", "10", "18", "18"},
    {"10", "10", "11", "10", "10", "10", "19", "19"}, {"10", "10", "10", "10", "10", "11", "20", "20"},
    {"11", "11", "11", "11", "11", "11", "1", "1"},   {"11", "11", "12", "11", "11", "12", "2", "2"},
    {"12", "12", "13", "12", "12", "12", "3", "3"},   {"12", "12", "12", "12", "12", "13", "4", "4"},
    {"13", "13", "13", "13", "13", "13", "5", "5"},   {"13", "13", "14", "13", "13", "14", "6", "6"},
    {"14", "14", "15", "15", "15", "15", "9", "9"},   {"14", "14", "14", "14", "14", "14", "7", "7"},
    {"15", "15", "15", "15", "15", "16", "10", "10"}, {"15", "15", "16", "16", "16", "17", "11", "11"},
    {"16", "16", "17", "17", "17", "17", "14", "14"}, {"16", "16", "16", "16", "16", "16", "12", "12"},
    {"17", "17", "17", "17", "17", "18", "15", "15"}, {"17", "17", "18", "18", "18", "19", "16", "16"},
    {"18", "18", "19", "19", "19", "19", "18", "18"}, {"18", "18", "18", "18", "18", "18", "17", "17"},
    {"19", "19", "19", "19", "19", "20", "19", "19"}, {"19", "19", "20", "20", "20", "1", "13", "13"},
    {"20", "20", "1", "14", "14", "15", "8", "8"},    {"DNF", "20", "20", "20", "20", "20", "20", "20"},
};

// Group of each boat in races 1-3 and 4-6 (1 or 2).
const int kPhase1[40] = {1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1,
                         1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1};
const int kPhase2[40] = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2,
                         1, 2, 1, 2, 1, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 2, 1};
// Overall totals: the group points of every race summed (no discards). Boat 40's DNF in race 1
// scores 21, one more than the larger group, in group 1 with its 20 boats.
const int kTotalsAfter3[40] = {3,  4,  7,  6,  9,  10, 13, 12, 15, 16, 19, 18, 21, 22,
                               25, 24, 27, 28, 31, 30, 33, 34, 37, 36, 39, 40, 43, 42,
                               45, 46, 49, 48, 51, 52, 55, 54, 57, 58, 41, 61};
const int kTotalsAfter8[40] = {8,   12,  19,  21,  28,  32,  39,  41,  48,  52,  59,  61, 68,  72,
                               79,  81,  88,  92,  99,  101, 68,  72,  79,  81,  88,  92, 106, 98,
                               111, 117, 128, 120, 133, 139, 148, 142, 153, 125, 100, 161};

std::string groupChampionshipFile() {
    std::string text = classLine({1, "P", true}) + classLine({2, "P", true}) + classLine({3, "S", true}) +
                       classLine({4, "P", true}) + classLine({5, "P", true});
    for (int b = 1; b <= 40; ++b)
        text += entryLine(b, 0, 0, b);
    for (int b = 1; b <= 40; ++b)
        for (int w = 1; w <= 8; ++w)
            text += resultLine(b, w, kGroupPlaces[b - 1][w - 1]);
    return text;
}

TEST(GroupChampionship, MeanderGroupsNewGroupsAfterRacesGoldAndSilverOverallTotals) {
    Championship c;
    c.import(groupChampionshipFile());

    c.ok({"groups", "--meander", "2"});
    Entries e = c.entries();
    for (int b = 1; b <= 40; ++b) {
        EXPECT_EQ(e[sailNo(b)][kPKl], std::to_string(kPhase1[b - 1])) << "boat " << b;
        EXPECT_EQ(e[sailNo(b)][kSK1], "3");
    }

    for (int classNo : {1, 2})
        c.score(classNo, "1,2,3");
    c.score(3, "1,2,3");
    e = c.entries();
    for (int b = 1; b <= 40; ++b)
        EXPECT_EQ(e[sailNo(b)][kGesamtPk], std::to_string(kTotalsAfter3[b - 1]) + ",0") << "boat " << b;
    EXPECT_EQ(c.classField(3, 19), "222000000000000");

    // Before any race the first formation is refused: races were sailed.
    CliRun refused = run({"groups", c.group, "--meander", "2"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("bereits Wettfahrten gesegelt"), std::string::npos) << refused.err;

    c.ok({"groups", "--meander", "2", "--after-races"});
    e = c.entries();
    for (int b = 1; b <= 40; ++b)
        EXPECT_EQ(e[sailNo(b)][kPKl], std::to_string(kPhase2[b - 1])) << "boat " << b;
    EXPECT_EQ(c.classField(1, 19), "222000000000000");
    EXPECT_EQ(c.classField(2, 19), "222000000000000");

    for (int classNo : {1, 2})
        c.score(classNo, "1,2,3,4,5,6");
    EXPECT_EQ(c.classField(1, 19), "222111000000000");
    c.score(3, "1,2,3,4,5,6");

    c.ok({"groups", "--gold", "20", "--gold-class", "4", "--silver-class", "5"});
    e = c.entries();
    for (int b = 1; b <= 40; ++b)
        EXPECT_EQ(e[sailNo(b)][kPKl], b <= 20 ? "4" : "5") << "boat " << b;

    c.score(4, "7,8");
    c.score(5, "7,8");
    e = c.entries();
    // The silver class ranks after the 20 gold boats: its best boat (101 + 20) is 21st.
    EXPECT_EQ(e[sailNo(21)][kGesamtRg], "21");
    EXPECT_EQ(e[sailNo(40)][kGesamtRg], "40");
    EXPECT_EQ(e[sailNo(1)][kGesamtRg], "1");

    c.score(3, "1,2,3,4,5,6,7,8");
    e = c.entries();
    for (int b = 1; b <= 40; ++b)
        EXPECT_EQ(e[sailNo(b)][kGesamtPk], std::to_string(kTotalsAfter8[b - 1]) + ",0") << "boat " << b;
    EXPECT_EQ(c.classField(3, 19), "222222220000000");
}

// ----------------------------------------------------------------------------------- final championship

// 25 boats qualify in class 1 over 6 races (boat i is i-th in every race, one discard: 5i points).
// The 10 best sail the final in class 2 (boat i finishes 11 - i), the others the fleet final in two
// groups, classes 3 and 4, dealt in Meander order (11, 14, 15, 18, 19, 22, 23 in group 1), finishing
// in the order of their numbers. Class 5 is the fleet overall result, class 6 the overall result.
const int kFleetGroup[26] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2};
const int kFleetPlace[26] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8};
// Overall totals (class 6): qualification points less one discard, then the final race: 2 x place
// in the final, 2 x place + 20 in the fleet final, or 20 when the fleet final was not sailed.
const int kTotalsSailed[26] = {0,  25, 28,  31,  34,  37,  40,  43,  46,  49,  52,  77,  82,
                               89, 94, 101, 106, 113, 118, 125, 130, 137, 142, 149, 154, 161};
const int kTotalsNotSailed[26] = {0,  25, 28, 31,  34,  37,  40,  43,  46,  49,  52,  75,  80,
                                  85, 90, 95, 100, 105, 110, 115, 120, 125, 130, 135, 140, 145};

std::string finalChampionshipFile(bool fleetSailed) {
    std::string text = classLine({1, "P", false, true, 1}) + classLine({2, "P", false, true}) +
                       classLine({3, "P", false, true}) + classLine({4, "P", false, true}) +
                       classLine({5, "S", false, true}) + classLine({6, "S", false, true});
    for (int b = 1; b <= 25; ++b)
        text += entryLine(b, 1, 0, 0);
    for (int b = 1; b <= 25; ++b) {
        for (int w = 1; w <= 6; ++w)
            text += resultLine(b, w, std::to_string(b));
        if (b <= 10)
            text += resultLine(b, 7, std::to_string(11 - b));
        else if (fleetSailed)
            text += resultLine(b, 7, std::to_string(kFleetPlace[b]));
    }
    return text;
}

struct FinalChampionship : Championship {
    explicit FinalChampionship(bool fleetSailed) {
        import(finalChampionshipFile(fleetSailed));
        score(1, "1,2,3,4,5,6");
        ok({"final", "--race", "7", "--boats", "10", "--multiplier", "2.0", "--fleet-groups", "2"});
    }
    std::string regattaField(int field) {
        for (const std::string& text : exportLines()) {
            if (!text.starts_with("#Reg_V4.7;")) continue;
            std::vector<std::string> fields;
            std::istringstream split(text);
            for (std::string f; std::getline(split, f, ';');)
                fields.push_back(f);
            return fields.at(std::size_t(field));
        }
        return "<none>";
    }
};

TEST(FinalChampionship, PlanningDealsTheBoatsAndStoresTheParameters) {
    FinalChampionship c(true);
    Entries e = c.entries();
    for (int b = 1; b <= 25; ++b) {
        const std::vector<std::string>& f = e[sailNo(b)];
        EXPECT_EQ(f[kPKl], b <= 10 ? "2" : std::to_string(2 + kFleetGroup[b])) << "boat " << b;
        EXPECT_EQ(f[kSK1], "6") << "boat " << b;
        EXPECT_EQ(f[kSK2], b <= 10 ? "" : "5") << "boat " << b;
    }
    for (int n = 2; n <= 6; ++n)
        EXPECT_EQ(c.classField(n, 19), "222222000000000") << "class " << n;
    EXPECT_EQ(c.classField(2, 15), "1");
    EXPECT_EQ(c.regattaField(37), "10731020203040005060");
    EXPECT_EQ(c.regattaField(48), "J");
}

class FinalChampionshipRun : public ::testing::TestWithParam<bool> {};

TEST_P(FinalChampionshipRun, FinalFleetFinalAndOverallTotals) {
    const bool fleetSailed = GetParam();
    FinalChampionship c(fleetSailed);
    // The qualification races of the final classes are fixed; listed or left out they stay.
    c.score(2, "7");
    Entries e = c.entries();
    EXPECT_EQ(e[sailNo(10)][kGesamtPk], std::to_string(5 * 10 + 2) + ",0"); // final winner: 2 points
    EXPECT_EQ(e[sailNo(1)][kGesamtPk], std::to_string(5 + 20) + ",0");      // last of the final: 20
    EXPECT_EQ(c.classField(2, 19), "222222300000000");
    EXPECT_EQ(c.regattaField(49), "J"); // the final race is scored

    if (!fleetSailed) c.ok({"final", "--not-sailed"});
    c.score(3, "7");
    c.score(4, "1,2,3,4,5,6,7");
    EXPECT_EQ(c.classField(4, 19), "222222400000000");
    c.ok({"score", "--class", "5", "--races", "7", "--secondary", "own"});
    e = c.entries();
    for (int b = 11; b <= 25; ++b) {
        const int expected = fleetSailed ? kTotalsSailed[b] : kTotalsNotSailed[b];
        EXPECT_EQ(e[sailNo(b)][kGesamtPk], std::to_string(expected) + ",0") << "boat " << b;
        // the fleet overall ranks come after the 10 boats of the final
        EXPECT_EQ(e[sailNo(b)][kGesamtRg], std::to_string(b)) << "boat " << b;
    }
    c.score(6, "1,2,3,4,5,6,7");
    e = c.entries();
    for (int b = 1; b <= 25; ++b) {
        const int expected = fleetSailed ? kTotalsSailed[b] : kTotalsNotSailed[b];
        EXPECT_EQ(e[sailNo(b)][kGesamtPk], std::to_string(expected) + ",0") << "boat " << b;
        EXPECT_EQ(e[sailNo(b)][kGesamtRg], std::to_string(b)) << "boat " << b;
    }
    EXPECT_EQ(c.classField(6, 19), "222222500000000");
    if (!fleetSailed) {
        // The fleet boats got a result record for the final race: rank 0 and the 20 points.
        bool found = false;
        for (const std::string& text : c.exportLines())
            if (text.starts_with("#Er;" + key(11) + ";7;7;")) {
                found = true;
                EXPECT_NE(text.find(";0;0;"), std::string::npos) << text;
                EXPECT_NE(text.find("20,0"), std::string::npos) << text;
            }
        EXPECT_TRUE(found);
    }
}

INSTANTIATE_TEST_SUITE_P(FleetFinal, FinalChampionshipRun, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Sailed" : "NotSailed"; });

// A script scores every class with all races or with the races it sees ticked: the fixed
// qualification races of a final class are accepted listed and left out alike, with the same result.
TEST(FinalChampionship, FixedQualificationRacesListedOrLeftOutAlike) {
    FinalChampionship c(true);
    for (int classNo : {2, 3, 4})
        c.score(classNo, "7");
    for (int classNo : {2, 3, 6}) {
        const std::string n = std::to_string(classNo);
        CliRun listed = run({"score", c.group, "--class", n, "--races", "1,2,3,4,5,6,7"});
        ASSERT_EQ(listed.status, 0) << listed.err;
        CliRun leftOut = run({"score", c.group, "--class", n, "--races", "7"});
        ASSERT_EQ(leftOut.status, 0) << leftOut.err;
        EXPECT_EQ(listed.out, leftOut.out) << "class " << classNo;
        EXPECT_NE(listed.out.find("\t"), std::string::npos);
    }
    // A race without results still cannot be ticked.
    CliRun refused = run({"score", c.group, "--class", "2", "--races", "7,8"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("race 8 of class 2 cannot be ticked"), std::string::npos) << refused.err;
    // Where the page offers no choice, the secondary class cannot take over a primary class.
    CliRun usage = run({"score", c.group, "--class", "6", "--secondary", "primary"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("--secondary primary does not apply"), std::string::npos) << usage.err;
}

// The qualifying class of a final shares the rank of boats tied after every tie-break; the command
// line finds that class without the settings of the desktop program.
TEST(FinalChampionship, TiedBoatsShareTheirRankInTheQualifyingClass) {
    Championship c;
    std::string text = classLine({1, "P", false, true}) + classLine({2, "P", false, true}) +
                       classLine({3, "P", false, true}) + classLine({6, "S", false, true});
    for (int b = 1; b <= 4; ++b)
        text += entryLine(b, 1, 0, 0);
    for (int w = 1; w <= 3; ++w)
        for (int b = 1; b <= 4; ++b)
            text += resultLine(b, w, std::to_string(b == 2 ? 1 : b)); // boats 1 and 2 always tied
    c.import(text);
    c.score(1, "1,2,3");
    Entries e = c.entries();
    EXPECT_EQ(e[sailNo(1)][kGesamtRg], "1");
    EXPECT_EQ(e[sailNo(2)][kGesamtRg], "1");
    EXPECT_EQ(e[sailNo(3)][kGesamtRg], "3");
}

} // namespace
