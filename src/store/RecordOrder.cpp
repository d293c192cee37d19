#include "store/RecordOrder.h"

#include <algorithm>

namespace kw::store {

int compareValues(const Value& a, const Value& b) {
    if (a.index() != b.index()) {
        if (isNull(a)) return -1;
        if (isNull(b)) return 1;
        double x = valueNumber(a), y = valueNumber(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    switch (a.index()) {
    case 1: {
        int c = std::get<std::string>(a).compare(std::get<std::string>(b));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case 2: {
        int x = std::get<int>(a), y = std::get<int>(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case 3:
        return static_cast<int>(std::get<bool>(a)) - static_cast<int>(std::get<bool>(b));
    case 4: {
        double x = std::get<double>(a), y = std::get<double>(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    default:
        return 0;
    }
}

bool RecordOrder::less(const Record& a, RecordId ia, const Record& b, RecordId ib) const {
    for (int f : fields_) {
        int c = compareValues(a[static_cast<std::size_t>(f)], b[static_cast<std::size_t>(f)]);
        if (c != 0) return c < 0;
    }
    return ia < ib;
}

bool RecordOrder::sameKey(const Record& a, const Record& b) const {
    for (int f : fields_)
        if (compareValues(a[static_cast<std::size_t>(f)], b[static_cast<std::size_t>(f)]) != 0) return false;
    return true;
}

int RecordOrder::compareKeyPrefix(const Record& r, const std::vector<Value>& values) const {
    std::size_t n = std::min(values.size(), fields_.size());
    for (std::size_t i = 0; i < n; ++i) {
        int c = compareValues(r[static_cast<std::size_t>(fields_[i])], values[i]);
        if (c != 0) return c;
    }
    return 0;
}

void OrderedIds::assign(std::vector<RecordId> ids, const std::vector<Record>& records) {
    ids_ = std::move(ids);
    auto less = [&](RecordId a, RecordId b) { return order_.less(records[a], a, records[b], b); };
    // Tables are mostly stored in key order already; then one pass suffices.
    if (!std::is_sorted(ids_.begin(), ids_.end(), less)) std::sort(ids_.begin(), ids_.end(), less);
}

std::size_t OrderedIds::lowerBound(const Record& r, RecordId id, const std::vector<Record>& records) const {
    auto it = std::lower_bound(ids_.begin(), ids_.end(), id,
                               [&](RecordId e, RecordId) { return order_.less(records[e], e, r, id); });
    return static_cast<std::size_t>(it - ids_.begin());
}

std::size_t OrderedIds::find(const Record& r, RecordId id, const std::vector<Record>& records) const {
    std::size_t pos = lowerBound(r, id, records);
    return pos < ids_.size() && ids_[pos] == id ? pos : npos;
}

std::size_t OrderedIds::insert(const Record& r, RecordId id, const std::vector<Record>& records) {
    std::size_t pos = lowerBound(r, id, records);
    ids_.insert(ids_.begin() + static_cast<std::ptrdiff_t>(pos), id);
    return pos;
}

std::size_t OrderedIds::erase(const Record& r, RecordId id, const std::vector<Record>& records) {
    std::size_t pos = find(r, id, records);
    if (pos != npos) ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(pos));
    return pos;
}

std::size_t OrderedIds::lowerBoundPrefix(const std::vector<Value>& values,
                                         const std::vector<Record>& records) const {
    auto it = std::lower_bound(ids_.begin(), ids_.end(), 0u, [&](RecordId e, RecordId) {
        return order_.compareKeyPrefix(records[e], values) < 0;
    });
    return static_cast<std::size_t>(it - ids_.begin());
}

} // namespace kw::store
