/*
 * Tests the series ranking that follows race scoring: discards, sorting by total, the tie-breaks
 * by places and by last races, overall ranks and the cut to a secondary class. SeriesFixture
 * builds a class whose races are scored from ranks or carry stored points, as the marks say.
 * rank() zeroes totals, scores each marked race through RaceScorer, counts participants and then
 * calls the SeriesRanker stages in the order a run uses. The last test checks breakTiesByPlaces
 * against a plain reference, repeated passes of neighbour exchanges, on pseudo-random series of 40
 * boats.
 */
#include "ModelBuilder.h"

#include "scoring/PointsText.h"
#include "scoring/RaceScorer.h"
#include "scoring/SeriesRanker.h"
#include "util/Rounding.h"

#include <gtest/gtest.h>

namespace kw::scoring {
namespace {

using test::ModelBuilder;

// A class whose races carry stored points (marked "2"), or scored races (marked "1").
struct SeriesFixture {
    // The marks string gives one digit per race; discards is how many races each boat may drop.
    SeriesFixture(int boats, std::string marks, int discards = 0) : build(boats), marks(marks) {
        settings.Discards = discards;
    }
    // Each marked race is counted first; races scored in full are then put in rank order and
    // scored, the others only add their stored points.
    void scoreRaces() {
        RaceScorer scorer(build.model, settings, marks);
        for (int w = 1; w <= RaceCount; ++w) {
            if (!marks.isMarked(w)) continue;
            scorer.countRace(w);
            if (marks.isScoredInFull(w)) {
                scorer.sortRaceOrder(w);
                scorer.scoreRace(w);
            } else {
                scorer.addFixedRace(w);
            }
        }
    }
    // Totals, discards, order, tie-breaks and ranks, as a run does after the races.
    void rank() {
        // Totals start from zero so rank() can be called again after a test changes a result.
        for (ScoreEntry* e : build.model.list())
            e->Total = 0.0f;
        scoreRaces();
        // Participants are counted before ranking because entries without a valid result share the
        // rank after the last participant.
        build.model.Participants = 0;
        for (const ScoreEntry* e : build.model.list())
            build.model.Participants += isParticipant(*e, marks, false) ? 1 : 0;
        // Discards come before sorting because sorting uses totals without them; ties by places
        // are broken before those by last races.
        SeriesRanker ranker(build.model, settings, marks);
        ranker.discard();
        ranker.sortByTotal();
        ranker.breakTiesByPlaces();
        ranker.breakTiesByLastRaces();
        ranker.assignOverallRanks();
    }
    std::string order() {
        std::string text;
        for (const ScoreEntry* e : build.model.list())
            text += (text.empty() ? "" : " ") + e->SailNo;
        return text;
    }
    // Overall ranks in list order, e.g. "1 2 3 4 5 6 7 8 9 9".
    std::string ranks() {
        std::string text;
        for (const ScoreEntry* e : build.model.list())
            text += (text.empty() ? "" : " ") + std::to_string(e->OverallRank);
        return text;
    }

    ModelBuilder build;
    RaceMarks marks;
    ScoringSettings settings;
};

TEST(Discards, WorstScoreLowestRaceNumberFirst) {
    SeriesFixture series(1, "2222", 1);
    // Points 3, 7, 2, 7 with one discard: both 7s are worst, race 2 has the lower number and is
    // stored as −7, and the total is 3 + 2 + 7 = 12.
    series.build.points(1, {3}).points(2, {7}).points(3, {2}).points(4, {7});
    series.rank();
    const ScoreEntry& boat = series.build.boat(1);
    EXPECT_EQ(boat.Total, 12.0f);
    EXPECT_EQ(boat.race(2).Points, -7.0f);
    EXPECT_EQ(boat.race(4).Points, 7.0f);
    EXPECT_EQ(PointsText::raceText(boat.race(2)), " (7,0) ");
    EXPECT_TRUE(series.build.model.Legend.has(LegendFlag::Discards));
}

TEST(Discards, NotDiscardableCodesAreSkipped) {
    for (const char* code : {"DNE", "DGM"}) {
        SeriesFixture series(1, "222", 1);
        // The 11 in race 2 carries a code that cannot be discarded, so the next worst, 5 in race
        // 3, is dropped: 3 + 11 = 14.
        series.build.points(1, {3}).points(2, {11}).points(3, {5}).race(2, {code});
        series.rank();
        EXPECT_EQ(series.build.boat(1).race(2).Points, 11.0f) << code;
        EXPECT_EQ(series.build.boat(1).race(3).Points, -5.0f) << code;
        EXPECT_EQ(series.build.boat(1).Total, 14.0f) << code;
    }
}

TEST(Discards, OnlyRacesMarkedOneOrTwoAreDiscarded) {
    SeriesFixture series(1, "2553", 2);
    series.build.points(1, {4}).points(2, {9}).points(3, {8});
    // Only race 1 is marked 2 and so can be discarded; races 2 and 3 (marked 5) keep their points,
    // and race 4 (marked 3) is scored from rank 1 as 1 point.
    series.build.boat(1).race(4).Rank = 1;
    series.rank();
    const ScoreEntry& boat = series.build.boat(1);
    EXPECT_EQ(boat.race(1).Points, -4.0f);
    EXPECT_EQ(boat.race(2).Points, 9.0f);
    EXPECT_EQ(boat.race(3).Points, 8.0f);
    EXPECT_EQ(boat.Total, 18.0f); // 9 + 8 + 1
}

TEST(Discards, ZeroScoresAreNeverDiscarded) {
    SeriesFixture series(1, "22", 2);
    // With two discards allowed, the 0 stays 0 and only the 3 is dropped, leaving a total of 0.
    series.build.points(1, {0}).points(2, {3});
    series.rank();
    EXPECT_EQ(series.build.boat(1).race(1).Points, 0.0f);
    EXPECT_EQ(series.build.boat(1).race(2).Points, -3.0f);
    EXPECT_EQ(series.build.boat(1).Total, 0.0f);
}

TEST(TieBreak, MorePlacesOfTheFirstDifferingValueWins) {
    // Totals 6 each: boat 1 with one first place, boat 2 with two.
    SeriesFixture series(4, "111");
    series.build.race(1, {"2", "1", "3", "4"}).race(2, {"3", "1", "2", "4"}).race(3, {"1", "4", "3", "2"});
    // Totals: boat 1 2 + 3 + 1 = 6, boat 2 1 + 1 + 4 = 6, boat 3 8, boat 4 10; boat 2's two first
    // places put it ahead of boat 1.
    series.rank();
    EXPECT_EQ(series.build.boat(1).Total, 6.0f);
    EXPECT_EQ(series.build.boat(2).Total, 6.0f);
    EXPECT_EQ(series.order(), "2 1 3 4");
    EXPECT_EQ(series.ranks(), "1 2 3 4");
}

TEST(TieBreak, WinsWhateverTheListOrderWas) {
    SeriesFixture series(2, "2222");
    series.build.points(1, {1, 3}).points(2, {1, 3}).points(3, {3, 1}).points(4, {3, 1});
    series.build.race(1, {"1", "3"}).race(2, {"1", "3"}).race(3, {"3", "1"}).race(4, {"3", "1"});
    for (int w = 1; w <= 4; ++w)
        for (int b = 1; b <= 2; ++b)
            series.build.boat(b).race(w).ResultRank = std::int16_t(series.build.boat(b).race(w).Points);
    series.build.boat(2).race(4).ResultRank = 2; // boat 2: places 3, 3, 1, 2 against 1, 1, 3, 3
    series.rank();
    // Boat 1 has two first places against boat 2's one, so it stays ahead although both total 8.
    EXPECT_EQ(series.order(), "1 2");
    EXPECT_EQ(series.build.boat(1).TieMark, -1.0f); // no longer tied
}

TEST(TieBreak, LastRaceDecidesThenTheRaceBefore) {
    // Boats 1 and 2 total 6 with one first, second and third place each; boat 1 is better in the
    // last race.
    SeriesFixture lastRace(3, "111");
    lastRace.build.race(1, {"3", "1", "2"}).race(2, {"2", "3", "1"}).race(3, {"1", "2", "3"});
    // All three boats total 6 with one first, second and third place each, so places cannot
    // separate them and the last race orders all three.
    lastRace.rank();
    EXPECT_EQ(lastRace.order(), "1 2 3");
    SeriesFixture reversed(3, "111");
    reversed.build.race(1, {"1", "3", "2"}).race(2, {"3", "2", "1"}).race(3, {"2", "1", "3"});
    reversed.rank();
    EXPECT_EQ(reversed.order(), "2 1 3");

    // Equal in the last race too: the race before decides.
    SeriesFixture before(3, "111");
    // Boat 3 has three second places and no first, so places already put it behind; boats 1 and 2
    // stay tied until race 2.
    before.build.race(1, {"3", "1", "2"}).race(2, {"1", "3", "2"}).race(3, {"2", "2", "2"});
    before.rank();
    // Boats 1 and 2: 3 + 1 + 2 and 1 + 3 + 2; race 3 tied (2 each), race 2: boat 1 better.
    EXPECT_EQ(before.build.boat(1).Total, 6.0f);
    EXPECT_EQ(before.build.boat(2).Total, 6.0f);
    EXPECT_EQ(before.order(), "1 2 3");
    // A TieMark2 of 0 marks a tie that the last races have resolved.
    EXPECT_EQ(before.build.boat(1).TieMark2, 0.0f);
}

TEST(TieBreak, LastRacesCompareAbsoluteScoresAlsoOfDiscards) {
    // Both total 4 after one discard, with equal places; in the last race boat 1 has a discarded 4
    // and boat 2 a counted 3, so boat 2 is ahead.
    SeriesFixture series(2, "222", 1);
    series.build.points(1, {1, 4}).points(2, {3, 1}).points(3, {4, 3});
    for (int w = 1; w <= 3; ++w)
        for (int b = 1; b <= 2; ++b)
            series.build.boat(b).race(w).ResultRank = 9;
    series.rank();
    EXPECT_EQ(series.build.boat(1).Total, 4.0f);
    EXPECT_EQ(series.build.boat(2).Total, 4.0f);
    EXPECT_EQ(series.build.boat(1).race(3).Points, -4.0f);
    EXPECT_EQ(series.order(), "2 1");
}

TEST(TieBreak, FullyTiedBoatsKeepKeyOrderAndConsecutiveRanks) {
    SeriesFixture series(3, "11");
    series.build.race(1, {"2", "1", "1"}).race(2, {"2", "1", "1"});
    series.rank();
    // Boats 2 and 3 have identical results and keep their list order; each still gets its own
    // rank, and their equal non-zero TieMark2 marks the unbroken tie.
    EXPECT_EQ(series.order(), "2 3 1");
    EXPECT_EQ(series.ranks(), "1 2 3");
    EXPECT_NE(series.build.boat(2).TieMark2, 0.0f);
    EXPECT_EQ(series.build.boat(2).TieMark2, series.build.boat(3).TieMark2);

    SeriesFixture qualifying(3, "11");
    qualifying.settings.FinalRole = store::FinalRole::Qualifying;
    qualifying.build.race(1, {"2", "1", "1"}).race(2, {"2", "1", "1"});
    qualifying.rank();
    // In a qualifying class fully tied boats share a rank and the next rank is skipped.
    EXPECT_EQ(qualifying.ranks(), "1 1 3");
}

TEST(OverallRanks, EntriesWithoutValidResultShareTheLastRank) {
    SeriesFixture series(10, "11");
    series.build.race(1, {"1", "2", "3", "4", "5", "6", "7", "8", "DNC", "DNC"})
        .race(2, {"8", "7", "6", "5", "4", "3", "2", "1", "DNC", "DNC"});
    series.rank();
    EXPECT_EQ(series.build.model.Participants, 8);
    EXPECT_EQ(series.build.boat(9).OverallRank, 9);
    EXPECT_EQ(series.build.boat(10).OverallRank, 9);
    // Eight participants; the two DNC boats share rank 9, one after the last participant.
    EXPECT_EQ(series.ranks(), "1 2 3 4 5 6 7 8 9 9");
}

TEST(OverallRanks, OffsetsOfGroupAndFinalClasses) {
    SeriesFixture series(3, "1");
    series.settings.GroupFinal.RankOffset = 10;
    series.build.race(1, {"1", "2", "DNC"});
    series.rank();
    // The offset of 10 is added to every rank, also to the rank of the boat without a valid
    // result.
    EXPECT_EQ(series.ranks(), "11 12 13");

    SeriesFixture overall(3, "1");
    overall.settings.GroupFinal.NoParticipantLimit = true;
    overall.build.race(1, {"1", "DNC", "DNC"});
    overall.rank();
    // With no participant limit the two DNC boats get ranks 2 and 3 instead of sharing rank 2.
    EXPECT_EQ(overall.ranks(), "1 2 3");
}

TEST(TieBreak, BonusPointRedressZeroCountsAsFirstPlace) {
    // Stored bonus-point results: boat 1 has redress 0 and a second place, boat 2 a first and a
    // second place. With the redress counted as a first place the two stay tied in list order;
    // counted otherwise, boat 2 would be ahead.
    SeriesFixture series(2, "22");
    series.settings.PointsSystem = store::PointsSystem::BonusPoint;
    // Boat 1 has RDG 0 in race 1 and 3 points in race 2; boat 2 has 0 and 3, so both total 3.
    series.build.race(1, {"RDG=0", ""}).points(1, {0, 0}).points(2, {3, 3});
    series.build.boat(2).race(1).ResultRank = 1;
    series.build.boat(1).race(2).ResultRank = 2;
    series.build.boat(2).race(2).ResultRank = 2;
    series.rank();
    EXPECT_EQ(series.order(), "1 2");
    EXPECT_NE(series.build.boat(1).TieMark2, 0.0f);
    EXPECT_EQ(series.build.boat(1).TieMark2, series.build.boat(2).TieMark2);
    series.build.boat(1).race(1).Redress = 3; // a redress of 3 stands for a second place
    series.rank();
    EXPECT_EQ(series.order(), "2 1");
}

TEST(TieBreak, PlacesOfEachCode) {
    SeriesFixture series(5, "1111111");
    series.build.race(1, {"DNF", "1", "2", "3", "4"})
        .race(2, {"DNA", "1", "2", "3", "4"})
        .race(3, {"RDG=3,5", "1", "2", "3", "4"})
        .race(4, {"ZFP@1*1", "2", "3", "4", "5"})
        .race(5, {"SCP@1=2", "2", "3", "4", "5"})
        .race(6, {"1", "2", "3", "4", "5"});
    series.rank();
    // A fresh ranker on the ranked model; with 5 boats DNF gives place 6 and DNA place 7.
    SeriesRanker ranker(series.build.model, series.settings, series.marks);
    const ScoreEntry& boat = series.build.boat(1);
    EXPECT_EQ(ranker.placeOf(boat, 1), 6); // N + 1
    EXPECT_EQ(ranker.placeOf(boat, 2), 7); // N + 2
    EXPECT_EQ(ranker.placeOf(boat, 3), 4); // nearest(3.5)
    EXPECT_EQ(ranker.placeOf(boat, 4), 2); // nearest(points 1 + 1)
    EXPECT_EQ(ranker.placeOf(boat, 5), 3); // race rank 1 + 2
    EXPECT_EQ(ranker.placeOf(boat, 6), 1);

    series.settings.PointsSystem = store::PointsSystem::BonusPoint;
    struct Case {
        float redress;
        int place;
    } cases[] = {{0, 1}, {2, 1},  {3, 2},  {5, 2},  {6, 3},  {7, 3},  {8, 4},
                 {9, 4}, {10, 5}, {11, 5}, {12, 6}, {13, 7}, {20, 14}};
    // Under bonus points the place steps up at redress 3, 6, 8, 10 and 12 and then one per point,
    // so 13 gives 7 and 20 gives 14.
    for (const Case& c : cases) {
        series.build.boat(1).race(3).Redress = c.redress;
        EXPECT_EQ(ranker.placeOf(boat, 3), c.place) << c.redress;
    }
}

TEST(TakeOver, CutToSecondaryClassAndRankAgain) {
    SeriesFixture series(4, "13");
    // Race 2 (marked 3) counts in the total: boat 1 has 1 + 5 (DNC, 4 boats + 1) = 6, boat 3 has 3
    // + 2 = 5, so boat 3 comes first after the cut.
    series.build.race(1, {"1", "2", "3", "4"}).race(2, {"DNC", "1", "2", "3"});
    series.build.boat(1).SecondaryClasses = {8, 0, 0, 0, 0};
    series.build.boat(3).SecondaryClasses = {0, 0, 8, 0, 0};
    // Boat 4 is in class 9 only and boat 2 in no secondary class, so the cut to class 8 drops
    // both.
    series.build.boat(4).SecondaryClasses = {9, 0, 0, 0, 0};
    series.rank();
    SeriesRanker(series.build.model, series.settings, series.marks).cutToSecondaryClass(8);
    EXPECT_EQ(series.order(), "3 1");
    EXPECT_EQ(series.ranks(), "1 2");
    EXPECT_EQ(series.build.model.Participants, 2);
}

TEST(TakeOver, ParticipantsCountOnlyRacesMarkedOneOrTwo) {
    SeriesFixture series(3, "13");
    series.build.race(1, {"1", "2", "DNC"}).race(2, {"1", "2", "3"});
    for (int b = 1; b <= 3; ++b)
        series.build.boat(b).SecondaryClasses = {8, 0, 0, 0, 0};
    // Before the cut boat 3 counts as a participant because it sailed race 2.
    series.rank();
    EXPECT_EQ(series.build.model.Participants, 3);
    // After the cut only races marked 1 or 2 count, so boat 3, DNC in race 1, is no participant
    // and takes rank 3, one after the last participant.
    SeriesRanker(series.build.model, series.settings, series.marks).cutToSecondaryClass(8);
    EXPECT_EQ(series.build.model.Participants, 2);
    EXPECT_EQ(series.ranks(), "1 2 3");
}

} // namespace
} // namespace kw::scoring

namespace kw::scoring {
namespace {

// The tie-break by places as repeated passes of neighbour exchanges, the plain form of the rule.
void tieBreakByPasses(std::vector<ScoreEntry*>& list, const SeriesRanker& ranker, const RaceMarks& marks,
                      int n) {
    // Counts the marked races in which a boat has this place and the race is not discarded (points
    // not negative).
    auto count = [&](const ScoreEntry* e, int place) {
        int c = 0;
        for (int w = 1; w <= RaceCount; ++w)
            if (marks.isMarked(w) && e->race(w).Points >= 0 && ranker.placeOf(*e, w) == place) ++c;
        return c;
    };
    // Each pass resets all marks and walks neighbour pairs once; passes repeat until one makes no
    // exchange.
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (ScoreEntry* e : list)
            e->TieMark = -1.0f;
        // The group number grows at each boundary between boats that are not tied, so a run of
        // tied neighbours shares one mark; starting at 1000 keeps every tie mark below −1, apart
        // from the −1 of untied boats.
        int group = 1000;
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            // Totals are compared in hundredths after rounding, so float noise cannot split equal
            // totals.
            if (util::nearestInteger(double(list[i]->Total) * 100) !=
                util::nearestInteger(double(list[i + 1]->Total) * 100)) {
                ++group;
                continue;
            }
            int decided = 0;
            // Places run up to n + 2 because DNA gives place N + 2; the first place with differing
            // counts decides, and more of it wins.
            for (int place = 1; place <= n + 2 && decided == 0; ++place) {
                int a = count(list[i], place), b = count(list[i + 1], place);
                if (a != b) decided = a > b ? -1 : 1;
            }
            if (decided == 0) {
                // A pair with equal counts for every place stays in order and both get the group's
                // mark.
                list[i]->TieMark = list[i + 1]->TieMark = float(-group);
                continue;
            }
            if (decided > 0) {
                std::swap(list[i], list[i + 1]);
                exchanged = true;
            }
            ++group;
        }
    }
}

TEST(TieBreak, SameResultAsRepeatedPassesOfExchanges) {
    int moved = 0, tied = 0; // the cases must exchange boats and leave tied groups
    // 20 seeds, 40 boats: three races scored from ranks 1 to 4 with occasional DNF and DNA, two
    // with stored points 0 to 2 and places 1 to 3.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const int n = 40;
        SeriesFixture series(n, "11122");
        unsigned state = seed;
        auto next = [&](int range) {
            // Linear congruential generator; the shift by 16 takes the upper bits before the
            // modulo.
            state = state * 1103515245u + 12345u;
            return int((state >> 16) % unsigned(range));
        };
        for (int b = 1; b <= n; ++b) {
            for (int w = 1; w <= 3; ++w) {
                RaceResult& r = series.build.boat(b).race(w);
                r.Rank = std::int16_t(next(4) + 1); // many equal places, so many ties
                if (next(12) == 0) r.Code = PenaltyCode::DNF;
                if (next(25) == 0) r.Code = PenaltyCode::DNA;
            }
            for (int w = 4; w <= 5; ++w) {
                series.build.boat(b).race(w).Points = float(next(3));
                series.build.boat(b).race(w).ResultRank = std::int16_t(next(3) + 1);
            }
        }
        series.scoreRaces();
        SeriesRanker ranker(series.build.model, series.settings, series.marks);
        ranker.sortByTotal();
        std::vector<ScoreEntry*> expected = series.build.model.list();
        // The reference works on a copy of the list sorted by total but writes TieMark into the
        // same entries the model holds.
        tieBreakByPasses(expected, ranker, series.marks, n);
        moved += expected != series.build.model.list() ? 1 : 0;
        tied += std::count_if(expected.begin(), expected.end(), [](auto* e) { return e->TieMark < -1; }) > 0;
        // The reference marks are saved before breakTiesByPlaces writes its own into the same
        // entries.
        std::vector<float> expectedMarks;
        for (const ScoreEntry* e : expected)
            expectedMarks.push_back(e->TieMark);

        ranker.breakTiesByPlaces();
        EXPECT_EQ(series.build.model.list(), expected) << "seed " << seed;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(series.build.model.list()[i]->TieMark, expectedMarks[i])
                << "seed " << seed << " at " << i;
    }
    // These bounds make sure the random cases actually exchanged boats and left tied groups, so
    // the comparison tests both outcomes.
    EXPECT_GT(moved, 10);
    EXPECT_GT(tied, 5);
}

} // namespace
} // namespace kw::scoring
