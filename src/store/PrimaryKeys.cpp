/*
 * A linear-probing hash table maps a record's key to its id. The records stay in the caller's
 * vector, which is passed to every call, so a slot holds only the hash and the id plus one.
 * Lookups start at hash & mask and run to the first empty slot, comparing the stored hash before
 * any key field. Removal shifts entries back instead of leaving marks. erase finds its slot by the
 * record's current key hash, so a record must be erased before its key fields change.
 */
#include "store/PrimaryKeys.h"

#include <charconv>
#include <functional>
#include <string_view>

namespace kw::store {

namespace {

// The text a key field is compared by: a text as it is, an empty field as a mark no text holds, any
// other value as its display text (written into scratch).
std::string_view keyText(const Value& v, std::string& scratch) {
    if (v.isText()) return v.text();
    if (v.isNull()) return "\x1e";
    if (v.isShort()) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, v.shortValue()).ptr;
        scratch.assign(digits, end);
    } else {
        scratch = valueText(v);
    }
    return scratch;
}

bool samePart(const Value& a, const Value& b) {
    if (a.isText() && b.isText()) return a.text() == b.text();
    if (a.isShort() && b.isShort()) return a.shortValue() == b.shortValue();
    std::string sa, sb;
    // Example: the text "5" and the short 5 differ in type, so both become the key text "5" and
    // count as equal; keyHash also hashes key text, so the two hash alike.
    return keyText(a, sa) == keyText(b, sb);
}

// The hash of a key whose i-th field value is part(i).
template <typename Part> std::uint32_t keyHash(std::size_t fieldCount, Part part) {
    std::size_t h = 0x9e3779b97f4a7c15ull;
    std::string scratch;
    for (std::size_t i = 0; i < fieldCount; ++i)
        h ^= std::hash<std::string_view>{}(keyText(part(i), scratch)) + 0x9e3779b9 + (h << 6) + (h >> 2);
    // The high half is folded into the low 32 bits because a Slot keeps only 32 bits of hash.
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

} // namespace

void PrimaryKeys::setFields(std::vector<int> fields) {
    fields_ = std::move(fields);
    clear();
}

void PrimaryKeys::clear() {
    slots_.clear();
    count_ = 0;
}

void PrimaryKeys::reserve(std::size_t n) {
    // Example: n = 100 doubles 16 to 256, the first size whose three quarters (192) reach 100.
    // Sizes stay powers of two, so slot index = hash & (size - 1).
    std::size_t size = 16;
    while (3 * size < 4 * n)
        size *= 2;
    if (size <= slots_.size()) return;
    // Old entries are placed again by their stored hash, so no record is read while resizing.
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    for (const Slot& s : old)
        if (s.idPlusOne) place(s);
}

void PrimaryKeys::grow() {
    // Example: with 16 slots, reserve(16) yields 32, so growth doubles the table; an empty table
    // gets 16.
    reserve(slots_.empty() ? 8 : slots_.size());
}

void PrimaryKeys::place(Slot slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slot.hash & mask;
    // The load never passes three quarters, so a free slot always exists and this loop ends.
    while (slots_[i].idPlusOne)
        i = (i + 1) & mask;
    slots_[i] = slot;
}

std::uint32_t PrimaryKeys::hashOfKey(std::span<const Value> key) const {
    return keyHash(key.size(), [&](std::size_t i) -> const Value& { return key[i]; });
}

std::uint32_t PrimaryKeys::hashOfRecord(const Record& r) const {
    return keyHash(fields_.size(),
                   [&](std::size_t i) -> const Value& { return r[static_cast<std::size_t>(fields_[i])]; });
}

bool PrimaryKeys::holdsKey(const Record& r, std::span<const Value> key) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (!samePart(r[static_cast<std::size_t>(fields_[i])], key[i])) return false;
    return true;
}

bool PrimaryKeys::sameKey(const Record& a, const Record& b) const {
    for (int f : fields_)
        if (!samePart(a[static_cast<std::size_t>(f)], b[static_cast<std::size_t>(f)])) return false;
    return true;
}

bool PrimaryKeys::insert(RecordId id, const std::vector<Record>& records) {
    const Record& r = records[id];
    // The key's hash, made once, finds another holder of the key and then the slot of this one.
    const std::uint32_t hash = hashOfRecord(r);
    if (!slots_.empty()) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask; slots_[i].idPlusOne; i = (i + 1) & mask)
            if (slots_[i].hash == hash && sameKey(r, records[slots_[i].idPlusOne - 1])) return false;
    }
    // Example: with 16 slots and 12 entries, 4 * 13 = 52 > 48, so the table grows to 32 before the
    // 13th entry.
    if (4 * (count_ + 1) > 3 * slots_.size()) grow();
    place(Slot{hash, id + 1});
    ++count_;
    return true;
}

bool PrimaryKeys::holdsOther(const Record& r, std::optional<RecordId> self,
                             const std::vector<Record>& records) const {
    if (slots_.empty()) return false;
    const std::uint32_t hash = hashOfRecord(r);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask; slots_[i].idPlusOne; i = (i + 1) & mask) {
        const RecordId id = slots_[i].idPlusOne - 1;
        // Leaving out `self` lets a record that is being changed keep its own key without counting
        // as a clash.
        if (slots_[i].hash == hash && id != self && sameKey(r, records[id])) return true;
    }
    return false;
}

std::optional<RecordId> PrimaryKeys::find(std::span<const Value> key,
                                          const std::vector<Record>& records) const {
    // A key with the wrong number of parts finds nothing, rather than holdsKey reading past its
    // end.
    if (slots_.empty() || key.size() != fields_.size()) return std::nullopt;
    const std::uint32_t hash = hashOfKey(key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask; slots_[i].idPlusOne; i = (i + 1) & mask) {
        const RecordId id = slots_[i].idPlusOne - 1;
        if (slots_[i].hash == hash && holdsKey(records[id], key)) return id;
    }
    return std::nullopt;
}

void PrimaryKeys::erase(RecordId id, const std::vector<Record>& records) {
    if (slots_.empty()) return;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hashOfRecord(records[id]) & mask;
    while (slots_[i].idPlusOne && slots_[i].idPlusOne != id + 1)
        i = (i + 1) & mask;
    // The probe reached an empty slot without finding the id; nothing is removed.
    if (!slots_[i].idPlusOne) return;
    // Entries after the freed slot that would no longer be found move back into it.
    for (std::size_t j = i;;) {
        j = (j + 1) & mask;
        if (!slots_[j].idPlusOne) break;
        const std::size_t home = slots_[j].hash & mask;
        // The entry at j stays when its home lies cyclically in (i, j]. Example with 8 slots: i =
        // 6, j = 1, home = 7 stays; home = 5 moves back to 6.
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        slots_[i] = slots_[j];
        i = j;
    }
    // The last slot an entry moved out of, or the freed slot itself, becomes empty.
    slots_[i] = Slot{};
    --count_;
}

} // namespace kw::store
