/*
 * Checks reading and writing of HH:MM:SS and HH:MM texts. readTimeText and readHourMinuteText
 * return a TimeReading with a status and, for Ok and OutOfRange, the numbers read.
 * timeTextToSeconds turns a text into a second count, and secondsToTimeText and
 * secondsToShortTimeText turn one back. The round trip shows both directions agree above 99 hours
 * too.
 */
#include "util/TimeText.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kw::util;

namespace {
// Turns the status into a name so that a failing EXPECT_EQ prints readable text. The "?" after the
// switch covers a value that matches none of the four cases.
const char* statusName(TimeTextStatus status) {
    switch (status) {
    case TimeTextStatus::Ok:
        return "Ok";
    case TimeTextStatus::Empty:
        return "Empty";
    case TimeTextStatus::Malformed:
        return "Malformed";
    case TimeTextStatus::OutOfRange:
        return "OutOfRange";
    }
    return "?";
}
} // namespace

TEST(TimeText, ReadsHoursMinutesSeconds) {
    struct Case {
        const char* text;
        TimeTextStatus status;
        TimeParts parts;
    };
    using S = TimeTextStatus;
    // A text is Empty only when it holds no digit, with the blanks and colons of an input mask
    // allowed. Once any digit appears the mask must be complete: two minute and two second digits,
    // two or more hour digits but not six, and no blank, sign or other separator. OutOfRange still
    // reports the parts it read.
    const Case cases[] = {
        {"11:23:45", S::Ok, {11, 23, 45}},
        {"00:00:00", S::Ok, {0, 0, 0}},
        {"99:59:59", S::Ok, {99, 59, 59}},
        {"100:00:00", S::Ok, {100, 0, 0}}, // more than two hour digits, as written for 100 hours and more
        {"23:60:00", S::OutOfRange, {23, 60, 0}},
        {"23:00:75", S::OutOfRange, {23, 0, 75}},
        {"", S::Empty, {}},
        {"  :  :", S::Empty, {}},
        {"  :  :  ", S::Empty, {}},
        {"        ", S::Empty, {}},
        {"1:00:00", S::Malformed, {}},  // one hour digit
        {"12:3 :  ", S::Malformed, {}}, // a partly typed mask is not guessed
        {" 1:30:00", S::Malformed, {}},
        {"12:30", S::Malformed, {}},
        {"12:30:00 ", S::Malformed, {}},
        {"12.30.00", S::Malformed, {}},
        {"12:3a:00", S::Malformed, {}},
        {"12:30:0", S::Malformed, {}},
        {"+1:30:00", S::Malformed, {}},
        {"123456:00:00", S::Malformed, {}}, // more hour digits than a time can have
    };
    // Parts are compared only for Ok and OutOfRange, the only cases whose table entries give
    // parts.
    for (const auto& c : cases) {
        const TimeReading reading = readTimeText(c.text);
        EXPECT_EQ(statusName(reading.status), std::string(statusName(c.status))) << '"' << c.text << '"';
        if (c.status == S::Ok || c.status == S::OutOfRange) {
            EXPECT_EQ(reading.parts, c.parts) << c.text;
        }
    }
}

// An empty mask counts as 0 seconds, while malformed and out-of-range texts give no value.
// Example: 11:23:45 is 11 × 3600 + 23 × 60 + 45 = 39600 + 1380 + 45 = 41025.
TEST(TimeText, TextToSeconds) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> seconds;
    };
    const Case cases[] = {
        {"10:00:00", 36000},
        {"11:23:45", 41025},
        {"01:23:45", 5025},
        {"99:59:59", kMaxTimeSeconds},
        {"100:00:00", 360000},
        {"  :  :", 0},
        {"", 0},
        {"12:3 :  ", std::nullopt},
        {"12:61:00", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeTextToSeconds(c.text), c.seconds) << '"' << c.text << '"';
    // Clock time class: start 10:00:00, finish 11:23:45.
    EXPECT_EQ(*timeTextToSeconds("11:23:45") - *timeTextToSeconds("10:00:00"), 5025);
}

// The long form pads hours to two digits and the short form drops the leading zero. Negative
// seconds come out as zero. Hours above 99 widen the field, so 1440000 / 3600 = 400 hours gives
// "400:00:00".
TEST(TimeText, SecondsToText) {
    struct Case {
        std::int64_t seconds;
        const char* text;
        const char* shortText;
    };
    const Case cases[] = {
        {0, "00:00:00", "0:00:00"},
        {5025, "01:23:45", "1:23:45"},
        {8623, "02:23:43", "2:23:43"},
        {36000, "10:00:00", "10:00:00"},
        {kMaxTimeSeconds, "99:59:59", "99:59:59"},
        {360000, "100:00:00", "100:00:00"}, // above the cap: three hour digits
        {1440000, "400:00:00", "400:00:00"},
        {-5, "00:00:00", "0:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(secondsToTimeText(c.seconds), c.text);
        EXPECT_EQ(secondsToShortTimeText(c.seconds), c.shortText);
    }
    // kMaxTimeText must be exactly the text of kMaxTimeSeconds, 359999 seconds, that is 99:59:59.
    EXPECT_EQ(secondsToTimeText(kMaxTimeSeconds), kMaxTimeText);
}

// The largest value, 3599999, is 999 × 3600 + 3599, which is "999:59:59" with three hour digits.
TEST(TimeText, RoundTripThroughSecondsAlsoAbove99Hours) {
    for (const std::int32_t seconds : {0, 1, 59, 60, 3599, 3600, 86399, 86400, 359999, 360000, 3599999}) {
        EXPECT_EQ(timeTextToSeconds(secondsToTimeText(seconds)), seconds) << seconds;
    }
}

// readHourMinuteText follows the same mask rules with exactly HH:MM and sets seconds to zero.
// "24:00" is Ok, so hours are not limited to 23, while 60 minutes is OutOfRange.
TEST(TimeText, ReadsProtocolTimes) {
    struct Case {
        const char* text;
        TimeTextStatus status;
        TimeParts parts;
    };
    using S = TimeTextStatus;
    const Case cases[] = {
        {"10:05", S::Ok, {10, 5, 0}},   {"00:00", S::Ok, {0, 0, 0}},
        {"24:00", S::Ok, {24, 0, 0}},   {"12:60", S::OutOfRange, {12, 60, 0}},
        {"  :", S::Empty, {}},          {"", S::Empty, {}},
        {"1:05", S::Malformed, {}},     {"10:5 ", S::Malformed, {}},
        {"10:05:00", S::Malformed, {}}, {"10.05", S::Malformed, {}},
        {"1a:05", S::Malformed, {}},
    };
    for (const auto& c : cases) {
        const TimeReading reading = readHourMinuteText(c.text);
        EXPECT_EQ(statusName(reading.status), std::string(statusName(c.status))) << '"' << c.text << '"';
        if (c.status == S::Ok || c.status == S::OutOfRange) {
            EXPECT_EQ(reading.parts, c.parts) << c.text;
        }
    }
    // "01:30" is 3600 + 30 × 60 = 5400 seconds. 90 minutes writes as one hour and 30 minutes, and
    // negative minutes write as "00:00".
    EXPECT_EQ(readHourMinuteText("01:30").parts.totalSeconds(), 5400);
    EXPECT_EQ(minutesToHourMinuteText(90), "01:30");
    EXPECT_EQ(minutesToHourMinuteText(0), "00:00");
    EXPECT_EQ(minutesToHourMinuteText(-3), "00:00");
}
