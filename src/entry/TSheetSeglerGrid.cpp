// The entry page: modes, navigator, grid, sorting and the bulk changes of multiple selection.

#include "entry/TSheetSegler.h"

#include "entry/EntryFieldChecks.h"
#include "entry/EntryLinks.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"

namespace kw::entry {

using store::ViewId;

// Columns are built in grid order: five identity columns, six per crew member, then the boat,
// handicap, class, fee and check-in columns, with SSNr last and the only one whose third value is
// false. Field names are a person prefix plus a suffix, so kPersonPrefixes must hold at least
// three entries.
void TSheetSegler::setUpGrid() {
    using C = page::DataGrid::Column;
    std::vector<C> columns = {C{"LNr", "LNr", true, 35}, C{"Nat", "Nat", true, 35},
                              C{"SNr", "Segel-Nr", true, 70}, C{"YachtName", "Yacht-Name", true, 100},
                              C{"BugNr", "Bug-Nr", true, 50}};
    // Only each person's first column carries the person's role as heading; the other five
    // headings repeat for all three persons.
    const char* names[3] = {"Steuermann", "Vorschoter", "Vorschoter 2"};
    for (int k = 0; k < 3; ++k) {
        const std::string p = kPersonPrefixes[k];
        columns.push_back(C{p + "Name", std::string(names[k]), true, 100});
        columns.push_back(C{p + "VName", "Vorname", true, 80});
        columns.push_back(C{p + "JG", "JG", true, 30});
        columns.push_back(C{p + "JGL", "Geb.-Datum", true, 70});
        columns.push_back(C{p + "Club", "Club", true, 60});
        columns.push_back(C{p + "DSV", "DSV-Nr", true, 50});
    }
    for (const C& c : {C{"Boot", "Bootstyp", true, 100},
                       C{"Ystck", "Yst", true, 35},
                       C{"YstckK", "Y-K", true, 30},
                       C{"YKGrund", "Grund", true, 80},
                       C{"ILC", "TMF", true, 50, 4},
                       C{"GPH", "GPH", true, 50, 1},
                       C{"PLT", "PLT", true, 50, 3},
                       C{"PLD", "PLD", true, 50, 1},
                       C{"PKl", "PKl", true, 30},
                       C{"SK1", "SK1", true, 30},
                       C{"SK2", "SK2", true, 30},
                       C{"SK3", "SK3", true, 30},
                       C{"SK4", "SK4", true, 30},
                       C{"SK5", "SK5", true, 30},
                       C{"QualRg", "Qual-Rg", true, 50},
                       C{"Team", "Team", true, 35},
                       C{"StGeld", "Startgeld", true, 60, 2},
                       C{"ZArt", "Z-Art", true, 35},
                       C{"StGeld2", "Nachmeldegeld", true, 60, 2},
                       C{"MeldeKarte", "MK", true, 30},
                       C{"SegelAnw", "SA", true, 30},
                       C{"CheckIn", "CI", true, 30},
                       C{"SSNr", "SSNr", false, 150}})
        columns.push_back(c);
    // The columns are set before the view is attached, so the grid knows every field when it binds
    // to the sailor view.
    tvSegler.setColumns(columns);
    tvSegler.setView(&segler());
}

// Only visibility is switched here; LNr, SNr, PKl, StGeld, ZArt and SSNr are not touched and keep
// the state set up in setUpGrid.
void TSheetSegler::layoutGrid() {
    const EntryLayout& l = layout_;
    auto show = [this](const std::string& field, bool visible) { tvSegler.setColumnVisible(field, visible); };
    show("Nat", l.nationality);
    // A bow number replaces the yacht name: with both flags set, only BugNr is shown.
    show("YachtName", l.yachtOrBow && !l.bowNumber);
    show("BugNr", l.bowNumber);
    // Persons are counted from 1 here, so person k uses prefix k-1; with crewRows 2, the
    // Vorschoter 2 columns are hidden.
    for (int k = 1; k <= 3; ++k) {
        const std::string p = kPersonPrefixes[k - 1];
        const bool row = k <= l.crewRows;
        show(p + "Name", row);
        show(p + "VName", row);
        show(p + "Club", row);
        // The year and full-date columns exclude each other through fullDates, and both depend on
        // birthShownFor(k) rather than on crewRows.
        show(p + "JG", l.birthShownFor(k) && !l.fullDates);
        show(p + "JGL", l.birthShownFor(k) && l.fullDates);
        show(p + "DSV", row && l.dsvNumbers);
    }
    show("Boot", l.boatType);
    show("Ystck", l.boatType);
    show("ILC", l.orcTimeOnTime);
    for (const char* f : {"GPH", "PLT", "PLD"})
        show(f, l.orcTimeOnDistance);
    show("YstckK", l.correction);
    show("YKGrund", l.correction);
    // For example, secondaryClasses 2 shows SK1 and SK2 and hides SK3 to SK5.
    for (int i = 1; i <= 5; ++i)
        show("SK" + std::to_string(i), i <= l.secondaryClasses);
    show("QualRg", l.qualificationRank);
    show("Team", l.team);
    show("StGeld2", l.lateFee);
    show("MeldeKarte", l.card);
    show("SegelAnw", l.instructions);
    show("CheckIn", l.checkIn);
}

// ---- modes

void TSheetSegler::RGSeModusChange() {
    // An item index of -1, when no button is chosen, is clamped to 0, the first mode.
    setMode(static_cast<Mode>(std::max(0, RGSeModus.itemIndex())));
}

void TSheetSegler::setMode(Mode mode) {
    store::View& s = segler();
    // A pending edit is posted only when the mode really changes; if the post is refused, the
    // radio group is put back to the old mode and nothing else changes.
    if (mode_ != mode && s.isOpen() && s.isEditing()) {
        postEntry();
        if (s.isEditing()) {
            RGSeModus.setItemIndex(static_cast<int>(mode_));
            return;
        }
    }
    // Bulk values belong to the multiple selection, so they are dropped when leaving it.
    if (mode_ == Mode::Multiple && mode != Mode::Multiple) bulk_.clear();
    mode_ = mode;
    RGSeModus.setItemIndex(static_cast<int>(mode));
    tvSegler.setCellsEditable(mode == Mode::Edit);
    tvSegler.setSearchMode(mode == Mode::Search);
    tvSegler.setMultiSelect(mode == Mode::Multiple);
    applyModeToControls();
}

// In Single and Edit mode the whole form is editable; in Multiple mode only fields with a bulk
// slot, and only while rows are selected. EdYstck and edits without a field keep their read-only
// state, while check boxes and ComboZArt are enabled or disabled instead.
void TSheetSegler::applyModeToControls() {
    const bool open = classChosen_ && segler().isOpen();
    const bool multiple = mode_ == Mode::Multiple;
    const bool formEditable = open && (mode_ == Mode::Single || mode_ == Mode::Edit);
    const bool bulkEditable = open && multiple && !tvSegler.selectedRows().empty();
    for (page::Control* c : controls()) {
        auto* edit = dynamic_cast<page::Edit*>(c);
        const bool bulkField = BulkChanges::slotOf(fieldOf(*c)) > 0;
        const bool editable = formEditable || (bulkEditable && bulkField);
        if (edit && !fieldOf(*c).empty() && edit != &EdYstck) edit->setReadOnly(!editable);
        if (dynamic_cast<page::CheckBox*>(c) || c == &ComboZArt) c->setEnabled(editable);
    }
    // The primary class can be changed from a chosen class too: the boat moves to the other class
    // and leaves the list shown.
    EdPKl.setReadOnly(!(formEditable || bulkEditable));
    // Insert and delete are off in Multiple mode; save and cancel there wait until at least one
    // bulk value is pending.
    NavSeEinfuegen.setEnabled(open && !multiple);
    NavSeLoeschen.setEnabled(open && !multiple);
    NavSeSpeichern.setEnabled(open && (!multiple || bulk_.any()));
    NavSeAbbrechen.setEnabled(open && (!multiple || bulk_.any()));
    tvSegler.setEnabled(open);
    updateCommands();
}

void TSheetSegler::updateCommands() {
    // Without a handler for the command states nothing is reported.
    if (!OnCommandAllowed) return;
    const bool entries = hasEntries();
    const bool selected = !tvSegler.selectedRows().empty();
    const bool multiple = mode_ == Mode::Multiple;
    // The four modes are offered while another one is in use.
    const std::pair<const char*, Mode> modes[] = {{"ActSuchenImGitter", Mode::Search},
                                                  {"ActEditierenImGitter", Mode::Edit},
                                                  {"ActSeglerEinzelAuswahl", Mode::Single},
                                                  {"ActSeglerMultiAuswahl", Mode::Multiple}};
    for (const auto& [command, mode] : modes)
        OnCommandAllowed(command, entries && mode_ != mode);
    OnCommandAllowed("ActAlleSeglerLoeschen", entries);
    // Deleting marked entries needs a selection in Multiple mode and is never offered in Edit
    // mode.
    OnCommandAllowed("ActMarkierteSeglerLoeschen", entries && (!multiple || selected) && mode_ != Mode::Edit);
    OnCommandAllowed("ActQuittung", entries && (!multiple || selected));
}

// ---- navigator

void TSheetSegler::NavSeEinfuegenClick() {
    store::View& s = segler();
    if (!classChosen_ || !s.isOpen()) return;
    // A pending edit is posted first; if it is refused, no new record is started.
    if (s.isEditing()) {
        postEntry();
        if (s.isEditing()) return;
    }
    if (!s.insert()) return;
    crewForm_.clear();
    if (currentClass_ > 0) EdPKl.setText(std::to_string(currentClass_)); // the key rule fills it in
    startNewEntry(options_.nationality);
}

// Nothing happens on a closed view, or on an empty one unless a record is being edited; only an Ok
// answer deletes.
void TSheetSegler::NavSeLoeschenClick() {
    store::View& s = segler();
    if (!s.isOpen() || (s.isEmpty() && !s.isEditing())) return;
    if (messages_.confirm("Datensatz löschen?", platform::Buttons::OkCancel) != platform::Answer::Ok) return;
    s.deleteRecord();
}

void TSheetSegler::NavSeSpeichernClick() {
    if (mode_ == Mode::Multiple) return applyBulkChanges();
    postEntry();
}

void TSheetSegler::NavSeAbbrechenClick() {
    // Leaving bulk changes undone clears every pending value, calls form_.show() and refreshes the
    // control states; the records are not touched.
    if (mode_ == Mode::Multiple) {
        bulk_.clear();
        form_.show();
        applyModeToControls();
        return;
    }
    store::View& s = segler();
    if (s.isOpen() && s.isEditing()) s.cancel();
}

// ---- grid

void TSheetSegler::tvSeglerRowChange() {
    store::View& s = segler();
    // The grid row is mapped to the view row, since the grid may be sorted differently from the
    // view; a negative result or the current row is ignored.
    const int row = tvSegler.viewRowOf(tvSegler.currentRow());
    if (!s.isOpen() || row < 0 || row == s.rowNumber()) return;
    if (s.isEditing()) {
        postEntry();
        // When the post is refused, the grid cursor goes back to the record still being edited and
        // focus to EdSNr, so the change is neither lost nor left behind.
        if (s.isEditing()) {
            tvSegler.setCurrentRow(tvSegler.shownRowOf(s.rowNumber()));
            EdSNr.setFocus();
            return;
        }
    }
    s.moveToRow(row);
}

void TSheetSegler::sortByIndex(const std::string& index, int column) {
    store::View& s = segler();
    // Clicking the same column again reverses the order; a different column starts unreversed.
    sortReversed_ = column == sortColumn_ ? !sortReversed_ : false;
    sortColumn_ = column;
    s.setIndex(index);
    tvSegler.showViewOrder(sortReversed_);
    followEntry();
}

// Every sailor shown gets a computed key in the table's Sort field so that the SORT index can
// order columns whose text does not sort correctly. The rows are changed inside one BulkUpdate
// that is committed after the view is returned to its bookmark.
void TSheetSegler::writeSortKeys(const std::function<std::string(store::View&)>& key) {
    store::View& s = segler();
    store::Table& table = s.table();
    const int sortField = table.layout().requireField("Sort");
    store::BulkUpdate bulk(dm_);
    const store::Bookmark mark = s.bookmark();
    s.disableControls();
    for (s.first(); !s.eof(); s.next()) {
        // Each view row is found in the table by its SSNr key; rows without a match are skipped.
        const auto id = table.findPrimary({s.asText("SSNr")});
        if (!id) continue;
        store::Record r = table.record(*id);
        // The key is stored as alphanumeric text limited to 20 characters.
        r[std::size_t(sortField)] = store::coerceValue(key(s), store::FieldType::Alpha, 20);
        table.updateRecord(*id, r);
    }
    s.gotoBookmark(mark);
    s.enableControls();
    bulk.commit();
}

void TSheetSegler::tvSeglerTitleClick(int column) {
    store::View& s = segler();
    if (!s.isOpen() || column < 0 || column >= int(tvSegler.columns().size())) return;
    if (s.isEditing()) {
        postEntry();
        if (s.isEditing()) return;
    }
    const std::string field = tvSegler.columns()[std::size_t(column)].field;
    // The suffix checks need a field longer than the suffix. A field ending in JGL does not end in
    // JG, so for example the year column gives year true and the date column gives date true,
    // never both.
    const bool year = field.size() > 2 && field.compare(field.size() - 2, 2, "JG") == 0;
    const bool date = field.size() > 3 && field.compare(field.size() - 3, 3, "JGL") == 0;
    // SNr uses the view's default index "" and needs no keys; all other columns without computed
    // keys are sorted by the grid itself.
    if (field == "SNr") return sortByIndex("", column);
    if (field == "BugNr" || year || date) {
        writeSortKeys([&](store::View& v) {
            if (field == "BugNr") return EntryFieldChecks::bowNumberSortKey(v.asText("BugNr"));
            return EntryFieldChecks::birthSortKey(v.asText(field), date);
        });
        return sortByIndex("SORT", column);
    }
    sortReversed_ = column == sortColumn_ ? !sortReversed_ : false;
    sortColumn_ = column;
    tvSegler.sortRows(column, sortReversed_);
    followEntry();
}

void TSheetSegler::tvSeglerCellEdited(int row, int column, const std::string& text) {
    // Cell edits count only in Edit mode and for a column that exists.
    if (mode_ != Mode::Edit || column < 0 || column >= int(tvSegler.columns().size())) return;
    tvSegler.viewRowChanged(row);
    editCell(tvSegler.columns()[std::size_t(column)].field, text);
}

void TSheetSegler::editCell(const std::string& field, const std::string& text) {
    for (page::Control* c : controls()) {
        auto* edit = dynamic_cast<page::Edit*>(c);
        // The first text edit bound to the field is used; controls of person 4 and above are
        // skipped, and a field without such an edit is ignored.
        if (!edit || personOf(*c) >= 4 || form_.fieldOf(*c) != field) continue;
        // The text is fed in as if typed and the edit's exit handler runs, so the same checks
        // apply as in the form.
        edit->viewTextEdited(text);
        if (edit->OnExit) edit->OnExit();
        // Class and correction fields are posted at once; other fields stay pending until the
        // record is posted.
        const bool posts = field == "YstckK" || field == "PKl" || field.rfind("SK", 0) == 0;
        if (posts) postEntry();
        return;
    }
}

void TSheetSegler::tvSeglerSelectionChange() {
    // A new selection can switch the bulk fields between read-only and editable.
    applyModeToControls();
}

// ---- bulk changes

bool TSheetSegler::classAllowedInBulk(page::Edit& edit) {
    const std::string text = edit.text();
    // An empty field is accepted, so a class can be cleared for all selected boats.
    if (text.empty()) return true;
    int n = 0;
    // The second argument is true for the secondary class fields and false for EdPKl; n is filled
    // by the check and used in its message.
    const auto verdict = EntryFieldChecks::checkClass(text, &edit != &EdPKl, params_, n);
    if (verdict == EntryFieldChecks::ClassVerdict::Accepted) return true;
    messages_.error(EntryFieldChecks::classMessage(verdict, n, &edit != &EdPKl));
    // A refused class is cleared and focus returned, so the wrong value is not recorded as a bulk
    // value.
    edit.setText("");
    edit.setFocus();
    return false;
}

void TSheetSegler::bulkFieldExit(page::Edit& edit) {
    if (!edit.modified()) return;
    // The modified flag is reset before checking, so a refused value is not checked again on the
    // next exit.
    edit.setModified(false);
    const bool isClass = &edit == &EdPKl || fieldOf(edit).rfind("SK", 0) == 0;
    if (isClass && !classAllowedInBulk(edit)) return;
    if (&edit == &EdTeam && !EntryFieldChecks::teamAccepted(edit.text())) {
        messages_.error(EntryFieldChecks::teamMessage());
        edit.setText("");
        edit.setFocus();
        return;
    }
    recordBulkSlot(edit, edit.text());
}

void TSheetSegler::recordBulkSlot(page::Control& control, const std::string& value) {
    const int slot = BulkChanges::slotOf(fieldOf(control));
    // Slot 0 marks a field without bulk slot; without selected rows nothing is recorded.
    if (slot == 0 || tvSegler.selectedRows().empty()) return;
    bulk_.set(slot, value);
    control.setModified(false);
    // The control states are refreshed so save and cancel become available once a value is
    // pending.
    applyModeToControls();
}

void TSheetSegler::applyBulkChanges() {
    store::View& s = segler();
    if (!s.isOpen() || !bulk_.any() || tvSegler.selectedRows().empty()) return;
    // The SSNr keys of all selected rows are read before any record is changed, because the loop
    // below moves the view with findKey for each key.
    std::vector<std::string> keys;
    for (int row : tvSegler.selectedRows())
        if (const int r = tvSegler.viewRowOf(row); r >= 0)
            keys.push_back(store::valueText(s.recordAt(r)[std::size_t(s.field("SSNr"))]));
    for (const std::string& key : keys) {
        // Records that cannot be found or put into edit are skipped, and the rest are still
        // changed.
        if (!s.findKey({key}) || !s.edit()) continue;
        for (int slot = 1; slot <= BulkChanges::kSlots; ++slot) {
            if (!bulk_.changed(slot)) continue;
            const std::string& v = bulk_.value(slot);
            // Mark slots take "1" as ticked and any other value as unticked; the other slots are
            // written as text.
            if (BulkChanges::isMark(slot))
                s.setBool(BulkChanges::fieldOf(slot), v == "1");
            else
                s.setText(BulkChanges::fieldOf(slot), v);
            // Slot 1 is the primary class; an empty value is passed on as class 0.
            if (slot == 1) links_.primaryClassChanged(v.empty() ? 0 : std::stoi(v));
        }
        try {
            // A refused post or a store error cancels only this record's changes, and the loop
            // goes on with the next key.
            if (!s.post()) s.cancel();
        } catch (const store::StoreError& e) {
            messages_.error(e.what());
            s.cancel();
        }
    }
    // Afterwards the pending values and the selection are cleared, so the same changes cannot be
    // applied twice.
    bulk_.clear();
    tvSegler.setSelectedRows({});
    applyModeToControls();
    followEntry();
}

} // namespace kw::entry
