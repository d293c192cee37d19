#pragma once

// The order of an index: records compare by the index fields, then by the tie-break fields (the
// primary key for a secondary index), then by record id, so that the order is total and stable.

#include "store/Value.h"

#include <cstdint>
#include <vector>

namespace kw::store {

using RecordId = std::uint32_t;

// Compares two values of the same field: null first, text byte by byte (UTF-8), numbers by value.
int compareValues(const Value& a, const Value& b);

class RecordOrder {
public:
    RecordOrder() = default; // by record id only: the physical order
    explicit RecordOrder(std::vector<int> fields) : fields_(std::move(fields)) {}

    const std::vector<int>& fields() const { return fields_; }
    bool less(const Record& a, RecordId ia, const Record& b, RecordId ib) const;
    bool sameKey(const Record& a, const Record& b) const;
    // Compares the first values.size() key fields of a record with the given values.
    int compareKeyPrefix(const Record& r, const std::vector<Value>& values) const;

private:
    std::vector<int> fields_;
};

// Record ids kept sorted by a RecordOrder. The records are looked up in the table's record vector.
//
// An order as assigned is one vector, which ids() hands out. Once an id is inserted or erased the ids
// are kept in blocks of a few hundred, so that a change in the middle of a large table moves only the
// ids of its block; ids() then makes the whole order again after each change. An order nobody changes
// (a verb that only reads) so holds its ids once.
class OrderedIds {
public:
    OrderedIds() = default;
    explicit OrderedIds(RecordOrder order) : order_(std::move(order)) {}

    const RecordOrder& order() const { return order_; }
    const std::vector<RecordId>& ids() const;
    std::size_t size() const { return size_; }
    RecordId at(std::size_t pos) const;

    // Replaces the contents with ids that are already in this order.
    void assignSorted(std::vector<RecordId> ids);
    // Replaces the contents with the given ids, sorted.
    void assign(std::vector<RecordId> ids, const std::vector<Record>& records);
    // Position where a record with these values and this id is or would be.
    std::size_t lowerBound(const Record& r, RecordId id, const std::vector<Record>& records) const;
    // Position of the id when the record holds these values; npos when absent.
    std::size_t find(const Record& r, RecordId id, const std::vector<Record>& records) const;
    std::size_t insert(const Record& r, RecordId id, const std::vector<Record>& records);
    // Removes the id whose record holds these values; returns its former position or npos.
    std::size_t erase(const Record& r, RecordId id, const std::vector<Record>& records);
    // First position whose key starts with the given values (lower bound on the key prefix).
    std::size_t lowerBoundPrefix(const std::vector<Value>& values, const std::vector<Record>& records) const;
    void clear();

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    struct Place {
        std::size_t block; // blocks_.size() when past the end
        std::size_t offset;
        std::size_t pos;
    };
    // The first place whose id is not before the given one (goesBefore(id) true for all before it).
    template <typename Before> Place firstNotBefore(Before goesBefore) const;
    Place lowerPlace(const Record& r, RecordId id, const std::vector<Record>& records) const;
    void changed() { flatValid_ = false; }
    // Splits the assigned vector into blocks before the first change.
    void makeBlocks();

    RecordOrder order_;
    bool blocked_ = false; // the ids are in blocks_; otherwise in flat_ (and flatValid_ is true)
    std::vector<std::vector<RecordId>> blocks_;
    std::size_t size_ = 0;
    mutable std::vector<RecordId> flat_;
    mutable bool flatValid_ = true;
};

} // namespace kw::store
