/*
 * Moves the rows of one key in an Ergeb table to another key. It also derives the informational
 * SNr and Nat columns from fixed character positions of the new key.
 */
#include "store/ResultRekey.h"

#include "store/TableRows.h"
#include "util/Padding.h"
#include "util/TextCase.h"
#include "util/Utf8.h"

#include <algorithm>

namespace kw::store {

// The substring offset is zero-based, so it takes the 10 characters starting at the third.
std::string ResultRekey::sailNumberOfKey(const std::string& key) {
    return util::removeBlanks(util::characterSubstring(key, 2, 10));
}

std::string ResultRekey::nationalityOfKey(const std::string& key) {
    std::string nat = util::characterSubstring(key, 12, 3);
    std::erase(nat, '#');
    return nat;
}

void ResultRekey::rekey(Table& ergeb, const std::string& newKey, const std::string& oldKey) {
    // A closed table, or keys equal apart from case, leave the table as it is.
    if (!ergeb.isOpen() || util::equalsIgnoringCase(newKey, oldKey)) return;
    TableRows rows(ergeb);
    // Deleting comes first so that the moved rows never meet rows already under the new key.
    for (RecordId id : rows.ids())
        if (util::equalsIgnoringCase(rows.text(id, "SSNr"), newKey)) rows.remove(id);
    // ids() is read again here, so the rows just removed are not visited.
    for (RecordId id : rows.ids()) {
        if (!util::equalsIgnoringCase(rows.text(id, "SSNr"), oldKey)) continue;
        Record r = ergeb.record(id);
        rows.set(r, "SSNr", newKey);
        rows.set(r, "SNr", sailNumberOfKey(newKey));
        rows.set(r, "Nat", nationalityOfKey(newKey));
        rows.update(id, r);
    }
}

} // namespace kw::store
