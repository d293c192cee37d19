/*
 * Checks the UTF-8 helpers. They cover validity, counting and cutting in characters, where each
 * invalid byte counts as one character, substrings by character position, and encoding a single
 * code point.
 */
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace kw::util;

TEST(Utf8, ValidityCheck) {
    struct Case {
        std::string text;
        bool valid;
    };
    // Overlong forms, surrogates, values above U+10FFFF, five-byte sequences and stray
    // continuation bytes are rejected. The length 3 in the last case keeps the NUL byte in the
    // string, so validity must be judged over the whole length.
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"Käpt'n Müller ß €", true},
        {"\U0001F600", true},
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF, the last code point
        {"\xE4", false},             // Windows-1252 umlaut
        {"\xC3", false},             // truncated
        {"\xC1\xBF", false},         // overlong two-byte form
        {"\xE0\x80\xAF", false},     // overlong three-byte form
        {"\xF0\x80\x80\xAF", false}, // overlong four-byte form
        {"\xED\xBF\xBF", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", false},
        {"ab\x80", false},
        {std::string("a\0b", 3), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;
}

TEST(Utf8, CountsCharactersNotBytes) {
    struct Case {
        std::string text;
        std::size_t count;
    };
    // The emoji is four bytes but one character, so "\U0001F600x" counts 2.
    const Case cases[] = {
        {"", 0},         {"Segel", 5},       {"Bö", 2},
        {"€", 1},        {"\U0001F600x", 2}, {"a\xE4z", 3}, // an invalid byte counts as one character
        {"\xE2\x82", 2},                                    // so does each byte of a truncated sequence
    };
    for (const auto& c : cases)
        EXPECT_EQ(characterCount(c.text), c.count) << c.text;
}

TEST(Utf8, CutsAtCharacterBoundaries) {
    struct Case {
        std::string text;
        std::size_t width;
        std::string cut;
    };
    // The width is in characters, so "Müller" cut to 2 keeps the whole two-byte ü, three bytes in
    // all, and "€€€" cut to 2 keeps six bytes. A width past the end returns the text unchanged.
    const Case cases[] = {
        {"Müller-Lüdenscheidt", 8, "Müller-L"},
        {"Müller", 2, "Mü"},
        {"Müller", 6, "Müller"},
        {"Müller", 40, "Müller"},
        {"Müller", 0, ""},
        {"€€€", 2, "€€"},
        {"a\xE4z", 2, "a\xE4"},
        {"", 3, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cutToCharacters(c.text, c.width), c.cut) << c.text << " / " << c.width;
        // However the text is cut, the result never holds more characters than the width.
        EXPECT_LE(characterCount(cutToCharacters(c.text, c.width)), c.width);
    }
}

// Positions count characters from zero, so "Grüße" from 2 starts at ü. Without a count the
// substring runs to the end, and a start past the five characters gives empty text.
TEST(Utf8, SubstringCountedInCharacters) {
    EXPECT_EQ(characterSubstring("00  GER-123ÖST&&&0100", 2, 10), "  GER-123Ö");
    EXPECT_EQ(characterSubstring("Grüße", 2), "üße");
    EXPECT_EQ(characterSubstring("Grüße", 3, 1), "ß");
    EXPECT_EQ(characterSubstring("Grüße", 9, 1), "");
}

// Each case starts from an empty string, so out holds exactly what appendUtf8 added. That is one
// to four bytes for a valid code point, and "?" for a surrogate or a value above 0x10FFFF.
TEST(Utf8, AppendsCodePointsAndRefusesSurrogates) {
    struct Case {
        char32_t codePoint;
        std::string utf8;
    };
    const Case cases[] = {
        {U'A', "A"}, {0xE4, "ä"}, {0x20AC, "€"}, {0x1F600, "\U0001F600"}, {0xD800, "?"}, {0x110000, "?"},
    };
    for (const auto& c : cases) {
        std::string out;
        appendUtf8(out, c.codePoint);
        EXPECT_EQ(out, c.utf8);
    }
}
