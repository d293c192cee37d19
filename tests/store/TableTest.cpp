/*
 * Tests the store's tables against the SQLite files they write. Each layout's fields must become
 * the file's columns in order, with their types. Indexes are rebuilt where missing. Every post and
 * delete is written through at once and reaches its own row whatever row ids the file gave.
 * Unchanged updates write nothing, and stored values are checked and converted on load.
 * StoreFixture supplies create, openView, path, addEntry and the data module dm. RawFile reads the
 * same files through a second, read-only SQLite connection, so each check sees what the file
 * really holds rather than what the table keeps in memory.
 */
#include "StoreFixture.h"

#include "store/DataModule.h"
#include "store/NamedFilters.h"
#include "store/RecordByKey.h"
#include "store/TableLayouts.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kw::store {
namespace {

using test::StoreFixture;

// Reads a table file with SQLite directly, as the sqlite3 tool would.
struct RawFile {
    // Read-only, so a check can never change the file it inspects; being a separate connection, it
    // also sees only committed data, which the bulk update test relies on.
    explicit RawFile(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~RawFile() { sqlite3_close(db); }
    // Returns column col of each result row as text, with "<null>" standing for a null. A failed
    // prepare is reported as a test failure and leaves st null, so the loop is skipped and the
    // list comes back empty.
    std::vector<std::string> column(const std::string& sql, int col = 0) {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr)) << sqlite3_errmsg(db);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            auto* t = sqlite3_column_text(st, col);
            out.emplace_back(t ? reinterpret_cast<const char*>(t) : "<null>");
        }
        sqlite3_finalize(st);
        return out;
    }
    sqlite3* db = nullptr;
};

// Combines the gtest base with StoreFixture, whose members (dm, dir, create, openView, path,
// addEntry) every TEST_F here uses.
class TableTest : public ::testing::Test, protected StoreFixture {};

TEST_F(TableTest, EveryTableFileHoldsItsFieldsInCreationOrderWithTypesAndWidths) {
    // Walks the TableId values 0 to 8, one per layout checked in FieldCountsAndSpotChecks.
    for (int i = 0; i < 9; ++i) {
        auto id = static_cast<TableId>(i);
        const TableLayout& layout = layoutOf(id);
        // Closed before RawFile opens the same path, so the raw connection reads the file on its
        // own.
        create(id).close();
        RawFile raw(path(id));
        auto names = raw.column("PRAGMA table_info(\"" + layout.name() + "\")", 1);
        auto types = raw.column("PRAGMA table_info(\"" + layout.name() + "\")", 2);
        ASSERT_EQ(static_cast<std::size_t>(layout.fieldCount()), names.size()) << layout.name();
        for (int f = 0; f < layout.fieldCount(); ++f) {
            EXPECT_EQ(layout.field(f).name, names[static_cast<std::size_t>(f)]);
            EXPECT_EQ(TableFile::columnType(layout.field(f)), types[static_cast<std::size_t>(f)]);
        }
        // sqlite_master must list exactly one entry, the table itself, so the file holds no other
        // table and no SQL index.
        EXPECT_EQ((std::vector<std::string>{layout.name()}), raw.column("SELECT name FROM sqlite_master"));
    }
}

// Pins each layout's field count and first and last field name, then spot-checks widths and types.
// requireField returns a field's position, so an "x + 1 == y" check means y directly follows x in
// the layout order.
TEST(TableLayouts, FieldCountsAndSpotChecks) {
    struct Case {
        TableId id;
        int fields;
        const char* first;
        const char* last;
    };
    for (const Case& c :
         {Case{TableId::Regatta, 57, "RegName", "RegBemerk"}, Case{TableId::Klassen, 29, "KlNr", "KlHinweis"},
          Case{TableId::Segler, 74, "SSNr", "ResS"}, Case{TableId::Ergeb, 21, "SSNr", "ResA5"},
          Case{TableId::Wf, 26, "KlWf", "WfBemerkung"}, Case{TableId::Crew, 19, "SSNr", "Crew6DSV"},
          Case{TableId::Stamm, 40, "IndName", "ReserveS"}, Case{TableId::Clubs, 5, "ClubIndex", "Bemerkung"},
          Case{TableId::Boote, 9, "BootIndex", "Bemerkung"}}) {
        const TableLayout& l = layoutOf(c.id);
        EXPECT_EQ(c.fields, l.fieldCount()) << l.name();
        EXPECT_EQ(c.first, l.fields().front().name);
        EXPECT_EQ(c.last, l.fields().back().name);
    }
    const TableLayout& s = layoutOf(TableId::Segler);
    EXPECT_EQ(22, s.field(s.requireField("SSNr")).width);
    EXPECT_EQ(FieldType::Number, s.field(s.requireField("PLD")).type);
    EXPECT_EQ(s.requireField("PLD") + 1, s.requireField("PKl"));
    EXPECT_EQ(s.requireField("Vsch2DSV") + 1, s.requireField("Boot"));
    const TableLayout& k = layoutOf(TableId::Klassen);
    EXPECT_EQ(FieldType::Logical, k.field(k.requireField("MO-F")).type);
    EXPECT_EQ(120, k.field(k.requireField("StartZeit")).width);
    const TableLayout& st = layoutOf(TableId::Stamm);
    EXPECT_EQ(st.requireField("YKGrund") + 1, st.requireField("GPH"));
    EXPECT_EQ(st.requireField("GPH") + 1, st.requireField("ILC"));
}

// deletePrimaryIndex empties the whole list, secondary indexes included. ensureIndexes then adds
// only the missing ones after the two already present, which is why SORT ends up second. Opening
// the file again yields the layout's full list in its usual order, so the changed order does not
// survive a reopen.
TEST_F(TableTest, IndexUpkeepOnCreateAndOpen) {
    Table& t = create(TableId::Segler);
    // A primary index has an empty name; it is listed as <primary> so the comparison shows it.
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& i : t.indexes())
            out.push_back(i.name.empty() ? "<primary>" : i.name);
        return out;
    };
    const std::vector<std::string> all{"<primary>", "PKl", "YACHTNAME", "BugNr", "COUNT", "GESEGRG", "SORT"};
    EXPECT_EQ(all, names());
    t.deletePrimaryIndex();
    EXPECT_TRUE(names().empty());
    // Only the missing indexes are added.
    t.addPrimaryIndex("SSNr");
    t.addIndex("SORT", "Sort");
    t.ensureIndexes();
    EXPECT_EQ(
        (std::vector<std::string>{"<primary>", "SORT", "PKl", "YACHTNAME", "BugNr", "COUNT", "GESEGRG"}),
        names());
    t.close();
    t.open(path(TableId::Segler));
    EXPECT_EQ(all, names());

    // Ergeb's primary index spans SSNr and Wfx, and a second index is named Wf; Regatta and Stamm
    // have none, and the others have a one-field primary index.
    Table& e = create(TableId::Ergeb);
    ASSERT_EQ(2u, e.indexes().size());
    EXPECT_EQ((std::vector<std::string>{"SSNr", "Wfx"}), e.indexes()[0].fields);
    EXPECT_EQ("Wf", e.indexes()[1].name);
    EXPECT_TRUE(create(TableId::Regatta).indexes().empty());
    EXPECT_TRUE(create(TableId::Stamm).indexes().empty());
    EXPECT_EQ((std::vector<std::string>{"KlNr"}), create(TableId::Klassen).indexes()[0].fields);
    EXPECT_EQ((std::vector<std::string>{"KlWf"}), create(TableId::Wf).indexes()[0].fields);
    EXPECT_EQ((std::vector<std::string>{"ClubIndex"}), create(TableId::Clubs).indexes()[0].fields);
    EXPECT_EQ((std::vector<std::string>{"BootIndex"}), create(TableId::Boote).indexes()[0].fields);
}

// The view was sorted by PKl; once the primary index goes, its index name is empty and first()
// lands on B, the first record stored. Without a primary index, findKey throws StoreError rather
// than answering false.
TEST_F(TableTest, DeletingThePrimaryIndexSwitchesViewsToPhysicalOrder) {
    create(TableId::Segler);
    View& v = openView(ViewId::Seg);
    addEntry(v, "B", "1");
    addEntry(v, "A", "2");
    v.setIndex("PKl");
    dm.table(TableId::Segler).deletePrimaryIndex();
    EXPECT_EQ("", v.indexName());
    v.first();
    EXPECT_EQ("B", v.asText("SSNr")); // stored order
    EXPECT_THROW(v.findKey({std::string("A")}), StoreError);
}

// RawFile is opened once and queried after each step, so each check shows the change was committed
// to the file before post or deleteRecord returned, with no close needed.
TEST_F(TableTest, EveryPostAndDeleteIsWrittenThroughAtOnce) {
    create(TableId::Ergeb);
    View& v = openView(ViewId::Ergeb);
    v.insert();
    v.setText("SSNr", "K1");
    v.setInt("Wfx", 1);
    v.setInt("Wf", 1);
    v.setText("GesegRang", "3");
    ASSERT_TRUE(v.post());
    RawFile raw(path(TableId::Ergeb));
    EXPECT_EQ((std::vector<std::string>{"3"}), raw.column("SELECT GesegRang FROM Ergeb"));
    v.edit();
    v.setText("GesegRang", "4");
    ASSERT_TRUE(v.post());
    EXPECT_EQ((std::vector<std::string>{"4"}), raw.column("SELECT GesegRang FROM Ergeb"));
    v.deleteRecord();
    EXPECT_TRUE(raw.column("SELECT GesegRang FROM Ergeb").empty());
}

// Row ids that run 1, 2, 3 ... with the records are not kept; once a row id leaves the run (the last
// row deleted and its id given again, a file with gaps) each is. Either way every update and delete
// reaches its own row of the file, before and after the table is opened again.
TEST_F(TableTest, UpdatesAndDeletesReachTheirOwnRowWhateverRowIdsTheFileGave) {
    Table& t = create(TableId::Ergeb);
    // A field's layout position, used as its slot in a Record.
    const auto field = [&](const char* name) { return static_cast<std::size_t>(t.layout().requireField(name)); };
    // Builds a full-width record with only SSNr, Wfx and GesegRang set; every other slot keeps its
    // default Value.
    const auto result = [&](const std::string& ssnr, const std::string& place) {
        Record r(static_cast<std::size_t>(t.layout().fieldCount()));
        r[field("SSNr")] = Value(ssnr);
        r[field("Wfx")] = Value(1);
        r[field("GesegRang")] = Value(place);
        return r;
    };
    // Reads the record, changes one field and writes it back, so the update must find the file row
    // that belongs to id.
    const auto setPlace = [&](RecordId id, const std::string& place) {
        Record r = t.record(id);
        r[field("GesegRang")] = Value(place);
        t.updateRecord(id, std::move(r));
    };
    // Each file row as "rowid SSNr GesegRang", in row id order, read through a fresh connection.
    const auto stored = [&] {
        return RawFile(path(TableId::Ergeb)).column("SELECT rowid || ' ' || SSNr || ' ' || GesegRang FROM Ergeb ORDER BY rowid");
    };
    // The three inserts get row ids 1, 2 and 3, matching the run of records.
    const RecordId a = t.insertRecord(result("A", "1")), b = t.insertRecord(result("B", "2"));
    const RecordId c = t.insertRecord(result("C", "3"));
    setPlace(b, "5");
    EXPECT_EQ((std::vector<std::string>{"1 A 1", "2 B 5", "3 C 3"}), stored());
    t.deleteRecord(c);
    const RecordId d = t.insertRecord(result("D", "4")); // the file gives row id 3 again
    setPlace(d, "6");
    // A's update must still reach row 1 even though D's row id came from a deleted record.
    setPlace(a, "7");
    EXPECT_EQ((std::vector<std::string>{"1 A 7", "2 B 5", "3 D 6"}), stored());
    // With row 1 gone the remaining row ids are 2 and 3, so E gets 4 and its update must reach row
    // 4, not a position counted from 1.
    t.deleteRecord(a);
    const RecordId e = t.insertRecord(result("E", "8"));
    setPlace(e, "9");
    EXPECT_EQ((std::vector<std::string>{"2 B 5", "3 D 6", "4 E 9"}), stored());

    // Opened again, the rows 2, 3, 4 are records 0, 1, 2.
    t.close();
    // Reopened, records are numbered 0, 1, 2 in row id order: B at row 2, D at row 3, E at row 4.
    // setPlace writes places 0, 1, 2, and deleting record 1 removes D's row 3, leaving "2 B 0" and
    // "4 E 2".
    t.open(path(TableId::Ergeb));
    ASSERT_EQ(t.recordCount(), 3);
    for (RecordId id = 0; id < 3; ++id)
        setPlace(id, std::to_string(id));
    t.deleteRecord(1);
    EXPECT_EQ((std::vector<std::string>{"2 B 0", "4 E 2"}), stored());
    // SQLite gives a new row one past the largest row id, so F lands at 5, not at the freed 3.
    t.insertRecord(result("F", "1"));
    EXPECT_EQ((std::vector<std::string>{"2 B 0", "4 E 2", "5 F 1"}), stored());
}

// Counts the record changes a table tells its observers.
struct ChangeCounter : TableObserver {
    int changes = 0;
    void recordChanging(RecordId, const Record*, const Record*) override { ++changes; }
    void tableReset() override {}
};

// Each case starts from a new Klassen file holding one posted record (KlNr 3, KlName Opti, Q_Fakt
// 0.0, RL_Wert true, the rest null), then edits and posts it. A write must happen exactly when a
// stored value differs, and then observers hear exactly one change.
TEST_F(TableTest, AnUpdateToTheStoredValuesWritesNothingAndAnyChangeIsWritten) {
    struct Case {
        const char* name;
        std::function<void(View&)> edit;
        bool writes;
    };
    // The rules these cases fix: an empty text equals null; only the values at post time count, so
    // setting a text away and back writes nothing; -0.0 differs from 0.0; false and 0 each differ
    // from null.
    const Case cases[] = {
        {"nothing set", [](View&) {}, false},
        {"every value set again",
         [](View& v) {
             v.setInt("KlNr", 3);
             v.setText("KlName", "Opti");
             v.setNumber("Q_Fakt", 0.0);
             v.setBool("RL_Wert", true);
             v.setNull("Anz_Segler");
         },
         false},
        {"an empty text over a null", [](View& v) { v.setText("Wert_Art", ""); }, false},
        {"a changed text", [](View& v) { v.setText("KlName", "Opti B"); }, true},
        {"a text set back and forth", [](View& v) { v.setText("KlName", "X"), v.setText("KlName", "Opti"); },
         false},
        {"minus zero over zero", [](View& v) { v.setNumber("Q_Fakt", -0.0); }, true},
        {"false over null", [](View& v) { v.setBool("MO-F", false); }, true},
        {"zero over null", [](View& v) { v.setInt("Anz_Segler", 0); }, true},
        {"false over true", [](View& v) { v.setBool("RL_Wert", false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew on each pass; the raw checks below expect a single row, so no case sees
        // another's records.
        Table& t = create(TableId::Klassen);
        View& v = openView(ViewId::Klassen);
        v.insert();
        v.setInt("KlNr", 3);
        v.setText("KlName", "Opti");
        v.setNumber("Q_Fakt", 0.0);
        v.setBool("RL_Wert", true);
        ASSERT_TRUE(v.post());
        ChangeCounter counter;
        t.attach(&counter);
        // writeCount is compared across the edit and post to tell whether the file was written at
        // all.
        const std::uint64_t before = t.writeCount();
        ASSERT_TRUE(v.edit());
        c.edit(v);
        ASSERT_TRUE(v.post());
        t.detach(&counter);
        EXPECT_EQ(c.writes, t.writeCount() != before);
        EXPECT_EQ(c.writes ? 1 : 0, counter.changes);
        EXPECT_EQ(ViewState::Browse, v.state());
        // Written or not, the file must match what the view shows; RL_Wert is stored as 1 or 0.
        RawFile raw(path(TableId::Klassen));
        EXPECT_EQ((std::vector<std::string>{v.asText("KlName")}), raw.column("SELECT KlName FROM Klassen"));
        EXPECT_EQ((std::vector<std::string>{v.asBool("RL_Wert") ? "1" : "0"}),
                  raw.column("SELECT RL_Wert FROM Klassen"));
        v.close();
        t.close();
    }
}

// Closing the table closes its views too, so v must be opened again after the table. Back from the
// file, each value keeps its type: KlNr is an integer, Q_Fakt exactly 1.25, the umlaut is intact,
// MO-F is false rather than null, and the never-set Anz_Segler is null. findKey accepts the key as
// 3 or as the text "3".
TEST_F(TableTest, ValuesSurviveCloseAndOpenWithTheirTypes) {
    create(TableId::Klassen);
    View& v = openView(ViewId::Klassen);
    v.insert();
    v.setInt("KlNr", 3);
    v.setText("KlName", "Opti Ä");
    v.setNumber("Q_Fakt", 1.25);
    v.setBool("RL_Wert", true);
    v.setBool("MO-F", false);
    ASSERT_TRUE(v.post());
    Table& t = dm.table(TableId::Klassen);
    t.close();
    EXPECT_FALSE(v.isOpen());
    t.open(path(TableId::Klassen));
    v.open();
    ASSERT_EQ(1, v.recordCount());
    EXPECT_EQ(3, v.asInt("KlNr"));
    EXPECT_EQ("Opti Ä", v.asText("KlName"));
    EXPECT_DOUBLE_EQ(1.25, v.asNumber("Q_Fakt"));
    EXPECT_TRUE(v.asBool("RL_Wert"));
    EXPECT_FALSE(v.isNull("MO-F"));
    EXPECT_TRUE(v.isNull("Anz_Segler"));
    EXPECT_TRUE(v.findKey({3}));
    EXPECT_TRUE(v.findKey({std::string("3")}));
}

// Every failing open throws StoreError and leaves the table closed. A missing path is not created
// by the attempt, and a table of the right name whose columns differ from the layout is refused as
// well.
TEST_F(TableTest, AFileOfAnotherLayoutOrNoDatabaseFailsTheOpen) {
    create(TableId::Klassen).close();
    Table& s = dm.table(TableId::Segler);
    EXPECT_THROW(s.open(path(TableId::Klassen)), StoreError);
    EXPECT_FALSE(s.isOpen());
    std::string junk = dir.file("junk.db");
    // An ordinary text file, not an SQLite database.
    std::ofstream(junk) << "Kein Datenbankinhalt, nur Text.\n";
    EXPECT_THROW(s.open(junk), StoreError);
    EXPECT_THROW(s.open(dir.file("missing.db")), StoreError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.db")));
    // Same table name, one field changed.
    std::string altered = dir.file("altered.db");
    {
        sqlite3* db = nullptr;
        sqlite3_open(altered.c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE Clubs (ClubIndex VARCHAR(10), Club VARCHAR(8), DSVNr VARCHAR(5), "
                     "ClubName VARCHAR(65), Bemerkung SMALLINT)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    EXPECT_THROW(dm.table(TableId::Clubs).open(altered), StoreError);
}

// A row written behind the table's back is fixed on load. Club, longer than its width, is cut to 8
// characters; the integer 12345 in DSVNr is read as the text "12345"; the empty text in Bemerkung
// becomes null.
TEST_F(TableTest, StoredValuesAreCheckedOnLoad) {
    create(TableId::Clubs).close();
    {
        sqlite3* db = nullptr;
        sqlite3_open(path(TableId::Clubs).c_str(), &db);
        sqlite3_exec(db, "INSERT INTO Clubs VALUES ('SVX     01', 'SVXVERYLONG', 12345, NULL, '')", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    Table& t = dm.table(TableId::Clubs);
    t.open(path(TableId::Clubs));
    View& v = openView(ViewId::Clubs);
    EXPECT_EQ("SVXVERYL", v.asText("Club")); // cut to width
    EXPECT_EQ("12345", v.asText("DSVNr"));
    EXPECT_TRUE(v.isNull("Bemerkung"));
    // Duplicate keys cannot be read into a primary index.
    t.close();
    {
        sqlite3* db = nullptr;
        sqlite3_open(path(TableId::Clubs).c_str(), &db);
        // A second row with the same ClubIndex as the first; the load must throw KeyViolation and
        // leave the table closed.
        sqlite3_exec(db, "INSERT INTO Clubs (ClubIndex) VALUES ('SVX     01')", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    EXPECT_THROW(t.open(path(TableId::Clubs)), KeyViolation);
    EXPECT_FALSE(t.isOpen());
}

// Each stored form of a text field (KlName, 25 characters) and a Short field (Anz_Strei) as the load
// reads it: a width counts characters, not bytes; other types are converted; a Short is clamped.
TEST_F(TableTest, StoredFormsAreReadWithTheFieldsTypesAndWidths) {
    // 25 copies of a two-byte UTF-8 character: 50 bytes, but exactly KlName's width of 25
    // characters.
    std::string umlauts25;
    for (int i = 0; i < 25; ++i)
        umlauts25 += "Ä";
    struct Case {
        std::string name;     // SQL literal stored in KlName
        const char* discards; // SQL literal stored in Anz_Strei
        std::string nameText; // read back; "<null>" for null
        const char* number;   // read back as text; "<null>" for null
    };
    // Traced through the load: the Short value 40000 clamps to 32767 and -40000 to -32768, the
    // text '12' converts to 12, 'x' becomes null, and 2.6 rounds to 3. In KlName, '' becomes null,
    // numbers are read as their text, and a longer name keeps its first 25 characters.
    const Case cases[] = {
        {"'Ärger'", "7", "Ärger", "7"},
        {"'" + umlauts25 + "'", "40000", umlauts25, "32767"},    // 25 characters in 50 bytes stay whole
        {"'" + umlauts25 + "x'", "-40000", umlauts25, "-32768"}, // the 26th character is cut
        {"'Opti A mit einem sehr langen Namen'", "'12'", "Opti A mit einem sehr lan", "12"},
        {"''", "'x'", "<null>", "<null>"},
        {"12345", "2.6", "12345", "3"},
        {"1.5", "NULL", "1.5", "<null>"},
    };
    create(TableId::Klassen).close();
    {
        sqlite3* db = nullptr;
        sqlite3_open(path(TableId::Klassen).c_str(), &db);
        // KlNr runs 1, 2, ... in case order, so the read loop can find each row by the same
        // counter.
        int key = 0;
        for (const Case& c : cases) {
            const std::string sql = "INSERT INTO Klassen (KlNr, KlName, Anz_Strei) VALUES (" +
                                    std::to_string(++key) + ", " + c.name + ", " + c.discards + ")";
            ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) << sql;
        }
        sqlite3_close(db);
    }
    dm.table(TableId::Klassen).open(path(TableId::Klassen));
    View& v = openView(ViewId::Klassen);
    int key = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(v.findKey({++key})) << c.name;
        EXPECT_EQ(c.nameText, v.isNull("KlName") ? "<null>" : v.asText("KlName")) << c.name;
        EXPECT_EQ(c.number, v.isNull("Anz_Strei") ? "<null>" : v.asText("Anz_Strei")) << c.discards;
        // Every non-null Anz_Strei, whatever form it was stored in, must come back as a Short
        // value.
        if (!v.isNull("Anz_Strei")) {
            EXPECT_TRUE(v.value("Anz_Strei").isShort());
        }
    }
}

// While the BulkUpdate lives, dm reports inBulk and the 50 posts sit in one open transaction, so
// the reader connection still counts 0. commit ends the bulk and makes all 50 rows visible
// together, and the view still shows them after the scope ends.
TEST_F(TableTest, BulkUpdateWritesInOneTransactionAndFlagsTheRewrite) {
    create(TableId::Segler);
    View& v = openView(ViewId::SeSta);
    {
        BulkUpdate bulk(dm);
        EXPECT_TRUE(dm.inBulk());
        for (int i = 0; i < 50; ++i)
            addEntry(v, "K" + std::to_string(100 + i), "1");
        RawFile reader(path(TableId::Segler));
        // Another connection does not see the rows before the commit.
        EXPECT_EQ((std::vector<std::string>{"0"}), reader.column("SELECT count(*) FROM Segler"));
        bulk.commit();
        EXPECT_FALSE(dm.inBulk());
        EXPECT_EQ((std::vector<std::string>{"50"}), reader.column("SELECT count(*) FROM Segler"));
    }
    EXPECT_EQ(50, v.recordCount());
}

// RecordByKey tries the record at the last distance first; whatever order the results were written in
// (boat by boat, race by race, mixed, with gaps where records were deleted) it must find exactly the
// record the key lookup finds, and nothing for a key no record holds.
TEST_F(TableTest, RecordByKeyFindsWhatTheKeyLookupFindsWhateverTheOrderOfWriting) {
    create(TableId::Ergeb);
    View& v = openView(ViewId::Ergeb);
    Table& t = dm.table(TableId::Ergeb);
    // Races 1 to 3 are written boat by boat and 4 to 6 race by race; 7 to 9 are shuffled with the
    // fixed seed 11, so the mixed order is the same on every run.
    const std::vector<std::string> boats = {"B1", "B2", "B3", "B4", "B5"};
    std::vector<std::pair<std::string, int>> order;
    for (const auto& boat : boats) // boat by boat
        for (int w = 1; w <= 3; ++w)
            order.emplace_back(boat, w);
    for (int w = 4; w <= 6; ++w) // race by race
        for (const auto& boat : boats)
            order.emplace_back(boat, w);
    std::mt19937 random(11);
    std::vector<std::pair<std::string, int>> mixed;
    for (const auto& boat : boats)
        for (int w = 7; w <= 9; ++w)
            mixed.emplace_back(boat, w);
    std::shuffle(mixed.begin(), mixed.end(), random);
    order.insert(order.end(), mixed.begin(), mixed.end());
    for (const auto& [boat, w] : order) {
        ASSERT_TRUE(v.insert());
        v.setText("SSNr", boat);
        v.setInt("Wfx", w);
        v.setInt("Wf", w);
        ASSERT_TRUE(v.post());
    }
    // Gaps: B3's race 2 and every boat's race 5 are gone ...
    for (const std::vector<Value>& gone : {std::vector<Value>{std::string("B3"), 2},
                                           {std::string("B1"), 5},
                                           {std::string("B2"), 5},
                                           {std::string("B3"), 5},
                                           {std::string("B4"), 5},
                                           {std::string("B5"), 5}}) {
        ASSERT_TRUE(v.findKey(gone));
        v.deleteRecord();
    }
    // ... and B2's race 5 is written again, last.
    ASSERT_TRUE(v.insert());
    v.setText("SSNr", "B2");
    v.setInt("Wfx", 5);
    v.setInt("Wf", 5);
    ASSERT_TRUE(v.post());
    // Races run to 10, for which no record exists, as do the deleted ones. records.find must agree
    // with findPrimary on whether a record exists, and when one does it must move the view there,
    // as bookmark().id shows. The second walk goes downwards by race and across boats, so the step
    // between consecutive hits differs from the first walk.
    auto lookUp = [&](bool raceTyped) {
        // A fresh RecordByKey for each call, so the typed and untyped passes do not share state.
        RecordByKey records(v);
        for (const auto& boat : boats)
            for (int w = 1; w <= 10; ++w) {
                // With raceTyped, the race is the text of w, for example "3" rather than 3.
                const std::vector<Value> key = {boat, raceTyped ? Value(std::to_string(w)) : Value(w)};
                const std::optional<RecordId> expected = t.findPrimary(key);
                ASSERT_EQ(expected.has_value(), records.find(key)) << boat << " " << w;
                if (!expected) continue;
                EXPECT_EQ(*expected, v.bookmark().id) << boat << " " << w;
                EXPECT_EQ(boat, v.asText("SSNr"));
                EXPECT_EQ(w, v.asInt("Wfx"));
            }
        // Race by race, as the protocol pages go through them.
        for (int w = 10; w >= 1; --w)
            for (const auto& boat : boats) {
                const std::vector<Value> key = {boat, w};
                const std::optional<RecordId> expected = t.findPrimary(key);
                ASSERT_EQ(expected.has_value(), records.find(key)) << boat << " " << w;
                if (expected) {
                    EXPECT_EQ(*expected, v.bookmark().id) << boat << " " << w;
                }
            }
    };
    lookUp(false);
    lookUp(true); // the race given as text, converted before the lookup
    // A guess at another record is not taken, neither for a key some record holds nor for one none does.
    const std::optional<RecordId> b1r1 = t.findPrimary({std::string("B1"), 1});
    const std::optional<RecordId> b1r2 = t.findPrimary({std::string("B1"), 2});
    ASSERT_TRUE(b1r1 && b1r2);
    EXPECT_EQ(b1r1, t.findPrimary({std::string("B1"), 1}, b1r2));
    EXPECT_EQ(std::nullopt, t.findPrimary({std::string("B3"), 2}, b1r2));
    EXPECT_EQ(b1r1, t.findPrimary({std::string("B1"), 1}, RecordId{100000}));
}

// A full disk is a file size limit in a child process (fork, setrlimit): POSIX only.
#ifndef _WIN32
// A bulk update that the disk cannot hold fails, in the middle (its queued updates cannot be written)
// or at the commit, and the table then shows exactly what its file holds: the records as they were
// before the bulk update. Runs in a child process whose files cannot grow past a limit, as on a full
// disk; the child's exit status tells what it found.
TEST(TableOnAFullDisk, AFailedBulkUpdateLeavesTheTableShowingWhatItsFileHolds) {
    // Exit codes the child reports; the parent's message spells out each one. Consistent (0) is
    // returned only when the failure came where the case expects and the table, the file and the
    // state before the bulk all agree.
    enum Status {
        Consistent = 0,
        NoFailure = 10,
        FailedElsewhere = 11,
        Differs = 12,
        Broke = 13,
        EditLeft = 14
    };
    struct Case {
        const char* what;
        int records;
        bool failsInAnUpdate; // else at the commit
    };
    // 500 records stay in the page cache until the commit writes them; 30000 do not fit, so a post
    // in the middle must write and fail.
    const Case cases[] = {
        {"a few records, failing when the commit writes them", 500, false},
        {"more records than the page cache holds, failing in the middle", 30000, true},
    };
    for (const Case& c : cases) {
        kw::test::TempDir dir;
        const std::string path = dir.file("E.db");
        // Forked so the file size limit and the ignored SIGXFSZ affect only the child; the parent
        // reads nothing but its exit status.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int status = Broke;
            try {
                const TableLayout& layout = layoutOf(TableId::Ergeb);
                // Turns records into a multiset of their values as text, so comparisons ignore
                // order but still count duplicates.
                auto texts = [](const std::vector<Record>& records) {
                    std::multiset<std::vector<std::string>> all;
                    for (const Record& r : records) {
                        std::vector<std::string> t;
                        for (const Value& v : r)
                            t.push_back(valueText(v));
                        all.insert(t);
                    }
                    return all;
                };
                // The file is filled and reopened before the limit is set, so "before" holds
                // exactly what the file held.
                Table table(layout, WriteSafety::Fast);
                table.create(path);
                table.beginBulk();
                for (int i = 0; i < c.records; ++i) {
                    Record r(static_cast<std::size_t>(layout.fieldCount()));
                    r[0] = "S" + std::to_string(i);
                    r[1] = 1;
                    r[2] = 1;
                    table.insertRecord(std::move(r));
                }
                table.endBulk();
                table.close();
                table.open(path);
                std::vector<Record> before;
                for (RecordId id : table.ordered("").ids())
                    before.push_back(table.record(id));
                // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of
                // ending the process; 64 KiB is both the soft and the hard limit.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{64 * 1024, 64 * 1024};
                setrlimit(RLIMIT_FSIZE, &limit);
                bool failedInUpdate = false, failedAtCommit = false, editLeft = false;
                View view("Ergeb", table);
                view.open();
                table.beginBulk();
                try {
                    // Walks a copy of the ids taken before the loop, since each post changes the
                    // table.
                    for (RecordId id : std::vector<RecordId>(table.ordered("").ids())) {
                        if (!view.gotoBookmark({id, true}) || !view.edit()) throw std::logic_error("no edit");
                        // Fields 0 to 2 hold the key; every Alpha field after them is filled to
                        // its full width, so each post grows the record and the file must grow.
                        for (int f = 3; f < layout.fieldCount(); ++f)
                            if (layout.field(f).type == FieldType::Alpha)
                                view.setText(
                                    f, std::string(static_cast<std::size_t>(layout.field(f).width), 'x'));
                        view.post();
                    }
                } catch (const StoreError&) {
                    failedInUpdate = true;
                    // The records were read again: the edit of the failed post is over, not left to be
                    // posted into whatever record now has its id.
                    editLeft = view.state() == ViewState::Edit;
                }
                // endBulk runs even after a failed post; its own StoreError is the commit case.
                try {
                    table.endBulk();
                } catch (const StoreError&) {
                    failedAtCommit = true;
                }
                std::vector<Record> shown;
                for (RecordId id : table.ordered("").ids())
                    shown.push_back(table.record(id));
                // A separate TableFile reads the file directly, so "held" is what the disk holds,
                // independent of the table's memory.
                TableFile file(layout, WriteSafety::Fast);
                file.openForReading(path);
                std::vector<Record> held;
                for (auto& [rowid, r] : file.loadAll())
                    held.push_back(std::move(r));
                // Checked in order: no failure at all, an edit left open, a failure at the wrong
                // place, then whether the three record sets differ.
                if (!failedInUpdate && !failedAtCommit)
                    status = NoFailure;
                else if (editLeft)
                    status = EditLeft;
                else if (failedInUpdate != c.failsInAnUpdate || failedAtCommit == c.failsInAnUpdate)
                    status = FailedElsewhere;
                else if (texts(shown) != texts(held) || texts(held) != texts(before))
                    status = Differs;
                else
                    status = Consistent;
            } catch (...) {
                status = Broke;
            }
            // _exit skips the destructors and exit handlers copied into the child, so only the
            // status reaches the parent.
            _exit(status);
        }
        int status = 0;
        // Blocks until the child ends; a child killed by a signal fails the WIFEXITED check.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(Consistent, WEXITSTATUS(status))
            << c.what << " (10: nothing failed, 11: failed elsewhere, 12: table and file differ, 13: broke, "
            << "14: an edit left open)";
    }
}
#endif

// An argument of 0 to filterClassEntries, or a range of 0 and 0 to filterPositionRange, removes
// that filter and shows all four records. The view's index name changes with the filter: PKl after
// filterClassEntries, none after filterClassRange, COUNT after filterPositionRange. The same class
// filter works on the SegZE and Segler views of the same table.
TEST_F(TableTest, NamedFilterOperations) {
    create(TableId::Segler);
    View& seg = openView(ViewId::Seg);
    addEntry(seg, "A", "1", "", 1);
    addEntry(seg, "B", "2", "1", 2);
    addEntry(seg, "C", "10", "", 3000);
    addEntry(seg, "D", "3", "", 5);
    auto keys = [](View& v) {
        std::string out;
        // Concatenates SSNr in the view's current order, so each expectation fixes both the
        // filtered set and its order.
        for (v.first(); !v.eof(); v.next())
            out += v.asText("SSNr");
        return out;
    };
    filterClassEntries(seg, 1);
    EXPECT_EQ("AB", keys(seg));
    filterClassEntries(seg, 0);
    EXPECT_EQ("PKl", seg.indexName());
    EXPECT_EQ("ACBD", keys(seg)); // text order of PKl: "1" < "10" < "2" < "3"
    filterClassRange(seg, 2, 10);
    EXPECT_EQ("CBD", keys(seg));
    filterClassRange(seg, 16, 20);
    EXPECT_EQ("", keys(seg));
    EXPECT_EQ("", seg.indexName());
    filterPositionRange(seg, 1, 5);
    EXPECT_EQ("COUNT", seg.indexName());
    EXPECT_EQ("AB", keys(seg));
    filterPositionRange(seg, 0, 0);
    EXPECT_EQ("ABCD", keys(seg));

    View& ze = openView(ViewId::SegZE);
    filterFinishOrderRange(ze, 3000, 0);
    EXPECT_EQ("C", keys(ze));
    filterFinishOrderRange(ze, 2, 6);
    EXPECT_EQ("BD", keys(ze));

    View& segler = openView(ViewId::Segler);
    filterClassEntries(segler, 1);
    EXPECT_EQ("AB", keys(segler));
    filterClassEntries(segler, 0);
    EXPECT_EQ("ABCD", keys(segler));
}

// filterRace(e, 2) keeps the two race-2 records and 0 shows all three. filterProtocolsOfClass(w,
// 12) keeps only the KlNr "12" record, not "1", and 0 shows both again.
TEST_F(TableTest, RaceAndProtocolFilters) {
    create(TableId::Ergeb);
    create(TableId::Wf);
    View& e = openView(ViewId::Ergeb);
    for (int race : {1, 2, 2}) {
        e.insert();
        // recordCount grows with each post, so each record gets a distinct SSNr and the primary
        // key never repeats.
        e.setText("SSNr", "K" + std::to_string(e.recordCount()));
        e.setInt("Wfx", race);
        e.setInt("Wf", race);
        ASSERT_TRUE(e.post());
    }
    filterRace(e, 2);
    EXPECT_EQ(2, e.recordCount());
    filterRace(e, 0);
    EXPECT_EQ(3, e.recordCount());
    View& w = openView(ViewId::Wf);
    for (const char* kl : {"1", "12"}) {
        w.insert();
        w.setText("KlWf", std::string(kl) + "x");
        w.setText("KlNr", kl);
        ASSERT_TRUE(w.post());
    }
    filterProtocolsOfClass(w, 12);
    EXPECT_EQ(1, w.recordCount());
    EXPECT_EQ("12", w.asText("KlNr"));
    filterProtocolsOfClass(w, 0);
    EXPECT_EQ(2, w.recordCount());
}

} // namespace
} // namespace kw::store
