/*
 * Tests the key builders: the 22-character entry key, entryKey's search for a free sequence number
 * through a caller-supplied "taken" test, the race key klWfKey, and the suffix index helpers for
 * clubs, boats and master records.
 */
#include "store/Keys.h"

#include <gtest/gtest.h>

#include <set>

namespace kw::store {
namespace {

// The layout is "00", then the sail number right-aligned in 10 characters, the nationality padded
// with '#' to 3, "&&&", the class in two digits and the sequence in two. For example, ("123",
// "GER", 12, 7) gives "00" + "       123" + "GER" + "&&&" + "12" + "07".
TEST(SsnrKey, BuildsTheEntryKeyFromSailNumberNationalityAndClass) {
    EXPECT_EQ("00       123###&&&0300", ssnrKey("123", "", 3, 0));
    EXPECT_EQ("00       123GER&&&1207", ssnrKey("123", "GER", 12, 7));
    EXPECT_EQ("00       123A##&&&0100", ssnrKey("123", "A", 1, 0));
    // A sail number of exactly ten characters leaves no blanks.
    EXPECT_EQ("00GER1234567NED&&&0500", ssnrKey("GER1234567", "NED", 5, 0));
    EXPECT_EQ(22u, ssnrKey("1", "", 0, 0).size());
}

// With class 0, entryKey tries sequence 0, 1, 2 and so on, and returns the first key that isTaken
// rejects. With 0 to 9 taken, it returns 10.
TEST(SsnrKey, EntryWithoutClassCountsTheSequenceUpUntilFree) {
    std::set<std::string> taken;
    auto isTaken = [&](const std::string& k) { return taken.count(k) > 0; };
    auto first = entryKey("123", "", 0, isTaken);
    ASSERT_TRUE(first);
    EXPECT_EQ("00       123###&&&0000", *first);
    taken.insert(*first);
    auto second = entryKey("123", "", 0, isTaken);
    ASSERT_TRUE(second);
    EXPECT_EQ("00       123###&&&0001", *second);
    taken.insert(*second);
    for (int seq = 2; seq < 10; ++seq)
        taken.insert(ssnrKey("123", "", 0, seq));
    EXPECT_EQ("00       123###&&&0010", *entryKey("123", "", 0, isTaken));
}

// A class other than 0 returns its sequence-0 key even when that key is taken.
TEST(SsnrKey, KeyWithClassIsNotRaisedWhenTaken) {
    auto allTaken = [](const std::string&) { return true; };
    EXPECT_EQ("00       123###&&&0300", *entryKey("123", "", 3, allTaken));
    // Without a class the search gives up after the allowed tries.
    EXPECT_FALSE(entryKey("123", "", 0, allTaken));
    int tries = 0;
    EXPECT_FALSE(entryKey(
        "123", "", 0, [&](const std::string&) { return ++tries > 0; }, 5));
    EXPECT_EQ(5, tries);
}

// The key is the class and race in two digits each, then a letter taken from the status text, then
// a digit. Valid races always end in 1. An abandoned race takes "A" plus the lowest digit from 1
// to 9 not already used under the same class and race prefix, so "0301A2" is ignored. When all
// nine are used, no key is given.
TEST(KlWfKey, ValidRacesTakeTheStatusLetterAndAbandonedOnesTheLowestFreeDigit) {
    EXPECT_EQ("0211G1", *klWfKey(2, 11, "Gültige Wf", {}));
    EXPECT_EQ("1503V1", *klWfKey(15, 3, "Voll-Wf", {}));
    EXPECT_EQ("0101K1", *klWfKey(1, 1, "Kurz-Wf", {}));
    EXPECT_EQ("0201A1", *klWfKey(2, 1, "Abgebrochen", {"0201G1"}));
    EXPECT_EQ("0201A2", *klWfKey(2, 1, "Abgebrochen", {"0201A1"}));
    EXPECT_EQ("0201A2", *klWfKey(2, 1, "Abgebrochen", {"0201A1", "0201A3", "0301A2"}));
    std::vector<std::string> all;
    for (char d = '1'; d <= '9'; ++d)
        all.push_back(std::string("0201A") + d);
    EXPECT_FALSE(klWfKey(2, 1, "Abgebrochen", all));
}

// firstFreeSuffix returns the smallest positive number not in the list. Club indexes pad the name
// to 8 characters and boat indexes to 30, each followed by a two-digit suffix. indexSuffix gives 0
// for a string that has no suffix.
TEST(IndexKeys, ClubAndBoatIndexTakeTheFirstSuffixGap) {
    EXPECT_EQ(1, firstFreeSuffix({}));
    EXPECT_EQ(2, firstFreeSuffix({1}));
    EXPECT_EQ(2, firstFreeSuffix({1, 3}));
    EXPECT_EQ(1, firstFreeSuffix({2, 3}));
    EXPECT_EQ(4, firstFreeSuffix({1, 2, 3}));
    EXPECT_EQ("SVX     02", clubIndex("SVX", 2));
    EXPECT_EQ("SVXABCDE01", clubIndex("SVXABCDE", 1));
    EXPECT_EQ(std::string("Optimist") + std::string(22, ' ') + "03", bootIndex("Optimist", 3));
    EXPECT_EQ(32u, bootIndex("Pirat", 1).size());
    EXPECT_EQ(2, indexSuffix("SVX     02"));
    EXPECT_EQ(0, indexSuffix("SVX"));
}

// stammSsnr right-aligns the number in 10 characters. indName drops leading blanks and joins
// surname and first name, and a 40-character result is cut to 35.
TEST(StammKeys, SailNumberRightAlignedAndSearchName) {
    EXPECT_EQ("   GER 123", stammSsnr("GER 123"));
    EXPECT_EQ("MüllerJürgen", indName("  Müller", " Jürgen"));
    EXPECT_EQ(35u, indName(std::string(30, 'x'), std::string(10, 'y')).size());
}

} // namespace
} // namespace kw::store
