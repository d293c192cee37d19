#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

namespace kw::lists {

// The list kinds of the print page, by the number every list and file of the kind is known by.
enum class ListKind : int {
    CheckInList = 11,
    EntryList = 12,
    ClubList = 13,
    EntryFees = 14,
    Receipt = 15,
    StartCheck = 21,
    FinishSheet = 22,
    MarkControlWithSailNos = 23,
    MarkControl = 24,
    FinishList = 25,
    CheckOut = 26,
    SingleRace = 131,
    ThreeRaces = 233,
    FourRaces = 235,
    FourRacesHandicap = 238,
    TeamList = 240,
    SixRaces = 245,
    FifteenRaces = 246,
    CertificateFile = 248,
    PrizeGiving = 249,
    PressList = 250,
};

// The number of a kind, as the print page, the command line and the error numbers show it.
constexpr int kindNumber(ListKind kind) {
    return static_cast<int>(kind);
}
// A kind is written as its number.
std::ostream& operator<<(std::ostream& out, ListKind kind);
// The kind of a number; none for a number that is no list kind.
std::optional<ListKind> listKindOf(int number);

// Which classes a kind's list covers.
enum class ClassScope {
    EachClass,    // one list (or file) per chosen class
    MixedClasses, // one sheet set for all chosen classes, their boats mixed
    WholeRegatta  // the whole regatta once, whatever classes are chosen
};

// Which producer makes the printed list of a kind.
enum class ListMaker {
    None,    // no printed list (the certificate data is a file only)
    CheckIn, // the check-in list of the registration desk
    Entries, // the entry list, one per class
    FeeStatement,
    ClubNames,
    Receipts,  // one receipt per entry of the chosen classes
    RaceSheet, // the start check list, the finish sheet and the course-mark sheets
    CheckOut,
    FinishOrder, // the finish list of one race
    PrizeList,   // the prize-giving and press lists
    TeamResult,
    ResultList // the result lists, with a print-mode (or single-race) scoring run per class
};

// The fields of the print page's lower panel that a kind offers beside the class field.
enum class ListField : unsigned {
    Race = 1u << 0,         // "Wf-Nr": the list needs a race number
    ResultStatus = 1u << 1, // preliminary, intermediate or final result
    EndOfList = 1u << 2,    // what follows the list: the remark, and with RaceData wind and times
    RaceData = 1u << 3,     // wind and course data, race times
    TeamDiscards = 1u << 4,
    EmptyRows = 1u << 5,
    Sailors = 1u << 6, // check-in selection of the sailors
    PrintOf = 1u << 7, // club names, boat type, yardstick reason or ORC factors
    Columns = 1u << 8,
    MaxBoats = 1u << 9,
    BoatSelection = 1u << 10, // all boats, the first third, the first N
    PrizeChoice = 1u << 11,   // without club and federation (prize-giving list)
    PressChoice = 1u << 12,   // home town of the helmsman (press list)
    Copies = 1u << 13,
};

// The files a kind is written to besides its printed list.
enum class ListFile : unsigned { Text = 1u << 0, Html = 1u << 1 };

// A set of fields or files, as a table row writes it: `ListField::Columns | ListField::Copies`.
constexpr unsigned operator|(ListField a, ListField b) {
    return unsigned(a) | unsigned(b);
}
constexpr unsigned operator|(unsigned a, ListField b) {
    return a | unsigned(b);
}
constexpr unsigned operator|(ListFile a, ListFile b) {
    return unsigned(a) | unsigned(b);
}

// What a list kind is: every part that handles lists (the print page, the producer of printed
// lists, the file writers, the command-line verbs) reads it here and decides nothing on its own.
struct ListKindTraits {
    ListKind kind;
    ClassScope scope;
    bool primaryOnly; // only primary classes can be chosen
    bool scored;      // the list needs a scoring run of each class first
    int raceCapacity; // the highest race number the layout shows; 0 for no limit
    ListMaker maker;
    unsigned fields; // ListField
    unsigned files;  // ListFile
    bool printed() const { return maker != ListMaker::None; }
    bool offers(ListField field) const { return (fields & unsigned(field)) != 0; }
    bool writes(ListFile file) const { return (files & unsigned(file)) != 0; }
    bool needsRace() const { return offers(ListField::Race); }
    bool isResultLayout() const { return maker == ListMaker::ResultList; }
};

const ListKindTraits& traitsOf(ListKind kind);

// The four groups of the list choice.
enum class ListGroup { Office, RaceCommittee, Results1to4, Results1to15 };

// An entry of the print page's list choice; a kind may stand in more than one group.
struct ListKindInfo {
    ListKind kind;
    ListGroup group;
    const char* caption;     // the radio entry of the print page
    const char* description; // the first line of the description
    bool built;              // this build produces the list
};

// Every entry of the list choice, group by group in the order of the print page.
std::span<const ListKindInfo> listKinds();
const ListKindInfo* listKindInfo(ListKind kind);

// The result lists (131 and 233 to 246 without the team list).
bool isResultLayout(ListKind kind);
// The highest race number a result layout can show; 0 for no limit.
int raceCapacity(ListKind kind);

} // namespace kw::lists
