#include "util/Windows1252.h"
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace kw::util;

TEST(Windows1252, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = windows1252ToUtf8(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    EXPECT_EQ(characterCount(utf8), 256u);
    EXPECT_EQ(utf8ToWindows1252(utf8), all);
}

TEST(Windows1252, MapsTheBytesOfTheCodePageToTheirCharacters) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    const Case cases[] = {
        {0x41, "A"},      {0x80, "\u20AC"}, // euro sign
        {0x81, "\u0081"}, {0x8A, "\u0160"}, // undefined byte keeps its value; S with caron
        {0x8D, "\u008D"}, {0x8F, "\u008F"}, {0x90, "\u0090"}, {0x9D, "\u009D"},
        {0x96, "\u2013"}, {0x9F, "\u0178"}, // en dash; Y with diaeresis
        {0xA0, "\u00A0"}, {0xC4, "Ä"},      {0xD6, "Ö"},      {0xDC, "Ü"},
        {0xDF, "ß"},      {0xE4, "ä"},      {0xFF, "ÿ"},
    };
    for (const auto& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(windows1252ToUtf8(byte), c.utf8) << "byte " << int(c.byte);
        EXPECT_EQ(utf8ToWindows1252(c.utf8), byte) << "byte " << int(c.byte);
    }
}

TEST(Windows1252, CharactersWithoutAByteBecomeQuestionMarks) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"\u0100", "?"},                   // A with macron
        {"x\u4E2Dy", "x?y"},               // CJK
        {"\U0001F600", "?"},               // emoji, four bytes
        {"\u0080", "?"},                   // C1 control that has no byte of its own (0x80 is the euro)
        {"\u0083", "?"},                   // likewise
        {"Kiel\u2014\u2015", "Kiel\x97?"}, // em dash exists, horizontal bar does not
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToWindows1252(c.utf8), c.bytes) << c.utf8;
}

TEST(Windows1252, InvalidUtf8BecomesQuestionMarksWithoutCrashing) {
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"\xC4", "?"},                 // lone lead byte at the end (an umlaut in Windows-1252)
        {"a\x80z", "a?z"},             // stray continuation byte
        {"\xC0\xAF", "??"},            // overlong "/"
        {"\xED\xA0\x80", "???"},       // surrogate
        {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
        {"\xE2\x82", "??"},            // truncated euro sign
        {"\xE2\x82\xAC\xFF", "\x80?"}, // euro, then a byte that never occurs in UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToWindows1252(c.utf8), c.bytes);
}

TEST(Windows1252, TextOfUnknownEncodingIsKeptWhenItIsUtf8AndReadAsWindows1252Otherwise) {
    EXPECT_EQ(utf8OrWindows1252ToUtf8("Kieler Woche \xC3\xA4"), "Kieler Woche ä");
    EXPECT_EQ(utf8OrWindows1252ToUtf8("Kieler Woche \xE4"), "Kieler Woche ä");
    EXPECT_EQ(utf8OrWindows1252ToUtf8("Stra\xDF"
                                      "e 5\x80"),
              "Straße 5€");
    EXPECT_EQ(utf8OrWindows1252ToUtf8(""), "");
}

// Runs of plain ASCII of every length up to past a machine word, between and around characters of
// two, three and four bytes and invalid bytes: the whole text converts as its characters one by one.
TEST(Windows1252, LongTextsConvertAsTheirCharactersOneByOne) {
    struct Piece {
        std::string cp1252; // the character in Windows-1252
        std::string utf8;   // and in UTF-8
    };
    const Piece specials[] = {{"\xE4", "ä"}, {"\x80", "\u20AC"}, {"\xDF", "ß"}, {"\x9F", "\u0178"}};
    const std::string asciiRun = "Kieler Woche 2026, Lauf 15; Platz 123 von 999!";
    for (std::size_t run = 0; run <= asciiRun.size(); ++run) {
        std::string bytes, utf8;
        for (const Piece& special : specials) {
            bytes += asciiRun.substr(0, run) + special.cp1252;
            utf8 += asciiRun.substr(0, run) + special.utf8;
        }
        bytes += asciiRun.substr(0, run);
        utf8 += asciiRun.substr(0, run);
        EXPECT_EQ(windows1252ToUtf8(bytes), utf8) << "run " << run;
        EXPECT_EQ(utf8ToWindows1252(utf8), bytes) << "run " << run;
        // A character without a byte and a broken sequence inside long runs.
        const std::string ascii = asciiRun.substr(0, run);
        EXPECT_EQ(utf8ToWindows1252(ascii + "\U0001F600" + ascii + "\xE2\x82" + ascii),
                  ascii + "?" + ascii + "??" + ascii)
            << "run " << run;
    }
}
