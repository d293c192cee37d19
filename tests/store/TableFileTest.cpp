#include "store/TableFile.h"
#include "store/TableLayouts.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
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
// texts (a long one lives outside the value), numbers and flags.
Value someValue(const FieldDef& f, std::mt19937& random) {
    const int pick = int(random() % 4);
    if (pick == 0) return Value();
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
    return Value();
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

// Updates inside a transaction are queued and written several at a time; whatever comes between them
// (another update of the same row, an insert, a removal, a read, the end of the transaction) sees
// and keeps them in the order they were made, and an undone transaction keeps none of them.
TEST(TableFile, QueuedUpdatesKeepTheirOrderWithEverythingElseInATransaction) {
    const TableLayout& layout = layoutOf(TableId::Klassen);
    auto named = [&](const std::string& name) {
        Record r(static_cast<std::size_t>(layout.fieldCount()));
        r[0] = 1;
        r[1] = name;
        return r;
    };
    using Names = std::map<std::int64_t, std::string>;
    auto namesIn = [](const std::vector<std::pair<std::int64_t, Record>>& rows) {
        Names names;
        for (const auto& [rowid, r] : rows)
            names[rowid] = valueText(r[1]);
        return names;
    };
    auto updated = [](Names names, std::int64_t from, std::int64_t to) {
        for (std::int64_t row = from; row <= to; ++row)
            names[row] = "u" + std::to_string(row);
        return names;
    };
    // The names with one row named anew, or gone.
    auto with = [](Names names, std::int64_t row, std::optional<std::string> name) {
        if (name)
            names[row] = *name;
        else
            names.erase(row);
        return names;
    };
    Names original;
    for (std::int64_t row = 1; row <= 40; ++row)
        original[row] = "r" + std::to_string(row);
    struct Case {
        const char* what;
        std::function<void(TableFile&)> work;
        Names expected;
    };
    auto update = [&](TableFile& f, std::int64_t from, std::int64_t to) {
        for (std::int64_t row = from; row <= to; ++row)
            f.update(row, named("u" + std::to_string(row)));
    };
    const std::vector<Case> cases = {
        {"two full batches and a part, committed",
         [&](TableFile& f) {
             update(f, 1, 37);
             f.commit();
         },
         updated(original, 1, 37)},
        {"a row updated, then removed",
         [&](TableFile& f) {
             update(f, 3, 7);
             f.remove(5);
             update(f, 8, 8);
             f.commit();
         },
         with(updated(original, 3, 8), 5, std::nullopt)},
        {"updates, then an insert",
         [&](TableFile& f) {
             update(f, 1, 20);
             EXPECT_EQ(41, f.insert(named("new")));
             f.commit();
         },
         with(updated(original, 1, 20), 41, "new")},
        {"one row twice in one batch",
         [&](TableFile& f) {
             f.update(3, named("first"));
             update(f, 10, 12);
             f.update(3, named("second"));
             f.commit();
         },
         with(updated(original, 10, 12), 3, "second")},
        {"read inside the transaction",
         [&](TableFile& f) {
             update(f, 1, 5);
             EXPECT_EQ(updated(original, 1, 5), namesIn(f.loadAll()));
             update(f, 6, 6);
             f.commit();
         },
         updated(original, 1, 6)},
        {"undone",
         [&](TableFile& f) {
             update(f, 1, 40);
             f.rollback();
         },
         original},
        {"closed without a commit", [&](TableFile& f) { update(f, 1, 40); }, original},
    };
    for (const Case& c : cases) {
        kw::test::TempDir dir;
        const std::string path = dir.file("K.db");
        {
            TableFile file(layout, WriteSafety::Fast);
            file.create(path);
            for (std::int64_t row = 1; row <= 40; ++row)
                ASSERT_EQ(row, file.insert(named("r" + std::to_string(row))));
            file.begin();
            c.work(file);
        }
        TableFile file(layout, WriteSafety::Fast);
        file.open(path);
        EXPECT_EQ(c.expected, namesIn(file.loadAll())) << c.what;
    }
}

} // namespace
} // namespace kw::store
