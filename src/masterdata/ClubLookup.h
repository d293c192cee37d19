#pragma once

#include "masterdata/ClubDirectory.h"
#include "masterdata/LookupResult.h"
#include "masterdata/MasterIndex.h"

namespace kw::store {
class DataModule;
}

namespace kw::masterdata {

// The lookups in the open club file: the federation number of an abbreviation (several clubs may
// share one; the one whose remark begins with "#" is preferred), the club of a number, and the club
// name the lists print. Reads the table directly and never moves or filters a view.
//
//   ClubLookup clubs(dm);
//   LookupResult r = clubs.lookUpClub("SVX");   // Found "12345", Nil or LBox
class ClubLookup : public ClubDirectory {
public:
    explicit ClubLookup(store::DataModule& dm);

    // The federation number of a club abbreviation (compared exactly): one club found; several of
    // which exactly one has a remark beginning with "#": that one; several otherwise: LBox; none: Nil.
    // Nil while no club file is open.
    LookupResult lookUpClub(const std::string& abbreviation) const;

    // --- ClubDirectory
    bool isOpen() const override;
    std::string clubName(const std::string& abbreviation, const std::string& number) const override;
    bool hasNumber(const std::string& number) const override;
    std::optional<std::string> clubOfNumber(const std::string& number) const override;
    bool hasClub(const std::string& abbreviation) const override;

private:
    std::string text(store::RecordId id, int field) const;

    store::Table& table_;
    MasterIndex byClub_;
    MasterIndex byNumber_;
    int club_, number_, name_, remark_;
};

} // namespace kw::masterdata
