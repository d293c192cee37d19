#include "scoring/WorkingModel.h"

namespace kw::scoring {

ScoreEntry& WorkingModel::append(ScoreEntry entry) {
    storage_.push_back(std::move(entry));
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

bool isParticipant(const ScoreEntry& entry, const RaceMarks& marks, bool regularRacesOnly) {
    for (int w = 1; w <= RaceCount; ++w) {
        bool counts = regularRacesOnly ? marks.isRegular(w) : marks.isMarked(w);
        if (!counts) continue;
        PenaltyCode code = entry.race(w).Code;
        if (code == PenaltyCode::None || PenaltyCodes::isRankKeeping(code)) return true;
    }
    return false;
}

} // namespace kw::scoring
