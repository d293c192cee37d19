/*
 * Keeps the KlWf texts of a protocol table in a vector searched linearly. fill reads every record
 * and marks the list filled. add works only after a fill and skips empty and repeated keys.
 */
#include "store/ProtocolKeyList.h"

#include "store/Table.h"

#include <algorithm>

namespace kw::store {

void ProtocolKeyList::fill(const Table& wf) {
    // Clearing first keeps a fill after an earlier fill from doubling the keys.
    keys_.clear();
    const int keyField = wf.layout().requireField("KlWf");
    for (RecordId id : wf.ordered("").ids())
        keys_.push_back(valueText(wf.record(id)[static_cast<std::size_t>(keyField)]));
    filled_ = true;
}

void ProtocolKeyList::ensureFilled(const Table& wf) {
    if (!filled_) fill(wf);
}

void ProtocolKeyList::clear() {
    keys_.clear();
    filled_ = false;
}

bool ProtocolKeyList::contains(const std::string& key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void ProtocolKeyList::add(const std::string& key) {
    if (filled_ && !key.empty() && !contains(key)) keys_.push_back(key);
}

void ProtocolKeyList::remove(const std::string& key) {
    // Removes every equal entry, also before any fill.
    std::erase(keys_, key);
}

} // namespace kw::store
