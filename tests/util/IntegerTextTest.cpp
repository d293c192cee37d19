/*
 * Tests the 64-bit whole-number readers and isDigitsOnly. parseInteger and parseIntegerEmptyIsZero
 * differ only on blank text, which the second reads as 0. Both reject any stray character and any
 * value outside int64_t.
 */
#include "util/IntegerText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

using namespace kw::util;

TEST(IntegerText, ReadsWholeNumbers) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
        std::optional<std::int64_t> emptyIsZero;
    };
    const auto none = std::nullopt;
    // Surrounding spaces, leading zeros and a sign are accepted. The two ends of int64_t read
    // exactly, and one past the maximum fails.
    const Case cases[] = {
        {"7", 7, 7},
        {" 15 ", 15, 15},
        {"007", 7, 7},
        {"-1", -1, -1},
        {"+3", 3, 3},
        {"", none, 0},
        {"   ", none, 0},
        {"1,5", none, none},
        {"1 2", none, none},
        {"A", none, none},
        {"-", none, none},
        {"12x", none, none},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max(),
         std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(),
         std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", none, none},
        {"99999999999999999999999", none, none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseInteger(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(parseIntegerEmptyIsZero(c.text), c.emptyIsZero) << '"' << c.text << '"';
    }
}

TEST(IntegerText, DigitsOnly) {
    // The empty text counts as digits only. Spaces, signs, separators and a digit-like character
    // outside ASCII are rejected.
    EXPECT_TRUE(isDigitsOnly(""));
    EXPECT_TRUE(isDigitsOnly("0123456789"));
    EXPECT_FALSE(isDigitsOnly(" 1"));
    EXPECT_FALSE(isDigitsOnly("-1"));
    EXPECT_FALSE(isDigitsOnly("1,0"));
    EXPECT_FALSE(isDigitsOnly("²"));
}
