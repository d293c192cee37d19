/*
 * Holds the entries in a deque and the working order in a separate pointer list, so sorts move
 * only pointers. clear resets everything but Modes.
 */
#include "scoring/WorkingModel.h"

#include <algorithm>
#include <utility>

namespace kw::scoring {

ScoreEntry& WorkingModel::append(ScoreEntry entry) {
    storage_.push_back(std::move(entry));
    // A deque's push_back keeps earlier elements where they are, so pointers already in list_ stay
    // valid.
    list_.push_back(&storage_.back());
    return storage_.back();
}

void WorkingModel::clear() {
    list_.clear();
    storage_.clear();
    counts_ = {};
    course_ = {};
    ClassNo = 0;
    LargestWf = 0;
    LargestWfx = 0;
    MarkedRaces = 0;
    Participants = 0;
    Legend = {};
    ClassFlags = {};
    LegendText.clear();
}

void WorkingModel::sortBySortKey() {
    // The keys are copied beside the pointers so that the sort does not chase every entry.
    std::vector<std::pair<std::int32_t, ScoreEntry*>> keyed;
    keyed.reserve(list_.size());
    for (ScoreEntry* entry : list_)
        keyed.emplace_back(entry->SortKey, entry);
    // A stable sort keeps entries with equal keys in the order the previous sort left them.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        list_[i] = keyed[i].second;
}

bool isParticipant(const ScoreEntry& entry, const RaceMarks& marks, bool regularRacesOnly) {
    for (int w = 1; w <= RaceCount; ++w) {
        bool counts = regularRacesOnly ? marks.isRegular(w) : marks.isMarked(w);
        if (!counts) continue;
        PenaltyCode code = entry.race(w).Code;
        // One accepted race with no code or a rank-keeping code is enough. Races the mark test
        // rejects are skipped.
        if (code == PenaltyCode::None || PenaltyCodes::isRankKeeping(code)) return true;
    }
    return false;
}

} // namespace kw::scoring
