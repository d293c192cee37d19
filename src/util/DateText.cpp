/*
 * Reads, writes and checks dd.mm.yy date texts with a given separator. readDateText tells blank
 * masks apart first, then checks the eight-character shape, then only the day and month ranges.
 * isCalendarDate adds the month length, taking leap years from the two-digit year mapped to a full
 * year.
 */
#include "util/DateText.h"

#include "util/Padding.h"

namespace kw::util {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int twoDigitValue(std::string_view text, std::size_t pos) {
    // The caller has checked that both characters are digits: "07" gives 7.
    return (text[pos] - '0') * 10 + (text[pos + 1] - '0');
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    // The month must be 1-12, and isCalendarDate checks that before calling.
    return kDays[month - 1];
}

bool hasDateShape(std::string_view text, char separator) {
    if (text.size() != 8 || text[2] != separator || text[5] != separator) return false;
    for (const std::size_t pos : {0, 1, 3, 4, 6, 7}) {
        if (!isDigit(text[pos])) return false;
    }
    return true;
}

} // namespace

int DateParts::fullYear() const {
    return fullYearOfTwoDigitYear(year);
}

int fullYearOfTwoDigitYear(int twoDigitYear) {
    return twoDigitYear <= 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

bool isEmptyDateText(std::string_view text, char separator) {
    for (const char c : text) {
        if (c != ' ' && c != separator) return false;
    }
    return true;
}

DateReading readDateText(std::string_view text, char separator) {
    // An empty string also reads as Empty, because the loop finds nothing else in it.
    if (isEmptyDateText(text, separator)) return {DateTextStatus::Empty, {}};
    if (!hasDateShape(text, separator)) return {DateTextStatus::NotDigits, {}};
    const DateParts parts{twoDigitValue(text, 0), twoDigitValue(text, 3), twoDigitValue(text, 6)};
    const bool inRange = parts.day >= 1 && parts.day <= 31 && parts.month >= 1 && parts.month <= 12;
    return {inRange ? DateTextStatus::Ok : DateTextStatus::InvalidDate, parts};
}

std::string dateText(const DateParts& parts, char separator) {
    // year % 100 keeps only two digits, so 2014 gives "14".
    return zeroPadded(parts.day, 2) + separator + zeroPadded(parts.month, 2) + separator +
           zeroPadded(parts.year % 100, 2);
}

bool isCalendarDate(const DateParts& parts) {
    if (parts.month < 1 || parts.month > 12 || parts.day < 1) return false;
    return parts.day <= daysInMonth(parts.month, parts.fullYear());
}

} // namespace kw::util
