#pragma once

#include "masterdata/LookupResult.h"
#include "masterdata/MasterIndex.h"

namespace kw::platform {
class MessageBox;
}
namespace kw::store {
class DataModule;
}
namespace kw::util {
class ErrorContext;
}

namespace kw::masterdata {

// The yardstick of a boat type in the open boat-type file (error number 553). A type found once is
// the answer; when it is inactive it is activated, at once when automatic activation is on,
// otherwise when the operator agrees. Several types of that name: LBox, and the next search list
// also shows inactive types. Reads the table directly and never moves or filters a view.
class BoatTypeLookup {
public:
    BoatTypeLookup(store::DataModule& dm, platform::MessageBox& messages, util::ErrorContext& errors);

    bool isOpen() const;
    // Nil while no boat-type file is open or when the lookup failed (the error-number box was shown).
    LookupResult lookUpBoat(const std::string& name, bool autoActivate);

    // Sets "Aktiv" of a record to "x".
    void activate(store::RecordId id);

    static bool isActive(const std::string& aktiv) { return aktiv == "x" || aktiv == "X"; }
    static std::string inactiveQuestion(const std::string& name);

private:
    LookupResult find(const std::string& name, bool autoActivate);

    store::Table& table_;
    platform::MessageBox& messages_;
    util::ErrorContext& errors_;
    MasterIndex byName_;
};

} // namespace kw::masterdata
