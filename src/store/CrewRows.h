#pragma once

#include <string>

namespace kw::store {

struct RuleContext;

// The crew records (crew members 4 to 6) follow the entries: one record per entry under the entry's
// key. Nothing happens while the regatta has no crew table.
class CrewRows {
public:
    explicit CrewRows(RuleContext& context) : context_(context) {}

    // An entry's key was made or changed. A new key alone: a record already under the new key is
    // replaced by an empty one. Both keys: a record under the new key is deleted and the record of
    // the old key takes the new key (an empty one is made when there was none). An old key alone
    // (the entry was deleted): its record is deleted. Keys are compared ignoring case.
    void follow(const std::string& newKey, const std::string& oldKey);

    // The crew table has just been created for an open regatta: every entry gets its record.
    void createForAllEntries();

private:
    void deleteRecords(const std::string& key);
    bool giveNewKey(const std::string& oldKey, const std::string& newKey);
    void insertEmpty(const std::string& key);

    RuleContext& context_;
};

} // namespace kw::store
