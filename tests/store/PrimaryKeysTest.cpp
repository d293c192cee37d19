// The primary index of a table: every key is found while records come, change their key and go,
// however full the index grows; two keys are the same exactly when their fields' key texts are.

#include "store/PrimaryKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace kw::store {
namespace {

// Records of three fields; the key is fields 2 and 0 (a text and a number), field 1 is no key field.
Record boat(const std::string& sail, int race) {
    return Record{Value(race), Value(std::string("x")), Value(sail)};
}

TEST(PrimaryKeys, EveryKeyIsFoundThroughGrowthChangesAndRemovals) {
    PrimaryKeys keys;
    keys.setFields({2, 0});
    std::vector<Record> records;
    std::map<std::pair<std::string, int>, RecordId> expected;
    std::mt19937 random(7);
    auto check = [&] {
        for (const auto& [key, id] : expected) {
            const Value part[] = {Value(key.first), Value(key.second)};
            ASSERT_EQ(std::optional<RecordId>(id), keys.find(part, records))
                << key.first << " " << key.second;
        }
    };
    // Growth from empty: many keys of one sail number share their first field.
    for (int n = 0; n < 3000; ++n) {
        records.push_back(boat("GER " + std::to_string(n % 400), n / 400));
        ASSERT_TRUE(keys.insert(RecordId(n), records));
        expected[{"GER " + std::to_string(n % 400), n / 400}] = RecordId(n);
    }
    check();
    // A key taken is refused, also for a record that is no entry yet.
    records.push_back(boat("GER 17", 3));
    EXPECT_FALSE(keys.insert(RecordId(3000), records));
    EXPECT_TRUE(keys.holdsOther(records.back(), std::nullopt, records));
    EXPECT_FALSE(keys.holdsOther(records[17 + 3 * 400], RecordId(17 + 3 * 400), records));
    records.pop_back();
    // Removals in random order, each followed by lookups of all that are left, and key changes.
    std::vector<RecordId> ids;
    for (const auto& [key, id] : expected)
        ids.push_back(id);
    std::shuffle(ids.begin(), ids.end(), random);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const RecordId id = ids[i];
        const std::pair<std::string, int> key{std::string(records[id][2].text()),
                                              records[id][0].shortValue()};
        keys.erase(id, records);
        expected.erase(key);
        if (i % 3 == 0) { // the record comes back under a new key
            records[id] = boat("NED " + std::to_string(i), 99);
            ASSERT_TRUE(keys.insert(id, records));
            expected[{"NED " + std::to_string(i), 99}] = id;
        }
        const Value gone[] = {Value(key.first), Value(key.second)};
        ASSERT_EQ(std::nullopt, keys.find(gone, records)) << key.first << " " << key.second;
        if (i % 250 == 0) check();
    }
    check();
    EXPECT_EQ(1000u, expected.size());
}

TEST(PrimaryKeys, KeysAreTheSameExactlyWhenTheirKeyTextsAre) {
    struct Case {
        Value a, b;
        bool same;
    };
    const Case cases[] = {
        {Value(std::string("12")), Value(std::string("12")), true},
        {Value(std::string("12")), Value(std::string("12 ")), false},
        {Value(12), Value(12), true},
        {Value(12), Value(std::string("12")), true}, // a number and its digits
        {Value(12), Value(-12), false},
        {Value(), Value(), true},
        {Value(), Value(std::string()), false}, // an empty field is no empty text
        {Value(true), Value(std::string("True")), true},
        {Value(2.5), Value(2.5), true},
        {Value(2.5), Value(2.25), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(valueText(c.a) + " / " + valueText(c.b));
        PrimaryKeys keys;
        keys.setFields({0, 1});
        std::vector<Record> records{Record{Value(std::string("K")), c.a},
                                    Record{Value(std::string("K")), c.b}};
        EXPECT_EQ(c.same, keys.sameKey(records[0], records[1]));
        ASSERT_TRUE(keys.insert(0, records));
        EXPECT_EQ(!c.same, keys.insert(1, records))
            << "the second record is refused exactly when the keys are the same";
        const Value key[] = {Value(std::string("K")), c.b};
        EXPECT_EQ(std::optional<RecordId>(c.same ? 0 : 1), keys.find(key, records));
    }
}

} // namespace
} // namespace kw::store
