/*
 * Gives each qualifying entry ranking points in TieMark, based on its overall rank and the
 * participant count, and scales them by the ranking factor when one is set. The list must already
 * be in overall order.
 */
#include "scoring/RankingPoints.h"

#include "scoring/ScoringNumbers.h"

namespace kw::scoring {

int RankingPoints::countingRaces(const ScoringSettings& settings, const RaceMarks& marks) {
    int marked = marks.markedCount();
    // A Discards value of 0 or less leaves every marked race counting; 7 marked races with 2
    // discards gives 5.
    return settings.Discards >= 1 ? marked - settings.Discards : marked;
}

void RankingPoints::compute(WorkingModel& model, const ScoringSettings& settings, const RaceMarks& marks) {
    if (!settings.RankingList) return;
    for (ScoreEntry* entry : model.list())
        entry->TieMark = 0.0f;
    if (countingRaces(settings, marks) < 1) return;
    const int s = model.Participants;
    int c = 0;
    for (ScoreEntry* entry : model.list()) {
        if (!isParticipant(*entry, marks, true)) continue;
        ++c;
        // An entry ranked beyond s takes its running count among the participants instead. For
        // example, with s = 20, rank 1 gets 100 and rank 20 gets 5.
        int p = entry->OverallRank <= s ? entry->OverallRank : c;
        entry->TieMark = f32(double((s + 1 - p) * 100) / s);
    }
    // A factor of 0 means "not set", and the points are left unscaled.
    if (settings.RankingFactor != 0.0f)
        for (ScoreEntry* entry : model.list())
            entry->TieMark = entry->TieMark * settings.RankingFactor;
}

} // namespace kw::scoring
