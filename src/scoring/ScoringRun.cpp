/*
 * Scores a loaded and checked working model in two stages. First, each marked race is counted and
 * then either scored in full or added as fixed; handicap races get corrected times before they are
 * sorted. Second, the series is ranked: discards, order, tie-breaks, overall ranks and
 * ranking-list points. An abort set while scoring skips the ranking. Take-over mode then cuts the
 * ranked list down to a secondary class.
 */
#include "scoring/ScoringRun.h"

#include "platform/MessageBox.h"
#include "scoring/PointsText.h"
#include "scoring/RaceScorer.h"
#include "scoring/RankingPoints.h"
#include "scoring/SeriesRanker.h"
#include "scoring/TimeCorrection.h"
#include "store/ClassCodes.h"
#include "util/DecimalText.h"

namespace kw::scoring {

ScoringRun::ScoringRun(WorkingModel& model, const ScoringSettings& settings, const RaceMarks& marks,
                       platform::MessageBox& messages)
    : model_(model), settings_(settings), marks_(marks), messages_(messages) {}

void ScoringRun::run(const RunOptions& options) {
    // Flags, legend and counts left by an earlier run on the same model are cleared first.
    model_.ClassFlags = {};
    model_.Legend = {};
    model_.clearCounts();
    scoreRaces();
    if (model_.Modes.Aborted) return;
    rankSeries(options);
    model_.LegendText = PointsText::legend(model_.Legend, options.EnglishLists);
    if (options.TakeOverSecondary > 0)
        SeriesRanker(model_, settings_, marks_).cutToSecondaryClass(options.TakeOverSecondary);
}

void ScoringRun::scoreRaces() {
    RaceScorer scorer(model_, settings_, marks_);
    for (int w = 1; w <= RaceCount && !model_.Modes.Aborted; ++w) {
        if (!marks_.isMarked(w)) continue;
        scorer.countRace(w);
        if (marks_.isScoredInFull(w)) {
            // The correction comes before sorting the race order, so the corrected times are in
            // place when the race is sorted and scored.
            if (settings_.isHandicap()) correctTimes(w);
            scorer.sortRaceOrder(w);
            scorer.scoreRace(w);
        } else {
            scorer.addFixedRace(w);
        }
    }
}

std::int64_t ScoringRun::correctedTime(const ScoreEntry& entry, int w) const {
    const std::int32_t t = entry.race(w).Elapsed;
    // The boat's own yardstick correction counts only when the settings ask for it.
    const int yardstick = entry.Yardstick + (settings_.IndividualYardstick ? entry.YardstickCorr : 0);
    // An empty or unreadable course length or current reads as 0.
    const float length = util::parseDecimalFloat(model_.course(w).CourseLength).value_or(0.0f);
    const float current = util::parseDecimalFloat(model_.course(w).Current).value_or(0.0f);
    switch (settings_.ScoringKind) {
    case store::ScoringKind::Yardstick:
        return TimeCorrection::yardstick(t, yardstick);
    case store::ScoringKind::OrcTimeOnTime:
        return TimeCorrection::timeOnTime(t, entry.TMF);
    case store::ScoringKind::OrcTimeOnDistance:
        return TimeCorrection::timeOnDistance(t, entry.PLT, entry.PLD, length);
    case store::ScoringKind::YardstickCurrent:
        // The checks before the run refuse a race for which the formula has no answer.
        return TimeCorrection::schabrod(t, length, current, settings_.CurrentFactor, yardstick).value_or(0);
    default:
        return 0;
    }
}

void ScoringRun::correctTimes(int w) {
    for (ScoreEntry* entry : model_.list()) {
        std::int64_t corrected = correctedTime(*entry, w);
        // The cap comes before the narrowing below, so the stored 32-bit time never exceeds
        // LargestTime.
        if (corrected > TimeCorrection::LargestTime) {
            messages_.warning("Die Berechnete Zeit von  " + std::to_string(corrected) + "  Sekunden " +
                              "in der WF  " + std::to_string(w) + "  der Segel-Nr  " + entry->SailNo +
                              "  ergibt mehr als 99 Stunden. " + "\r" +
                              "Die Stundenzahl der Berechneten Zeit darf nicht dreistellig sein!" + "\r" +
                              "Die Berechnete Zeit vergrößert sich u. a. durch eine Yardstickzahl < 100." +
                              "\r" + "\r" + "Achtung, die Berechnete Zeit wird auf  99:59:59  begrenzt!");
            corrected = TimeCorrection::LargestTime;
        }
        entry->race(w).Corrected = std::int32_t(corrected);
    }
}

void ScoringRun::rankSeries(const RunOptions& options) {
    SeriesRanker ranker(model_, settings_, marks_);
    // Discards come before sorting because they lower Total, which the sort by total reads.
    if (settings_.Discards >= 1) ranker.discard();
    if (options.SingleRace > 0)
        ranker.sortByRace(options.SingleRace);
    else
        ranker.sortByTotal();
    // The tie-break by the last races only splits the groups that the tie-break by places left
    // marked as tied.
    ranker.breakTiesByPlaces();
    ranker.breakTiesByLastRaces();
    ranker.assignOverallRanks();
    RankingPoints::compute(model_, settings_, marks_);
}

} // namespace kw::scoring
