#include "store/TableFile.h"
#include "store/TableLayouts.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace kw::store {
namespace {

// A layout that has fields of every type: the class table.
const TableLayout& everyTypeLayout() {
    const TableLayout& layout = layoutOf(TableId::Klassen);
    std::map<FieldType, int> seen;
    for (int i = 0; i < layout.fieldCount(); ++i)
        ++seen[layout.field(i).type];
    EXPECT_EQ(4u, seen.size()) << "the class table no longer has fields of all four types";
    return layout;
}

// A value for a field, drawn from a few that follow each other in every order: null, short and long
// texts (a long one lives outside the string object), numbers and flags.
Value someValue(const FieldDef& f, std::mt19937& random) {
    const int pick = int(random() % 4);
    if (pick == 0) return std::monostate{};
    switch (f.type) {
    case FieldType::Alpha:
        if (pick == 1) return std::string("A");
        if (pick == 2) return std::string(std::size_t(f.width), 'x');
        return std::string(std::size_t(f.width), 'y');
    case FieldType::Short:
        return pick == 1 ? 0 : pick == 2 ? 7 : -3;
    case FieldType::Logical:
        return pick != 1;
    case FieldType::Number:
        return pick == 1 ? 0.0 : pick == 2 ? 1.5 : -2.25;
    }
    return std::monostate{};
}

Record someRecord(const TableLayout& layout, std::mt19937& random) {
    Record r;
    for (int i = 0; i < layout.fieldCount(); ++i)
        r.push_back(someValue(layout.field(i), random));
    return r;
}

std::vector<std::string> texts(const Record& r) {
    std::vector<std::string> out;
    for (const Value& v : r)
        out.push_back(valueText(v));
    return out;
}

// Consecutive records share some fields and differ in others, in and out of transactions, before and
// after the file is closed and opened again: every record reads back exactly as it was last written.
TEST(TableFile, EveryRecordReadsBackAsLastWrittenWhateverItsNeighboursHeld) {
    const TableLayout& layout = everyTypeLayout();
    kw::test::TempDir dir;
    const std::string path = dir.file("K.db");
    std::mt19937 random(21);
    std::map<std::int64_t, Record> expected;
    {
        TableFile file(layout, WriteSafety::Fast);
        file.create(path);
        for (int n = 0; n < 60; ++n) {
            Record r = someRecord(layout, random);
            expected[file.insert(r)] = r;
        }
    }
    for (int round = 0; round < 3; ++round) {
        TableFile file(layout, WriteSafety::Fast);
        file.open(path);
        if (round != 1) file.begin();
        for (int n = 0; n < 200; ++n) {
            auto it = std::next(expected.begin(), long(random() % expected.size()));
            Record r = someRecord(layout, random);
            file.update(it->first, r);
            it->second = r;
        }
        if (round != 1) file.commit();
        Record added = someRecord(layout, random);
        expected[file.insert(added)] = added;
        file.close();

        file.open(path);
        const auto rows = file.loadAll();
        ASSERT_EQ(expected.size(), rows.size());
        for (const auto& [rowid, record] : rows) {
            ASSERT_TRUE(expected.count(rowid)) << rowid;
            EXPECT_EQ(texts(expected[rowid]), texts(record)) << "row " << rowid << " after round " << round;
        }
    }
}

// An update of a row that is no longer there fails and stores nothing; the next one is whole.
TEST(TableFile, AFailedUpdateLeavesTheNextOneWhole) {
    const TableLayout& layout = everyTypeLayout();
    kw::test::TempDir dir;
    TableFile file(layout, WriteSafety::Fast);
    file.create(dir.file("K.db"));
    std::mt19937 random(5);
    const Record first = someRecord(layout, random);
    const std::int64_t row = file.insert(first);
    Record second = someRecord(layout, random);
    EXPECT_THROW(file.update(row + 1, second), StoreError);
    file.update(row, second);
    const auto rows = file.loadAll();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(texts(second), texts(rows.front().second));
}

} // namespace
} // namespace kw::store
