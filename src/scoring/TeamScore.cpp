/*
 * Computes team figures for a class from its boats in overall order. A first pass counts the boats
 * of each team. A class with no team boats, or with a team whose boats do not exceed the team
 * discards, returns only a message. Otherwise each boat gets a cell, the counted points are
 * summed, and the teams are ranked by their average.
 */
#include "scoring/TeamScore.h"

#include "util/DecimalText.h"
#include "util/Rounding.h"

#include <algorithm>

namespace kw::scoring {

const char* const TeamScore::DiscardNote = "() = Team-Streicher";

namespace {
bool isListedTeam(int team) {
    return team >= 1 && team <= TeamCount;
}
} // namespace

TeamResult TeamScore::compute(int classNo, const std::vector<TeamBoat>& boats, int teamDiscards) {
    TeamResult result;
    // The note depends on the setting alone and is set before any boat is looked at.
    result.DiscardNote = teamDiscards >= 1;
    bool anyTeam = false;
    for (const TeamBoat& boat : boats) {
        // A team digit outside 1 to 8 leaves the boat out of every team count and cell.
        if (!isListedTeam(boat.Team)) continue;
        ++result.Teams[boat.Team].Boats;
        anyTeam = true;
    }
    if (!anyTeam) {
        result.Problem = TeamProblem::NoTeams;
        result.Message = "Die Klasse " + std::to_string(classNo) + " ist als Teamwertung gekennzeichnet." +
                         "\r" + "Den Teams wurden aber keine Boote zugeordnet!" + "\r" +
                         "Bitte nehmen Sie in der Funktion \"Segler\" Teamzuordnungen vor.";
        return result;
    }
    for (int t = 1; t <= TeamCount; ++t) {
        TeamFigures& team = result.Teams[t];
        if (team.Boats == 0) continue;
        // For example, 5 boats with 2 team discards give 3 counted boats.
        team.Counted = team.Boats - teamDiscards;
        // Returning here leaves Cells empty and no team summed.
        if (team.Counted <= 0) {
            result.Problem = TeamProblem::TooManyDiscards;
            result.Message =
                "Bei mindestens einem Team ist die Zahl der Boote des Teams\rgleich oder kleiner "
                "als die Team-Streicher!\rBitte reduzieren Sie die Anzahl der Streicher.";
            return result;
        }
    }
    addBoatCells(result, boats);
    summarise(result);
    return result;
}

void TeamScore::addBoatCells(TeamResult& result, const std::vector<TeamBoat>& boats) {
    for (const TeamBoat& boat : boats) {
        TeamCell cell;
        // A boat without overall points gets an empty cell and does not use up a counted place of
        // its team.
        if (isListedTeam(boat.Team) && !boat.GesamtPk.empty()) {
            TeamFigures& team = result.Teams[boat.Team];
            ++team.Seen;
            cell.Team = boat.Team;
            // Boats arrive in overall order, so the first Counted boats with points are the team's
            // best and the later ones are bracketed.
            cell.Counted = team.Seen <= team.Counted;
            if (cell.Counted) {
                team.Sum += float(util::parseDecimal(boat.GesamtPk).value_or(0.0));
                cell.Text = boat.GesamtPk;
            } else {
                cell.Text = "(" + boat.GesamtPk + ")";
            }
        }
        result.Cells.push_back(cell);
    }
}

void TeamScore::summarise(TeamResult& result) {
    struct Ranked {
        int team;
        std::int64_t average10; // the average as printed, in tenths
    };
    std::vector<Ranked> ranked;
    for (int t = 1; t <= TeamCount; ++t) {
        TeamFigures& team = result.Teams[t];
        if (team.Sum > 0) team.TotalText = util::decimalText(team.Sum, 1);
        if (team.Seen < 1) continue;
        // The divisor is Counted even when fewer boats had points: a sum of 12 over 3 counted
        // gives 4.0.
        float average = team.Sum / float(team.Counted);
        team.AverageText = util::decimalText(average, 1);
        // Ranking uses the average as printed to one decimal. Teams that print the same average
        // keep team-number order, because the sort is stable.
        double printed = util::parseDecimal(team.AverageText).value_or(0.0);
        // A team whose average is 0 gets no rank.
        if (average > 0) ranked.push_back({t, util::nearestInteger(printed * 10)});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.average10 < b.average10; });
    for (std::size_t i = 0; i < ranked.size(); ++i)
        result.Teams[ranked[i].team].Rank = int(i) + 1;
}

} // namespace kw::scoring
