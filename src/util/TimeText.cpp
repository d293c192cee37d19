/*
 * Reads and writes time texts. readTimeText and readHourMinuteText check the shape by position
 * only, then hand the hour, minute and second digit runs to readParts, which checks that every
 * part is digits and that minutes and seconds are in range. timeTextToSeconds turns a reading into
 * a count of seconds and treats the empty mask as zero. The writers clamp negative counts to zero
 * and pad each part to two digits.
 */
#include "util/TimeText.h"

#include "util/Padding.h"

#include <algorithm>

namespace kw::util {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number of a run of digits (the caller has checked they are digits).
int digitValue(std::string_view digits) {
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

bool allDigits(std::string_view text) {
    // An empty run is refused, so a missing part makes the text Malformed rather than zero.
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

// Reads "<hours>:mm[:ss]" once the hour digits are known to be followed by ":".
TimeReading readParts(std::string_view hours, std::string_view minutes, std::string_view seconds) {
    if (!allDigits(hours) || !allDigits(minutes) || !allDigits(seconds))
        return {TimeTextStatus::Malformed, {}};
    const TimeParts parts{digitValue(hours), digitValue(minutes), digitValue(seconds)};
    // Hours are not range-checked here; at most five hour digits, 99999 hours still fit
    // totalSeconds in 32 bits.
    const bool inRange = parts.minutes <= 59 && parts.seconds <= 59;
    return {inRange ? TimeTextStatus::Ok : TimeTextStatus::OutOfRange, parts};
}

constexpr std::size_t kMinHourDigits = 2;
// Five hour digits keep every readable time well inside a 32-bit count of seconds.
constexpr std::size_t kMaxHourDigits = 5;

} // namespace

bool isEmptyTimeText(std::string_view text) {
    return text.find_first_not_of(" :") == std::string_view::npos;
}

TimeReading readTimeText(std::string_view text) {
    if (isEmptyTimeText(text)) return {TimeTextStatus::Empty, {}};
    const std::size_t colon = text.find(':');
    // For "123:45:06" the colon is at 3, the size must be 3 + 6 = 9, and text[6] must be ':'. For
    // "1:00:00" the colon is at 1, below two hour digits, so the text is Malformed.
    const bool shaped = colon != std::string_view::npos && colon >= kMinHourDigits &&
                        colon <= kMaxHourDigits && text.size() == colon + 6 && text[colon + 3] == ':';
    if (!shaped) return {TimeTextStatus::Malformed, {}};
    return readParts(text.substr(0, colon), text.substr(colon + 1, 2), text.substr(colon + 4, 2));
}

TimeReading readHourMinuteText(std::string_view text) {
    if (isEmptyTimeText(text)) return {TimeTextStatus::Empty, {}};
    if (text.size() != 5 || text[2] != ':') return {TimeTextStatus::Malformed, {}};
    // Seconds are fixed to "00", so readParts range-checks only the minutes.
    return readParts(text.substr(0, 2), text.substr(3, 2), "00");
}

std::optional<std::int32_t> timeTextToSeconds(std::string_view text) {
    const TimeReading reading = readTimeText(text);
    if (reading.status == TimeTextStatus::Empty) return 0;
    if (!reading.ok()) return std::nullopt;
    return reading.parts.totalSeconds();
}

std::string secondsToTimeText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    // Example: 8623 seconds gives 2 hours, a remainder of 1423 giving 23 minutes, and 43 seconds,
    // so "02:23:43".
    return zeroPadded(seconds / 3600, 2) + ":" + zeroPadded(seconds % 3600 / 60, 2) + ":" +
           zeroPadded(seconds % 60, 2);
}

std::string secondsToShortTimeText(std::int64_t seconds) {
    std::string text = secondsToTimeText(seconds);
    // Only a single leading zero goes: "02:23:43" becomes "2:23:43" and "00:05:00" becomes
    // "0:05:00", while "12:00:00" keeps both digits.
    if (text.front() == '0') text.erase(0, 1);
    return text;
}

std::string minutesToHourMinuteText(std::int64_t minutes) {
    minutes = std::max<std::int64_t>(minutes, 0);
    // Example: 135 minutes gives "02:15".
    return zeroPadded(minutes / 60, 2) + ":" + zeroPadded(minutes % 60, 2);
}

} // namespace kw::util
