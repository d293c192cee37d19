/*
 * Orders records for an index and keeps their ids sorted. compareValues ranks single values, and
 * RecordOrder chains it over the index fields with the record id as the last tie-break. OrderedIds
 * searches with that order. Its ids stay in one flat vector until the first insert or erase, then
 * live in blocks that split at 1024 ids, and ids() rebuilds the flat vector lazily after changes.
 */
#include "store/RecordOrder.h"

#include <algorithm>

namespace kw::store {

int compareValues(const Value& a, const Value& b) {
    // For values of different kinds, null sorts before anything else, and all other mixes compare
    // as numbers through valueNumber.
    if (a.kind() != b.kind()) {
        if (isNull(a)) return -1;
        if (isNull(b)) return 1;
        double x = valueNumber(a), y = valueNumber(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    switch (a.kind()) {
    case Value::Kind::Text: {
        int c = a.text().compare(b.text());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case Value::Kind::Short: {
        int x = a.shortValue(), y = b.shortValue();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case Value::Kind::Logical:
        return static_cast<int>(a.logical()) - static_cast<int>(b.logical());
    case Value::Kind::Number: {
        double x = a.number(), y = b.number();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case Value::Kind::Null:
        break;
    }
    return 0;
}

bool RecordOrder::less(const Record& a, RecordId ia, const Record& b, RecordId ib) const {
    for (int f : fields_) {
        int c = compareValues(a[static_cast<std::size_t>(f)], b[static_cast<std::size_t>(f)]);
        if (c != 0) return c < 0;
    }
    // Equal keys fall back to the record id, so no two distinct records compare equal, and a lower
    // bound on (values, id) lands on that exact id.
    return ia < ib;
}

bool RecordOrder::sameKey(const Record& a, const Record& b) const {
    for (int f : fields_)
        if (compareValues(a[static_cast<std::size_t>(f)], b[static_cast<std::size_t>(f)]) != 0) return false;
    return true;
}

// Only the first min(values.size(), number of fields) fields are compared, so an empty values
// vector matches every record with 0.
int RecordOrder::compareKeyPrefix(const Record& r, const std::vector<Value>& values) const {
    std::size_t n = std::min(values.size(), fields_.size());
    for (std::size_t i = 0; i < n; ++i) {
        int c = compareValues(r[static_cast<std::size_t>(fields_[i])], values[i]);
        if (c != 0) return c;
    }
    return 0;
}

namespace {
// Ids per block: a block is split when it grows to twice this size.
constexpr std::size_t kBlockSize = 512;
} // namespace

const std::vector<RecordId>& OrderedIds::ids() const {
    // Rebuilt only after a change has invalidated it. flat_ and flatValid_ are mutable so this
    // const accessor can cache.
    if (!flatValid_) {
        flat_.clear();
        flat_.reserve(size_);
        for (const auto& block : blocks_)
            flat_.insert(flat_.end(), block.begin(), block.end());
        flatValid_ = true;
    }
    return flat_;
}

RecordId OrderedIds::at(std::size_t pos) const {
    // Without a valid flat vector the position is found by walking the blocks, one step per block.
    if (flatValid_) return flat_.at(pos);
    for (const auto& block : blocks_) {
        if (pos < block.size()) return block[pos];
        pos -= block.size();
    }
    return flat_.at(size_); // out of range: throws
}

void OrderedIds::assignSorted(std::vector<RecordId> ids) {
    blocks_.clear();
    blocked_ = false;
    size_ = ids.size();
    flat_ = std::move(ids);
    flatValid_ = true;
}

// Cuts flat_ into chunks of kBlockSize ids, the last one possibly shorter. An empty order yields
// no blocks, which insert handles. It runs only once until assign or clear resets blocked_.
void OrderedIds::makeBlocks() {
    if (blocked_) return;
    blocks_.clear();
    for (std::size_t start = 0; start < flat_.size(); start += kBlockSize) {
        std::size_t end = std::min(flat_.size(), start + kBlockSize);
        blocks_.emplace_back(flat_.begin() + static_cast<std::ptrdiff_t>(start),
                             flat_.begin() + static_cast<std::ptrdiff_t>(end));
    }
    blocked_ = true;
}

void OrderedIds::assign(std::vector<RecordId> ids, const std::vector<Record>& records) {
    auto less = [&](RecordId a, RecordId b) { return order_.less(records[a], a, records[b], b); };
    // Tables are mostly stored in key order already; then one pass suffices.
    if (!std::is_sorted(ids.begin(), ids.end(), less)) std::sort(ids.begin(), ids.end(), less);
    assignSorted(std::move(ids));
}

void OrderedIds::clear() {
    blocks_.clear();
    blocked_ = false;
    flat_.clear();
    size_ = 0;
    flatValid_ = true;
}

template <typename Before> OrderedIds::Place OrderedIds::firstNotBefore(Before goesBefore) const {
    if (!blocked_) {
        // One block: the assigned vector.
        auto pos = static_cast<std::size_t>(std::partition_point(flat_.begin(), flat_.end(), goesBefore) -
                                            flat_.begin());
        return {0, pos, pos};
    }
    // The first block whose last id does not go before; every block before it goes before entirely.
    auto block = std::partition_point(blocks_.begin(), blocks_.end(),
                                      [&](const std::vector<RecordId>& b) { return goesBefore(b.back()); });
    std::size_t pos = 0;
    for (auto it = blocks_.begin(); it != block; ++it)
        pos += it->size();
    // Past all blocks, pos equals the total size and block is blocks_.size().
    if (block == blocks_.end()) return {blocks_.size(), 0, pos};
    auto inBlock = std::partition_point(block->begin(), block->end(), goesBefore);
    auto offset = static_cast<std::size_t>(inBlock - block->begin());
    return {static_cast<std::size_t>(block - blocks_.begin()), offset, pos + offset};
}

OrderedIds::Place OrderedIds::lowerPlace(const Record& r, RecordId id,
                                         const std::vector<Record>& records) const {
    auto goesBefore = [&](RecordId e) { return order_.less(records[e], e, r, id); };
    // Records mostly come in order (an import, a table filled in key order): when the last id goes
    // before, the place is the end, found with one comparison instead of a search.
    if (size_ > 0 && goesBefore(blocked_ ? blocks_.back().back() : flat_.back()))
        return blocked_ ? Place{blocks_.size(), 0, size_} : Place{0, size_, size_};
    return firstNotBefore(goesBefore);
}

std::size_t OrderedIds::lowerBound(const Record& r, RecordId id, const std::vector<Record>& records) const {
    return lowerPlace(r, id, records).pos;
}

std::size_t OrderedIds::find(const Record& r, RecordId id, const std::vector<Record>& records) const {
    Place place = lowerPlace(r, id, records);
    // With the id as the last tie-break, the lower place of (r, id) holds id if it is present at
    // all. r must carry the values the id was sorted by, or the search lands elsewhere and npos
    // results.
    if (!blocked_) return place.pos < flat_.size() && flat_[place.pos] == id ? place.pos : npos;
    if (place.block < blocks_.size() && blocks_[place.block][place.offset] == id) return place.pos;
    return npos;
}

std::size_t OrderedIds::insert(const Record& r, RecordId id, const std::vector<Record>& records) {
    // The assigned vector must be split before the first change, since changes are made only in
    // blocks_.
    makeBlocks();
    Place place = lowerPlace(r, id, records);
    if (blocks_.empty()) {
        blocks_.emplace_back();
        place = {0, 0, 0};
    } else if (place.block == blocks_.size()) {
        // Past the end: the last block takes it.
        place.block = blocks_.size() - 1;
        place.offset = blocks_.back().size();
    }
    auto& block = blocks_[place.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(place.offset), id);
    // A block reaching 2 * 512 = 1024 ids is cut in two: it keeps the first 512, and a new block
    // after it takes the other 512.
    if (block.size() >= 2 * kBlockSize) {
        std::vector<RecordId> upper(block.begin() + static_cast<std::ptrdiff_t>(kBlockSize), block.end());
        block.resize(kBlockSize);
        // The block keeps no room beyond its ids (it grew by doubling): about half of an order's
        // memory otherwise.
        block.shrink_to_fit();
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(place.block) + 1, std::move(upper));
    }
    ++size_;
    changed();
    // The position is the index in the whole order, the same one ids() shows after the insert.
    return place.pos;
}

std::size_t OrderedIds::erase(const Record& r, RecordId id, const std::vector<Record>& records) {
    makeBlocks();
    Place place = lowerPlace(r, id, records);
    if (place.block >= blocks_.size() || blocks_[place.block][place.offset] != id) return npos;
    auto& block = blocks_[place.block];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(place.offset));
    // An emptied block is removed, so firstNotBefore can read back() of every block.
    if (block.empty()) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(place.block));
    --size_;
    changed();
    return place.pos;
}

std::size_t OrderedIds::lowerBoundPrefix(const std::vector<Value>& values,
                                         const std::vector<Record>& records) const {
    // There is no end-of-order shortcut here, and the record id plays no part. The result is the
    // first record whose leading fields equal values, or the place where such a record would go.
    return firstNotBefore([&](RecordId e) { return order_.compareKeyPrefix(records[e], values) < 0; }).pos;
}

} // namespace kw::store
