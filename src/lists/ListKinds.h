#pragma once

#include <span>
#include <string>

namespace kw::lists {

// The list kinds of the print page: the number of the chosen list, which every list and file reads.
enum ListKind : int {
    kCheckInList = 11,
    kEntryList = 12,
    kClubList = 13,
    kEntryFees = 14,
    kReceipt = 15,
    kStartCheck = 21,
    kFinishSheet = 22,
    kMarkControlWithSailNos = 23,
    kMarkControl = 24,
    kFinishList = 25,
    kCheckOut = 26,
    kSingleRace = 131,
    kThreeRaces = 233,
    kFourRaces = 235,
    kFourRacesHandicap = 238,
    kTeamList = 240,
    kSixRaces = 245,
    kFifteenRaces = 246,
    kCertificateFile = 248,
    kPrizeGiving = 249,
    kPressList = 250,
};

// The four groups of the list choice.
enum class ListGroup { Office, RaceCommittee, Results1to4, Results1to15 };

struct ListKindInfo {
    int kind;
    ListGroup group;
    const char* caption;     // the radio entry of the print page
    const char* description; // the first line of the description
    bool built;              // this build produces the list
};

// Every entry of the list choice, group by group in the order of the print page.
std::span<const ListKindInfo> listKinds();
const ListKindInfo* listKindInfo(int kind);

// The result lists (131 and 233 to 246 without the team list).
bool isResultLayout(int kind);
// The highest race number a result layout can show; 0 for no limit.
int raceCapacity(int kind);

} // namespace kw::lists
