#pragma once

#include <string>

namespace kw::store {

class View;

// The result columns of one entry in one race, copied from the entry's working result columns
// after a result was stored, on their way into the per-race result table Ergeb.
struct ResultBuffer {
    std::string key; // SSNr
    int race = 0;
    std::string place;        // GesegRg
    std::string startTime;    // StartZt (individual start)
    std::string stoppedTime;  // GestopZt
    std::string sailedTime;   // GesegZt
    std::string redress;      // WiedGutPk
    std::string code;         // DNF
    int zFlags = 0;           // AnzZFP
    std::string primaryClass; // PKl, kept for group-scored classes

    // From the entry being shown in a view of Segler. The start time and the primary class are
    // taken only when asked for; an empty masked time ("  :  :") is taken as empty.
    static ResultBuffer fromEntry(const View& entry, int race, bool withStartTime, bool withPrimaryClass);

    // Place, start time, stopped time, sailed time, code and redress points are all empty: the
    // entry has no result in this race.
    bool isEmpty() const;
    void clear() { *this = ResultBuffer{}; }
};

} // namespace kw::store
