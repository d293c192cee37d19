#pragma once

#include "store/RememberedValues.h"

#include <optional>
#include <string>

namespace kw::platform {
class MessageBox;
}

namespace kw::store {

class DataModule;
class View;

// "Entry key accepted": builds the key SSNr of the entry being edited or inserted from sail number,
// nationality and primary class, and decides whether it may be stored. The same sail number and
// nationality exist once per class; an entry without a class takes the next free sequence number.
// When an existing entry's key changes, its results and crew record are to follow; the check asks
// first when the sail number or nationality changed, and leaves the moves to be done once the entry
// is stored (memory.followUp), so that nothing moves for an entry that is not stored in the end.
class EntryKeyCheck {
public:
    EntryKeyCheck(DataModule& dm, platform::MessageBox& messages);

    // `pageClass` is the class chosen on the entry page, 0 while all classes are shown. On refusal
    // the message has been shown; after "No" to the key-change question the entry's edit is
    // cancelled. The caller puts the focus on the sail-number field.
    bool accept(View& segler, const std::string& sailNumberText, int pageClass, EntryMemory& memory);

    // The key for these values: sequence 00 for a class, for no class (0) the lowest free sequence.
    // Keys are compared ignoring case, and `ownKey` (the entry's key when editing began) counts as
    // free. nullopt when the key is taken in the class (or all 100 sequences are taken).
    std::optional<std::string> freeKey(const std::string& sailNumber, const std::string& nationality,
                                       int classNumber, const std::string& ownKey) const;

    static std::string emptySailNumberMessage();
    static std::string takenMessage();
    static std::string keyChangeQuestion();

private:
    bool isTaken(const std::string& key, const std::string& ownKey) const;
    bool confirmKeyChange(View& segler, const std::string& newKey, EntryMemory& memory);

    DataModule& dm_;
    platform::MessageBox& messages_;
};

} // namespace kw::store
