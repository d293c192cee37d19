#pragma once

// The primary index of a table: which record holds a key. Open addressing over record ids; a slot
// keeps the key's hash beside the id, so that a lookup compares the key fields of the one record
// whose hash matches. Two keys are the same when each of their fields has the same key text: a text
// as it is, an empty field as a mark no text holds, any other value as its display text.

#include "store/RecordOrder.h"
#include "store/Value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kw::store {

class PrimaryKeys {
public:
    // The record fields the key is made of; forgets every entry.
    void setFields(std::vector<int> fields);
    const std::vector<int>& fields() const { return fields_; }
    void clear();
    // Room for n entries without growing.
    void reserve(std::size_t n);

    // Adds the key of records[id]; false (and nothing added) when another record holds that key.
    bool insert(RecordId id, const std::vector<Record>& records);
    // Removes the entry of records[id], looked up by the key the record holds now.
    void erase(RecordId id, const std::vector<Record>& records);
    // The record holding a key given as its field values, in key order.
    std::optional<RecordId> find(std::span<const Value> key, const std::vector<Record>& records) const;
    // True when a record other than `self` holds the key of record r.
    bool holdsOther(const Record& r, std::optional<RecordId> self, const std::vector<Record>& records) const;
    // True when two records have the same key.
    bool sameKey(const Record& a, const Record& b) const;
    // True when record r holds the key given as its field values, in key order.
    bool holdsKey(const Record& r, std::span<const Value> key) const;

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t idPlusOne = 0; // 0: empty
    };
    std::uint32_t hashOfKey(std::span<const Value> key) const;
    std::uint32_t hashOfRecord(const Record& r) const;
    void grow();
    void place(Slot slot);

    std::vector<int> fields_;
    std::vector<Slot> slots_; // size a power of two, at most three quarters full
    std::size_t count_ = 0;
};

} // namespace kw::store
