/*
 * Builds the class part of a run's settings from the stored class record and copies each field
 * across.
 */
#include "scoring/ScoringSettings.h"

#include "store/ClassParams.h"

namespace kw::scoring {

ScoringSettings ScoringSettings::fromClassParam(int classNo, const store::ClassParam& param) {
    ScoringSettings settings;
    settings.ClassNo = classNo;
    // Only the None value is replaced; every other kind, handicap kinds included, passes through
    // unchanged.
    settings.ScoringKind =
        param.ScoringKind == store::ScoringKind::None ? store::ScoringKind::Class : param.ScoringKind;
    settings.ResultKind =
        param.ResultKind == store::ResultKind::None ? store::ResultKind::Place : param.ResultKind;
    settings.PointsSystem = param.PointsSystem;
    settings.Discards = param.Discards;
    settings.RankingList = param.RankingList;
    settings.RankingFactor = param.RankingFactor;
    settings.GroupScoring = param.GroupScoring;
    settings.Final = param.Final;
    settings.FinalRole = param.FinalRole;
    return settings;
}

} // namespace kw::scoring
