#pragma once

#include "scoring/RaceMarks.h"
#include "scoring/ScoringSettings.h"
#include "scoring/WorkingModel.h"

namespace kw::scoring {

// Ranking-list points of the national federation: 100 for the winner down to 100 / s for the last
// of s participants, scaled by the quality factor. They are kept in each entry's TieMark.
class RankingPoints {
public:
    // Number of races that count: the marked races less the discards.
    static int countingRaces(const ScoringSettings& settings, const RaceMarks& marks);
    // Sets TieMark of every entry (0 for those that do not qualify). Does nothing for a class
    // without ranking-list scoring. The list must be in overall order with ranks assigned.
    static void compute(WorkingModel& model, const ScoringSettings& settings, const RaceMarks& marks);
};

} // namespace kw::scoring
