#pragma once

#include <array>
#include <string>
#include <vector>

namespace kw::scoring {

constexpr int TeamCount = 8;

// One boat of a team list as the list hands it in: its team digit (0 or above 8: no team in the
// list) and its stored overall points text.
struct TeamBoat {
    int Team = 0;
    std::string GesamtPk;
};

// What a boat shows in the column of its team: its points, or "(points)" for a team discard.
struct TeamCell {
    int Team = 0; // 0: the boat has no cell
    bool Counted = false;
    std::string Text;
};

struct TeamFigures {
    int Boats = 0;
    int Counted = 0;
    int Seen = 0;
    float Sum = 0.0f;
    std::string TotalText;   // shown when the sum is above 0
    std::string AverageText; // shown when a boat of the team was listed
    int Rank = 0;            // 0: no rank
};

enum class TeamProblem { None, NoTeams, TooManyDiscards };

struct TeamResult {
    TeamProblem Problem = TeamProblem::None;
    std::string Message;                            // text of the warning or error to show
    std::array<TeamFigures, TeamCount + 1> Teams{}; // 1 to 8; slot 0 unused
    std::vector<TeamCell> Cells;                    // one per boat, in the order given
    bool DiscardNote = false;                       // print "() = Team-Streicher"
};

// Team figures of a class: the boats in overall order, the best of each team summed, the worst
// `teamDiscards` of each team dropped, teams ranked by their average.
class TeamScore {
public:
    static TeamResult compute(int classNo, const std::vector<TeamBoat>& boats, int teamDiscards);
    static const char* const DiscardNote;

private:
    static void addBoatCells(TeamResult& result, const std::vector<TeamBoat>& boats);
    static void summarise(TeamResult& result);
};

} // namespace kw::scoring
