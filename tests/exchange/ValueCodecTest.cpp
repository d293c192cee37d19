/*
 * Checks that ValueCodec writes and reads field values with the decimal separator it is built
 * with. Floats are written in the shortest form that reads back exactly, never in exponent form.
 * Floats are read only with that separator, integers only within the sixteen-bit range, and
 * logicals only as J, N or empty text.
 */
#include "exchange/ValueCodec.h"

#include <gtest/gtest.h>

using namespace kw::exchange;

TEST(ValueCodec, WritesTheShortestFormWithTheSystemSeparator) {
    struct Case {
        double value;
        char separator;
        const char* text;
    };
    // Each text must both be written from the value and read back to it, so 1e20 appears in full
    // digits and 0.1 + 0.2 keeps all seventeen digits.
    const Case cases[] = {
        {1.2, ',', "1,2"},
        {1.2, '.', "1.2"},
        {0.0, ',', "0"},
        {1.25, ',', "1,25"},
        {-0.5, ',', "-0,5"},
        {120.0, ',', "120"},
        {1e20, ',', "100000000000000000000"},
        {1.5e-7, ',', "0,00000015"},
        {0.1 + 0.2, ',', "0,30000000000000004"},
        {1234.5678, '.', "1234.5678"},
    };
    for (const auto& c : cases) {
        ValueCodec codec(c.separator);
        EXPECT_EQ(codec.formatFloat(c.value), c.text) << c.value;
        ASSERT_TRUE(codec.parseFloat(c.text).has_value()) << c.text;
        // Exact equality, not a tolerance: the written text has to return the identical double.
        EXPECT_EQ(*codec.parseFloat(c.text), c.value) << c.text;
    }
}

TEST(ValueCodec, ReadsFloatsOnlyWithTheSystemSeparator) {
    struct Case {
        const char* text;
        char separator;
        bool readable;
        double value;
    };
    // Where readable is false the value column is unused. Exponents, grouping like "1.000,5" and
    // the out-of-range "1e999" are refused, while spaces around the number and a bare leading or
    // trailing separator are accepted.
    const Case cases[] = {
        {"1,2", ',', true, 1.2},    {"1,2", '.', false, 0},   {"1.2", ',', false, 0},
        {" 8,5 ", ',', true, 8.5},  {"-3", ',', true, -3},    {"+3,", ',', true, 3},
        {",5", ',', true, 0.5},     {",", ',', false, 0},     {"", ',', false, 0},
        {"1e3", ',', false, 0},     {"1E", ',', false, 0},    {"0.01", '.', true, 0.01},
        {"abc", ',', false, 0},     {"1,2,3", ',', false, 0}, {"1e999", ',', false, 0},
        {"1.000,5", ',', false, 0},
    };
    for (const auto& c : cases) {
        auto value = ValueCodec(c.separator).parseFloat(c.text);
        EXPECT_EQ(value.has_value(), c.readable) << '"' << c.text << "\" with " << c.separator;
        // Compares the value only when both agree it is readable, so a readability failure is
        // reported once.
        if (value && c.readable) {
            EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
        }
    }
}

TEST(ValueCodec, ReadsIntegersOfTheSixteenBitFields) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The range ends at -32768 and 32767, so 32768 is refused.
    const Case cases[] = {
        {"0", 0},
        {"15", 15},
        {"-1", -1},
        {" 7", 7},
        {"32767", 32767},
        {"-32768", -32768},
        {"32768", std::nullopt},
        {"", std::nullopt},
        {"1a", std::nullopt},
        {"a", std::nullopt},
        {"1,0", std::nullopt},
        {"-", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueCodec::parseInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(ValueCodec, WritesAndReadsLogicalsAsJAndN) {
    ValueCodec codec;
    EXPECT_EQ(codec.format(true, FieldMark::Logical), "J");
    EXPECT_EQ(codec.format(false, FieldMark::Logical), "N");
    EXPECT_EQ(std::get<bool>(*codec.parse("J", FieldMark::Logical)), true);
    // Empty text reads as false, not as refused.
    for (const char* no : {"N", ""})
        EXPECT_EQ(std::get<bool>(*codec.parse(no, FieldMark::Logical)), false) << no;
    // Any other text is no logical: it is refused, not read as false.
    for (const char* other : {"j", "n", "t", "1", "0", "Ja", "J ", "true"})
        EXPECT_EQ(codec.parse(other, FieldMark::Logical), std::nullopt) << other;
}
