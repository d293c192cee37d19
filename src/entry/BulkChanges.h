#pragma once

#include <array>
#include <string>

namespace kw::entry {

// The pending changes of the entry page's multiple selection: 13 slots, each a "changed" mark and the
// value the operator typed, applied to every selected entry at once.
class BulkChanges {
public:
    static constexpr int kSlots = 13;
    // The field of slot 1 to 13: PKl, SK1 to SK5, StGeld, ZArt, MeldeKarte, SegelAnw, CheckIn, Team,
    // StGeld2.
    static const char* fieldOf(int slot);
    // The slot of a field, 0 when the field has none.
    static int slotOf(const std::string& field);
    // Slots 9 to 11 hold marks: "1" writes true, anything else false.
    static bool isMark(int slot) { return slot >= 9 && slot <= 11; }

    void set(int slot, const std::string& value);
    bool changed(int slot) const { return slots_.at(std::size_t(slot - 1)).changed; }
    const std::string& value(int slot) const { return slots_.at(std::size_t(slot - 1)).value; }
    bool any() const;
    void clear() { slots_ = {}; }

private:
    struct Slot {
        bool changed = false;
        std::string value;
    };
    std::array<Slot, kSlots> slots_{};
};

} // namespace kw::entry
