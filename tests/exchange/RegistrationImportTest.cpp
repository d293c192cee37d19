/*
 * Tests the registration import end to end through the fixture. Semicolon-separated lines are
 * mapped to entry fields. Boats are keyed by sail number, nationality, class and sequence, and the
 * results are checked in the Segler, Crew, Ergeb and Klassen tables and in the protocol. The cases
 * cover new and found boats, class clashes and class changes, field widths, control characters,
 * line ends, encodings and the club file. They also check that repeat imports leave every table
 * unchanged.
 */
#include "RegistrationFixture.h"

#include "masterdata/ClubDirectory.h"
#include "store/EntryCount.h"
#include "store/Keys.h"
#include "store/NamedFilters.h"

namespace kw::exchange::test {
namespace {

// A club file with the clubs given: federation number -> abbreviation.
struct TestClubs : masterdata::NoClubDirectory {
    // Exact map lookup. The line with "b123" below counts as found, so the import hands the number
    // over in upper case.
    std::map<std::string, std::string> clubs;
    std::optional<std::string> clubOfNumber(const std::string& number) const override {
        const auto it = clubs.find(number);
        return it == clubs.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

// Expected entry key from store::ssnrKey. Class 0 means a boat without a primary class. seq
// separates boats sharing sail number, nationality and class.
std::string K(const std::string& sail, const std::string& nat, int cls, int seq = 0) {
    return store::ssnrKey(sail, nat, cls, seq);
}

class RegistrationImportTest : public RegistrationFixture {};

// The first line fills every mapped column; the second has no class, club, number or type.
TEST_F(RegistrationImportTest, NewBoatsGetKeysFieldsDefaultsAndExtraCrewRecords) {
    const auto r = import("1;GER;4711;Meier;Anna;05.07.1994;SVX;;Laser;112\r\n"
                          ";NED;12;de Vries;Jan;;;;;\r\n");
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(r.added, 2);
    // The classless NED boat is listed first.
    EXPECT_EQ(keys(), (std::vector<std::string>{K("12", "NED", 0), K("4711", "GER", 1)}));
    const std::string k = K("4711", "GER", 1);
    EXPECT_EQ(field(k, "PKl"), "1");
    EXPECT_EQ(field(k, "StmName"), "Meier");
    EXPECT_EQ(field(k, "StmVName"), "Anna");
    // The date 05.07.1994 is stored with a two-digit year, and StmJG holds only that year.
    EXPECT_EQ(field(k, "StmJGL"), "05.07.94");
    EXPECT_EQ(field(k, "StmJG"), "94");
    EXPECT_EQ(field(k, "Boot"), "Laser");
    EXPECT_EQ(field(k, "Ystck"), "112");
    // Check-in and entry-form flags start as False, though the file has no columns for them.
    EXPECT_EQ(field(k, "CheckIn"), "False");
    EXPECT_EQ(field(k, "MeldeKarte"), "False");
    EXPECT_EQ(field(K("12", "NED", 0), "PKl"), "");
    // Each new boat also gets a Crew record under its own key, including the boat without class.
    EXPECT_TRUE(dm.table(TableId::Crew).findPrimary({k}).has_value());
    EXPECT_TRUE(dm.table(TableId::Crew).findPrimary({K("12", "NED", 0)}).has_value());
    EXPECT_GT(changedMarks, 0);
}

// The class page and the entry page show the imported boats at once: the entry counts of the classes
// and the running numbers of the entry view, here showing class 1 as the entry page does.
TEST_F(RegistrationImportTest, EntryCountsAndRunningNumbersFollowTheImportAtOnce) {
    // This boat was entered by hand before the import. It is counted with the two imported class 1
    // boats, so class 1 ends at 3.
    addEntry("5", "GER", "1");
    // The entry view is filtered to class 1 before the import. Its running numbers below are 1 to
    // 3 over those three boats only.
    store::filterClassEntries(view(ViewId::Segler), 1);
    import("1;GER;10;A\r\n1;GER;11;B\r\n2;GER;20;C\r\n;NED;30;D\r\n");
    store::TableRows classes(dm.table(TableId::Klassen));
    std::map<int, int> counts;
    for (store::RecordId id : classes.ids())
        counts[classes.integer(id, "KlNr")] = classes.integer(id, "Anz_Segler");
    // Class 5 stays at 0, and the classless NED boat is counted in no class.
    EXPECT_EQ(counts, (std::map<int, int>{{1, 3}, {2, 1}, {5, 0}}));
    EXPECT_EQ(params.at(1).EntryCount, 3);
    EXPECT_EQ(params.at(2).EntryCount, 1);
    View& entries = view(ViewId::Segler);
    std::vector<int> numbers;
    for (entries.first(); !entries.eof(); entries.next())
        numbers.push_back(entries.asInt("LNr"));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}

// A "#" first field is skipped only while no boat has been read. "G#R" in a later field is no
// marker at all.
TEST_F(RegistrationImportTest, HeaderLinesAreSkippedOnlyBeforeTheFirstBoat) {
    const auto r = import("#Klasse;Land;Segel-Nr;Name\r\n"
                          "# zweite Titelzeile;x\r\n"
                          "1;GER;1;Alpha\r\n"
                          "1;G#R;2;Beta\r\n"); // a "#" in the first field of a later line imports it
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(keys().size(), 2u);
    // Each import starts again: "#1;GER;4" follows a boat, so it is imported, giving 2.
    const auto later = import("1;GER;3;Gamma\r\n#1;GER;4;Delta\r\n");
    EXPECT_EQ(later.imported, 2);
    EXPECT_EQ(keys().size(), 4u);
}

TEST_F(RegistrationImportTest, ColumnsTheMapNamesTwiceOrTheLineDoesNotReach) {
    RegistrationMap map;
    map.add(2, "Segel-Nr");
    map.add(2, "Yacht-Name"); // same column: only the first label of the list is filled
    map.add(3, "Steuermann-Name");
    map.add(9, "Boots-Typ"); // beyond the end of the line
    import("x;77;Otto;y\r\n", map);
    // Neither nationality nor class is mapped, so the key has an empty nationality and class 0.
    const std::string k = K("77", "", 0);
    EXPECT_EQ(keys(), std::vector<std::string>{k});
    // Yacht-Name shares column 2 with Segel-Nr, which was added first, so it stays empty.
    EXPECT_EQ(field(k, "YachtName"), "");
    EXPECT_EQ(field(k, "StmName"), "Otto");
    // Column 9 lies past the four fields of the line, so Boot stays empty.
    EXPECT_EQ(field(k, "Boot"), "");
}

// Matching ignores case. The found boat keeps its stored nationality and names but takes the new
// boat type and yardstick.
TEST_F(RegistrationImportTest, SecondImportUpdatesTheBoatsItFindsAndKeepsTheirNamesAndNumbers) {
    import("1;GER;4711;Meier;Anna;;;;Laser;112\r\n");
    // The same boat written differently: sail number, nationality and names differ only in case.
    const auto r = import("1;ger;4711;MEIER;anna;;;;Laser Radial;114\r\n");
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.added, 0);
    const std::string k = K("4711", "GER", 1);
    ASSERT_EQ(keys(), std::vector<std::string>{k});
    EXPECT_EQ(field(k, "Nat"), "GER");
    EXPECT_EQ(field(k, "StmName"), "Meier");
    EXPECT_EQ(field(k, "StmVName"), "Anna");
    EXPECT_EQ(field(k, "Boot"), "Laser Radial");
    EXPECT_EQ(field(k, "Ystck"), "114");
}

// Without a class, three equal sail numbers get sequences 0, 1 and 2, and nothing goes into the
// protocol.
TEST_F(RegistrationImportTest, SameSailNumberWithoutClassCountsTheSequence) {
    import(";GER;123;Alpha\r\n;GER;123;Beta\r\n;GER;123;Gamma\r\n");
    EXPECT_EQ(keys(), (std::vector<std::string>{K("123", "GER", 0, 0), K("123", "GER", 0, 1),
                                                K("123", "GER", 0, 2)}));
    EXPECT_TRUE(protocol.empty());
}

// The second boat with the same key in class 1 is stored without class under K(123, GER, 0). The
// remark names the class as "01" and carries that boat's surname.
TEST_F(RegistrationImportTest, ClashInAClassDropsTheClassAndSaysSo) {
    import("1;GER;123;Alpha\r\n1;GER;123;Beta\r\n");
    EXPECT_EQ(keys(), (std::vector<std::string>{K("123", "GER", 0), K("123", "GER", 1)}));
    EXPECT_EQ(field(K("123", "GER", 0), "StmName"), "Beta");
    EXPECT_EQ(field(K("123", "GER", 0), "PKl"), "");
    EXPECT_EQ(messagesOf(),
              std::vector<std::string>{"Segel-Nr und Landeskenner in der Klasse \"01\" bereits vorhanden"});
    EXPECT_EQ(protocol.remarks()[0].surname, "Beta");
}

// Class 5 exists only as a secondary class and 7 not at all, so both are reported as missing. 16,
// x and 100 are reported as invalid.
TEST_F(RegistrationImportTest, ClassNumbersThatNameNoPrimaryClass) {
    import("5;GER;1;A\r\n7;GER;2;B\r\n16;GER;3;C\r\nx;GER;4;D\r\n02;GER;5;E\r\n100;GER;6;F\r\n");
    EXPECT_EQ(messagesOf(),
              (std::vector<std::string>{"Primär-Klasse 5 existiert nicht!",
                                        "Primär-Klasse 7 existiert nicht!", "Primär-Klasse 16 ist ungültig!",
                                        "Primär-Klasse x ist ungültig!", "Primär-Klasse 100 ist ungültig!"}));
    // "02" is read as class 2 and accepted.
    EXPECT_EQ(field(K("5", "GER", 2), "PKl"), "2");
    // A refused class leaves the boat without class.
    EXPECT_EQ(field(K("1", "GER", 0), "PKl"), "");
}

// The widths traced: 14 sail digits are cut to 10 and "GERMANY" to GER. The surname is cut to 20
// characters, the first name to 15, the club to 8 and the boat type to 30.
TEST_F(RegistrationImportTest, ValuesAreCutToTheirWidthsAndBadNumbersAndDatesDropped) {
    const auto r = import("1;GERMANY;12345678901234;Mustermann-Schmidt-Huber;Maximilian-Alexander;5.7.94;"
                          "Segelverein;;Ein sehr langer Bootstyp der nicht passt;1a2\r\n");
    EXPECT_FALSE(r.failed);
    const std::string k = K("1234567890", "GER", 1);
    ASSERT_EQ(keys(), std::vector<std::string>{k});
    EXPECT_EQ(field(k, "SNr"), "1234567890");
    EXPECT_EQ(field(k, "StmName"), "Mustermann-Schmidt-H");
    EXPECT_EQ(field(k, "StmVName"), "Maximilian-Alex");
    EXPECT_EQ(field(k, "StmClub"), "Segelver");
    // "5.7.94" is refused, while "05.07.1994" in the first test was accepted. The refused date is
    // left empty and reported.
    EXPECT_EQ(field(k, "StmJGL"), "");
    EXPECT_EQ(field(k, "Ystck"), "");
    EXPECT_EQ(field(k, "Boot"), "Ein sehr langer Bootstyp der n");
    EXPECT_EQ(messagesOf(),
              (std::vector<std::string>{
                  "Steuermann-Geburtstag \"5.7.94\" ist ungültig und wurde nicht übernommen",
                  "Yardstick \"1a2\" ist ungültig und wurde nicht übernommen", "DSV-Nr fehlt"}));
}

// An empty line still makes a boat, with the texts SNr FEHLT and NAME FEHLT and two remarks. A
// second empty line finds that boat instead of adding another.
TEST_F(RegistrationImportTest, EmptyLineGivesABoatWithoutSailNumberAndName) {
    import("\r\n");
    const std::string k = K("SNr FEHLT", "", 0);
    ASSERT_EQ(keys(), std::vector<std::string>{k});
    EXPECT_EQ(field(k, "SNr"), "SNr FEHLT");
    EXPECT_EQ(field(k, "StmName"), "NAME FEHLT");
    EXPECT_EQ(messagesOf(), (std::vector<std::string>{"Segel-Nr fehlt!", "Name des Steuermanns fehlt!"}));
    import("\r\n");
    EXPECT_EQ(keys().size(), 1u) << "found again, not duplicated";
}

// A control character inside a value (a line break inside a spreadsheet cell written as 0x0B or as a
// CR alone, a character pasted from a web form) is a blank, the boat stays one boat, and the protocol
// names the field under the line's sail number, with or without the plausibility checks.
TEST_F(RegistrationImportTest, ControlCharactersInValuesAreBlanksWithAProtocolLine) {
    RegistrationOptions off;
    off.plausibility = false;
    // Runs once with checks on and once off. The second pass imports the same four boats, so it
    // finds them again.
    for (const RegistrationOptions& options : {RegistrationOptions{}, off}) {
        SCOPED_TRACE(options.plausibility ? "checks on" : "checks off");
        // The file contains LFs, so the lone CR in the second line stays inside a value. The third
        // line ends in LF alone.
        const auto r = import("1;GER;7;M\x0Bller;Jan\r\n"
                              "1;GER;8;Gr\rber;Uwe\r\n"
                              "1;GER;9;A\x08"
                              "B;C\x1F\x7F"
                              "D\n"
                              "1;GER;10;Ohne;Fehler\r\n",
                              standardMap(), options);
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(r.imported, 4) << "a CR alone does not end the line";
        // 0x0B and the lone CR each become one blank.
        EXPECT_EQ(field(K("7", "GER", 1), "StmName"), "M ller");
        EXPECT_EQ(field(K("8", "GER", 1), "StmName"), "Gr ber");
        EXPECT_EQ(field(K("9", "GER", 1), "StmName"), "A B");
        EXPECT_EQ(
            messagesOf("7"),
            std::vector<std::string>{"Steuerzeichen im Feld \"Steuermann-Name\" durch Leerzeichen ersetzt"});
        EXPECT_EQ(
            messagesOf("8"),
            std::vector<std::string>{"Steuerzeichen im Feld \"Steuermann-Name\" durch Leerzeichen ersetzt"});
        // One remark per field, however many control characters it held: 0x08 in the surname, 0x1F
        // and 0x7F in the first name.
        EXPECT_EQ(messagesOf("9"),
                  (std::vector<std::string>{
                      "Steuerzeichen im Feld \"Steuermann-Name\" durch Leerzeichen ersetzt",
                      "Steuerzeichen im Feld \"Steuermann-Vorname\" durch Leerzeichen ersetzt"}));
        EXPECT_TRUE(messagesOf("10").empty());
    }
    EXPECT_EQ(keys().size(), 4u) << "the second import found the boats again";
}

// Lines end with CR LF or LF; a file without any LF has its lines ended by CR; the old end-of-file
// mark at the end is no line.
TEST_F(RegistrationImportTest, LineEnds) {
    const struct {
        const char* bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},     {"a\rb\r\nc\r\n", {"a\rb", "c"}}, {"a\rb\rc\r", {"a", "b", "c"}},
        {"a\r\r\nb\r\n\x1A", {"a\r", "b"}}, {"a\r\n\r\n", {"a", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegistrationImport::lines(c.bytes, false), c.lines) << c.bytes;
}

// With checks off, the missing sail number and name, the bad date, the club number and the bad
// yardstick give no remark. Only the class does.
TEST_F(RegistrationImportTest, ProtocolOnlyForClassAndKeyWithoutPlausibilityChecks) {
    RegistrationOptions off;
    off.plausibility = false;
    import("9;GER;;;;5.7.94;SVX;X;;abc\r\n", standardMap(), off);
    EXPECT_EQ(messagesOf(), std::vector<std::string>{"Primär-Klasse 9 existiert nicht!"});
}

TEST_F(RegistrationImportTest, ClubNumbersAgainstTheClubFile) {
    TestClubs clubs;
    clubs.clubs["B123"] = "SVX";
    import("1;GER;1;A;;;SVX;b123\r\n" // found, same club
           "1;GER;2;B;;;KYC;B123\r\n" // found, other club
           "1;GER;3;C;;;SVX;B999\r\n" // not in the club file
           "1;GER;4;D;;;SVX;\r\n"     // missing
           "1;NED;5;E;;;WVA;\r\n",    // foreign: takes the nationality
           standardMap(), {}, &clubs);
    EXPECT_EQ(messagesOf("1"), std::vector<std::string>{});
    EXPECT_EQ(field(K("1", "GER", 1), "StmDSV"), "B123");
    EXPECT_EQ(messagesOf("2"),
              std::vector<std::string>{"Club-Abkürzung \"KYC\" und DSV-Nr \"B123\" stimmen nicht überein"});
    EXPECT_EQ(messagesOf("3"),
              std::vector<std::string>{"DSV-Nr \"B999\" wurde in Club-Datei nicht gefunden"});
    EXPECT_EQ(messagesOf("4"), std::vector<std::string>{"DSV-Nr fehlt"});
    // A foreign boat without a number gets its nationality as StmDSV.
    EXPECT_EQ(field(K("5", "NED", 1), "StmDSV"), "NED");

    // Without an open club file nothing is looked up; with the option "DSV-Nummer unterdrücken ?"
    // nothing is checked at all.
    import("1;GER;3;C;;;SVX;B999\r\n");
    EXPECT_TRUE(protocol.empty());
    RegistrationOptions suppressed;
    suppressed.suppressClubNumbers = true;
    import("1;GER;4;D;;;SVX;\r\n", standardMap(), suppressed, &clubs);
    EXPECT_TRUE(protocol.empty());
}

TEST_F(RegistrationImportTest, Windows1252Utf8AndByteOrderMark) {
    import("1;GER;1;M\xFCller;J\xF6rg\r\n");
    EXPECT_EQ(field(K("1", "GER", 1), "StmName"), "Müller");
    RegistrationOptions utf8;
    utf8.utf8 = true;
    import("1;GER;2;Gr\xC3\xBC"
           "ber;\xC5\x81ukasz\r\n",
           standardMap(), utf8); // Ł has no Windows-1252 byte
    EXPECT_EQ(field(K("2", "GER", 1), "StmName"), "Grüber");
    EXPECT_EQ(field(K("2", "GER", 1), "StmVName"), "?ukasz");
    import("\xEF\xBB\xBF"
           "1;GER;3;Stra\xC3\x9F"
           "er\r\n"); // a byte-order mark means UTF-8
    EXPECT_EQ(field(K("3", "GER", 1), "StmName"), "Straßer");
}

// A crew name entered by hand survives a reimport in the same class, and no second Crew record
// appears.
TEST_F(RegistrationImportTest, ReimportWithTheSameClassKeepsTheExtraCrewRecord) {
    import("1;GER;1;A\r\n");
    const std::string k = K("1", "GER", 1);
    {
        View& crew = view(ViewId::Crew);
        ASSERT_TRUE(crew.locate("SSNr", {k}));
        ASSERT_TRUE(crew.edit());
        crew.setText("Crew4Name", "Vierte");
        ASSERT_TRUE(crew.post());
    }
    import("1;GER;1;A;;;SVX\r\n");
    View& crew = view(ViewId::Crew);
    ASSERT_TRUE(crew.locate("SSNr", {k}));
    EXPECT_EQ(crew.asText("Crew4Name"), "Vierte");
    EXPECT_EQ(rowCount(TableId::Crew), 1);
}

// Moving from class 1 to 2 changes the key. Both result rows and the crew record move to the new
// key, leaving one Crew record.
TEST_F(RegistrationImportTest, ChangedClassMovesResultsAndExtraCrewToTheNewKey) {
    import("1;GER;1;A\r\n");
    const std::string oldKey = K("1", "GER", 1), newKey = K("1", "GER", 2);
    addResultRow(oldKey, 1, "3");
    addResultRow(oldKey, 2, "1");
    import("2;GER;1;A\r\n");
    EXPECT_EQ(keys(), std::vector<std::string>{newKey});
    EXPECT_EQ(field(newKey, "PKl"), "2");
    store::TableRows ergeb(dm.table(TableId::Ergeb));
    ASSERT_EQ(ergeb.ids().size(), 2u);
    for (store::RecordId id : ergeb.ids())
        EXPECT_EQ(ergeb.text(id, "SSNr"), newKey);
    EXPECT_TRUE(dm.table(TableId::Crew).findPrimary({newKey}).has_value());
    EXPECT_EQ(rowCount(TableId::Crew), 1);
}

// A second import of the same file changes nothing, in every table.
TEST_F(RegistrationImportTest, SecondImportOfTheSameFileChangesNoTable) {
    // The same columns without the class column, keeping their column numbers.
    RegistrationMap noClass;
    const RegistrationMap full = standardMap();
    for (const RegistrationColumn& c : full.columns())
        if (std::string(c.field->label) != "Primärklassen-Nr") noClass.add(c.column, c.field->label);
    const struct {
        const char* name;
        RegistrationMap map;
        std::string file;
    } cases[] = {
        {"with class column", standardMap(),
         "1;GER;10;A;;05.07.1994;SVX;B123;Laser;112\r\n2;GER;11;B\r\n;NED;12;C;;;WVA\r\n"},
        {"without class column", noClass, "1;GER;20;A\r\n1;GER;20;B\r\n1;GER;20;C\r\n"},
        {"with class clash", standardMap(), "1;GER;30;A\r\n1;GER;30;B\r\n1;GER;30;C\r\n9;GER;31;D\r\n"},
    };
    // Each case adds results under a new race for every entry, including the boats of earlier
    // cases. So the second import must leave these results alone too.
    int race = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        import(c.file, c.map);
        // Results entered between the imports.
        ++race;
        for (const std::string& key : keys())
            addResultRow(key, race, "1");
        const auto before = snapshot();
        const auto r = import(c.file, c.map);
        EXPECT_EQ(r.added, 0);
        // The snapshot covers all six tables, so any rewritten field, moved key or added record
        // fails here.
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(RegistrationImportTest, ClassGivenByHandStaysWhenTheFileNamesNone) {
    RegistrationMap noClass;
    noClass.add(3, "Segel-Nr");
    noClass.add(4, "Steuermann-Name");
    noClass.add(2, "LandesKenner");
    // The class, in column 1, is not mapped, so the file names no class.
    const std::string file = "x;GER;40;A\r\n";
    import(file, noClass);
    const std::string oldKey = K("40", "GER", 0);
    ASSERT_TRUE(locateEntry(oldKey));
    ASSERT_TRUE(view(ViewId::Segler).edit());
    view(ViewId::Segler).setText("PKl", "2");
    // Set so the post re-keys the boat into class 2, as the check of keys below shows.
    rules.memory().segler.classChanged = true; // as the page's primary-class field does
    ASSERT_TRUE(view(ViewId::Segler).post());
    const std::string key = K("40", "GER", 2);
    ASSERT_EQ(keys(), std::vector<std::string>{key});
    addResultRow(key, 1, "2");
    // Recounting first means the second import's snapshot differs only if the import itself
    // changes something.
    store::recountEntries(dm, &params); // as leaving the entry page does
    const auto before = snapshot();
    import(file, noClass);
    // A file without a class must neither clear PKl nor move the key back to class 0.
    EXPECT_EQ(snapshot(), before);
}

} // namespace
} // namespace kw::exchange::test
