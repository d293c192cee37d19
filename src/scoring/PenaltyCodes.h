#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kw::scoring {

// The fifteen penalty and status codes in their fixed order; the value is the code's index, which
// orders the boats without a finish. None stands for an empty text and for any text not in the table.
enum class PenaltyCode : std::int8_t {
    None = -1,
    RDG,
    ZFP,
    SCP,
    DNF,
    RET,
    OCS,
    DSQ,
    DNE,
    BFD,
    SRS,
    DNS,
    DNC,
    DNA,
    DGM,
    DPI
};

constexpr int PenaltyCodeCount = 15;

// One row of the code table: its code, text, pick-list description and the groups it belongs to.
// A group a row does not name is false.
struct PenaltyCodeInfo {
    PenaltyCode code = PenaltyCode::None;
    const char* text = "";
    const char* description = "";
    bool rankKeeping = false;          // keeps its finishing place or time; the code changes its points
    bool rankReplacing = false;        // scored as not finished
    bool didNotAttend = false;         // scored as not started and left out of the field size
    bool notDiscardable = false;       // never discarded
    bool startedWithoutFinish = false; // a rank-replacing code that still counts as started
    bool notFinished = false;          // entry: no finishing place
    bool noStoppedTime = false;        // entry: no stopped time
    bool notStarted = false;           // entry: no individual start time
    bool withPointsField = false;      // entry: carries redress points or penalty places
};

class PenaltyCodes {
public:
    // Index of a code text, compared without regard to letter case; None when not a code.
    static PenaltyCode fromText(std::string_view text);
    static const PenaltyCodeInfo& info(PenaltyCode code);
    // The stored (upper-case) text; empty for None.
    static std::string text(PenaltyCode code);

    static bool isRankKeeping(PenaltyCode code) {
        return code != PenaltyCode::None && info(code).rankKeeping;
    }
    static bool isRankReplacing(PenaltyCode code) {
        return code != PenaltyCode::None && info(code).rankReplacing;
    }
    // Whether the lists and result files print the code in place of the boat's rank or points:
    // every code but the four that keep the rank (RDG, ZFP, SCP, DPI), DNA included, though the run
    // scores DNA apart from the rank-replacing codes.
    static bool isPrintedForRank(PenaltyCode code) {
        return code != PenaltyCode::None && !info(code).rankKeeping;
    }
    static bool isNotDiscardable(PenaltyCode code) {
        return code != PenaltyCode::None && info(code).notDiscardable;
    }
    static bool isWithPointsField(PenaltyCode code) {
        return code != PenaltyCode::None && info(code).withPointsField;
    }

    // The pick-list lines of the result entry: code, TAB, description, in the pick-list order.
    static std::array<std::string, PenaltyCodeCount> pickList();
};

} // namespace kw::scoring
