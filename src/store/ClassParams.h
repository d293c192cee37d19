#pragma once

#include "store/ClassCodes.h"

#include <array>
#include <cstdint>
#include <string>

namespace kw::store {

// The classes of the open regatta as every page, the scoring run, group formation, final planning
// and the print page read them: one record per class number 1 to 15 (slot 0 is never used), a copy
// of the class record's scoring settings plus run-time roles, selection marks and counters.
//
//   ClassParams& params = ...;          // one object per program run, reset with each regatta
//   if (params.at(3).Defined && params.at(3).isTimed()) ...
//   params.setResultEntryMark(3, true);
//
// The rebuild from the class table (ClassParamsRebuild) refreshes the copied fields and the derived
// values; the run-time fields, the marks and LastPlaceGiven are owned by the pages and the scoring
// run and survive a rebuild.
struct ClassParam {
    bool Defined = false;                                      // a class record with this number exists
    std::string Name;                                          // KlName
    store::ScoringKind ScoringKind = store::ScoringKind::None; // Wert_Art
    store::ResultKind ResultKind = store::ResultKind::None;    // Erg_Art
    bool Kangaroo = false;                                     // W_Art is "Känguruh-Start"
    std::int16_t Discards = 0; // Anz_Strei; the scoring page may overwrite it for a run
    store::PointsSystem PointsSystem = store::PointsSystem::None; // Pkt_System
    bool RankingList = false;                                     // RL_Wert
    float RankingFactor = 0;                                      // Q_Fakt
    std::int16_t CrewSize = 1; // Msch_St as a whole number; 1 when it is none
    bool BirthYears = false;   // Jahrgang
    bool TeamScoring = false;  // TeamWertung
    bool GroupScoring = false; // GR_Wert
    bool GroupInUse = false;   // run-time: an entry of the group-scored class has it as primary class
    bool Final = false;        // MO-F
    store::FinalRole FinalRole = store::FinalRole::None; // role in the championship final
    std::int16_t EntryCount = 0;                         // Anz_Segler
    store::ClassKind ClassKind = store::ClassKind::None; // Kl_Art
    bool TakeOverPrimary = false;                        // PrimWert
    bool Scored = false;     // run-time: the last scoring run wrote the class back in full
    bool HasRedress = false; // legend flags of the class's last scoring run
    bool HasPenalty = false;
    bool HasZFlag = false;
    bool HasDnfPoints = false;
    bool HasDnaPoints = false;
    bool ResultEntryMark = false; // chosen on the results page
    bool PrintMark = false;       // chosen on the print page
    bool ProtocolMark = false;    // chosen on the race protocol page
    // Highest finishing place handed out so far in the race being entered (result kind "R").
    std::int16_t LastPlaceGiven = 0;

    bool isPrimary() const { return ClassKind == store::ClassKind::Primary; }
    bool isSecondary() const { return ClassKind == store::ClassKind::Secondary; }
    bool isLowPoint() const { return PointsSystem == store::PointsSystem::LowPoint; }
    bool isBonusPoint() const { return PointsSystem == store::PointsSystem::BonusPoint; }
    // ORC club, time-on-time or time-on-distance
    bool isOrc() const { return store::isOrc(ScoringKind); }
    // yardstick, yardstick with current or ORC club: ranked by corrected time
    bool isHandicap() const { return store::isHandicap(ScoringKind); }
    bool isYardstickWithCurrent() const { return ScoringKind == store::ScoringKind::YardstickCurrent; }
    // class scoring without a kangaroo start: the boats carry no handicap factor
    bool isPlainClassScoring() const { return ScoringKind == store::ScoringKind::Class && !Kangaroo; }
    // yardstick with current or ORC time-on-distance: the race protocol gives the course data
    bool readsCourseData() const { return store::readsCourseData(ScoringKind); }
    // finishing places are entered
    bool ranksByPlace() const { return ResultKind == store::ResultKind::Place; }
    // times are entered (any result kind but places)
    bool isTimed() const { return store::isTimed(ResultKind); }
    // stopped or clock times against the class's start time of the race
    bool isClassStartTimed() const { return store::isClassStartTimed(ResultKind); }
    // finishing times against each boat's own start time
    bool hasIndividualStart() const { return ResultKind == store::ResultKind::IndividualStart; }
    // final class, fleet-final group class or fleet overall class
    bool isFinalRaceRole() const { return store::isFinalRaceRole(FinalRole); }
};

// The three selection marks of a class.
enum class ClassMark { ResultEntry, Print, Protocol };

class ClassParams {
public:
    static constexpr int kFirstClass = 1;
    static constexpr int kLastClass = 15;

    // True for 1 to 15, the only numbers that may be used as an index.
    static bool isClassNumber(int number) { return number >= kFirstClass && number <= kLastClass; }

    // The record of class 1 to 15; any other number throws std::out_of_range.
    const ClassParam& at(int number) const;
    ClassParam& at(int number);

    // Every slot and every derived value back to the state of a regatta without classes, marks and
    // counters included (a closed or a new regatta).
    void resetAll();
    // What a rebuild starts from: Defined, the copied fields, GroupInUse and FinalRole cleared,
    // CrewSize 1, the derived values reset; Scored, the legend flags, the marks and LastPlaceGiven
    // stay.
    void resetForRebuild();

    void setDefined(int number, bool defined) { at(number).Defined = defined; }
    // The slot of a class that was deleted or renumbered: back to an undefined class.
    void clearSlot(int number) { at(number) = ClassParam{}; }

    void setMark(int number, ClassMark mark, bool on);
    void setMarkOfAll(ClassMark mark, bool on);
    bool mark(int number, ClassMark mark) const;

    void setLastPlaceGiven(int number, int place) {
        at(number).LastPlaceGiven = static_cast<std::int16_t>(place);
    }
    void setLastPlaceGivenOfAll(int place);
    // Every class counts as not scored: no scoring run has written it back since the regatta was
    // opened or created.
    void clearScoredFlags();

    // --- derived values, recomputed by every rebuild
    // The largest crew size over all classes, at least 1.
    int largestCrewSize() const { return largestCrewSize_; }
    // Some class records years of birth.
    bool anyBirthYears() const { return anyBirthYears_; }
    // Some class enters stopped or clock times (result kind "Z" or "U").
    bool anyTimedClass() const { return anyTimedClass_; }

    void raiseLargestCrewSize(int crewSize);
    void setAnyBirthYears() { anyBirthYears_ = true; }
    void setAnyTimedClass() { anyTimedClass_ = true; }

    // Numbers 1 to 15 of the defined classes, in order.
    template <typename F> void forEachDefined(F&& f) const {
        for (int n = kFirstClass; n <= kLastClass; ++n)
            if (slots_[static_cast<std::size_t>(n)].Defined) f(n, slots_[static_cast<std::size_t>(n)]);
    }

private:
    static bool& markField(ClassParam& p, ClassMark mark);

    std::array<ClassParam, 16> slots_{};
    int largestCrewSize_ = 1;
    bool anyBirthYears_ = false;
    bool anyTimedClass_ = false;
};

} // namespace kw::store
