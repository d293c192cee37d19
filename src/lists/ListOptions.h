#pragma once

#include "lists/ListKinds.h"

#include <optional>
#include <vector>

namespace kw::lists {

// The choices of the lower panel of the print page, as one value: the print page fills it from its
// fields, the command-line verbs from their options, and every list reads what it needs.
struct ListOptions {
    ListKind kind = ListKind::FourRaces;
    std::vector<int> classes;        // the selected classes, ascending
    int race = 0;                    // race of the single-race and finish lists; 0 none
    int copies = 1;                  // 1 to 99
    std::optional<int> resultStatus; // 0 preliminary, 1 intermediate, 2 final; unset: the class's
    std::optional<bool> windData;    // "Wind- und Bahn-Daten"; unset: the class's choice
    std::optional<bool> raceTimes;   // "Wettfahrt-Zeiten"
    std::optional<bool> remark;      // "Hinweis zur Regatta"
    int checkInSelection = 0;        // 0 all, 1 only with check-in, 2 only without
    int columns = 0;                 // 0 automatic, else 1 to 3
    int emptyRows = 0;               // 0 to 150
    int maxBoats = 0;                // 0 to 500
    int teamDiscards = 0;            // 0 to 3
    int printOf = 0;                 // 0 club names, 1 boat type, 2 yardstick reason, 3 ORC factors
    int boatSelection = 1;           // 1 all boats, 2 the first third, 3 the first `firstBoats`
    int firstBoats = 1;              // 1 to 500
    bool withoutClubAndDsv = false;  // prize-giving list
    bool helmsmanHomeTown = false;   // press list
};

} // namespace kw::lists
