/*
 * Checks RankingPoints::compute, which writes each boat's ranking points into TieMark from its
 * overall rank, the participant count and the ranking factor. RankingFixture ranks the boats 1, 2,
 * ... and presets TieMark to -1, so a boat that compute leaves untouched can be told apart.
 */
#include "ModelBuilder.h"

#include "scoring/PointsText.h"
#include "scoring/RankingPoints.h"

#include <gtest/gtest.h>

namespace kw::scoring {
namespace {

using test::ModelBuilder;

// A class in overall order with ranks 1, 2, ... and every boat finishing race 1 (marked "1").
struct RankingFixture {
    RankingFixture(int boats, float factor, std::string marks = "1") : build(boats), marks(marks) {
        settings.RankingList = true;
        settings.RankingFactor = factor;
        for (int b = 1; b <= boats; ++b) {
            build.boat(b).OverallRank = std::int16_t(b);
            build.boat(b).TieMark = -1.0f;
        }
        build.model.Participants = boats;
    }
    // Ranking points are read from TieMark, where compute stores them.
    float points(int boat) { return build.boat(boat).TieMark; }
    void compute() { RankingPoints::compute(build.model, settings, marks); }

    ModelBuilder build;
    RaceMarks marks;
    ScoringSettings settings;
};

TEST(RankingPoints, FromHundredDownByParticipants) {
    struct Case {
        float factor;
        float first, tenth, last;
    } cases[] = {{1.0f, 100.0f, 55.0f, 5.0f}, {1.25f, 125.0f, 68.75f, 6.25f}, {0.0f, 100.0f, 55.0f, 5.0f}};
    for (const Case& c : cases) {
        RankingFixture rl(20, c.factor);
        rl.compute();
        EXPECT_EQ(rl.points(1), c.first) << c.factor;
        EXPECT_EQ(rl.points(10), c.tenth) << c.factor;
        EXPECT_EQ(rl.points(20), c.last) << c.factor;
    }
    RankingFixture rl(20, 1.25f);
    rl.compute();
    EXPECT_EQ(PointsText::rankingText(rl.points(10)), "68,75");
}

TEST(RankingPoints, BoatWithOnlyDncGetsNothingAndShiftsNobody) {
    RankingFixture rl(4, 1.0f);
    rl.build.race(1, {"1", "2", "3", "DNC"});
    // Boat 4 is not counted as a participant, so the three others share the scale: 100, 200/3 and
    // 100/3.
    rl.build.model.Participants = 3;
    rl.build.boat(4).OverallRank = 4;
    rl.compute();
    EXPECT_FLOAT_EQ(rl.points(1), 100.0f);
    EXPECT_FLOAT_EQ(rl.points(2), 200.0f / 3);
    EXPECT_FLOAT_EQ(rl.points(3), 100.0f / 3);
    EXPECT_EQ(rl.points(4), 0.0f);
}

TEST(RankingPoints, NoCountingRacesGivesZeroForEveryBoat) {
    RankingFixture rl(3, 1.0f, "111");
    // Three discards over three races leave no counting race, so every boat gets 0 rather than -1.
    rl.settings.Discards = 3;
    rl.compute();
    for (int b = 1; b <= 3; ++b) {
        EXPECT_EQ(rl.points(b), 0.0f);
        EXPECT_EQ(PointsText::rankingText(rl.points(b)), "0,00");
    }
}

TEST(RankingPoints, OnlyRacesMarkedOneOrTwoQualify) {
    RankingFixture rl(3, 1.0f, "13");
    // Only race 1 qualifies, and boat 3's DNC there gives it 0 although it finished race 2.
    rl.build.race(1, {"1", "2", "DNC"}).race(2, {"1", "2", "3"});
    rl.compute();
    EXPECT_EQ(rl.points(1), 100.0f);
    EXPECT_EQ(rl.points(3), 0.0f);
}

TEST(RankingPoints, PlaceBeyondParticipantsIsTheCountOfQualifiers) {
    // Overall ranks offset beyond the participants (a fleet final) fall back to the running count.
    RankingFixture rl(2, 1.0f);
    rl.build.boat(1).OverallRank = 11;
    rl.build.boat(2).OverallRank = 12;
    // Ranks 11 and 12 exceed the 2 participants, so places 1 and 2 are used instead: 100 x 2 / 2 =
    // 100 and 100 x 1 / 2 = 50.
    rl.compute();
    EXPECT_EQ(rl.points(1), 100.0f);
    EXPECT_EQ(rl.points(2), 50.0f);
}

TEST(RankingPoints, ClassWithoutRankingListIsLeftAlone) {
    RankingFixture rl(2, 1.0f);
    rl.settings.RankingList = false;
    rl.compute();
    EXPECT_EQ(rl.points(1), -1.0f);
}

} // namespace
} // namespace kw::scoring
