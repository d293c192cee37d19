#pragma once

#include <string>

namespace kw::store {

// The values the record rules remember between a record's before-edit (or before-insert) event and
// its post, one set per table for the whole program.

// Class number 16 stands for "no class": a new record, or no record being edited.
inline constexpr int kNoClassNumber = 16;

struct ClassMemory {
    int number = kNoClassNumber; // the class number when editing began
};

// What happens to the rows that hang on an entry's key once the entry is stored: its crew record
// is created or moved, and its results are moved to the new key.
struct KeyFollowUp {
    bool pending = false;
    std::string oldKey; // empty for a new entry
    std::string newKey;
    bool moveResults = false;
};

struct EntryMemory {
    std::string nationality; // as shown when editing began
    std::string sailNumber;
    std::string key;      // SSNr when editing began; empty for a new entry
    int primaryClass = 0; // 0 when the entry had none
    // Nationality or sail number differ (ignoring case) from the remembered ones.
    bool sailNumberChanged = false;
    // The primary class was changed to another valid class, or emptied while one was remembered.
    bool classChanged = false;
    // The key the operator already agreed to take over with the key-change question, so that a
    // second run of the key check for the same post does not ask again.
    std::string confirmedKey;
    KeyFollowUp followUp;
    std::string deletedKey; // the key of the entry being deleted

    void clear() { *this = EntryMemory{}; }
};

struct ResultMemory {
    std::string place;          // the finishing place as shown when editing began
    bool resultChanged = false; // a result field was changed in the post running now
};

struct ProtocolMemory {
    std::string key; // KlWf at edit or delete start; empty for a new record
};

struct ClubMemory {
    std::string club = "XXXX"; // upper case; "XXXX" for a new record
    std::string dsvNumber;
};

struct BoatTypeMemory {
    std::string boat = "xxxxxx"; // upper case; "xxxxxx" for a new record
    int yardstick = 0;
    std::string ab, def, category;
};

struct StammMemory {
    std::string sailNumber; // upper case
};

struct RememberedValues {
    ClassMemory klassen;
    EntryMemory segler;
    ResultMemory seg;
    ProtocolMemory wf;
    ClubMemory clubs;
    BoatTypeMemory boote;
    StammMemory stamm;
};

} // namespace kw::store
