#pragma once

// The team list (kind 240): a class's overall result with each boat's total in the column of its
// team, the worst boats of each team in parentheses as team discards, and the team totals,
// averages and ranks below the last boat.

#include "lists/Document.h"
#include "lists/FontMetrics.h"
#include "lists/FrameData.h"
#include "lists/ListFrame.h"
#include "lists/ResultList.h"
#include "scoring/TeamScore.h"

#include <string>
#include <vector>

namespace kw::scoring {
class WorkingModel;
}
namespace kw::store {
class DataModule;
}

namespace kw::lists {

struct TeamListInput {
    ResultListInput result;    // class, status, remark choice and the boats in overall order
    bool teamScoring = false;  // the class is marked for team scoring (TeamWertung)
    scoring::TeamResult teams; // cells per boat (in the order of `result.boats`) and the summary
};

// The team of an entry's team field: 1 to 9, 0 for none.
int teamOfField(const std::string& text);

// Before the list: counts the boats of each team over the class's members (primary class, or a
// secondary class slot for a secondary class) and checks that every team keeps a boat after its
// team discards. Problem TooManyDiscards stops the list; NoTeams lets it run without figures.
scoring::TeamResult prepareTeams(store::DataModule& dm, int classNo, int teamDiscards);

// Reads the list from the working model of the print-mode run just made for the class.
TeamListInput collectTeamList(store::DataModule& dm, const scoring::WorkingModel& model,
                              const FrameData& frame, int classNo, const ResultChoices& choices,
                              int teamDiscards);

Document layOutTeamList(const TeamListInput& input, const ListFrame& frame, const FontMetrics& metrics);

} // namespace kw::lists
