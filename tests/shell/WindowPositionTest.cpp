/*
 * Checks how a stored position text is parsed into a WindowPosition and laid over the designed
 * geometry (the numbers present replace the designed ones in order), and that textOf writes the
 * five numbers back in the form that parse reads.
 */
#include "shell/WindowPosition.h"

#include <gtest/gtest.h>

using kw::shell::WindowGeometry;
using kw::shell::WindowPosition;

TEST(WindowPosition, AppliesTheNumbersPresent) {
    const WindowGeometry designed{100, 100, 400, 300, 0};
    struct Case {
        const char* text;
        bool resizable;
        WindowGeometry expected;
    };
    // A non-resizable window takes only left and top. Parsing stops at the first non-number, so
    // "10,x,500" keeps only 10. Blanks around numbers are accepted, a sixth number is ignored, and
    // a last number of 7 becomes 0.
    const Case cases[] = {
        {"10,20,500,400,2", true, {10, 20, 500, 400, 2}},
        {"10,20,500,400,2", false, {10, 20, 400, 300, 0}},
        {"10,20,500", true, {10, 20, 500, 300, 0}},
        {"10", true, {10, 100, 400, 300, 0}},
        {"", true, designed},
        {"10,x,500", true, {10, 100, 400, 300, 0}},
        {" 10 , 20 ,500,400,1,99", true, {10, 20, 500, 400, 1}},
        {"10,20,500,400,7", true, {10, 20, 500, 400, 0}},
        {"-5,-8", false, {-5, -8, 400, 300, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPosition::parse(c.text).appliedTo(designed, c.resizable), c.expected) << c.text;
}

TEST(WindowPosition, TextJoinsFiveNumbers) {
    EXPECT_EQ(WindowPosition::textOf({1, 2, 3, 4, 2}), "1,2,3,4,2");
    // A round trip through textOf and parse keeps a negative left.
    EXPECT_EQ(WindowPosition::parse(WindowPosition::textOf({-1, 2, 30, 40, 1})).appliedTo({}, true),
              (WindowGeometry{-1, 2, 30, 40, 1}));
}
