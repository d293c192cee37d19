#pragma once

// The lists of the registration office, read straight from the entries table without a scoring run:
// the entry list of one class (kind 12) and the check-in list of the selected classes (kind 11).

#include "lists/Document.h"
#include "lists/FontMetrics.h"
#include "lists/FrameData.h"
#include "lists/ListFrame.h"
#include "lists/ListOptions.h"
#include "store/ClassCodes.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kw::masterdata {
class ClubDirectory;
}
namespace kw::store {
class DataModule;
}

namespace kw::lists {

// One person of an entry as the office lists print it.
struct EntryPerson {
    std::string surname, firstName, year, birthDate, club, dsv;
    std::string clubName; // the club file's name of club and federation number; empty when unknown
    bool empty() const { return surname.empty() && firstName.empty(); }
};

// One entry with the fields the office lists print.
struct EntryBoat {
    std::string key; // SSNr
    std::string nat, sailNo, yacht, boatType, group;
    std::string yardstick, yardstickCorr, yardstickReason;
    double tmf = 0, gph = 0, plt = 0, pld = 0;
    std::array<std::string, 6> classes; // PKl, SK1 to SK5
    // Helmsman and crew always, then the third person and persons 4 to 6 up to the last one named.
    std::vector<EntryPerson> persons;
    bool checkIn = false, entryForm = false, instructions = false;
    double fee = 0;                                        // StGeld
    store::PaymentKind payment = store::PaymentKind::None; // ZArt
};

// A class of the lists with the parameters they read.
struct OfficeClass {
    int classNo = 0;
    std::string name, scoringKind, resultKind, pointsSystem;
    bool kangaroo = false, groupScoring = false, finalSeries = false, rankingList = false;
    float rankingFactor = 0;
    int crewSize = 1;
    bool birthYears = false;
    int registered = 0; // Anz_Segler
    // Class scoring without kangaroo start: no boat types or factors to print.
    bool plainClassScoring() const { return scoring() == store::ScoringKind::Class && !kangaroo; }
    store::ScoringKind scoring() const { return store::scoringKindOf(scoringKind); }
    // The class records finishing places, not times.
    bool recordsPlaces() const { return store::resultKindOf(resultKind) == store::ResultKind::Place; }
};

// The regatta's entry options the office lists read beyond the frame.
struct OfficeOptions {
    bool CheckIn = false;
    bool MeldeKarte = false;
    bool SegelAnw = false;
    bool JGLang = false;
    int KombiWert = 0; // number of secondary classes, 0 to 5
    int GrupArt = 0;
};

struct OfficeListInput {
    ListOptions choices;
    OfficeOptions options;
    std::vector<OfficeClass> classes; // the selected classes ascending; the entry list's one class
    std::vector<EntryBoat> boats;     // in print order, the check-in selection made
};

// Whether a boat prints under the check-in selection (0 all, 1 only checked in, 2 only not checked
// in); without the check-in option every boat prints.
bool checkInSelected(bool checkInOption, int selection, bool checkedIn);
// The order key of a bow number: one that begins with a digit right-aligned in 12 characters, so
// that 7 comes before 12 and both before A3.
std::string bowNumberSortKey(const std::string& bowNumber);

// The parameters of a class the office lists read.
OfficeClass readOfficeClass(store::DataModule& dm, int classNo);

// Reads the list's classes and boats. For the entry list `classNo` is its class and the boats are
// those with the class as primary or secondary class; otherwise the boats whose primary class is
// one of the selected classes.
OfficeListInput collectOfficeList(store::DataModule& dm, const FrameData& frame, const ListOptions& options,
                                  int classNo, const masterdata::ClubDirectory& clubs);

Document layOutEntryList(const OfficeListInput& input, const ListFrame& frame, const FontMetrics& metrics);
Document layOutCheckInList(const OfficeListInput& input, const ListFrame& frame, const FontMetrics& metrics);

// The names of the classes for the class lines of the office header.
std::vector<std::string> classNamesOf(const std::vector<OfficeClass>& classes);

} // namespace kw::lists
