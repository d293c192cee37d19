#pragma once

#include "lists/FrameData.h"
#include "lists/ResultList.h"

#include <functional>
#include <string>
#include <vector>

namespace kw::scoring {
class WorkingModel;
}
namespace kw::store {
class DataModule;
}

namespace kw::exchange {

// The full name of a club from the club file, by abbreviation and federation number; "" when the
// club file has none (or no club file is open).
using ClubNameLookup = std::function<std::string(const std::string& club, const std::string& dsv)>;

// The boat fields the files write beyond what the printed result lists show.
struct FileBoat {
    std::string yacht; // yacht name when yacht names are listed, else the bow number
    std::string yachtName, bowNo;
    std::string Ystck, YstckK, ILC, GPH, PLT, PLD; // factors as the files write them
    std::string homeTown;                          // StmPLZOrt without its leading digits and blanks
    std::string club, dsv;                         // the helmsman's, for the club-name lookup
    std::string totalRank;                         // GesamtRg as stored
    std::vector<std::pair<std::string, std::string>> personNames; // surname, first name; 6 persons
    bool crewRecord = false;                                      // the boat has an extra-crew record
};

// Everything a result file of one class reads: the result list's class, boats and race data from
// the print-mode run that has just been made, the regatta's options, and the marks that occurred.
struct ResultFileInput {
    lists::ResultListInput list;
    std::vector<FileBoat> files; // one per boat of list.boats, in the same order
    lists::FrameData frame;
    bool regattaOpen = true; // the regatta settings table is open
    bool sideBySide = false; // NamenNeben: the persons of a boat side by side on one line
    int KombiWert = 0;       // secondary classes an entry may have (0 to 5)
    bool CheckIn = false;    // the check-in mark is in use
    int GrupArt = 0;         // kind of group formation
    bool rdg = false, scp = false, dpi = false, zfp = false;
    std::string courseLength;        // BahnLaenge of the chosen race of the single-race list
    bool courseRecord = false;       // that race has a protocol record
    bool htmlExtended = false;       // HTM_KopfErweit
    std::array<bool, 9> htmlItems{}; // club, event, class, date, points system, scoring, race officer,
                                     // jury, racing area
    std::array<int, 9> htmlSizes{1, 1, 1, 1, 1, 1, 1, 1, 1};
    int registered = 0; // Anz_Segler of the class
    ClubNameLookup clubName;

    const lists::ResultClass& klass() const { return list.klass; }
    lists::ListKind kind() const { return list.choices.kind; }
    bool english() const { return frame.english; }
    // The races the files write: status '1' to '5' (the single-race list: its race).
    std::vector<int> scoredRaces() const;
    bool isFinal(int race) const { return klass().finalSeries && race == klass().finalRace; }
};

// Reads the class, boats, race data and options of a result file after the print-mode run of the
// class (the single-race run for the single-race list).
ResultFileInput collectResultFile(store::DataModule& dm, const scoring::WorkingModel& model,
                                  const lists::FrameData& frame, int classNo,
                                  const lists::ResultChoices& choices);

} // namespace kw::exchange
