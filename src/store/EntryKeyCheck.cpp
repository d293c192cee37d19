/*
 * Checks and sets an entry's key SSNr when it is stored. accept fills a blank primary class from
 * the page and builds the key from sail number, nationality and class. It searches the whole entry
 * table for the key, ignoring case. For an entry whose key changed, it may ask the operator and
 * records the moves to make afterwards in memory.followUp. accept relies on memory holding the
 * values remembered when editing began and the change marks set by the caller.
 */
#include "store/EntryKeyCheck.h"

#include "platform/MessageBox.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "store/Keys.h"
#include "store/TableRows.h"
#include "util/Padding.h"
#include "util/TextCase.h"

namespace kw::store {

namespace {
constexpr const char* kSecondaryFields[] = {"SK1", "SK2", "SK3", "SK4", "SK5"};
}

EntryKeyCheck::EntryKeyCheck(DataModule& dm, platform::MessageBox& messages) : dm_(dm), messages_(messages) {}

bool EntryKeyCheck::accept(View& segler, const std::string& sailNumberText, int pageClass,
                           EntryMemory& memory) {
    // Cleared first, so a refused or unchanged check leaves no follow-up from an earlier call.
    memory.followUp = {};
    const bool isNew = segler.state() == ViewState::Insert;
    // Only a blank PKl takes the page's class; an entry that already names a class keeps it.
    if (pageClass != 0 && util::isBlank(segler.asText("PKl")))
        segler.setText("PKl", std::to_string(pageClass));
    const int classNumber = EntryClasses::classNumberOfField(segler.asText("PKl"));
    const bool marked = memory.sailNumberChanged || memory.classChanged;
    const bool hasKey = !segler.asText("SSNr").empty();
    // An existing entry with a key, where neither the sail number nor the class is marked as
    // changed, is accepted without searching the table.
    if (!sailNumberText.empty() && !marked && hasKey && !isNew) return true;
    if (sailNumberText.empty()) {
        messages_.error(emptySailNumberMessage());
        return false;
    }
    // memory.key is the key the entry had when editing began. Passing it as ownKey keeps the
    // entry's own record from counting as taken.
    const auto key = freeKey(sailNumberText, segler.asText("Nat"), classNumber, memory.key);
    if (!key) {
        messages_.error(takenMessage());
        return false;
    }
    // A new entry gets a follow-up with an empty old key and no result move, so only a crew record
    // is made under its key.
    if (isNew) memory.followUp = {true, "", *key, false};
    segler.setText("SSNr", *key);
    // When the class was changed to none, the secondary class slots are emptied as well.
    if (classNumber == 0 && memory.classChanged)
        for (const char* field : kSecondaryFields)
            segler.setNull(field);
    // A change that only alters the letter case of the key asks nothing and moves nothing.
    if (marked && !memory.key.empty() && !util::equalsIgnoringCase(*key, memory.key))
        return confirmKeyChange(segler, *key, memory);
    return true;
}

bool EntryKeyCheck::confirmKeyChange(View& segler, const std::string& newKey, EntryMemory& memory) {
    // The question is asked only when the sail number or nationality changed, and only once per
    // new key. confirmedKey remembers a key already answered "Yes". A change of class alone moves
    // the rows without asking.
    if (memory.sailNumberChanged && memory.confirmedKey != newKey) {
        if (messages_.confirm(keyChangeQuestion(), platform::Buttons::YesNo) != platform::Answer::Yes) {
            // "No" cancels the whole edit of the entry, not just the key.
            segler.cancel();
            return false;
        }
        memory.confirmedKey = newKey;
    }
    // moveResults is true here, so both the results and the crew record move from the old key to
    // the new one.
    memory.followUp = {true, memory.key, newKey, true};
    return true;
}

std::optional<std::string> EntryKeyCheck::freeKey(const std::string& sailNumber,
                                                  const std::string& nationality, int classNumber,
                                                  const std::string& ownKey) const {
    auto taken = [&](const std::string& key) { return isTaken(key, ownKey); };
    const std::string first = ssnrKey(sailNumber, nationality, classNumber, 0);
    // With a class only sequence 0 is tried. If that key is taken, the result is nullopt and the
    // sequence is not raised. Without a class, entryKey searches the sequences with the same taken
    // test.
    if (classNumber != 0) return taken(first) ? std::nullopt : std::optional<std::string>(first);
    return entryKey(sailNumber, nationality, 0, taken);
}

bool EntryKeyCheck::isTaken(const std::string& key, const std::string& ownKey) const {
    TableRows rows(dm_.table(TableId::Segler));
    for (RecordId id : rows.ids()) {
        const std::string existing = rows.text(id, "SSNr");
        // ownKey is excluded by exact text, while any other key matches ignoring case. Each call
        // reads every entry.
        if (existing != ownKey && util::equalsIgnoringCase(existing, key)) return true;
    }
    return false;
}

std::string EntryKeyCheck::emptySailNumberMessage() {
    return "Bitte eine Segel-Nummer eingeben! Dies Feld darf nicht leer bleiben!\r\rZum Löschen dieses "
           "Seglers "
           "in der Navigationsleiste (links unten)\rauf \"x\" oder \"-\" klicken.";
}

std::string EntryKeyCheck::takenMessage() {
    return "Diese Segel-Nummer ist unter diesem Nationalitäts-Kennzeichen\rin dieser Klasse bereits "
           "vorhanden! "
           "\rGleiche Segel-Nummern sind nur mit unterschiedlichen\rNationalitäts-Kennzeichen oder in "
           "unterschiedlichen Klassen erlaubt.";
}

std::string EntryKeyCheck::keyChangeQuestion() {
    return "Sie haben die Segel-Nr. oder das Landeskennzeichen geändert!\rSoll die geänderte Segel-Nr. "
           "Übernommen werden?";
}

} // namespace kw::store
