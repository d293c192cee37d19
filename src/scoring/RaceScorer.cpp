/*
 * Scores one race w at a time over the model's shared list, counters, legend and class flags.
 * countRace must come first, because the field size and the DNF cap are read from its counters.
 * sortRaceOrder must come next, because scoreRace takes each boat's position in the list as its
 * finishing place. scoreRace then gives ranks and points, averages ties and adds the points to the
 * totals; a fixed race goes through addFixedRace instead.
 */
#include "scoring/RaceScorer.h"

#include "scoring/ScoringNumbers.h"
#include "util/Rounding.h"

#include <algorithm>

namespace kw::scoring {

namespace {

// Boats without a finish sort behind every place and time, in the order of their code index.
constexpr std::int32_t CodeSortBase = 999980;

// The bonus-point table; 5.7 and 11.7 are compared as 32-bit floats.
constexpr float BonusTable[7] = {0.0f, 0.0f, 3.0f, 5.7f, 8.0f, 10.0f, 11.7f};

// Gives 20% of the field per Z-flag, rounded with util::nearestInteger. For example, field 12 with
// one flag is 2.4 before rounding.
int zFlagPenalty(int fieldSize, int zFlags) {
    return int(util::nearestInteger(f32(double(fieldSize) * 0.2 * zFlags)));
}

} // namespace

RaceScorer::RaceScorer(WorkingModel& model, const ScoringSettings& settings, const RaceMarks& marks)
    : model_(model), settings_(settings), marks_(marks) {}

// Ranks 1 to 6 come from the table, and any other rank scores rank + 6. For example, rank 7 gives
// 13, and rank 0 gives 6.
float RaceScorer::bonusPoints(int rank) {
    if (rank >= 1 && rank <= 6) return BonusTable[rank];
    return float(rank + 6);
}

void RaceScorer::countRace(int w) {
    RaceCounts& counts = model_.counts(w);
    int dna = 0;
    counts.Started = counts.Finished = 0;
    for (const ScoreEntry* entry : model_.list()) {
        const RaceResult& r = entry->race(w);
        // A boat finished if it has no code, or has a rank-keeping code with a place or time. It
        // started if it finished, has any rank-keeping code, or has a code that counts as started
        // without a finish.
        bool finished =
            !r.hasCode() || (PenaltyCodes::isRankKeeping(r.Code) && (r.Rank > 0 || r.Elapsed > 0));
        bool started = finished || PenaltyCodes::isRankKeeping(r.Code) ||
                       (r.hasCode() && PenaltyCodes::info(r.Code).startedWithoutFinish);
        counts.Finished += finished ? 1 : 0;
        counts.Started += started ? 1 : 0;
        dna += r.Code == PenaltyCode::DNA ? 1 : 0;
    }
    counts.Entered = model_.entryCount();
    counts.EnteredLessDna = counts.Entered - dna;
    // A group fleet size is set only for a race marked "1" in a group-scored class. Otherwise it
    // is 0, which dnfCap reads as "no group".
    bool groupRace = marks_.at(w) == RaceMark::Full && settings_.GroupScoring;
    counts.GroupFleetSize = groupRace ? settings_.GroupFinal.GroupFleetSize : 0;
}

std::int32_t RaceScorer::finishKey(const RaceResult& r) const {
    // Handicap scoring orders boats by corrected time, timed results by elapsed time, and all
    // others by finishing place.
    if (settings_.isHandicap()) return r.Corrected;
    return settings_.isTimedResult() ? r.Elapsed : r.Rank;
}

std::int32_t RaceScorer::raceKey(const RaceResult& r) const {
    if (!r.hasCode()) return finishKey(r);
    // A rank-keeping code without a place or time sorts with the other codes. Codes sort at 999980
    // plus their index, so DNF (index 3) gets 999983 and lands behind every place or time below
    // that.
    if (PenaltyCodes::isRankKeeping(r.Code) && finishKey(r) != 0) return finishKey(r);
    return CodeSortBase + static_cast<int>(r.Code);
}

std::int32_t RaceScorer::tieKey(const RaceResult& r) const {
    if (!settings_.isTimedResult()) return r.Rank;
    // Ties are judged on place, unless results are timed. For timed results, class scoring
    // compares elapsed time and the others compare corrected time.
    return settings_.ScoringKind == store::ScoringKind::Class ? r.Elapsed : r.Corrected;
}

void RaceScorer::sortRaceOrder(int w) {
    auto& list = model_.list();
    for (ScoreEntry* entry : list)
        entry->SortKey = raceKey(entry->race(w));
    model_.sortBySortKey();
}

int RaceScorer::dnfCap(int w) const {
    const RaceCounts& counts = model_.counts(w);
    // For example, 20 entered with 2 DNA gives a cap of 19, and a group fleet of 8 gives a cap of
    // 9.
    return counts.GroupFleetSize == 0 ? counts.EnteredLessDna + 1 : counts.GroupFleetSize + 1;
}

void RaceScorer::scoreRace(int w) {
    // With neither system set, no points are computed here. Tie averaging and the totals still run
    // on whatever points the results already hold.
    if (settings_.isBonusPoint()) {
        scoreBonusPoint(w);
    } else if (settings_.isLowPoint()) {
        scoreLowPoint(w);
        // Only low-point races get the final-series multiplier. It runs before noteCode, so the
        // DNF and DNA points noted include it.
        applyFinalMultiplier(w);
    }
    if (settings_.isBonusPoint() || settings_.isLowPoint()) {
        for (const ScoreEntry* entry : model_.list())
            noteCode(entry->race(w), w);
    }
    averageTies(w);
    applyRedressAndTotals(w);
}

void RaceScorer::scoreBonusPoint(int w) {
    const RaceCounts& counts = model_.counts(w);
    const int field = counts.EnteredLessDna;
    int p = 0;
    for (ScoreEntry* entry : model_.list()) {
        RaceResult& r = entry->race(w);
        // p is the 1-based list position. Coded boats sort last, so for a boat without a code p is
        // its finishing place.
        ++p;
        switch (r.Code) {
        case PenaltyCode::None:
            r.ResultRank = std::int16_t(p);
            break;
        case PenaltyCode::RDG:
            // The stored rank is kept here. The points become bonusPoints(0) = 6 until
            // applyRedressAndTotals replaces them when redress points are entered.
            break;
        case PenaltyCode::ZFP:
            // For example, place 4 in a field of 10 with one flag gives 4 + 2 = 6, capped at 11.
            r.ResultRank = std::int16_t(std::min(p + zFlagPenalty(field, r.ZFlags), field + 1));
            break;
        case PenaltyCode::SCP:
        case PenaltyCode::DPI:
            r.ResultRank = std::int16_t(std::min(p + int(util::nearestInteger(r.Redress)), field + 1));
            break;
        case PenaltyCode::DNA:
            // DNA counts every entry, DNA boats included, unlike the other codes, which use the
            // field without DNA.
            r.ResultRank = std::int16_t(counts.Entered + 1);
            break;
        default:
            r.ResultRank = std::int16_t(field + 1);
            break;
        }
        r.Points = r.Code == PenaltyCode::RDG ? bonusPoints(0) : bonusPoints(r.ResultRank);
    }
}

void RaceScorer::scoreLowPoint(int w) {
    const RaceCounts& counts = model_.counts(w);
    const int field = counts.EnteredLessDna;
    const int cap = dnfCap(w);
    int p = 0;
    for (ScoreEntry* entry : model_.list()) {
        RaceResult& r = entry->race(w);
        ++p;
        switch (r.Code) {
        case PenaltyCode::None:
            r.ResultRank = std::int16_t(p);
            r.Points = float(p);
            break;
        case PenaltyCode::RDG:
            // The redress value becomes the points as entered. applyRedressAndTotals derives the
            // rank from it later.
            r.Points = r.Redress;
            break;
        case PenaltyCode::ZFP:
            // For example, place 9 with one flag in a field of 10 gives 9 + 2 = 11, which the cap
            // of 11 leaves unchanged.
            r.Points = float(std::min(p + zFlagPenalty(field, r.ZFlags), cap));
            r.ResultRank = std::int16_t(util::nearestInteger(r.Points));
            break;
        case PenaltyCode::SCP:
        case PenaltyCode::DPI:
            // Here Redress holds the penalty places, which are added to the place and then capped.
            r.ResultRank = std::int16_t(std::min(p + int(util::nearestInteger(r.Redress)), cap));
            r.Points = float(r.ResultRank);
            break;
        case PenaltyCode::DNA:
            r.Points = float(counts.Entered + 1);
            break;
        default:
            // Every other code, DNF, DSQ and OCS among them, scores the cap; a field of 19 without
            // a group gives 20.
            r.Points = float(cap);
            break;
        }
    }
}

void RaceScorer::applyFinalMultiplier(int w) {
    const GroupFinalSettings& final = settings_.GroupFinal;
    // A race marked "3" multiplies every boat's points, RDG included. A race marked "4" either
    // gives all boats 20 points and rank 0 when not sailed, or multiplies the points and adds 20.
    if (!marks_.is(w, {RaceMark::FinalRace, RaceMark::FleetFinal})) return;
    for (ScoreEntry* entry : model_.list()) {
        RaceResult& r = entry->race(w);
        if (marks_.at(w) == RaceMark::FinalRace) {
            r.Points = r.Points * final.FinalMultiplier;
        } else if (final.FleetFinalNotSailed) {
            r.Points = 20.0f;
            r.ResultRank = 0;
        } else {
            r.Points = r.Points * final.FinalMultiplier + 20.0f;
        }
    }
}

void RaceScorer::noteCode(const RaceResult& r, int w) {
    LegendFlags& legend = model_.Legend;
    ClassLegendFlags& flags = model_.ClassFlags;
    RaceCounts& counts = model_.counts(w);
    switch (r.Code) {
    case PenaltyCode::None:
        return;
    case PenaltyCode::RDG:
        flags.HasRedress = true;
        legend.set(LegendFlag::Redress);
        return;
    case PenaltyCode::ZFP:
        flags.HasZFlag = true;
        legend.set(LegendFlag::ZFlag);
        return;
    case PenaltyCode::DPI:
        legend.set(LegendFlag::Dpi);
        // DPI also sets the Penalty flag, so the legend sees both flags and PointsText prints the
        // DPI line in place of the SCP line.
        [[fallthrough]];
    case PenaltyCode::SCP:
        flags.HasPenalty = true;
        legend.set(LegendFlag::Penalty);
        return;
    case PenaltyCode::DNA:
        counts.DnaPoints = r.Points;
        flags.HasDnaPoints = true;
        legend.set(LegendFlag::DnaPoints);
        return;
    default:
        // The counter keeps the points of the last such boat in list order.
        counts.DnfPoints = r.Points;
        flags.HasDnfPoints = true;
        legend.set(LegendFlag::DnfPoints);
        return;
    }
}

void RaceScorer::averageTies(int w) {
    const auto& list = model_.list();
    // list.size() serves as the marker for "no run open".
    std::size_t runStart = list.size(); // no run open
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const RaceResult& a = list[i]->race(w);
        const RaceResult& b = list[i + 1]->race(w);
        // Only boats without a code can tie, so coded boats are never averaged.
        bool tied = !a.hasCode() && !b.hasCode() && tieKey(a) == tieKey(b);
        if (tied && runStart == list.size()) runStart = i;
        bool lastPair = i + 2 == list.size();
        if (runStart != list.size() && (!tied || lastPair)) {
            // The run ends at i when the next pair is not tied, or at i + 1 when the list ends
            // while still tied. For example, tied boats at positions 2 to 4 at the list's end give
            // the run 2..4.
            averageRun(w, runStart, tied ? i + 1 : i);
            runStart = list.size();
        }
    }
}

void RaceScorer::averageRun(int w, std::size_t first, std::size_t last) {
    const auto& list = model_.list();
    float sum = 0.0f;
    for (std::size_t i = first; i <= last; ++i)
        sum += list[i]->race(w).Points;
    // For example, low-point places 3 and 4 tied give 3.5 each, and both take rank 3 from the
    // first boat of the run.
    float average = sum / float(last - first + 1);
    std::int16_t rank = list[first]->race(w).ResultRank;
    for (std::size_t i = first; i <= last; ++i) {
        list[i]->race(w).Points = average;
        list[i]->race(w).ResultRank = rank;
    }
}

namespace {
// Race rank of a bonus-point redress score; 0 when the points match no rank.
std::int16_t bonusRedressRank(float points) {
    for (int rank = 1; rank <= 6; ++rank)
        if (points == BonusTable[rank]) return std::int16_t(rank);
    // Points above 11.7 map back through rank + 6, so 13 gives rank 7. Points between table values
    // give 0, and the stored rank is kept.
    if (points > BonusTable[6]) return std::int16_t(int(points) - 6);
    return 0;
}
} // namespace

void RaceScorer::applyRedressAndTotals(int w) {
    for (ScoreEntry* entry : model_.list()) {
        RaceResult& r = entry->race(w);
        // Redress above -1 means redress points were entered. Bonus point replaces the provisional
        // 6 points, while low point already holds the redress and only derives the rank.
        if (r.Code == PenaltyCode::RDG && r.Redress > -1.0f) {
            if (settings_.isBonusPoint()) {
                r.Points = r.Redress;
                if (std::int16_t rank = bonusRedressRank(r.Points); rank != 0) r.ResultRank = rank;
            } else if (settings_.isLowPoint()) {
                r.ResultRank = std::int16_t(util::nearestInteger(r.Points));
            }
        }
        // Each call adds once, so scoring the same race twice counts its points twice.
        entry->Total += r.Points;
    }
}

void RaceScorer::addFixedRace(int w) {
    for (ScoreEntry* entry : model_.list()) {
        // The stored points are added as they stand, with no ranking or tie averaging; noteCode
        // still sets the legend and counters from them.
        entry->Total += entry->race(w).Points;
        noteCode(entry->race(w), w);
    }
}

} // namespace kw::scoring
