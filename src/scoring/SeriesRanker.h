#pragma once

#include "scoring/RaceMarks.h"
#include "scoring/ScoringSettings.h"
#include "scoring/WorkingModel.h"

#include <vector>

namespace kw::scoring {

// Discards, order by series total, the tie-breaks by places and by the last races, and the overall
// ranks of a run.
class SeriesRanker {
public:
    SeriesRanker(WorkingModel& model, const ScoringSettings& settings, const RaceMarks& marks);

    // Discards the worst score of every entry `Discards` times (races marked "1" or "2" only).
    void discard();
    // Orders the list by nearest(Total x 10), stable.
    void sortByTotal();
    // The single-race list: orders by nearest(Points x 10) of race w.
    void sortByRace(int w);
    // Exchanges boats with equal totals by their counts of places; marks groups still tied.
    void breakTiesByPlaces();
    // Orders the groups left by the places by their scores in the last races, from the highest
    // marked race down.
    void breakTiesByLastRaces();
    // Overall ranks in list order; entries beyond the participants share the last rank.
    void assignOverallRanks();
    // Take-over mode: keeps only the entries of the secondary class, counts their participants over
    // the races marked "1" or "2" and ranks them again.
    void cutToSecondaryClass(int secondaryClass);

    // The place a score counts as in the tie-break by places; discarded scores are not asked.
    int placeOf(const ScoreEntry& entry, int w) const;

private:
    std::vector<int> sortedPlaces(const ScoreEntry& entry) const;
    void breakTiesInRange(std::size_t first, std::size_t last, int w);

    WorkingModel& model_;
    const ScoringSettings& settings_;
    const RaceMarks& marks_;
};

} // namespace kw::scoring
