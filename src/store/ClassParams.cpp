/*
 * Implements the fixed table of class records indexed 1 to 15. Every accessor goes through the
 * const at(), which checks the range. The mark setters and readers map a ClassMark onto one of
 * three bool fields. resetAll wipes everything, while resetForRebuild keeps the run-time fields so
 * a rebuild refills only the copied settings.
 */
#include "store/ClassParams.h"

#include <stdexcept>
#include <string>

namespace kw::store {

const ClassParam& ClassParams::at(int number) const {
    // Slot 0 and numbers above 15 throw here, so setMark, setLastPlaceGiven and the other setters
    // inherit the check.
    if (!isClassNumber(number)) throw std::out_of_range("class number " + std::to_string(number));
    return slots_[static_cast<std::size_t>(number)];
}

ClassParam& ClassParams::at(int number) {
    // The non-const overload reuses the checked const lookup; the object is non-const in this
    // overload, so the returned reference may be written.
    return const_cast<ClassParam&>(static_cast<const ClassParams&>(*this).at(number));
}

void ClassParams::resetAll() {
    slots_.fill(ClassParam{});
    largestCrewSize_ = 1;
    anyBirthYears_ = false;
    anyTimedClass_ = false;
}

void ClassParams::clearScoredFlags() {
    for (ClassParam& p : slots_)
        p.Scored = false;
}

// Each slot is rebuilt from a default ClassParam, and only the ten page- and scoring-owned fields
// are copied back, so any field not listed here is cleared by a rebuild.
void ClassParams::resetForRebuild() {
    for (ClassParam& p : slots_) {
        ClassParam fresh;
        fresh.Scored = p.Scored;
        fresh.HasRedress = p.HasRedress;
        fresh.HasPenalty = p.HasPenalty;
        fresh.HasZFlag = p.HasZFlag;
        fresh.HasDnfPoints = p.HasDnfPoints;
        fresh.HasDnaPoints = p.HasDnaPoints;
        fresh.ResultEntryMark = p.ResultEntryMark;
        fresh.PrintMark = p.PrintMark;
        fresh.ProtocolMark = p.ProtocolMark;
        fresh.LastPlaceGiven = p.LastPlaceGiven;
        p = fresh;
    }
    largestCrewSize_ = 1;
    anyBirthYears_ = false;
    anyTimedClass_ = false;
}

bool& ClassParams::markField(ClassParam& p, ClassMark mark) {
    switch (mark) {
    case ClassMark::ResultEntry:
        return p.ResultEntryMark;
    case ClassMark::Print:
        return p.PrintMark;
    case ClassMark::Protocol:
        // Protocol falls through to the shared return, so every enum value yields a field
        // reference.
        break;
    }
    return p.ProtocolMark;
}

void ClassParams::setMark(int number, ClassMark mark, bool on) {
    markField(at(number), mark) = on;
}

void ClassParams::setMarkOfAll(ClassMark mark, bool on) {
    for (int n = kFirstClass; n <= kLastClass; ++n)
        setMark(n, mark, on);
}

bool ClassParams::mark(int number, ClassMark mark) const {
    const ClassParam& p = at(number);
    switch (mark) {
    case ClassMark::ResultEntry:
        return p.ResultEntryMark;
    case ClassMark::Print:
        return p.PrintMark;
    case ClassMark::Protocol:
        break;
    }
    return p.ProtocolMark;
}

void ClassParams::setLastPlaceGivenOfAll(int place) {
    for (int n = kFirstClass; n <= kLastClass; ++n)
        setLastPlaceGiven(n, place);
}

// Only grows; resetAll and resetForRebuild bring it back to 1, so it is a running maximum over the
// classes read since.
void ClassParams::raiseLargestCrewSize(int crewSize) {
    if (crewSize > largestCrewSize_) largestCrewSize_ = crewSize;
}

} // namespace kw::store
