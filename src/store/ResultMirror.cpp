/*
 * Writes one stored result into Ergeb through TableRows. mirror first checks that the buffer
 * belongs to the given key and race. It then finds the entry's existing row with findRow and
 * deletes, updates or inserts it, depending on whether the buffer is empty and the row exists. A
 * mismatch is reported through the message box; a closed table is passed over silently.
 */
#include "store/ResultMirror.h"

#include "platform/MessageBox.h"
#include "store/DataModule.h"
#include "store/ResultBuffer.h"
#include "store/TableRows.h"

namespace kw::store {

// The linear scan over all rows comes first. The primary lookup with {key, race} is tried only
// when no row has both a matching Wf and SSNr.
std::optional<RecordId> ResultMirror::findRow(const std::string& key, int race) const {
    TableRows rows(dm_.table(TableId::Ergeb));
    for (RecordId id : rows.ids())
        if (rows.integer(id, "Wf") == race && rows.text(id, "SSNr") == key) return id;
    // A row whose Wf differs from its key's race number is still the row of that key.
    return dm_.table(TableId::Ergeb).findPrimary({key, race});
}

bool ResultMirror::mirror(const ResultBuffer& buffer, const std::string& key, int race) {
    // The check runs before Ergeb is touched, so a mismatch writes nothing.
    if (buffer.key != key || buffer.race != race) {
        messages_.error(mismatchMessage());
        return false;
    }
    Table& ergeb = dm_.table(TableId::Ergeb);
    if (!ergeb.isOpen()) return false;
    TableRows rows(ergeb);
    const std::optional<RecordId> row = findRow(key, race);
    // An empty result removes the row if there is one. It returns true even when no row existed.
    if (buffer.isEmpty()) {
        if (row) rows.remove(*row);
        return true;
    }
    // An existing row starts from its stored record, so its columns not set below keep their
    // values. Only a new row gets SSNr, Wf and Wfx.
    Record r = row ? ergeb.record(*row) : rows.emptyRecord();
    if (!row) {
        rows.set(r, "SSNr", key);
        rows.set(r, "Wf", race);
        rows.set(r, "Wfx", race);
    }
    rows.set(r, "GesegRang", buffer.place);
    rows.set(r, "IndStartZt", buffer.startTime);
    rows.set(r, "GestopZeit", buffer.stoppedTime);
    rows.set(r, "GesegZeit", buffer.sailedTime);
    rows.set(r, "DNF", buffer.code);
    rows.set(r, "WiedgutPkt", buffer.redress);
    rows.set(r, "AnzZFP", buffer.zFlags);
    rows.set(r, "PKlGr", buffer.primaryClass);
    // A found row is updated in place, while a missing one is inserted as a new record.
    if (row)
        rows.update(*row, r);
    else
        rows.insert(r);
    return true;
}

std::string ResultMirror::mismatchMessage() {
    return "Fehler bei UpdateErgeb!\rSSNr oder EWfNr stimmen mit Er-Record nicht überein.";
}

} // namespace kw::store
