/*
 * Checks the text forms of points: a race score with one decimal, a comma and a trailing marker
 * letter, the totals, the ranking points and the legend that explains the markers. Each test
 * compares PointsText's static functions with literal strings built from small RaceResult and
 * LegendFlags values.
 */
#include "scoring/PointsText.h"

#include <gtest/gtest.h>

namespace kw::scoring {
namespace {

// Redress defaults to -1, the value the tests treat as no redress points entered, as the plain RDG
// case below shows.
RaceResult result(float points, PenaltyCode code = PenaltyCode::None, float redress = -1.0f) {
    RaceResult r;
    r.Points = points;
    r.Code = code;
    r.Redress = redress;
    return r;
}

// Negative points print in parentheses with a space on each side. The letter after the number
// comes from the code: w for RDG only when redress points are set, and a space where there is no
// marker.
TEST(PointsText, RaceTextsWithMarkerLetters) {
    struct Case {
        RaceResult result;
        const char* text;
    } cases[] = {
        {result(3.0f), "3,0 "},
        {result(5.7f, PenaltyCode::RDG, 5.7f), "5,7w"},
        {result(-12.0f), " (12,0) "},
        {result(-7.0f, PenaltyCode::SCP, 2.0f), " (7,0)s"},
        {result(6.0f, PenaltyCode::DPI, 2.0f), "6,0d"},
        {result(6.0f, PenaltyCode::SCP, 2.0f), "6,0s"},
        {result(6.0f, PenaltyCode::ZFP), "6,0z"},
        {result(6.0f, PenaltyCode::ZFP, 3.0f), "6,0z"},
        {result(6.0f, PenaltyCode::RDG), "6,0 "}, // RDG without redress points entered
        {result(11.0f, PenaltyCode::DNF), "11,0 "},
        {result(2.9f), "2,9 "},
        {result(4.35f), "4,3 "}, // 4.35 is just below as a 32-bit float
        {result(0.0f), "0,0 "},
        {result(123.4f), "123,4 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointsText::raceText(c.result), c.text);
}

TEST(PointsText, TotalsAndRankingPoints) {
    EXPECT_EQ(PointsText::totalText(12.0f), "12,0");
    // -1 prints bare, without the decimal the 12,0 above gets.
    EXPECT_EQ(PointsText::totalText(-1.0f), "-1");
    EXPECT_EQ(PointsText::rankingText(68.75f), "68,75");
    EXPECT_EQ(PointsText::rankingText(0.0f), "0,00");
    EXPECT_EQ(PointsText::rankingText(100.0f), "100,00");
    EXPECT_EQ(PointsText::rankingText(-1.0f), "-1");
}

// Collects the given flags in a LegendFlags set; the order they are listed in does not matter, as
// the legend test below shows.
LegendFlags flags(std::initializer_list<LegendFlag> set) {
    LegendFlags f;
    for (LegendFlag flag : set)
        f.set(flag);
    return f;
}

TEST(PointsText, LegendLinesInTheirOrder) {
    using enum LegendFlag;
    EXPECT_EQ(PointsText::legend(flags({}), false), "");
    EXPECT_EQ(PointsText::legend(flags({Discards}), false), "( ) = Streicher");
    EXPECT_EQ(
        PointsText::legend(flags({ZFlag, Redress, Discards, Penalty}), false),
        "( ) = Streicher\rw = Wiedergutmachung (RDG)\rs = Wertungsstrafe (SCP)\rz = Z-Flaggenstrafe (ZFP)");
    // DPI sets the penalty flag too; its line stands in for the SCP line.
    EXPECT_EQ(PointsText::legend(flags({Penalty, Dpi}), false), "d = Discretionary Penalty (DPI)");
    // Rank-replacing and DNA points have no legend line.
    EXPECT_EQ(PointsText::legend(flags({DnfPoints, DnaPoints}), false), "");
    // Passing true selects the English lines; their order and the \r separator are the same as in
    // the German text.
    EXPECT_EQ(PointsText::legend(flags({Discards, Redress, Penalty, ZFlag}), true),
              "( ) = Discards\rw = Redress given (RDG)\rs = Scoring Penalty (SCP)\rz = Z-Flag Penalty (ZFP)");
}

} // namespace
} // namespace kw::scoring
