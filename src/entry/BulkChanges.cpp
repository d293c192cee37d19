/*
 * Keeps a changed mark and a value for each of the 13 slots. One table maps slots 1 to 13 to field
 * names.
 */
#include "entry/BulkChanges.h"

namespace kw::entry {

namespace {
const char* const kFields[BulkChanges::kSlots] = {"PKl",     "SK1",    "SK2",    "SK3",        "SK4",
                                                  "SK5",     "StGeld", "ZArt",   "MeldeKarte", "SegelAnw",
                                                  "CheckIn", "Team",   "StGeld2"};
}

const char* BulkChanges::fieldOf(int slot) {
    // An out-of-range slot, 0 included, gives "".
    return slot >= 1 && slot <= kSlots ? kFields[slot - 1] : "";
}

int BulkChanges::slotOf(const std::string& field) {
    for (int slot = 1; slot <= kSlots; ++slot)
        if (field == kFields[slot - 1]) return slot;
    return 0;
}

void BulkChanges::set(int slot, const std::string& value) {
    // at() throws for a slot outside 1 to 13. Slot 0 becomes a huge index.
    Slot& s = slots_.at(std::size_t(slot - 1));
    s.changed = true;
    s.value = value;
}

bool BulkChanges::any() const {
    for (const Slot& s : slots_)
        if (s.changed) return true;
    return false;
}

} // namespace kw::entry
