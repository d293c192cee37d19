/*
 * Looks records up by primary key on a view switched to primary order and unfiltered, while guard_
 * holds the view's prior state.
 */
#include "store/RecordByKey.h"

#include <limits>

namespace kw::store {

RecordByKey::RecordByKey(View& view) : view_(view), guard_(view) {
    view_.setIndex(std::string());
    view_.setFiltered(false);
}

bool RecordByKey::find(const std::vector<Value>& key) {
    std::optional<RecordId> guess;
    if (last_) {
        // Example: records found at 10 and then 13 set step_ to 3, so the next lookup first tries
        // 16. A guess outside RecordId's range is dropped.
        const std::int64_t next = static_cast<std::int64_t>(*last_) + step_;
        if (next >= 0 && next <= static_cast<std::int64_t>(std::numeric_limits<RecordId>::max()))
            guess = static_cast<RecordId>(next);
    }
    if (!view_.findKey(key, guess)) return false;
    const RecordId found = view_.bookmark().id;
    if (last_) step_ = static_cast<std::int64_t>(found) - static_cast<std::int64_t>(*last_);
    last_ = found;
    return true;
}

bool hasKey(View& view, const std::vector<Value>& key) {
    RecordByKey records(view);
    return records.find(key);
}

std::optional<std::string> textByKey(View& view, const std::vector<Value>& key, std::string_view field) {
    RecordByKey records(view);
    if (!records.find(key)) return std::nullopt;
    // Read while records is alive, before its guard moves the view back.
    return view.asText(field);
}

} // namespace kw::store
