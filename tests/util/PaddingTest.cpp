/*
 * Checks the padding helpers of kw::util. These cover runs of blanks or hashes, padding to a width
 * counted in UTF-8 characters rather than bytes, right alignment, zero-padded integers, and
 * removing or trimming blanks.
 */
#include "util/Padding.h"

#include <gtest/gtest.h>

#include <climits>

using namespace kw::util;

TEST(Padding, BlanksAndHashes) {
    EXPECT_EQ(blanks(0), "");
    EXPECT_EQ(blanks(3), "   ");
    EXPECT_EQ(hashes(0), "");
    EXPECT_EQ(hashes(3), "###");
}

// padRight and padLeft share one table, so each case gives both results. With "SVÄ" at width 8,
// three characters leave 8 - 3 = 5 fill characters, though the text takes four bytes.
TEST(Padding, PadsToAWidthCountedInCharacters) {
    struct Case {
        const char* text;
        std::size_t width;
        char fill;
        const char* right; // padRight
        const char* left;  // padLeft
    };
    const Case cases[] = {
        {"GER", 3, '#', "GER", "GER"},
        {"D", 3, '#', "D##", "##D"},
        {"", 3, '#', "###", "###"},
        {"SVÄ", 8, ' ', "SVÄ     ", "     SVÄ"},         // the umlaut is one character, not two bytes
        {"Überlänge", 4, ' ', "Überlänge", "Überlänge"}, // never cut
    };
    for (const auto& c : cases) {
        EXPECT_EQ(padRight(c.text, c.width, c.fill), c.right) << c.text;
        EXPECT_EQ(padLeft(c.text, c.width, c.fill), c.left) << c.text;
    }
}

TEST(Padding, RightAlignedSailNumbers) {
    EXPECT_EQ(rightAligned("12345", 10), "     12345");
    EXPECT_EQ(rightAligned("GER 1", 10), "     GER 1");
    EXPECT_EQ(rightAligned("7", 3), "  7");
    // A text exactly as long as the width gets no leading blanks.
    EXPECT_EQ(rightAligned("1234567890", 10), "1234567890");
}

// For -7 at width 3 the width applies to the digits alone and the minus sign comes in front,
// giving four characters. Width 0, or a value already wider than the width, prints the plain
// number. LLONG_MIN, whose magnitude does not fit in a long long, still prints all its digits.
TEST(Padding, ZeroPaddedNumbers) {
    struct Case {
        long long value;
        std::size_t width;
        const char* text;
    };
    const Case cases[] = {{7, 2, "07"},
                          {15, 2, "15"},
                          {0, 2, "00"},
                          {123, 2, "123"},
                          {-7, 3, "-007"},
                          {5, 0, "5"},
                          {LLONG_MIN, 1, "-9223372036854775808"}};
    for (const auto& c : cases)
        EXPECT_EQ(zeroPadded(c.value, c.width), c.text);
}

// removeBlanks drops every blank. trimBlanks drops only the outer ones and keeps the inner run of
// two, and all-blank text trims to empty. isBlank is true for the empty text.
TEST(Padding, BlankHelpers) {
    EXPECT_EQ(removeBlanks(" 1 5 "), "15");
    EXPECT_EQ(trimBlanks("  SVX  e.V. "), "SVX  e.V.");
    EXPECT_EQ(trimBlanks("   "), "");
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank("   "));
    EXPECT_FALSE(isBlank(" x "));
}
