#pragma once

#include "store/Table.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace kw::store {

struct RuleContext;

// The crew records (crew members 4 to 6) follow the entries: one record per entry under the entry's
// key. Nothing happens while the regatta has no crew table.
//
// The records of a key are found through a lookup by the key in upper case, kept up to date with the
// crew table's changes, so that following an entry costs the same in a regatta of ten boats as in one
// of ten thousand.
class CrewRows : private TableObserver {
public:
    explicit CrewRows(RuleContext& context) : context_(context) {}
    ~CrewRows() override;
    CrewRows(const CrewRows&) = delete;
    CrewRows& operator=(const CrewRows&) = delete;

    // An entry's key was made or changed. A new key alone: a record already under the new key is
    // replaced by an empty one. Both keys: a record under the new key is deleted and the record of
    // the old key takes the new key (an empty one is made when there was none). An old key alone
    // (the entry was deleted): its record is deleted. Keys are compared ignoring case.
    void follow(const std::string& newKey, const std::string& oldKey);

    // The crew table has just been created for an open regatta: every entry gets its record.
    void createForAllEntries();

private:
    // The live crew records whose key equals this one ignoring case, in primary order.
    std::vector<RecordId> recordsOf(const std::string& key);
    void recordChanging(RecordId id, const Record* oldRecord, const Record* newRecord) override;
    void tableReset() override;
    std::string lookupKey(const Record& record) const;

    void deleteRecords(const std::string& key);
    bool giveNewKey(const std::string& oldKey, const std::string& newKey);
    void insertEmpty(const std::string& key);

    RuleContext& context_;
    Table* observed_ = nullptr;
    bool lookupBuilt_ = false;
    std::unordered_multimap<std::string, RecordId> byKey_; // key in upper case -> crew record
};

} // namespace kw::store
