#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kw::util {

// Times as texts "hh:mm:ss" (at least two hour digits, two-digit minutes and seconds; hours may pass
// 23 for stopped times) and race protocol times "hh:mm"; in memory a time is a count of seconds.
//
// A text that holds nothing but blanks and ":" (the empty masked field "  :  :" or "  :") is empty.
// Any other text that is not exactly in the form is malformed and reported as such: blanks are not
// read as zeros, and nothing is guessed. Minutes and seconds above 59 are out of range. Whether hours
// above 23 are allowed depends on the field (clock times no, stopped times yes); the caller checks.

// The largest time the program handles: 99:59:59.
inline constexpr std::int32_t kMaxTimeSeconds = 359999;
inline constexpr std::string_view kMaxTimeText = "99:59:59";

// How a time text was read.
enum class TimeTextStatus {
    Ok,         // a valid time
    Empty,      // blank or the empty mask
    Malformed,  // not in the form: wrong length, a non-digit, a missing ":"
    OutOfRange, // in the form, but minutes or seconds above 59
};

// Hours, minutes and seconds of a time text.
struct TimeParts {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    // hours * 3600 + minutes * 60 + seconds.
    std::int32_t totalSeconds() const { return hours * 3600 + minutes * 60 + seconds; }
    bool operator==(const TimeParts&) const = default;
};

// The outcome of reading a time text; `parts` holds the numbers for Ok and OutOfRange.
struct TimeReading {
    TimeTextStatus status = TimeTextStatus::Empty;
    TimeParts parts;

    bool ok() const { return status == TimeTextStatus::Ok; }
};

// True when the text holds nothing but blanks and ":".
bool isEmptyTimeText(std::string_view text);

// Reads "hh:mm:ss" with two to five hour digits.
TimeReading readTimeText(std::string_view text);

// Reads "hh:mm", exactly five characters; `parts.seconds` is 0.
TimeReading readHourMinuteText(std::string_view text);

// Seconds of a "hh:mm:ss" text: an empty text gives 0, a malformed or out-of-range one nothing.
std::optional<std::int32_t> timeTextToSeconds(std::string_view text);

// "hh:mm:ss" of a count of seconds, each part with two digits; hours of 100 and more take as many
// digits as they need. A negative count gives "00:00:00".
std::string secondsToTimeText(std::int64_t seconds);

// As secondsToTimeText without the leading zero of the hours ("2:23:43", "0:05:00"), as lists print.
std::string secondsToShortTimeText(std::int64_t seconds);

// "hh:mm" of a count of minutes, each part with two digits. A negative count gives "00:00".
std::string minutesToHourMinuteText(std::int64_t minutes);

} // namespace kw::util
