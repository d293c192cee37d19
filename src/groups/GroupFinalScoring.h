#pragma once

#include "groups/GroupsAndFinals.h"
#include "scoring/GroupFinalLinks.h"

#include <set>

namespace kw::platform {
class MessageBox;
}

namespace kw::groups {

// Group and final scoring in the scoring run: the common DNF points of the group classes, the
// pre-runs of an overall group class and of the overall classes of a final, the final race marks,
// the final multiplier and fleet final, the rank offsets of the silver group and the fleet final,
// and the final parameters stored after every run.
class GroupFinalScoring : public scoring::GroupFinalLinks {
public:
    GroupFinalScoring(GroupsAndFinals& state, platform::MessageBox& messages)
        : state_(state), messages_(messages) {}

    void adjustMarks(int classNo, scoring::RaceMarks& marks) override;
    bool scoreClassesBefore(scoring::ScoringEngine& engine, int classNo) override;
    scoring::GroupFinalSettings settingsFor(int classNo) override;
    void afterRun(int classNo, const scoring::RaceMarks& marks) override;
    void finalRaceChosen(int classNo, int race) override;

    // Results of `race`, sailed in an earlier group assignment, were edited on the results page for
    // the classes chosen there: each is scored again in that race alone, then every boat returns to
    // its present group and the operator is told.
    void rescoreEarlierAssignment(scoring::ScoringEngine& engine, int race);

    // The primary classes of the entries that belong to class `classNo`.
    std::set<int> primaryClassesOf(int classNo) const;

private:
    GroupsAndFinals& state_;
    platform::MessageBox& messages_;
};

} // namespace kw::groups
