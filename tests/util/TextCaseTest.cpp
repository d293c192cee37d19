/*
 * Checks upper and lower casing of UTF-8 text and the case-insensitive comparison. Letters that
 * Windows-1252 holds in both cases are mapped. Characters outside it, characters with no single
 * upper-case letter there, signs without case and invalid bytes are left as they are. The last
 * test requires that equalsIgnoringCase(a, b) always equals upperCase(a) == upperCase(b).
 */
#include "util/TextCase.h"

#include <gtest/gtest.h>

#include <string>

using namespace kw::util;

TEST(TextCase, UpperAndLowerCaseOfTheWindows1252Letters) {
    struct Case {
        std::string lower;
        std::string upper;
    };
    // Each pair is checked in both directions, so lowerCase must also undo upperCase for every
    // letter listed here.
    const Case cases[] = {
        {"svx", "SVX"},   {"kieler yacht-club 1887", "KIELER YACHT-CLUB 1887"},
        {"äöü", "ÄÖÜ"},   {"àéîõø", "ÀÉÎÕØ"},
        {"šœžÿ", "ŠŒŽŸ"}, {"÷", "÷"}, // the division sign sits among the letters but has no case
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(upperCase(c.lower), c.upper) << c.lower;
        EXPECT_EQ(lowerCase(c.upper), c.lower) << c.upper;
    }
    EXPECT_EQ(lowerCase("×"), "×"); // the multiplication sign likewise
}

// ß and µ stay unchanged, so "straße" keeps its ß in upper case. A lone invalid byte passes
// through while the letters around it are still cased.
TEST(TextCase, CharactersWithoutASingleUpperCaseStay) {
    EXPECT_EQ(upperCase("straße"), "STRAßE");
    EXPECT_EQ(upperCase("µm"), "µM");
    EXPECT_EQ(upperCase("ā中"), "ā中");
    EXPECT_EQ(upperCase("a\xE4z"), "A\xE4Z"); // invalid UTF-8 kept byte for byte
}

// "Müller" against "Muller" shows an umlaut is not folded to its base letter. Texts of different
// lengths compare unequal.
TEST(TextCase, ComparesIgnoringCase) {
    EXPECT_TRUE(equalsIgnoringCase("Müller", "MÜLLER"));
    EXPECT_TRUE(equalsIgnoringCase("ger", "GER"));
    EXPECT_FALSE(equalsIgnoringCase("Müller", "Muller"));
    EXPECT_FALSE(equalsIgnoringCase("ab", "abc"));
}

// The comparison is "equal in upper case", also for the characters without an upper case of their
// own, letters outside Latin-1 and invalid UTF-8.
TEST(TextCase, ComparisonAgreesWithUpperCaseForEveryPair) {
    // There are 25 texts, so 625 ordered pairs, each text against itself included. ß against SS is
    // unequal, because upperCase keeps ß. The invalid-byte texts have cased neighbours, and the
    // two names with a trailing blank differ only in case.
    const std::string texts[] = {"",
                                 "a",
                                 "A",
                                 "00       123GER&&&0100",
                                 "00       123ger&&&0100",
                                 "ß",
                                 "SS",
                                 "ÿ",
                                 "Ÿ",
                                 "š",
                                 "Š",
                                 "é",
                                 "É",
                                 "e",
                                 "a\xE4z",
                                 "A\xE4Z",
                                 "a\xC4z",
                                 "\xC3\xA4",
                                 "ä",
                                 "Ä1",
                                 "ä1",
                                 "中",
                                 "µ",
                                 "Müller ",
                                 "MÜLLER "};
    for (const std::string& a : texts)
        for (const std::string& b : texts)
            EXPECT_EQ(equalsIgnoringCase(a, b), upperCase(a) == upperCase(b)) << a << " / " << b;
}
