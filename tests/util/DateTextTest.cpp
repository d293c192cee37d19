/*
 * Tests readDateText, which reads a dd.mm.yy mask into DateParts with a status. The status
 * separates text that does not have the shape of a date from a well-formed date whose day or month
 * is out of range. The file also tests the two-digit year window, the two-digit formatting of
 * dateText and the calendar check isCalendarDate. Most tests are tables, with each row traced
 * through one call.
 */
#include "util/DateText.h"

#include <gtest/gtest.h>

#include <string>

using namespace kw::util;

namespace {
// Gives each status a name, so that a failing EXPECT_EQ prints a readable value; '?' covers a
// value outside the enum.
const char* statusName(DateTextStatus status) {
    switch (status) {
    case DateTextStatus::Ok:
        return "Ok";
    case DateTextStatus::Empty:
        return "Empty";
    case DateTextStatus::NotDigits:
        return "NotDigits";
    case DateTextStatus::InvalidDate:
        return "InvalidDate";
    }
    return "?";
}
} // namespace

TEST(DateText, ReadsDatesAndTellsTheTwoErrorsApart) {
    struct Case {
        const char* text;
        DateTextStatus status;
        DateParts parts;
    };
    using S = DateTextStatus;
    const Case cases[] = {
        {"14.06.26", S::Ok, {14, 6, 26}},
        {"01.01.00", S::Ok, {1, 1, 0}},
        {"31.12.99", S::Ok, {31, 12, 99}},
        {"31.02.14", S::Ok, {31, 2, 14}}, // only the ranges of day and month are checked
        {"31.13.14", S::InvalidDate, {31, 13, 14}},
        {"32.01.14", S::InvalidDate, {32, 1, 14}},
        {"00.01.14", S::InvalidDate, {0, 1, 14}},
        {"01.00.14", S::InvalidDate, {1, 0, 14}},
        {"3a.01.14", S::NotDigits, {}},
        {"3 .01.14", S::NotDigits, {}}, // a partly typed mask
        {"3.1.14", S::NotDigits, {}},
        {"03.01.2014", S::NotDigits, {}},
        {"03/01/14", S::NotDigits, {}}, // another separator than the system's
        {"03.01.14 ", S::NotDigits, {}},
        {"", S::Empty, {}},
        {"  .  .", S::Empty, {}},
        {"  .  .  ", S::Empty, {}},
    };
    for (const auto& c : cases) {
        const DateReading reading = readDateText(c.text);
        EXPECT_EQ(statusName(reading.status), std::string(statusName(c.status))) << '"' << c.text << '"';
        // Parts are compared only where the reading got as far as splitting the digits; rows for
        // NotDigits and Empty leave the parts unspecified.
        if (c.status == S::Ok || c.status == S::InvalidDate) {
            EXPECT_EQ(reading.parts, c.parts) << c.text;
        }
    }
    // The separator is a parameter, so the slash form that fails with the default is read when '/'
    // is passed.
    EXPECT_TRUE(readDateText("03/01/14", '/').ok());
}

TEST(DateText, TwoDigitYears) {
    struct Case {
        int year;
        int full;
    };
    // The window splits after 30: 0 to 30 become 20xx and 31 to 99 become 19xx, so 30 gives 2030
    // and 31 gives 1931.
    const Case cases[] = {{0, 2000}, {14, 2014}, {30, 2030}, {31, 1931}, {94, 1994}, {99, 1999}};
    for (const auto& c : cases) {
        EXPECT_EQ(fullYearOfTwoDigitYear(c.year), c.full) << c.year;
        EXPECT_EQ((DateParts{1, 1, c.year}.fullYear()), c.full) << c.year;
    }
}

TEST(DateText, WritesTwoDigitParts) {
    EXPECT_EQ(dateText({5, 7, 94}), "05.07.94");
    // Only the last two digits of a four-digit year are written, so 2026 becomes 26.
    EXPECT_EQ(dateText({14, 6, 2026}), "14.06.26");
    EXPECT_EQ(dateText({5, 7, 4}, '/'), "05/07/04");
}

TEST(DateText, CalendarDates) {
    struct Case {
        DateParts parts;
        bool exists;
    };
    const Case cases[] = {
        {{31, 1, 14}, true},  {{31, 4, 14}, false}, {{30, 4, 14}, true}, {{29, 2, 24}, true},
        {{29, 2, 23}, false}, {{29, 2, 0}, true}, // 2000 is a leap year
        {{29, 2, 96}, true},  {{28, 2, 23}, true},  {{0, 1, 14}, false}, {{1, 13, 14}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isCalendarDate(c.parts), c.exists) << dateText(c.parts);
}
