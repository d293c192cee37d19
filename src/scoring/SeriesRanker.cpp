#include "scoring/SeriesRanker.h"

#include "scoring/ScoringNumbers.h"
#include "util/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kw::scoring {

SeriesRanker::SeriesRanker(WorkingModel& model, const ScoringSettings& settings, const RaceMarks& marks)
    : model_(model), settings_(settings), marks_(marks) {}

void SeriesRanker::discard() {
    for (int round = 0; round < settings_.Discards; ++round) {
        for (ScoreEntry* entry : model_.list()) {
            int worst = 0;
            float worstPoints = 0.0f;
            for (int w = 1; w <= RaceCount; ++w) {
                const RaceResult& r = entry->race(w);
                if (!marks_.isRegular(w) || PenaltyCodes::isNotDiscardable(r.Code)) continue;
                if (r.Points > worstPoints) {
                    worst = w;
                    worstPoints = r.Points;
                }
            }
            if (worst == 0) continue;
            entry->Total -= worstPoints;
            entry->race(worst).Points = -worstPoints;
            model_.Legend.set(LegendFlag::Discards);
        }
    }
}

void SeriesRanker::sortByTotal() {
    for (ScoreEntry* entry : model_.list())
        entry->SortKey = std::int32_t(util::nearestInteger(double(entry->Total) * 10));
    model_.sortBySortKey();
}

void SeriesRanker::sortByRace(int w) {
    for (ScoreEntry* entry : model_.list())
        entry->SortKey = std::int32_t(util::nearestInteger(double(entry->race(w).Points) * 10));
    model_.sortBySortKey();
}

namespace {
// A bonus-point score mapped back to the place it stands for.
int bonusPlace(int points) {
    if (points < 0) return points;
    if (points <= 2) return 1;
    if (points <= 5) return 2;
    if (points <= 7) return 3;
    if (points <= 9) return 4;
    if (points <= 11) return 5;
    if (points == 12) return 6;
    return points - 6;
}
} // namespace

int SeriesRanker::placeOf(const ScoreEntry& entry, int w) const {
    const RaceResult& r = entry.race(w);
    const int n = model_.entryCount();
    switch (r.Code) {
    case PenaltyCode::None:
    case PenaltyCode::SCP:
    case PenaltyCode::DPI:
        return r.ResultRank;
    case PenaltyCode::RDG:
    case PenaltyCode::ZFP: {
        int value = int(util::nearestInteger(r.Code == PenaltyCode::RDG ? r.Redress : r.Points));
        return settings_.isBonusPoint() ? bonusPlace(value) : value;
    }
    case PenaltyCode::DNA:
        return n + 2;
    default:
        return n + 1;
    }
}

std::vector<int> SeriesRanker::sortedPlaces(const ScoreEntry& entry) const {
    const int highest = model_.entryCount() + 2;
    std::vector<int> places;
    for (int w = 1; w <= RaceCount; ++w) {
        if (!marks_.isMarked(w) || entry.race(w).Points < 0) continue;
        int place = placeOf(entry, w);
        if (place >= 1 && place <= highest) places.push_back(place);
    }
    std::sort(places.begin(), places.end());
    return places;
}

namespace {

struct TieItem {
    ScoreEntry* entry;
    std::int64_t total100;
    std::vector<int> places;
};

// Negative when a has more of the first place value in which the two differ, positive when b has.
// Comparing the sorted place lists element by element finds exactly that first place value.
int comparePlaces(const std::vector<int>& a, const std::vector<int>& b) {
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    if (a.size() == b.size()) return 0;
    return a.size() > b.size() ? -1 : 1;
}

// The pass over the list in its final order: each pair of neighbours with equal totals and equal
// places joins one group, marked -B; any other pair starts a new group value.
void markTiedGroups(std::vector<TieItem>& items) {
    for (TieItem& item : items)
        item.entry->TieMark = -1.0f;
    int group = 1000;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        if (items[i].total100 == items[i + 1].total100 &&
            comparePlaces(items[i].places, items[i + 1].places) == 0)
            items[i].entry->TieMark = items[i + 1].entry->TieMark = float(-group);
        else
            ++group;
    }
}

} // namespace

// Neighbours with equal totals are exchanged while the second has the better places, pass after
// pass until no pass exchanges. Exchanges never cross a change of total, and the comparison of places
// is a consistent order, so the passes end exactly where a stable sort of each run of equal totals
// ends; that sort is done first, and the last pass only marks the boats that stay tied.
void SeriesRanker::breakTiesByPlaces() {
    std::vector<TieItem> items;
    items.reserve(model_.list().size());
    for (ScoreEntry* entry : model_.list())
        items.push_back({entry, util::nearestInteger(double(entry->Total) * 100), sortedPlaces(*entry)});
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        while (end < items.size() && items[end].total100 == items[first].total100)
            ++end;
        std::stable_sort(
            items.begin() + std::ptrdiff_t(first), items.begin() + std::ptrdiff_t(end),
            [](const TieItem& a, const TieItem& b) { return comparePlaces(a.places, b.places) < 0; });
        first = end;
    }
    markTiedGroups(items);
    auto& list = model_.list();
    for (std::size_t i = 0; i < items.size(); ++i)
        list[i] = items[i].entry;
}

void SeriesRanker::breakTiesByLastRaces() {
    auto& list = model_.list();
    for (ScoreEntry* entry : list)
        entry->TieMark2 = 0.0f;
    std::size_t first = 0;
    while (first < list.size()) {
        std::size_t last = first;
        float mark = list[first]->TieMark;
        while (mark < -1.0f && last + 1 < list.size() && list[last + 1]->TieMark == mark)
            ++last;
        if (last > first) breakTiesInRange(first, last, marks_.lastMarked());
        first = last + 1;
    }
}

void SeriesRanker::breakTiesInRange(std::size_t first, std::size_t last, int w) {
    auto& list = model_.list();
    if (w == 0) {
        // Equal in every marked race: the group stays tied.
        for (std::size_t i = first; i <= last; ++i)
            list[i]->TieMark2 = list[first]->TieMark;
        return;
    }
    auto score = [w](const ScoreEntry* e) { return std::fabs(e->race(w).Points); };
    std::stable_sort(list.begin() + std::ptrdiff_t(first), list.begin() + std::ptrdiff_t(last) + 1,
                     [&](const ScoreEntry* a, const ScoreEntry* b) { return score(a) < score(b); });
    int lower = w - 1;
    while (lower >= 1 && !marks_.isMarked(lower))
        --lower;
    for (std::size_t from = first; from <= last;) {
        std::size_t to = from;
        while (to < last && score(list[to + 1]) == score(list[from]))
            ++to;
        if (to > from) breakTiesInRange(from, to, std::max(lower, 0));
        from = to + 1;
    }
}

void SeriesRanker::assignOverallRanks() {
    const GroupFinalSettings& final = settings_.GroupFinal;
    const auto& list = model_.list();
    for (std::size_t i = 0; i < list.size(); ++i) {
        int position = int(i) + 1;
        bool beyond = position > model_.Participants && !final.NoParticipantLimit;
        int rank = final.RankOffset + (beyond ? model_.Participants + 1 : position);
        bool sharesRank = settings_.isQualifying() && i > 0 && list[i]->TieMark2 != 0.0f &&
                          list[i]->TieMark2 == list[i - 1]->TieMark2;
        list[i]->OverallRank = std::int16_t(sharesRank ? list[i - 1]->OverallRank : rank);
    }
}

void SeriesRanker::cutToSecondaryClass(int secondaryClass) {
    auto& list = model_.list();
    std::erase_if(list, [&](const ScoreEntry* e) { return !e->isInSecondaryClass(secondaryClass); });
    model_.Participants = int(std::count_if(
        list.begin(), list.end(), [&](const ScoreEntry* e) { return isParticipant(*e, marks_, true); }));
    assignOverallRanks();
}

} // namespace kw::scoring
