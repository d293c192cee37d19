/*
 * Drives RaceScorer on models from test::ModelBuilder, one race at a time, and checks points,
 * result ranks, list order, race counts, and class and legend flags. RaceFixture wraps the builder
 * together with settings and race marks, runs the scorer's steps for a race and reads results back
 * by boat number. The cases cover the low point and bonus point systems, codes and penalties,
 * redress, ties, group and final races, fixed races and timed results.
 */
#include "ModelBuilder.h"

#include "scoring/RaceScorer.h"

#include <gtest/gtest.h>

namespace kw::scoring {
namespace {

using test::ModelBuilder;

// Scores race w of the builder's model the way a run does: counters, race order, points.
struct RaceFixture {
    // The points system and marks come in as text, and store::pointsSystemOf turns the name into
    // the settings value, so a name such as "XYZ" in a later test reaches the scorer too.
    explicit RaceFixture(int boats, std::string system = "LPS", std::string marks = "1") : build(boats) {
        settings.PointsSystem = store::pointsSystemOf(system);
        this->marks = RaceMarks(marks);
    }
    // A fresh RaceScorer is built on each call over the same model, so a test can change settings
    // or marks after constructing the fixture and before scoring.
    void score(int w = 1) {
        RaceScorer scorer(build.model, settings, marks);
        scorer.countRace(w);
        scorer.sortRaceOrder(w);
        scorer.scoreRace(w);
    }
    // Boats are numbered from 1 in builder order; the rank read here is 0 where the scorer gives
    // none, as for DNF in low point.
    float points(int boat, int w = 1) { return build.boat(boat).race(w).Points; }
    int rank(int boat, int w = 1) { return build.boat(boat).race(w).ResultRank; }
    // Sail numbers in list order.
    std::string order() {
        std::string text;
        for (const ScoreEntry* e : build.model.list())
            text += (text.empty() ? "" : " ") + e->SailNo;
        return text;
    }

    ModelBuilder build;
    ScoringSettings settings;
    RaceMarks marks;
};

// In low point, DNF scores the entered boats plus one, 10 + 1 = 11. With two DNA boats it drops to
// the boats entered less DNA plus one, 8 + 1 = 9, while DNA keeps 10 + 1 = 11.
TEST(RacePoints, LowPointDnfScoresFieldPlusOneAndDnaTheEntriesPlusOne) {
    RaceFixture ten(10);
    ten.build.race(1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "DNF"});
    ten.score();
    EXPECT_EQ(ten.points(10), 11.0f);
    EXPECT_EQ(ten.rank(10), 0);
    EXPECT_EQ(ten.build.model.counts(1).DnfPoints, 11.0f);

    RaceFixture withDna(10);
    withDna.build.race(1, {"1", "2", "3", "4", "5", "6", "7", "DNF", "DNA", "DNA"});
    withDna.score();
    EXPECT_EQ(withDna.points(8), 9.0f);
    EXPECT_EQ(withDna.points(9), 11.0f);
    EXPECT_EQ(withDna.points(10), 11.0f);
    const RaceCounts& counts = withDna.build.model.counts(1);
    EXPECT_EQ(counts.Entered, 10);
    EXPECT_EQ(counts.EnteredLessDna, 8);
    EXPECT_EQ(counts.Started, 8);
    EXPECT_EQ(counts.Finished, 7);
    EXPECT_EQ(counts.DnfPoints, 9.0f);
    EXPECT_EQ(counts.DnaPoints, 11.0f);
    EXPECT_TRUE(withDna.build.model.ClassFlags.HasDnfPoints);
    EXPECT_TRUE(withDna.build.model.ClassFlags.HasDnaPoints);
}

TEST(RacePoints, LowPointZFlagPenalty) {
    struct Case {
        int zFlags;
        float points;
    } cases[] = {{1, 6.0f}, {2, 9.0f}, {5, 13.0f}}; // 4 + 2; 4 + nearest(4.8); capped at 12 + 1
    for (const Case& c : cases) {
        RaceFixture race(12);
        race.build.race(1, {"1", "2", "3", "ZFP@4", "5", "6", "7", "8", "9", "10", "11", "12"});
        // The flag count is set directly on the result. Each flag adds 20% of the 12 boats, 2.4,
        // and the sum is rounded to the nearest whole place.
        race.build.boat(4).race(1).ZFlags = std::int16_t(c.zFlags);
        race.score();
        EXPECT_EQ(race.points(4), c.points) << c.zFlags;
        // The result rank equals the penalised points, so the rank moves with the penalty.
        EXPECT_EQ(race.rank(4), int(c.points)) << c.zFlags;
        EXPECT_TRUE(race.build.model.ClassFlags.HasZFlag);
        EXPECT_TRUE(race.build.model.Legend.has(LegendFlag::ZFlag));
    }
}

// Place 9 plus 3 would be 12; both rank and points stop at the DNF score of 10 + 1 = 11.
TEST(RacePoints, LowPointScoringPenaltyIsCappedAtTheDnfScore) {
    RaceFixture race(10);
    race.build.race(1, {"1", "2", "3", "4", "5", "6", "7", "8", "SCP@9=3", "10"});
    race.score();
    EXPECT_EQ(race.rank(9), 11);
    EXPECT_EQ(race.points(9), 11.0f);
    EXPECT_TRUE(race.build.model.ClassFlags.HasPenalty);
    EXPECT_TRUE(race.build.model.Legend.has(LegendFlag::Penalty));
    EXPECT_FALSE(race.build.model.Legend.has(LegendFlag::Dpi));
}

// Place 2 plus 2 gives 4. DPI also sets the Penalty legend flag, and the legend text then shows
// the d line in place of the s line.
TEST(RacePoints, DiscretionaryPenaltyLikeScoringPenalty) {
    RaceFixture race(5);
    race.build.race(1, {"1", "DPI@2=2", "3", "4", "5"});
    race.score();
    EXPECT_EQ(race.points(2), 4.0f);
    EXPECT_TRUE(race.build.model.Legend.has(LegendFlag::Dpi));
    EXPECT_TRUE(race.build.model.Legend.has(LegendFlag::Penalty));
}

TEST(RacePoints, BonusPointTable) {
    RaceFixture race(7, "BPS");
    race.build.race(1, {"1", "2", "3", "4", "5", "6", "7"});
    race.score();
    // Places 1 to 6 follow the table. Place 7 scores 7 + 6 = 13, consistent with ranks 8 and 9
    // scoring 14 and 15 in the codes test below.
    const float expected[] = {0.0f, 3.0f, 5.7f, 8.0f, 10.0f, 11.7f, 13.0f};
    for (int boat = 1; boat <= 7; ++boat) {
        EXPECT_EQ(race.points(boat), expected[boat - 1]) << boat;
        EXPECT_EQ(race.rank(boat), boat);
    }
}

TEST(RacePoints, BonusPointCodes) {
    RaceFixture race(8, "BPS");
    race.build.race(1, {"1", "ZFP@2*1", "SCP@3=2", "4", "DNF", "DNA", "5", "DNC"});
    race.score();
    // Field without DNA: 7. ZFP: 2 + nearest(1.4) = 3; SCP: 3 + 2 = 5; DNF and DNC: 8; DNA: 9.
    EXPECT_EQ(race.rank(2), 3);
    EXPECT_EQ(race.points(2), 5.7f);
    EXPECT_EQ(race.rank(3), 5);
    EXPECT_EQ(race.points(3), 10.0f);
    EXPECT_EQ(race.rank(5), 8);
    EXPECT_EQ(race.points(5), 14.0f);
    EXPECT_EQ(race.rank(8), 8);
    EXPECT_EQ(race.rank(6), 9);
    EXPECT_EQ(race.points(6), 15.0f);
}

TEST(RacePoints, BonusPointRedressGivesPointsAndRank) {
    struct Case {
        float redress;
        int rank;
    } cases[] = {{5.7f, 3}, {15.0f, 9}, {0.0f, 1}, {11.7f, 6}, {12.0f, 6}, {4.0f, 0}};
    for (const Case& c : cases) {
        RaceFixture race(4, "BPS");
        race.build.race(1, {"1", "RDG", "2", "3"});
        race.build.boat(2).race(1).Redress = c.redress;
        race.score();
        EXPECT_EQ(race.points(2), c.redress);
        EXPECT_EQ(race.rank(2), c.rank) << c.redress;
        EXPECT_TRUE(race.build.model.ClassFlags.HasRedress);
    }
}

TEST(RacePoints, LowPointRedressRankIsTheRoundedPoints) {
    RaceFixture race(4);
    race.build.race(1, {"1", "RDG=2,5", "2", "RDG=3,5"});
    race.score();
    EXPECT_EQ(race.points(2), 2.5f);
    // 2.5 rounds to 2 and 3.5 rounds to 4, so halves go to the even neighbour.
    EXPECT_EQ(race.rank(2), 2);
    EXPECT_EQ(race.rank(4), 4);
}

TEST(RacePoints, TiedBoatsShareTheAverage) {
    RaceFixture low(4);
    low.build.race(1, {"1", "2", "2", "4"});
    low.score();
    // Two boats at place 2 take (2 + 3) / 2 = 2.5 each and keep rank 2; the next boat stays at
    // place 4.
    EXPECT_EQ(low.points(2), 2.5f);
    EXPECT_EQ(low.points(3), 2.5f);
    EXPECT_EQ(low.rank(2), 2);
    EXPECT_EQ(low.rank(3), 2);
    EXPECT_EQ(low.points(4), 4.0f);

    RaceFixture bonus(4, "BPS");
    bonus.build.race(1, {"1", "1", "1", "4"});
    bonus.score();
    for (int boat = 1; boat <= 3; ++boat) {
        // Three boats tied at place 1 share (0 + 3 + 5.7) / 3 = 2.9, compared with a float
        // tolerance because the sum is not exact.
        EXPECT_FLOAT_EQ(bonus.points(boat), 2.9f);
        EXPECT_EQ(bonus.rank(boat), 1);
    }
    EXPECT_EQ(bonus.points(4), 8.0f);
}

// Covers a tie with no boat after it in the list.
TEST(RacePoints, TieRunAtTheEndOfTheList) {
    RaceFixture race(3);
    race.build.race(1, {"1", "2", "2"});
    race.score();
    EXPECT_EQ(race.points(2), 2.5f);
    EXPECT_EQ(race.points(3), 2.5f);
}

TEST(RacePoints, RedressWithoutRankSortsBehindFinishersAndWithRankNeverTies) {
    RaceFixture race(4);
    race.build.race(1, {"RDG=1", "1", "2", "3"});
    race.score();
    // Boat 1 has redress but no place, so it goes behind every finisher.
    EXPECT_EQ(race.order(), "2 3 4 1");

    RaceFixture ranked(3);
    ranked.build.race(1, {"2", "RDG@2=4", "1"});
    ranked.score();
    // Boat 2's RDG at place 2 sorts after boat 1, which also finished at place 2.
    EXPECT_EQ(ranked.order(), "3 1 2");
    EXPECT_EQ(ranked.points(1), 2.0f); // no tie with the RDG boat at the same place
    EXPECT_EQ(ranked.points(2), 4.0f);
}

TEST(RacePoints, BoatsWithoutFinishSortByCodeIndex) {
    RaceFixture race(8);
    race.build.race(1, {"DPI", "DNA", "DNC", "DNS", "2", "OCS", "RDG", "1"});
    race.score();
    // Finishers come first by place (boat 8, then boat 5). The other boats follow in the order of
    // their codes: RDG, OCS, DNS, DNC, DNA, DPI.
    EXPECT_EQ(race.order(), "8 5 7 6 4 3 2 1");
}

TEST(RacePoints, GroupRaceDnfScoresLargestGroupPlusOne) {
    RaceFixture race(11);
    race.settings.GroupScoring = true;
    race.settings.GroupFinal.GroupFleetSize = 12;
    race.build.race(1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "DNF"});
    race.score();
    // DNF scores the largest group, 12, plus one, instead of the 11 boats in the race.
    EXPECT_EQ(race.points(11), 13.0f);
    EXPECT_EQ(race.build.model.counts(1).GroupFleetSize, 12);

    // A fixed race of the same class does not use the group size.
    RaceFixture fixedMark(11, "LPS", "0000000000");
    fixedMark.settings.GroupScoring = true;
    fixedMark.settings.GroupFinal.GroupFleetSize = 12;
    fixedMark.marks.set(1, RaceMark::Fixed);
    // Only countRace runs here; the fixed mark on race 1 leaves GroupFleetSize at 0.
    RaceScorer(fixedMark.build.model, fixedMark.settings, fixedMark.marks).countRace(1);
    EXPECT_EQ(fixedMark.build.model.counts(1).GroupFleetSize, 0);
}

TEST(RacePoints, FinalMultipliers) {
    RaceFixture final(10, "LPS", "3");
    final.settings.GroupFinal.FinalMultiplier = 2.0f;
    final.build.race(1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    final.score();
    // Mark 3 multiplies each place by FinalMultiplier: 1 x 2 = 2 and 10 x 2 = 20.
    EXPECT_EQ(final.points(1), 2.0f);
    EXPECT_EQ(final.points(10), 20.0f);

    RaceFixture fleet(3, "LPS", "4");
    fleet.settings.GroupFinal.FinalMultiplier = 2.0f;
    fleet.build.race(1, {"1", "2", "DNF"});
    fleet.score();
    // Mark 4 multiplies and then adds 20: 1 x 2 + 20 = 22.
    EXPECT_EQ(fleet.points(1), 22.0f);
    EXPECT_EQ(fleet.points(3), 28.0f); // (3 + 1) x 2 + 20
    EXPECT_EQ(fleet.build.model.counts(1).DnfPoints, 28.0f);

    RaceFixture notSailed(3, "LPS", "4");
    notSailed.settings.GroupFinal.FleetFinalNotSailed = true;
    // No results are entered; with FleetFinalNotSailed every boat still gets the 20 and no rank.
    notSailed.build.race(1, {"", "", ""});
    notSailed.score();
    for (int boat = 1; boat <= 3; ++boat) {
        EXPECT_EQ(notSailed.points(boat), 20.0f);
        EXPECT_EQ(notSailed.rank(boat), 0);
    }

    RaceFixture bonus(3, "BPS", "3");
    bonus.settings.GroupFinal.FinalMultiplier = 2.0f;
    bonus.build.race(1, {"1", "2", "3"});
    bonus.score();
    EXPECT_EQ(bonus.points(2), 3.0f); // the bonus-point system has no multipliers
}

TEST(RacePoints, TotalsCollectRaceAndFixedPoints) {
    RaceFixture race(3, "LPS", "12");
    // Race 1 is scored from places, while race 2 keeps the points stored for it and is taken in
    // through addFixedRace.
    race.build.race(1, {"1", "2", "3"}).points(2, {4.0f, 2.5f, 1.0f}).race(2, {"", "DNC", "RDG=1"});
    race.score(1);
    RaceScorer(race.build.model, race.settings, race.marks).addFixedRace(2);
    // Totals: 1 + 4 = 5, 2 + 2.5 = 4.5 and 3 + 1 = 4.
    EXPECT_EQ(race.build.boat(1).Total, 5.0f);
    EXPECT_EQ(race.build.boat(2).Total, 4.5f);
    EXPECT_EQ(race.build.boat(3).Total, 4.0f);
    EXPECT_EQ(race.build.model.counts(2).DnfPoints, 2.5f); // noted from the stored points
    EXPECT_TRUE(race.build.model.Legend.has(LegendFlag::Redress));
}

TEST(RacePoints, OtherPointsSystemLeavesPointsAlone) {
    RaceFixture race(3, "XYZ");
    race.build.race(1, {"1", "2", "DNF"});
    race.score();
    // With the name XYZ, points and ranks stay at 0 and no DNF flag is set.
    EXPECT_EQ(race.points(3), 0.0f);
    EXPECT_EQ(race.rank(1), 0);
    EXPECT_FALSE(race.build.model.ClassFlags.HasDnfPoints);
}

TEST(RacePoints, TimedRacesSortByTime) {
    RaceFixture race(3);
    // Result kind "Z" sorts by elapsed time. Boats 1 and 3 tie at 4000 and share (2 + 3) / 2 =
    // 2.5.
    race.settings.ResultKind = store::resultKindOf("Z");
    race.build.boat(1).race(1).Elapsed = 4000;
    race.build.boat(2).race(1).Elapsed = 3000;
    race.build.boat(3).race(1).Elapsed = 4000;
    race.score();
    EXPECT_EQ(race.order(), "2 1 3");
    EXPECT_EQ(race.points(1), 2.5f);

    RaceFixture handicap(2);
    // With scoring kind "Y" the corrected time decides the order, not the elapsed time.
    handicap.settings.ScoringKind = store::scoringKindOf("Y");
    handicap.settings.ResultKind = store::resultKindOf("Z");
    handicap.build.boat(1).race(1).Elapsed = 3000; // sailed faster ...
    handicap.build.boat(1).race(1).Corrected = 3500;
    handicap.build.boat(2).race(1).Elapsed = 3200; // ... but corrected slower
    handicap.build.boat(2).race(1).Corrected = 3100;
    handicap.score();
    EXPECT_EQ(handicap.order(), "2 1");
}

} // namespace
} // namespace kw::scoring
