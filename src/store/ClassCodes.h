#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kw::store {

// The codes of a class record (and the payment kind of an entry, the status of a race) as types.
// Each enumerator's value is the stored character (or role number), so a text that is no known code
// survives as an unnamed value and is written back as it came; None stands for an empty field. The
// texts in the tables never change: they are converted once where a table is read (ClassParamsRebuild,
// ClassRules, the lists) and back only for display.

// Wert_Art
enum class ScoringKind : char {
    None = '\0',
    Class = 'K',             // class scoring by place or time, also kangaroo start
    Yardstick = 'Y',         // yardstick
    YardstickCurrent = 'S',  // yardstick with current (Schabrod)
    OrcTimeOnTime = 'I',     // ORC club time-on-time
    OrcTimeOnDistance = 'G', // ORC club time-on-distance
};

// Erg_Art
enum class ResultKind : char {
    None = '\0',
    Place = 'R',           // finishing place
    StoppedTime = 'Z',     // stopped time against the class's start time
    ClockTime = 'U',       // clock time against the class's start time
    IndividualStart = 'S', // finishing time against the boat's own start time
};

// Kl_Art
enum class ClassKind : char {
    None = '\0',
    Primary = 'P',
    Secondary = 'S',
};

// Pkt_System ("LPS", "BPS"); any other text is Other.
enum class PointsSystem : char {
    None = '\0',
    LowPoint = 'L',
    BonusPoint = 'B',
    Other = '?',
};

// Role of a class in the championship final.
enum class FinalRole : std::int16_t {
    None = 0,
    Qualifying = 1,   // the qualifying class
    Final = 3,        // the final class
    FleetGroup = 4,   // a fleet-final group class
    FleetOverall = 5, // the fleet overall class, or a secondary class of the final
};

// ZArt of an entry: how its entry fee was paid.
enum class PaymentKind : char {
    None = '\0',
    Cash = 'B',     // bar
    Cheque = 'S',   // Scheck
    Transfer = 'U', // Überweisung
    Exempt = 'F',   // frei: no fee to pay
};

// WfArt of a race protocol, by its whole text. Voll-Wf and Kurz-Wf are the valid races of older files;
// a scoring run turns them into "Gültige Wf". Unlike the letter codes, any other text is Other, and
// nothing writes Other back.
enum class RaceStatus : char {
    None,      // empty
    Valid,     // "Gültige Wf"
    Abandoned, // "Abgebrochen"
    OldFull,   // "Voll-Wf"
    OldShort,  // "Kurz-Wf"
    Other,     // any other text
};

ScoringKind scoringKindOf(std::string_view stored);
ResultKind resultKindOf(std::string_view stored);
ClassKind classKindOf(std::string_view stored);
PointsSystem pointsSystemOf(std::string_view stored);
PaymentKind paymentKindOf(std::string_view stored);
RaceStatus raceStatusOf(std::string_view stored);
FinalRole finalRoleOf(int role);
// W_Art names the kangaroo start.
bool isKangarooStart(std::string_view wArt);

// The stored text of a one-letter code; empty for None.
std::string textOf(ScoringKind kind);
std::string textOf(ResultKind kind);
std::string textOf(ClassKind kind);
std::string textOf(PaymentKind kind);
// The stored text of a race status; empty for None and Other.
std::string textOf(RaceStatus status);

// --- the rules that read the codes
// "I", "G"
constexpr bool isOrc(ScoringKind k) {
    return k == ScoringKind::OrcTimeOnTime || k == ScoringKind::OrcTimeOnDistance;
}
// "Y", "S", "I", "G": the boats are ranked by corrected time
constexpr bool isHandicap(ScoringKind k) {
    return isOrc(k) || k == ScoringKind::Yardstick || k == ScoringKind::YardstickCurrent;
}
// "S", "G": the race protocol gives the course length (and the current)
constexpr bool readsCourseData(ScoringKind k) {
    return k == ScoringKind::YardstickCurrent || k == ScoringKind::OrcTimeOnDistance;
}
// Every result kind but "R" (and none): the boats are ranked by time.
constexpr bool isTimed(ResultKind k) {
    return k != ResultKind::None && k != ResultKind::Place;
}
// "Z", "U": the times run from the class's start time of the race
constexpr bool isClassStartTimed(ResultKind k) {
    return k == ResultKind::StoppedTime || k == ResultKind::ClockTime;
}
// 3 to 5: the class sails the final race or a fleet final, or adds them up
constexpr bool isFinalRaceRole(FinalRole r) {
    return r == FinalRole::Final || r == FinalRole::FleetGroup || r == FinalRole::FleetOverall;
}

} // namespace kw::store
