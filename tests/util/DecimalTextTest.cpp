/*
 * Tests the conversions between binary floating values and decimal text with a chosen separator.
 * parseDecimal and parseDecimalFloat read text; decimalText writes a fixed number of decimals with
 * halves to even; fixedPointText also caps the significant digits; pointsText writes a float with
 * one decimal. Table tests pin single cases. The last test compares decimalText and fixedPointText
 * with reference builders based on std::to_chars over thousands of generated values, so any
 * disagreement with exact binary rounding fails.
 */
#include "util/DecimalText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace kw::util;

TEST(DecimalText, ReadsNumbersWithTheDecimalComma) {
    struct Case {
        const char* text;
        // A nullopt row expects the whole text to be rejected; rows such as '12a' show that no
        // valid prefix is read on its own.
        std::optional<double> value;
    };
    const Case cases[] = {
        {"13,0", 13.0},
        {"8,50", 8.5},
        {"999,9", 999.9},
        {"7", 7.0},
        {" 5,7 ", 5.7},
        {"-2,25", -2.25},
        {"+1,5", 1.5},
        {",5", 0.5},
        {"5,", 5.0},
        {"0012,30", 12.3},
        {"1.2", std::nullopt}, // a point is not the decimal separator
        {"1,2,3", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {",", std::nullopt},
        {"-", std::nullopt},
        {"1e3", std::nullopt},
        {"1 000", std::nullopt},
        {"12a", std::nullopt},
        {"--1", std::nullopt},
        {"0x1A", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(DecimalText, TheSeparatorIsAParameter) {
    EXPECT_EQ(parseDecimal("1.2", '.'), 1.2);
    // The same text is accepted with one separator and rejected with the other, so the unused mark
    // is never taken as a second separator.
    EXPECT_EQ(parseDecimal("1,2", '.'), std::nullopt);
    EXPECT_EQ(parseDecimal("1,2", ','), 1.2);
    EXPECT_EQ(parseDecimal("1.2", ','), std::nullopt);
}

TEST(DecimalText, ReadsFloatsWithASingleRounding) {
    // Each expected value is the float literal itself, so the text must land on the float nearest
    // to the decimal value.
    EXPECT_EQ(parseDecimalFloat("5,7"), 5.7f);
    EXPECT_EQ(parseDecimalFloat("11,7"), 11.7f);
    EXPECT_EQ(parseDecimalFloat("10,5"), 10.5f);
    EXPECT_EQ(parseDecimalFloat("0,8539"), 0.8539f);
    // Halfway between two floats as a decimal, but a double would round it up first: 1 + 2^-24 + 2^-60.
    EXPECT_EQ(parseDecimalFloat("1,000000059604644775390625000000000000001"), 1.00000012f);
    EXPECT_EQ(parseDecimalFloat("1.5"), std::nullopt);
}

TEST(DecimalText, WritesFixedDecimalsWithHalvesToEven) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Exact binary halves go to the even digit: 2.25 gives 2,2 and 0.125 gives 0,12. A value
    // stored just above its decimal form, such as 2.35, rounds up. A negative value that rounds to
    // zero, such as -0.5 or -0.04, loses its minus sign.
    const Case cases[] = {
        {2.25, 1, "2,2"},
        {2.75, 1, "2,8"},
        {2.35, 1, "2,4"},
        {0.125, 2, "0,12"},
        {0.375, 2, "0,38"},
        {0.5, 0, "0"},
        {1.5, 0, "2"},
        {2.5, 0, "2"},
        {-0.5, 0, "0"},
        {-1.25, 1, "-1,2"},
        {-0.04, 1, "0,0"},
        {3.0, 1, "3,0"},
        {1.25, 2, "1,25"},
        {12.0, 2, "12,00"},
        {1234567.5, 1, "1234567,5"},
        {9.96, 1, "10,0"},
        {0.0, 2, "0,00"},
        {5.7, 1, "5,7"},
        {1e20, 0, "100000000000000000000"},
        // The longest texts: the largest double in full, and more decimals than a short buffer holds.
        {-1.7976931348623157e308, 1, nullptr},
        {0.5, 40, "0,5000000000000000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        if (c.text) {
            EXPECT_EQ(decimalText(c.value, c.decimals), c.text) << c.value;
            continue;
        }
        const std::string text = decimalText(c.value, c.decimals);
        // The largest double has 309 integer digits, so the expected text is the minus sign, those
        // digits and ',0': 312 characters.
        EXPECT_EQ(text.size(), 1 + 309 + 2u) << text;
        EXPECT_EQ(text.substr(0, 7), "-179769") << text;
        EXPECT_EQ(text.substr(text.size() - 2), ",0") << text;
    }
    // The separator argument swaps the comma for a point and changes nothing else.
    EXPECT_EQ(decimalText(2.25, 1, '.'), "2.2");
}

TEST(DecimalText, FixedPointTextKeepsMinusOneAndLimitsSignificantDigits) {
    struct Case {
        double value;
        int precision;
        int decimals;
        const char* text;
    };
    // Integer digits use up the precision first. 123456.75 at precision 7 keeps one decimal and
    // gives 123456,8. 1234567.25 keeps none, so it becomes 1234567 and its one decimal is filled
    // with 0. -1 is written bare whatever the decimals.
    const Case cases[] = {
        {-1.0, 7, 1, "-1"},
        {-1.0, 7, 2, "-1"},
        {-1.5, 7, 1, "-1,5"},
        {12.5, 7, 1, "12,5"},
        {1.25, 7, 2, "1,25"},
        {0.0, 7, 2, "0,00"},
        {123456.75, 7, 1, "123456,8"},
        {1234567.25, 7, 1, "1234567,0"},
        {12345.25, 5, 1, "12345,0"},
        {12345.5, 5, 1, "12346,0"},
        {1234.75, 5, 1, "1234,8"},
        {0.123456789, 7, 8, "0,12345680"},
        {4.0, 5, 1, "4,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixedPointText(c.value, c.precision, c.decimals), c.text) << c.value;
}

TEST(DecimalText, PointsTextRoundsTheFloatValueOnTheDecimalDigit) {
    struct Case {
        float points;
        const char* text;
    };
    // Halves that a float holds exactly, such as 2.25f and 0.75f, go to the even digit. The others
    // follow the float's binary value noted beside them. -1 is written bare, and negative zero
    // loses its sign.
    const Case cases[] = {
        {3.0f, "3,0"},      {5.7f, "5,7"},  {12.0f, "12,0"},  {2.25f, "2,2"}, {2.75f, "2,8"},
        {0.25f, "0,2"},     {0.75f, "0,8"}, {-2.25f, "-2,2"}, {0.35f, "0,3"}, // 0.3499999940...
        {0.55f, "0,6"},                                                       // 0.5500000119...
        {1.15f, "1,1"},                                                       // 1.1499999762...
        {123.45f, "123,4"},                                                   // 123.4499969...
        {-1.0f, "-1"},      {0.0f, "0,0"},  {-0.0f, "0,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointsText(c.points), c.text) << c.points;
    // 11.5f / 2 is exactly 5.75f, a half at the first decimal, so it goes to the even 5,8.
    EXPECT_EQ(pointsText(11.5f / 2.0f), "5,8");
    EXPECT_EQ(pointsText(2.25f, '.'), "2.2");
}

namespace {

// What decimalText must write: the exact binary value rounded by to_chars, halves to even, with the
// separator and no minus sign before a zero.
std::string referenceText(double value, int decimals) {
    // 400 characters hold the longest fixed text asked for here: a sign, the 309 integer digits of
    // the largest double, a point and 25 decimals.
    std::string buffer(400, '\0');
    const auto end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals)
            .ptr;
    buffer.resize(static_cast<std::size_t>(end - buffer.data()));
    // to_chars always writes a point, so it is swapped for the comma that decimalText uses by
    // default.
    std::replace(buffer.begin(), buffer.end(), '.', ',');
    // A text with no nonzero digit, such as -0,00 from -0.001, loses its minus sign, as
    // decimalText must.
    if (buffer.front() == '-' && buffer.find_first_of("123456789") == std::string::npos) buffer.erase(0, 1);
    return buffer;
}

// What fixedPointText must write: the decimals that the precision leaves, then zeros.
std::string referenceFixedPoint(double value, int precision, int decimals) {
    if (value == -1.0) return "-1";
    std::string text = referenceText(value, decimals);
    // Significant integer digits are counted from the first nonzero digit, so 0,12 counts none and
    // 12345 counts 5.
    const std::string whole = text.substr(0, text.find(','));
    const std::size_t first = whole.find_first_of("123456789");
    const int digits = first == std::string::npos ? 0 : static_cast<int>(whole.size() - first);
    // Decimals left after the integer digits, kept between none and the number asked for.
    // Precision 7 leaves 0 for 1234567 and 5 for 12, capped at the decimals asked.
    const int allowed = std::clamp(precision - digits, 0, decimals);
    if (allowed == decimals) return text;
    text = referenceText(value, allowed);
    // With no decimals, to_chars writes no point, so the separator is added before the filling
    // zeros: 12345.5 at precision 5 gives 12346, then ',0'.
    if (allowed == 0) text += ',';
    return text + std::string(static_cast<std::size_t>(decimals - allowed), '0');
}

} // namespace

TEST(DecimalText, WritesEveryValueAsTheExactRoundingDoes) {
    // A fixed seed gives every run the same values, so a failure can be reproduced.
    std::mt19937_64 random(20261213);
    // The hand-picked values cover signed zero, exact and inexact halves, the smallest subnormals,
    // large doubles near the edges of 64-bit integers, infinities, NaN and both ends of the range.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.5,
                                  2.5,
                                  -2.5,
                                  0.05,
                                  0.15,
                                  0.25,
                                  0.35,
                                  1.005,
                                  2.675,
                                  1e-300,
                                  4.9e-324,
                                  -4.9e-324,
                                  9.999999999999999e18,
                                  1.8446744073709552e19,
                                  1.8446744073709550e19,
                                  9.2233720368547758e18,
                                  1234567.5,
                                  99.95,
                                  0.45,
                                  1e15 + 0.5,
                                  4503599627370495.5,
                                  9007199254740993.0,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min()};
    // Halves and near-halves of every decimal place, as points, times and ratios hit them.
    for (int d = 0; d <= 20; ++d) {
        const double unit = std::pow(10.0, -d);
        for (int k = 0; k < 40; ++k) {
            // Each value is n + 0.5 units of the d-th decimal place, with n below 100000, so it
            // sits on or near a rounding tie at that place. nextafter adds its neighbour on each
            // side.
            const double half = (static_cast<double>(random() % 100000) + 0.5) * unit;
            values.insert(values.end(),
                          {half, -half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)});
        }
    }
    // Floats as the scoring keeps points, and doubles of every size.
    for (int k = 0; k < 3000; ++k) {
        // Multiples of 1/8 below 250000 are held exactly as float and then widened. bit_cast of a
        // random 64-bit word reaches every exponent, NaN and infinity included. ldexp of a 53-bit
        // integer spreads values from about 2^-100 to 2^92.
        values.push_back(static_cast<double>(static_cast<float>(random() % 2000000) / 8.0f));
        values.push_back(std::bit_cast<double>(random()));
        values.push_back(
            std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 140) - 100));
    }
    for (const double value : values)
        for (const int decimals : {0, 1, 2, 3, 4, 7, 12, 18, 19, 25}) {
            // ASSERT stops at the first mismatch, so one bad value does not flood the output with
            // thousands of failures.
            ASSERT_EQ(decimalText(value, decimals), referenceText(value, decimals))
                << value << " " << decimals;
            // The point form must equal the comma form with only the separator swapped.
            ASSERT_EQ(decimalText(value, decimals, '.'), [&] {
                std::string t = referenceText(value, decimals);
                std::replace(t.begin(), t.end(), ',', '.');
                return t;
            }()) << value;
        }
    // Each pair is a precision and a number of decimals; {3, 3} and {7, 8} make the precision run
    // out inside the integer part or the decimals for most values.
    for (const double value : values)
        for (const auto& [precision, decimals] : {std::pair{7, 1}, {5, 1}, {7, 2}, {3, 3}, {7, 8}})
            ASSERT_EQ(fixedPointText(value, precision, decimals),
                      referenceFixedPoint(value, precision, decimals))
                << value << " " << precision << " " << decimals;
}
