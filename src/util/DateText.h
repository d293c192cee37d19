#pragma once

#include <string>
#include <string_view>

namespace kw::util {

// Dates as texts "dd.mm.yy": two-digit day, month and year joined by the system's date separator
// (the point on German systems). Dates are never kept in a numeric date type; where years are
// compared, a two-digit year up to 30 counts as 20xx and above as 19xx.
//
// Reading tells apart the two ways a date can be wrong, because the operator is told different
// things: "3a.01.14" is not a date in two-digit form (NotDigits), "31.13.14" has a day outside 1-31
// or a month outside 1-12 (InvalidDate). Only that range is checked; "31.02.14" reads as Ok, and
// isCalendarDate tells whether the day exists in that month.

// The date separator of a German system.
inline constexpr char kDateSeparator = '.';

enum class DateTextStatus {
    Ok,          // day 1-31, month 1-12
    Empty,       // blank, or the empty mask "  .  ."
    NotDigits,   // not eight characters with digits at positions 1-2, 4-5, 7-8 and separators between
    InvalidDate, // in the form, but day or month out of range
};

// Day, month and two-digit year of a date text.
struct DateParts {
    int day = 0;
    int month = 0;
    int year = 0; // two digits, 0-99

    // The four-digit year: 00-30 -> 2000-2030, 31-99 -> 1931-1999.
    int fullYear() const;
    bool operator==(const DateParts&) const = default;
};

// The outcome of reading a date text; `parts` holds the numbers for Ok and InvalidDate.
struct DateReading {
    DateTextStatus status = DateTextStatus::Empty;
    DateParts parts;

    bool ok() const { return status == DateTextStatus::Ok; }
};

// The four-digit year of a two-digit year: up to 30 -> 20xx, above -> 19xx.
int fullYearOfTwoDigitYear(int twoDigitYear);

// True when the text holds nothing but blanks and separators.
bool isEmptyDateText(std::string_view text, char separator = kDateSeparator);

// Reads "dd.mm.yy".
DateReading readDateText(std::string_view text, char separator = kDateSeparator);

// "dd.mm.yy" of the parts, each with two digits (the year's last two).
std::string dateText(const DateParts& parts, char separator = kDateSeparator);

// True when the day exists in that month of the full year (29.02. only in leap years).
bool isCalendarDate(const DateParts& parts);

} // namespace kw::util
