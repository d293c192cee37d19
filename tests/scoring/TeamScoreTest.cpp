/*
 * Checks TeamScore::compute, which takes a class number, one team number and points text per boat,
 * and a number of team discards. It returns per-team figures, per-boat cells, a problem code with
 * its message, and whether the discard note applies. The cases cover dropping each team's worst
 * boats, refusing more discards than a team has boats, classes without team boats, ranking by the
 * printed average, boats without points and team 9.
 */
#include "scoring/TeamScore.h"

#include <gtest/gtest.h>

namespace kw::scoring {
namespace {

TEST(TeamScore, WorstBoatsOfATeamAreDropped) {
    // Team 1 has 10, 14, 20 and 35, so one discard drops the 35 and 10 + 14 + 20 = 44 is spread
    // over 3 boats: 14,67 prints as "14,7".
    TeamResult result = TeamScore::compute(
        3, {{1, "10,0"}, {1, "14,0"}, {2, "15,0"}, {1, "20,0"}, {1, "35,0"}, {2, "40,0"}}, 1);
    ASSERT_EQ(result.Problem, TeamProblem::None);
    const TeamFigures& team = result.Teams[1];
    EXPECT_EQ(team.Boats, 4);
    EXPECT_EQ(team.Counted, 3);
    EXPECT_EQ(team.Seen, 4);
    EXPECT_EQ(team.TotalText, "44,0");
    EXPECT_EQ(team.AverageText, "14,7");
    EXPECT_EQ(result.Cells[4].Text, "(35,0)");
    EXPECT_FALSE(result.Cells[4].Counted);
    EXPECT_EQ(result.Cells[0].Text, "10,0");
    EXPECT_TRUE(result.DiscardNote);
    EXPECT_STREQ(TeamScore::DiscardNote, "() = Team-Streicher");
}

TEST(TeamScore, TooManyTeamDiscardsBlockTheList) {
    // Team 1 has a single boat against 2 discards, which refuses the whole list even though team 2
    // has 3 boats.
    TeamResult result = TeamScore::compute(3, {{1, "10,0"}, {2, "11,0"}, {2, "12,0"}, {2, "13,0"}}, 2);
    EXPECT_EQ(result.Problem, TeamProblem::TooManyDiscards);
    EXPECT_EQ(result.Message,
              "Bei mindestens einem Team ist die Zahl der Boote des Teams\rgleich oder kleiner als "
              "die Team-Streicher!\rBitte reduzieren Sie die Anzahl der Streicher.");
    EXPECT_TRUE(result.Cells.empty());
}

TEST(TeamScore, NoTeamsGivesTheWarningAndNoFigures) {
    TeamResult result = TeamScore::compute(4, {{0, "10,0"}, {0, "11,0"}}, 0);
    EXPECT_EQ(result.Problem, TeamProblem::NoTeams);
    EXPECT_EQ(result.Message,
              "Die Klasse 4 ist als Teamwertung gekennzeichnet.\rDen Teams wurden aber keine Boote "
              "zugeordnet!\rBitte nehmen Sie in der Funktion \"Segler\" Teamzuordnungen vor.");
}

TEST(TeamScore, RanksByPrintedAverageThenTeamNumber) {
    // Team 2: 29,32 / 2 = 14,66; team 1: 29,4 / 2 = 14,70; both print 14,7: team 1 first.
    // Team 3: 10,0; team 4 has no boat listed and gets no rank.
    TeamResult result =
        TeamScore::compute(1, {{3, "10,0"}, {2, "14,0"}, {1, "14,4"}, {2, "15,32"}, {1, "15,0"}, {4, ""}}, 0);
    ASSERT_EQ(result.Problem, TeamProblem::None);
    EXPECT_EQ(result.Teams[1].AverageText, "14,7");
    EXPECT_EQ(result.Teams[2].AverageText, "14,7");
    EXPECT_EQ(result.Teams[3].Rank, 1);
    EXPECT_EQ(result.Teams[1].Rank, 2);
    EXPECT_EQ(result.Teams[2].Rank, 3);
    EXPECT_EQ(result.Teams[4].Rank, 0);
    EXPECT_FALSE(result.DiscardNote);
}

TEST(TeamScore, BoatWithoutPointsIsNeitherSeenNorSummed) {
    // The blank boat still counts among team 1's boats, so nothing of 5 and 7 is dropped.
    TeamResult result = TeamScore::compute(1, {{1, "5,0"}, {1, ""}, {1, "7,0"}}, 1);
    ASSERT_EQ(result.Problem, TeamProblem::None);
    EXPECT_EQ(result.Teams[1].Seen, 2);
    EXPECT_EQ(result.Teams[1].TotalText, "12,0"); // two counted: 3 boats less 1 discard
    EXPECT_EQ(result.Teams[1].AverageText, "6,0");
    // A boat without points gets team 0 in its cell, as a team 9 boat does below.
    EXPECT_EQ(result.Cells[1].Team, 0);
}

TEST(TeamScore, TeamNineIsLeftOutOfTheList) {
    // The team 9 boat adds nothing to any listed team, so team 1 totals only its own 7,0.
    TeamResult result = TeamScore::compute(1, {{9, "5,0"}, {1, "7,0"}}, 0);
    ASSERT_EQ(result.Problem, TeamProblem::None);
    EXPECT_EQ(result.Cells[0].Team, 0);
    EXPECT_EQ(result.Teams[1].TotalText, "7,0");
}

} // namespace
} // namespace kw::scoring
