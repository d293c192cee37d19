#pragma once

#include "scoring/RaceMarks.h"
#include "scoring/ScoringSettings.h"

namespace kw::scoring {

class ScoringEngine;

// Where group scoring and the championship final take part in a scoring run. The engine asks at
// these points; this base answers for a regatta that has neither, and the group and final scoring
// overrides it.
class GroupFinalLinks {
public:
    virtual ~GroupFinalLinks() = default;

    // The marks of a run started for this class, after the page built them: the final race of a
    // final class becomes "3", "4" or "5".
    virtual void adjustMarks(int /*classNo*/, RaceMarks& /*marks*/) {}
    // Runs that must come first: the group classes of an overall group class, the final and
    // fleet-final classes of a fleet overall class. Returns true when the model of `classNo` must
    // be loaded again afterwards.
    virtual bool scoreClassesBefore(ScoringEngine& /*engine*/, int /*classNo*/) { return false; }
    // Final multiplier, fleet final, group fleet size and rank offsets for a run of this class.
    virtual GroupFinalSettings settingsFor(int /*classNo*/) { return {}; }
    // After a run that was written back: the final parameters are stored, the final race marked
    // scored.
    virtual void afterRun(int /*classNo*/, const RaceMarks& /*marks*/) {}
    // A race box of a final class was ticked on the scoring page: that race is the final race.
    virtual void finalRaceChosen(int /*classNo*/, int /*race*/) {}
};

} // namespace kw::scoring
