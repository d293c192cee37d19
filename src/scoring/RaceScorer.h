#pragma once

#include "scoring/RaceMarks.h"
#include "scoring/ScoringSettings.h"
#include "scoring/WorkingModel.h"

#include <cstdint>

namespace kw::scoring {

// Race order, race ranks and race points of one race under the low-point or bonus-point system,
// with ties, redress and the codes, and the race's counters.
class RaceScorer {
public:
    RaceScorer(WorkingModel& model, const ScoringSettings& settings, const RaceMarks& marks);

    // Entered, started, finished and the field without DNA of race w; group fleet size for a race
    // marked "1" of a group-scored class.
    void countRace(int w);
    // Sorts the list into race order (stable): finishers by place or time, then the others by code.
    void sortRaceOrder(int w);
    // Ranks and points of a race scored in full; adds the points to the totals. The list must be in
    // race order.
    void scoreRace(int w);
    // A fixed race: the stored points are added to the totals and the codes noted.
    void addFixedRace(int w);

    // Points of a race rank under the bonus-point system.
    static float bonusPoints(int rank);

private:
    std::int32_t finishKey(const RaceResult& result) const;
    std::int32_t raceKey(const RaceResult& result) const;
    std::int32_t tieKey(const RaceResult& result) const;
    int dnfCap(int w) const;
    void scoreBonusPoint(int w);
    void scoreLowPoint(int w);
    void applyFinalMultiplier(int w);
    void noteCode(const RaceResult& result, int w);
    void averageTies(int w);
    void averageRun(int w, std::size_t first, std::size_t last);
    void applyRedressAndTotals(int w);

    WorkingModel& model_;
    const ScoringSettings& settings_;
    const RaceMarks& marks_;
};

} // namespace kw::scoring
