/*
 * Checks the helpers behind corrected times: reading stored "hh:mm:ss" texts, choosing a start
 * text by result kind, elapsed seconds, and the yardstick, time-on-time, time-on-distance and
 * Schabrod corrections. Each correction gives whole seconds, with halves going to the even
 * neighbour.
 */
#include "scoring/TimeCorrection.h"
#include "scoring/ScoringNumbers.h"

#include <gtest/gtest.h>

namespace kw::scoring {
namespace {

TEST(TimeTexts, StoredTimesReadBlanksAsZeros) {
    // 1 h 23 min 45 s is 3600 + 1380 + 45 = 5025 s, and a blank digit position reads as 0, so " 1:
    // 2: 3" is 3723 s.
    EXPECT_EQ(storedTimeSeconds("01:23:45"), 5025);
    EXPECT_EQ(storedTimeSeconds(" 1: 2: 3"), 3723);
    EXPECT_EQ(storedTimeSeconds("  :  :"), 0);
    EXPECT_EQ(storedTimeSeconds(""), 0);
    // A field of letters reads as 0 here.
    EXPECT_EQ(storedTimeSeconds("xx:00:00"), 0);
}

TEST(TimeCorrection, StartTextByResultKind) {
    // The class start times hold one 8-character "hh:mm:ss" entry per race, joined without a
    // separator, so race 2 reads characters 8 to 15.
    const std::string classStarts = "10:00:00"
                                    "11:30:00";
    // Kinds "U" and "Z" take the class start of the race and ignore the boat's own start text.
    EXPECT_EQ(TimeCorrection::startText(store::resultKindOf("U"), classStarts, 1, "09:00:00"), "10:00:00");
    EXPECT_EQ(TimeCorrection::startText(store::resultKindOf("Z"), classStarts, 2, ""), "11:30:00");
    // Races beyond the stored start times start at 00:00:00.
    EXPECT_EQ(TimeCorrection::startText(store::resultKindOf("U"), classStarts, 5, ""), "00:00:00");
    // A start-time text cut short is made up with the characters of "00:00:00".
    EXPECT_EQ(TimeCorrection::startText(store::resultKindOf("U"),
                                        "10:00:00"
                                        "12:1",
                                        2, ""),
              "12:100:0");
    // Kind "S" takes the boat's own start text, while kind "R" gives no start at all.
    EXPECT_EQ(TimeCorrection::startText(store::resultKindOf("S"), classStarts, 1, "09:15:00"), "09:15:00");
    EXPECT_EQ(TimeCorrection::startText(store::resultKindOf("R"), classStarts, 1, "09:15:00"), "");
}

// Each case gives start, finish, expected seconds and whether the finish came before the start.
TEST(TimeCorrection, ElapsedTimes) {
    struct Case {
        const char* start;
        const char* finish;
        std::int32_t elapsed;
        bool negative;
    } cases[] = {
        {"10:00:00", "11:23:45", 5025, false},
        {"10:00:00", "09:59:59", 0, true}, // finish before start
        {"10:00:00", "  :  :", 0, false},  // the empty mask is no time
        {"", "11:00:00", 0, false},        // no start time
        {"  :  :", "11:00:00", 0, false},
        {"00:00:00", "27:00:05", 97205, false}, // stopped times past a day
    };
    for (const Case& c : cases) {
        // The flag is reset before each call, so one case's result cannot carry into the next.
        bool negative = false;
        EXPECT_EQ(TimeCorrection::elapsed(c.start, c.finish, negative), c.elapsed)
            << c.start << " " << c.finish;
        EXPECT_EQ(negative, c.negative) << c.start << " " << c.finish;
    }
}

TEST(TimeCorrection, CorrectedTimesOfEachKind) {
    // A yardstick time is seconds times 100 over the yardstick: 3600 * 100 / 107 = 3364.49 gives
    // 3364, and 144000 * 100 / 10 = 1440000.
    EXPECT_EQ(TimeCorrection::yardstick(3600, 105), 3429);     // 3428.5713...
    EXPECT_EQ(TimeCorrection::yardstick(3600, 107), 3364);     // with a correction of +2
    EXPECT_EQ(TimeCorrection::yardstick(144000, 10), 1440000); // 40 hours at yardstick 10
    // Time on time multiplies the elapsed seconds by the factor: 7200 * 0.8539 = 6148.08.
    EXPECT_EQ(TimeCorrection::timeOnTime(7200, 0.8539f), 6148);
    EXPECT_EQ(TimeCorrection::timeOnDistance(9000, 0.826f, 272.4f, 10.5f), 4574); // 7434 - 2860.2
    // With k = 1 and 2 h sailed, x = 2 * 1 / 10 * 2 = 0.4, the yardstick becomes 100 * 0.6 = 60,
    // and 200 / 60 h = 12000 s; no time sailed gives 0.
    EXPECT_EQ(TimeCorrection::schabrod(7200, 10.0f, 2.0f, 1.0f, 100), 12000);
    EXPECT_EQ(TimeCorrection::schabrod(0, 10.0f, 2.0f, 1.0f, 100), 0);
}

TEST(TimeCorrection, HalvesRoundToTheEvenNeighbour) {
    // 0.5 goes down to 0 while 1.5 and 2.5 both give 2, so ties go to the even whole number.
    EXPECT_EQ(TimeCorrection::yardstick(1, 200), 0);   // 0.5
    EXPECT_EQ(TimeCorrection::yardstick(3, 200), 2);   // 1.5
    EXPECT_EQ(TimeCorrection::yardstick(5, 200), 2);   // 2.5
    EXPECT_EQ(TimeCorrection::timeOnTime(7, 0.5f), 4); // 3.5
}

TEST(TimeCorrection, SchabrodWithSmallerCurrentFactor) {
    // k = 0.75: x = 2 * 0.75 / 10 * 2 = 0.3; yardstick 100 * 0.7 = 70; 200 / 70 h = 10285.714 s
    EXPECT_EQ(TimeCorrection::schabrod(7200, 10.0f, 2.0f, 0.75f, 100), 10286);
    // Sailed time in hours from whole seconds: 1 h 30 min 36 s = 1.51 h
    // x = 1.51 * 1 / 15 * 1.5 = 0.151; Y 105 * 0.849 = 89.145; 151 / 89.145 h = 6097.97 s
    EXPECT_EQ(TimeCorrection::schabrod(5436, 15.0f, 1.5f, 1.0f, 105), 6098);
}

TEST(TimeCorrection, SchabrodHasNoAnswerWhenTheCurrentCarriesTheBoatOverTheCourse) {
    // 18000 s is 5 h, and 5 * 1 * 2 = 10 equals the course, so x reaches 1 and the reduced
    // yardstick 100 * (1 - x) reaches 0; one second less still gives a value.
    EXPECT_FALSE(TimeCorrection::schabrod(18000, 10.0f, 2.0f, 1.0f, 100).has_value()); // t*k*v = L
    EXPECT_FALSE(TimeCorrection::schabrod(36000, 10.0f, 2.0f, 1.0f, 100).has_value()); // beyond
    EXPECT_FALSE(TimeCorrection::schabrod(3600, 0.0f, 2.0f, 1.0f, 100).has_value());   // no course
    EXPECT_TRUE(TimeCorrection::schabrod(17999, 10.0f, 2.0f, 1.0f, 100).has_value());
}

} // namespace
} // namespace kw::scoring
