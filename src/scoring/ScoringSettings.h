#pragma once

#include "store/ClassCodes.h"

#include <string>

namespace kw::store {
struct ClassParam;
}

namespace kw::scoring {

// What the championship-final and group logic hands to a run. The defaults describe a class that
// takes part in neither; the group and final scoring fills them for its classes.
struct GroupFinalSettings {
    bool FinalPhase = false;          // the next race is sailed as the final (regatta option)
    float FinalMultiplier = 1.0f;     // points multiplier of a race marked "3" or "4"
    bool FleetFinalNotSailed = false; // a race marked "4" scores 20 for every boat
    int FinalRace = 0;                // race number of the final race; 0 without a final series
    int GroupFleetSize = 0;           // largest group size; the low-point DNF cap of races marked "1"
    int RankOffset = 0;               // added to every overall rank (silver group, fleet final)
    bool NoParticipantLimit = false;  // positions beyond the participants keep their position
};

// The settings a scoring run reads: the class's parameters and the regatta options it needs. Filled
// from the class parameters, so the algorithms never read a table.
struct ScoringSettings {
    int ClassNo = 0;
    // An empty kind of the class record scores as class scoring by places.
    store::ScoringKind ScoringKind = store::ScoringKind::Class;
    store::ResultKind ResultKind = store::ResultKind::Place;
    store::PointsSystem PointsSystem = store::PointsSystem::LowPoint;
    int Discards = 0;
    bool RankingList = false;
    float RankingFactor = 0.0f;
    bool GroupScoring = false;
    bool Final = false;
    store::FinalRole FinalRole = store::FinalRole::None;

    float CurrentFactor = 1.0f;       // share of the current that counts in the Schabrod formula
    bool IndividualYardstick = false; // the boat's yardstick correction is added

    GroupFinalSettings GroupFinal;

    // The class's part of the settings; the regatta options and the group and final settings are
    // filled by the caller.
    static ScoringSettings fromClassParam(int classNo, const store::ClassParam& param);

    bool isLowPoint() const { return PointsSystem == store::PointsSystem::LowPoint; }
    bool isBonusPoint() const { return PointsSystem == store::PointsSystem::BonusPoint; }
    bool isHandicap() const { return store::isHandicap(ScoringKind); }
    bool isTimedResult() const { return store::isTimed(ResultKind); }
    bool isQualifying() const { return FinalRole == store::FinalRole::Qualifying; }
};

} // namespace kw::scoring
