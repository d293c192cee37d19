#include "scoring/ScoringSettings.h"

namespace kw::scoring {

namespace {
char firstLetter(const std::string& text, char fallback) {
    return text.empty() ? fallback : text[0];
}
} // namespace

ScoringSettings ScoringSettings::fromClassParam(int classNo, const store::ClassParam& param) {
    ScoringSettings settings;
    settings.ClassNo = classNo;
    settings.ScoringKind = firstLetter(param.ScoringKind, 'K');
    settings.ResultKind = firstLetter(param.ResultKind, 'R');
    settings.PointsSystem = param.PointsSystem;
    settings.Discards = param.Discards;
    settings.RankingList = param.RankingList;
    settings.RankingFactor = param.RankingFactor;
    settings.GroupScoring = param.GroupScoring;
    settings.Final = param.Final;
    settings.FinalRole = param.FinalRole;
    settings.ClassKind = firstLetter(param.ClassKind, 'P');
    return settings;
}

} // namespace kw::scoring
