/*
 * Tests how stored unit digits are read. storedChoice accepts exactly one digit from 1 up to the
 * last choice and returns the fallback for anything else. The wind and course unit readers map
 * their digits onto named units and keep the reader's unit for any other text.
 */
#include "store/RegattaUnits.h"

#include <gtest/gtest.h>

namespace kw::store {
namespace {

TEST(RegattaUnits, StoredChoiceDigits) {
    struct Case {
        const char* digit;
        int last;
        int otherwise;
        int expected;
    };
    // Zero, a digit above last, two digits, a leading space, a letter and the empty text all give
    // the fallback 9.
    const Case cases[] = {
        {"1", 3, 9, 1}, {"3", 3, 9, 3}, {"4", 3, 9, 9},  {"0", 3, 9, 9},  {"", 3, 9, 9},
        {"2", 2, 9, 2}, {"3", 2, 9, 9}, {"12", 3, 9, 9}, {" 1", 3, 9, 9}, {"x", 3, 9, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storedChoice(c.digit, c.last, c.otherwise), c.expected)
            << '"' << c.digit << "\" last " << c.last;
}

TEST(RegattaUnits, WindAndCourseUnitsFallBackToWhatTheReaderNames) {
    // Digits 1, 2 and 3 name metres per second, Beaufort and knots whatever the fallback is.
    EXPECT_EQ(windUnitOf("1", kWindKnots), kWindMetresPerSecond);
    EXPECT_EQ(windUnitOf("2", kWindKnots), kWindBeaufort);
    EXPECT_EQ(windUnitOf("3", kWindBeaufort), kWindKnots);
    EXPECT_EQ(windUnitOf("", kWindBeaufort), kWindBeaufort);
    EXPECT_EQ(windUnitOf("4", kWindKnots), kWindKnots);
    EXPECT_EQ(courseUnitOf("1", kCourseNauticalMiles), kCourseKilometres);
    EXPECT_EQ(courseUnitOf("2", kCourseKilometres), kCourseNauticalMiles);
    EXPECT_EQ(courseUnitOf("3", kCourseKilometres), kCourseKilometres); // only two course units
    EXPECT_EQ(courseUnitOf("", kCourseNauticalMiles), kCourseNauticalMiles);
}

} // namespace
} // namespace kw::store
