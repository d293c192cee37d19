#pragma once

#include "scoring/PenaltyCodes.h"
#include "scoring/RaceMarks.h"

#include <array>
#include <cstdint>
#include <string>

namespace kw::scoring {

// One boat's result in one race of the working model.
struct RaceResult {
    std::int16_t Rank = 0;      // finishing place entered; 0 when empty
    std::int32_t Elapsed = 0;   // sailed time in seconds; 0 without a finishing time
    std::int32_t Corrected = 0; // corrected time in seconds
    PenaltyCode Code = PenaltyCode::None;
    float Redress = -1.0f;       // redress points (RDG) or penalty places (SCP, DPI); -1 when empty
    std::int16_t ResultRank = 0; // race rank computed by the run
    float Points = 0.0f;         // race points; negative for a discarded score
    std::int16_t ZFlags = 0;     // number of Z-flag penalties

    bool hasCode() const { return Code != PenaltyCode::None; }
};

// One entry (boat) of the class being scored, with its results of all 15 races.
struct ScoreEntry {
    std::string Key; // SSNr
    std::string Nat;
    std::string SailNo;
    std::string YachtName;
    std::string Helm;
    std::string Club;
    std::string BoatType;
    std::int16_t Yardstick = 0;
    std::int16_t YardstickCorr = 0;
    float TMF = 0.0f;
    float GPH = 0.0f;
    float PLT = 0.0f;
    float PLD = 0.0f;
    std::int16_t PrimaryClass = 0;
    std::array<std::int16_t, 5> SecondaryClasses{}; // SK1 to SK5; 0 when empty
    std::int16_t OverallRank = 0;
    float Total = 0.0f;
    float TieMark = 0.0f;  // tie-break group, then ranking-list points
    float TieMark2 = 0.0f; // group of boats still tied after the last-races tie-break
    std::array<RaceResult, RaceCount> Races{};
    std::int32_t SortKey = 0;

    RaceResult& race(int w) { return Races[w - 1]; }
    const RaceResult& race(int w) const { return Races[w - 1]; }
    bool isInSecondaryClass(int classNo) const;
};

} // namespace kw::scoring
