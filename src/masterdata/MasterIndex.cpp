/*
 * Groups a table's records by the text of one field so records can be found by key. The index
 * attaches itself to the table for its whole life. The grouping is built on the first query after
 * built_ is cleared.
 */
#include "masterdata/MasterIndex.h"

#include "store/Value.h"
#include "util/TextCase.h"

namespace kw::masterdata {

MasterIndex::MasterIndex(store::Table& table, std::string field, Case keyCase)
    : table_(table), field_(std::move(field)), case_(keyCase) {
    table_.attach(this);
}

MasterIndex::~MasterIndex() {
    table_.detach(this);
}

// A closed table gives the empty list; the static empty vector lets a missing key be answered by
// reference too.
const std::vector<store::RecordId>& MasterIndex::records(const std::string& key) const {
    static const std::vector<store::RecordId> none;
    if (!table_.isOpen()) return none;
    if (!built_) build();
    const auto it = groups_.find(key);
    return it == groups_.end() ? none : it->second;
}

// With Case::Upper the keys are stored upper-cased, so a query must pass its key upper-cased as
// well. Within a group, records keep the table's order.
void MasterIndex::build() const {
    groups_.clear();
    const int field = table_.layout().requireField(field_);
    for (store::RecordId id : table_.ordered(std::string()).ids()) {
        const std::string text = store::valueText(table_.record(id)[static_cast<std::size_t>(field)]);
        groups_[case_ == Case::Upper ? util::upperCase(text) : text].push_back(id);
    }
    built_ = true;
}

} // namespace kw::masterdata
