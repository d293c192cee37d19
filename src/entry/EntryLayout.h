#pragma once

namespace kw::store {
class ClassParams;
class View;
} // namespace kw::store

namespace kw::entry {

// The regatta's options that decide which entry fields are offered (fields of the Regatta record).
struct EntryOptions {
    bool nationality = false;  // Land
    bool yachtName = false;    // YachtNa_SNr
    bool bowNumber = false;    // BugNr_SNr
    bool noDsvNumbers = false; // DSV
    bool lateFee = false;      // NmGeld
    bool fullDates = false;    // JGLang
    int secondaryClasses = 0;  // KombiWert, 0 to 5
    bool card = false;         // MeldeKarte
    bool instructions = false; // SegelAnw
    bool checkIn = false;      // CheckIn
    bool correction = false;   // IndYstK

    // The options of the open regatta; all off without a Regatta record.
    static EntryOptions of(store::View& regatta);
};

// Which field groups of the entry form and grid are shown, for the class chosen on the page
// (0 = all classes).
struct EntryLayout {
    bool nationality = false;
    bool yachtOrBow = false; // the yacht-name field, showing the bow number with bowNumber
    bool bowNumber = false;
    int crewRows = 1;        // persons shown: 1 helmsman ... 6
    bool birthYears = false; // year fields (or date fields with fullDates)
    bool fullDates = false;
    bool dsvNumbers = false;
    bool lateFee = false;
    bool qualificationRank = false;
    bool team = false;
    int secondaryClasses = 0;
    bool card = false, instructions = false, checkIn = false;
    bool boatType = false;          // Boot and Ystck
    bool orcTimeOnTime = false;     // ILC
    bool orcTimeOnDistance = false; // GPH, PLT, PLD
    bool correction = false;        // YstckK, YKGrund

    static EntryLayout of(const EntryOptions& options, const store::ClassParams& params, int currentClass);
    // Person k (1 helmsman, 2 to 6 crew) shows its birth field.
    bool birthShownFor(int person) const { return birthYears && person <= crewRows; }
};

} // namespace kw::entry
