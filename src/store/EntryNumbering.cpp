/*
 * Rewrites the LNr field of the entries in the view's current order, inside one BulkUpdate.
 * ViewStateGuard puts the view's state back when the method returns.
 */
#include "store/EntryNumbering.h"

#include "store/DataModule.h"
#include "store/ViewStateGuard.h"

#include <algorithm>

namespace kw::store {

// A closed or empty view is left untouched.
void EntryNumbering::fromFirst(View& entries) {
    if (!entries.isOpen() || entries.isEmpty()) return;
    ViewStateGuard keep(entries);
    BulkUpdate bulk(dm_);
    entries.first();
    numberFromHere(entries, 1);
    bulk.commit();
}

void EntryNumbering::fromPrevious(View& entries) {
    if (!entries.isOpen() || entries.isEmpty()) return;
    ViewStateGuard keep(entries);
    BulkUpdate bulk(dm_);
    const int row = entries.rowNumber();
    int number = 1;
    // Numbering restarts at the previous row and gives it its own LNr. For example, if the current
    // entry is at row 5 and row 4 has LNr 7, row 4 keeps 7 and the current entry gets 8. An LNr
    // below 1 restarts at 1.
    if (row > 0 && entries.moveToRow(row - 1))
        number = std::max(entries.asInt("LNr"), 1);
    else
        entries.first();
    numberFromHere(entries, number);
    bulk.commit();
}

void EntryNumbering::numberFromHere(View& entries, int number) {
    const int field = entries.field("LNr");
    while (!entries.eof()) {
        // Only entries whose LNr differs are edited, so an already consecutive run writes nothing.
        if (entries.asInt(field) != number) {
            entries.edit();
            entries.setInt(field, number);
            entries.post();
        }
        ++number;
        // A failed next() ends the loop even when eof() has not turned true yet.
        if (!entries.next()) break;
    }
}

} // namespace kw::store
