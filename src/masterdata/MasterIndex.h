#pragma once

#include "store/Table.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace kw::masterdata {

// The records of a master table grouped by one text field, in key order, for lookups that must not
// walk the whole file. Built when first asked after any change of the table (the table tells it).
//
//   MasterIndex byClub(dm.table(TableId::Clubs), "Club", MasterIndex::Case::Upper);
//   for (RecordId id : byClub.records(util::upperCase(abbreviation))) ...
class MasterIndex : public store::TableObserver {
public:
    enum class Case { Exact, Upper };

    MasterIndex(store::Table& table, std::string field, Case keyCase);
    ~MasterIndex() override;
    MasterIndex(const MasterIndex&) = delete;
    MasterIndex& operator=(const MasterIndex&) = delete;

    // The records whose field (in upper case for Case::Upper) equals the key, in primary order.
    const std::vector<store::RecordId>& records(const std::string& key) const;

    void recordChanging(store::RecordId, const store::Record*, const store::Record*) override {
        built_ = false;
    }
    void tableReset() override { built_ = false; }

private:
    void build() const;

    store::Table& table_;
    std::string field_;
    Case case_;
    mutable bool built_ = false;
    mutable std::unordered_map<std::string, std::vector<store::RecordId>> groups_;
};

} // namespace kw::masterdata
