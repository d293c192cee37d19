#pragma once

// The prize-giving list (kind 249) and the press list (kind 250): a class's overall result without
// race columns, with the helmsman's full club name, cut to the boats that win prizes.

#include "lists/Document.h"
#include "lists/FontMetrics.h"
#include "lists/FrameData.h"
#include "lists/ListFrame.h"
#include "lists/ListOptions.h"
#include "lists/ResultList.h"

#include <string>
#include <vector>

namespace kw::masterdata {
class ClubDirectory;
}
namespace kw::scoring {
class WorkingModel;
}
namespace kw::store {
class DataModule;
}

namespace kw::lists {

struct PrizeBoat {
    std::string rank, nat, sailNo, yacht, total;
    std::string homeTown;             // the helmsman's town without postcode; empty when there is none
    std::string clubName;             // the club file's name of the helmsman's club
    std::vector<PersonCells> persons; // helmsman, crew, third person, persons 4 to 6
};

struct PrizeListInput {
    ListKind kind = ListKind::PrizeGiving;
    ResultClass klass;
    int selection = 1; // 1 all boats, 2 the first third, 3 the first N
    int rows = 0;      // the boats printed (n)
    int entries = 0;   // the boats of the class's result (M)
    bool withoutClubAndDsv = false;
    bool homeTown = false;
    std::vector<PrizeBoat> boats; // the first `rows` of the result
};

// How many boats print: all, the first third (rounded up) or the first N, never more than the
// class's registered boats.
int prizeRowCount(int selection, int firstBoats, int entries, int registered);
// The home town of a "postcode town" field: leading blanks and digits removed; empty when nothing
// but a postcode is left. Letters beyond ASCII (umlauts) count as letters.
std::string homeTownText(const std::string& postcodeAndTown);
// The selection text of the title ("alle Boote", "das erste Drittel der Boote", "die ersten 3 von
// 10 Booten" and their English forms).
std::string prizeSelectionText(bool english, int selection, int rows, int entries);

// Reads the list from the working model of the print-mode run just made for the class.
PrizeListInput collectPrizeList(store::DataModule& dm, const scoring::WorkingModel& model,
                                const FrameData& frame, int classNo, const ListOptions& options,
                                const masterdata::ClubDirectory& clubs);

Document layOutPrizeList(const PrizeListInput& input, const ListFrame& frame, const FontMetrics& metrics);

} // namespace kw::lists
