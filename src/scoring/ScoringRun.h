#pragma once

#include "scoring/RaceMarks.h"
#include "scoring/ScoringSettings.h"
#include "scoring/WorkingModel.h"

namespace kw::platform {
class MessageBox;
}

namespace kw::scoring {

// What a run is asked to do beyond scoring the class in full.
struct RunOptions {
    bool EnglishLists = false; // language of the legend
    int SingleRace = 0;        // the single-race list: order by the points of this race
    int TakeOverSecondary = 0; // take-over mode: cut the ranked list down to this secondary class
};

// The computing part of a scoring run on a loaded and checked working model: times, race points,
// discards, totals, tie-breaks, overall ranks, ranking-list points and the legend.
class ScoringRun {
public:
    ScoringRun(WorkingModel& model, const ScoringSettings& settings, const RaceMarks& marks,
               platform::MessageBox& messages);

    void run(const RunOptions& options = {});

private:
    void scoreRaces();
    void scoreRace(int w);
    void correctTimes(int w);
    std::int64_t correctedTime(const ScoreEntry& entry, int w) const;
    void rankSeries(const RunOptions& options);

    WorkingModel& model_;
    const ScoringSettings& settings_;
    const RaceMarks& marks_;
    platform::MessageBox& messages_;
};

} // namespace kw::scoring
