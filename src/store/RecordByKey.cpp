#include "store/RecordByKey.h"

namespace kw::store {

RecordByKey::RecordByKey(View& view) : view_(view), guard_(view) {
    view_.setIndex(std::string());
    view_.setFiltered(false);
}

bool hasKey(View& view, const std::vector<Value>& key) {
    RecordByKey records(view);
    return records.find(key);
}

std::optional<std::string> textByKey(View& view, const std::vector<Value>& key, std::string_view field) {
    RecordByKey records(view);
    if (!records.find(key)) return std::nullopt;
    return view.asText(field);
}

} // namespace kw::store
