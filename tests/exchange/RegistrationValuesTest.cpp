/*
 * Table tests for the pure helpers behind the registration import: value checks for class numbers,
 * birth dates, birth years and yardsticks, the club-number verdict and club-file remark, the
 * column map read from an ini file, and the protocol layout. Each table pairs an input with the
 * expected result and streams the input into the failure message.
 */
#include "exchange/RegistrationValues.h"
#include "exchange/RegistrationMap.h"
#include "exchange/RegistrationProtocol.h"
#include "util/IniFile.h"

#include <gtest/gtest.h>

namespace kw::exchange {
namespace {

// Accepted are 1 to 15, written with one or two digits and an optional leading zero; 0, 16 and
// above, blanks, signs, letters and three digits give no number.
TEST(RegistrationValues, ClassNumbers) {
    const struct {
        const char* value;
        std::optional<int> number;
    } cases[] = {{"1", 1},
                 {"9", 9},
                 {"01", 1},
                 {"09", 9},
                 {"10", 10},
                 {"15", 15},
                 {"16", std::nullopt},
                 {"0", std::nullopt},
                 {"00", std::nullopt},
                 {"20", std::nullopt},
                 {"3a", std::nullopt},
                 {" 3", std::nullopt},
                 {"", std::nullopt},
                 {"-1", std::nullopt},
                 {"100", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(registrationClassNumber(c.value), c.number) << c.value;
}

// Dates need two-digit day and month and a two- or four-digit year and come back as dd.mm.yy;
// 30.02.96 is refused while 29.02.96 passes, and 1894 is refused.
TEST(RegistrationValues, BirthDatesYearsAndYardsticks) {
    const struct {
        const char* value;
        std::optional<std::string> date;
    } dates[] = {{"05.07.1994", "05.07.94"}, {"05.07.2003", "05.07.03"},   {"05.07.94", "05.07.94"},
                 {"5.7.94", std::nullopt},   {"05.07.1894", std::nullopt}, {"05-07-94", std::nullopt},
                 {"31.13.94", std::nullopt}, {"30.02.96", std::nullopt},   {"29.02.96", "29.02.96"},
                 {"ab.cd.ef", std::nullopt}, {"", std::nullopt},           {"05.07.199", std::nullopt}};
    for (const auto& c : dates)
        EXPECT_EQ(registrationBirthDate(c.value), c.date) << c.value;

    // A year of four or two digits is cut to its last two; a yardstick needs two or three digits.
    EXPECT_EQ(registrationBirthYear("1994"), "94");
    EXPECT_EQ(registrationBirthYear("94"), "94");
    EXPECT_EQ(registrationBirthYear("4"), std::nullopt);
    EXPECT_EQ(registrationBirthYear("19x4"), std::nullopt);
    EXPECT_EQ(registrationBirthYear("neun"), std::nullopt);

    EXPECT_EQ(registrationYardstick("98"), "98");
    EXPECT_EQ(registrationYardstick("105"), "105");
    EXPECT_EQ(registrationYardstick("9"), std::nullopt);
    EXPECT_EQ(registrationYardstick("1a5"), std::nullopt);
}

// GER numbers of the form B or N plus digits, or BV plus digits, are kept and looked up in the
// club file; other forms get a format remark. For a foreign nationality the nation code itself is
// accepted, an empty number takes the nationality, and another nation's code is called wrong. An
// empty number with no club gives no remark.
TEST(RegistrationValues, ClubNumberChecks) {
    const struct {
        const char* number;
        const char* nationality;
        const char* club;
        const char* stored;
        std::vector<std::string> remarks;
        bool lookUp;
    } cases[] = {
        {"B123", "GER", "SVX", "B123", {}, true},
        {"N123", "GER", "SVX", "N123", {}, true},
        {"NA12", "GER", "SVX", "NA12", {"DSV-Nr \"NA12\" hat ungültiges Format"}, false},
        {"NA12", "GER", "", "NA12", {"DSV-Nr \"NA12\" hat ungültiges Format"}, false},
        {"BV123", "GER", "SVX", "BV123", {}, true},
        {"BX123", "GER", "SVX", "BX123", {"DSV-Nr \"BX123\" hat ungültiges Format"}, false},
        {"A123", "GER", "SVX", "A123", {"DSV-Nr \"A123\" hat ungültiges Format"}, false},
        {"NED", "NED", "WVA", "NED", {}, false}, // a foreign sailor's number
        {"DEN", "NED", "WVA", "DEN", {"DSV-Nr \"DEN\" ist falsch."}, false},
        {"GER", "GER", "SVX", "GER", {"DSV-Nr \"GER\" ist falsch."}, false},
        {"", "GER", "SVX", "", {"DSV-Nr fehlt"}, false},
        {"", "G", "SVX", "", {"DSV-Nr fehlt"}, false},
        {"", "GER", "", "", {}, false},
        {"", "NED", "WVA", "NED", {}, false}, // foreign sailor gets the nationality
        {"X1", "NED", "WVA", "NED", {"DSV-Nr \"X1\" hat ungültiges Format"}, false},
        {"X1", "NED", "", "X1", {"DSV-Nr \"X1\" hat ungültiges Format"}, false},
    };
    for (const auto& c : cases) {
        // The input is number, nationality and club abbreviation, in that order.
        const ClubNumberVerdict v = checkClubNumber({c.number, c.nationality, c.club});
        EXPECT_EQ(v.number, c.stored) << c.number << "/" << c.nationality;
        EXPECT_EQ(v.remarks, c.remarks) << c.number << "/" << c.nationality;
        EXPECT_EQ(v.lookUp, c.lookUp) << c.number << "/" << c.nationality;
    }
}

// A number not in the club file gives a remark; a club found there matches regardless of case
// ("svx" against "SVX"); a different club gives a mismatch remark, unless the entry has no club of
// its own.
TEST(RegistrationValues, ClubFileRemarks) {
    const ClubNumberInput input{"B123", "GER", "SVX"};
    EXPECT_EQ(clubFileRemark(input, {false, ""}), "DSV-Nr \"B123\" wurde in Club-Datei nicht gefunden");
    EXPECT_EQ(clubFileRemark(input, {true, "svx"}), "");
    EXPECT_EQ(clubFileRemark(input, {true, "KYC"}),
              "Club-Abkürzung \"SVX\" und DSV-Nr \"B123\" stimmen nicht überein");
    EXPECT_EQ(clubFileRemark({"B123", "GER", ""}, {true, "KYC"}), "") << "no club of its own to compare";
}

// Only keys with a positive whole column number survive: 0, empty, "x" and the unknown key are
// dropped. "03" reads as 3 and may share that column; the result is sorted by column, and
// "Landeskenner" matches the label "LandesKenner".
TEST(RegistrationMapTest, ColumnsFromTheIniFileSortedWithGapsAndDoubles) {
    const util::IniFile ini = util::IniFile::parse("[MeldeDatenfelder in der CSV-Datei]\n"
                                                   "Segel-Nr=3\n"
                                                   "Landeskenner=2\n"
                                                   "Steuermann-Name=03\n" // same column as the sail number
                                                   "Yacht-Name=0\n"
                                                   "Boots-Typ=\n"
                                                   "Yardstick=x\n"
                                                   "Unbekannt=4\n"
                                                   "Steuermann-Vorname=12\n");
    const RegistrationMap map = RegistrationMap::fromIni(ini);
    std::vector<std::pair<int, std::string>> got;
    for (const RegistrationColumn& c : map.columns())
        got.emplace_back(c.column, c.field->label);
    const std::vector<std::pair<int, std::string>> want{
        {2, "LandesKenner"}, {3, "Segel-Nr"}, {3, "Steuermann-Name"}, {12, "Steuermann-Vorname"}};
    EXPECT_EQ(got, want);
    // Column numbers are written with at least two digits.
    EXPECT_EQ(RegistrationMap::columnText(3), "03");
    EXPECT_EQ(RegistrationMap::columnText(12), "12");
}

TEST(RegistrationMapTest, CreatedGeneralFileListsEveryLabelEmpty) {
    const util::IniFile ini = RegistrationMap::defaultGeneralFile();
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Hinweis", "MeldeDatenfelder in der CSV-Datei"}));
    const auto keys = ini.keys(RegistrationMap::kSection);
    // The created file has one key per label in the map section, 31 in all; since every value is
    // empty the map read back from it has no columns.
    ASSERT_EQ(keys.size(), 31u);
    EXPECT_EQ(keys[1], "Landeskenner");
    EXPECT_EQ(keys[6], "Steuermann-Jahrgang");
    EXPECT_EQ(keys[7], "Steuermann-Geburtstag");
    for (const RegistrationField& f : registrationFields())
        EXPECT_TRUE(ini.hasKey(RegistrationMap::kSection, f.label)) << f.label;
    EXPECT_EQ(ini.keys("Hinweis").size(), 3u);
    EXPECT_TRUE(RegistrationMap::fromIni(ini).empty());
}

TEST(RegistrationProtocolTest, LinesAndPrintedText) {
    RegistrationProtocol p;
    p.add({"4711", "GER", "Meier", "DSV-Nr fehlt"});
    // The sail number is right-aligned to ten characters (4711 after six blanks), fields are
    // tab-separated, and an empty field stands before the message.
    EXPECT_EQ(p.lines(), std::vector<std::string>{"      4711\tGER\tMeier\t\tDSV-Nr fehlt"});
    // The print text is a heading, the time after eight tabs, the column titles, a line holding
    // one blank, then the protocol lines, each ending in CR LF.
    EXPECT_EQ(p.printText("13.12.2026  09:15"), "FEHLERPROTOKOLL - Meldedatenimport\r\n"
                                                "\t\t\t\t\t\t\t\t13.12.2026  09:15\r\n"
                                                "  Seg-Nr\tLand\tSegler\t\tHinweis\r\n"
                                                " \r\n"
                                                "      4711\tGER\tMeier\t\tDSV-Nr fehlt\r\n");
}

} // namespace
} // namespace kw::exchange
