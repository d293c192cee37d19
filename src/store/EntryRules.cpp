/*
 * Event hooks of the entry view. beforeEdit stores the entry's values in the shared memory,
 * context_.memory.segler. beforePost runs the page checks, then the key rule, then the lookup
 * checks, and the key rule may put a follow-up into memory. afterPost carries out that follow-up
 * and renumbers the entries. beforeDelete passes the deleted key on to afterDelete through the
 * same memory. inserting_ links onNewRecord to the following afterPost or afterCancel. While
 * checks are skipped, most of this is bypassed.
 */
#include "store/EntryRules.h"

#include "store/CrewRows.h"
#include "store/EntryClasses.h"
#include "store/EntryKeyCheck.h"
#include "store/EntryNumbering.h"
#include "store/ResultRekey.h"
#include "store/RuleContext.h"
#include "store/TableRows.h"
#include "util/TextCase.h"

namespace kw::store {

EntryRules::EntryRules(RuleContext& context, EntryKeyCheck& keyCheck, CrewRows& crewRows,
                       EntryNumbering& numbering)
    : context_(context), keyCheck_(keyCheck), crewRows_(crewRows), numbering_(numbering) {}

// True only when a first Regatta record exists and its Land flag is set.
bool EntryRules::nationalityCodes() const {
    TableRows regatta(context_.dm.table(TableId::Regatta));
    const auto first = regatta.firstId();
    return first && regatta.flag(*first, "Land");
}

bool EntryRules::beforeEdit(View& segler) {
    if (context_.skipChecks()) return true;
    // The remembered values are the baseline for checkKey's change marks, and memory.key becomes
    // the entry's own key in the key search.
    EntryMemory& memory = context_.memory.segler;
    memory.clear();
    memory.nationality = segler.asText("Nat");
    memory.sailNumber = segler.asText("SNr");
    memory.key = segler.asText("SSNr");
    memory.primaryClass = EntryClasses::classNumberOfField(segler.asText("PKl"));
    return true;
}

bool EntryRules::beforeInsert(View&) {
    if (context_.skipChecks()) return true;
    context_.memory.segler.clear();
    context_.pages().startNewEntry(nationalityCodes());
    return true;
}

void EntryRules::onNewRecord(View& segler) {
    inserting_ = true;
    // The Regatta record is dereferenced only after nationalityCodes found it. The new entry takes
    // LastLK, the nationality stored after the last new entry.
    if (!context_.skipChecks() && nationalityCodes()) {
        TableRows regatta(context_.dm.table(TableId::Regatta));
        segler.setText("Nat", regatta.text(*regatta.firstId(), "LastLK"));
    }
    // The three flags are reset for every new record, even while checks are skipped.
    segler.setBool("CheckIn", false);
    segler.setBool("SegelAnw", false);
    segler.setBool("MeldeKarte", false);
}

bool EntryRules::beforePost(View& segler) {
    if (context_.skipChecks()) return true;
    if (!context_.pages().runPendingEntryFieldChecks(segler)) return false;
    if (!checkKey(segler)) {
        if (segler.isEditing()) context_.pages().focusSailNumberField();
        return false;
    }
    return context_.pages().runEntryLookupChecks(segler);
}

bool EntryRules::checkKey(View& segler) {
    EntryMemory& memory = context_.memory.segler;
    memory.sailNumberChanged = !util::equalsIgnoringCase(segler.asText("Nat"), memory.nationality) ||
                               !util::equalsIgnoringCase(segler.asText("SNr"), memory.sailNumber);
    return keyCheck_.accept(segler, segler.asText("SNr"), context_.pages().entryPageClass(), memory);
}

void EntryRules::afterPost(View& segler) {
    // inserting_ is read and cleared before the early return, so a later post is never taken for
    // an insert.
    const bool inserted = inserting_;
    inserting_ = false;
    if (context_.skipChecks()) {
        // While checks are skipped, only an inserted entry gets its crew record.
        if (inserted) crewRows_.follow(segler.asText("SSNr"), "");
        return;
    }
    // This copy keeps the remembered values while the shared memory is cleared for the next edit,
    // before the follow-up and the renumbering post further records.
    const EntryMemory memory = context_.memory.segler;
    context_.memory.segler.clear();
    if (memory.followUp.pending) runFollowUp(memory.followUp);
    if (memory.sailNumberChanged) {
        // A new entry is numbered on from the entry before it, and its nationality becomes LastLK.
        // An edited entry causes a renumbering from the first entry.
        if (inserted) {
            numbering_.fromPrevious(segler);
            if (nationalityCodes()) writeLastNationality(segler.asText("Nat"));
        } else {
            numbering_.fromFirst(segler);
        }
    }
    context_.markChanged();
}

void EntryRules::runFollowUp(const KeyFollowUp& followUp) {
    // One bulk update covers the result and crew rewrites, so their record rules skip checks and
    // the writes share one transaction per table.
    BulkUpdate bulk(context_.dm);
    if (followUp.moveResults)
        ResultRekey::rekey(context_.dm.table(TableId::Ergeb), followUp.newKey, followUp.oldKey);
    crewRows_.follow(followUp.newKey, followUp.oldKey);
    bulk.commit();
}

void EntryRules::writeLastNationality(const std::string& nationality) {
    View& regatta = context_.dm.view(ViewId::Regatta);
    if (!regatta.isOpen()) return;
    // When the regatta record is already in edit, only the field is set and the post is left to
    // that edit.
    if (regatta.isEditing()) {
        regatta.setText("LastLK", nationality);
        return;
    }
    if (regatta.edit()) {
        regatta.setText("LastLK", nationality);
        regatta.post();
    }
}

bool EntryRules::beforeDelete(View& segler) {
    // The key is saved now, because the record is gone by the time afterDelete runs.
    context_.memory.segler.deletedKey = segler.asText("SSNr");
    return true;
}

void EntryRules::afterDelete(View& segler) {
    const std::string key = context_.memory.segler.deletedKey;
    context_.memory.segler.deletedKey.clear();
    // A delete of several selected entries does not renumber after each entry.
    if (!context_.state.multipleSelectionDelete) numbering_.fromPrevious(segler);
    if (!key.empty()) removeRowsOf(key);
    context_.markChanged();
}

void EntryRules::removeRowsOf(const std::string& key) {
    BulkUpdate bulk(context_.dm);
    TableRows ergeb(context_.dm.table(TableId::Ergeb));
    // Results match the key ignoring case, as the key check compares keys.
    for (RecordId id : ergeb.ids())
        if (util::equalsIgnoringCase(ergeb.text(id, "SSNr"), key)) ergeb.remove(id);
    crewRows_.follow("", key);
    bulk.commit();
}

void EntryRules::afterCancel(View&) {
    inserting_ = false;
    if (!context_.skipChecks()) context_.memory.segler.clear();
}

} // namespace kw::store
