/*
 * Runs a master-file page whose navigator, grid and record form all act on the kind's view from
 * the data module. Every move, mode change, sort or page switch first stores the record being
 * edited and stops when its rules refuse it. The view's display listener calls followView, which
 * rebuilds the grid only when the record count or view state changed. It also keeps the current
 * row and the main window's commands in step.
 */
#include "masterdata/MasterSheet.h"

#include "masterdata/MasterFiles.h"
#include "platform/MessageBox.h"
#include "store/DataModule.h"

#include <algorithm>

namespace kw::masterdata {

// Returns 0 for a closed view. Rows become bookmarks before anything is deleted, because each
// deletion shifts the rows after it. Rows the view cannot move to are skipped, and only successful
// deletions are counted.
int deleteViewRows(store::View& view, const std::vector<int>& viewRows) {
    if (!view.isOpen()) return 0;
    std::vector<store::Bookmark> marks;
    for (int row : viewRows)
        if (view.moveToRow(row)) marks.push_back(view.bookmark());
    int deleted = 0;
    // Controls stay disabled for the whole loop and are enabled again on both the normal path and
    // the exception path, where the exception is rethrown.
    view.disableControls();
    try {
        for (const store::Bookmark& mark : marks)
            if (view.gotoBookmark(mark) && view.deleteRecord()) ++deleted;
    } catch (...) {
        view.enableControls();
        throw;
    }
    view.enableControls();
    return deleted;
}

// Control names come from the grid name minus its first two characters: "tvClubs" yields
// "LblKopfClubs" and "NavClubsErster". The form is bound to the kind's view.
MasterSheet::MasterSheet(const std::string& pageName, const std::string& tabCaption,
                         const std::string& gridName, MasterKind kind, store::DataModule& dm,
                         MasterFiles& files, platform::MessageBox& messages)
    : EntryPage(pageName), LblKopf("LblKopf" + gridName.substr(2)), grid(gridName),
      NavErster("Nav" + gridName.substr(2) + "Erster"), NavZurueck("Nav" + gridName.substr(2) + "Zurueck"),
      NavWeiter("Nav" + gridName.substr(2) + "Weiter"), NavLetzter("Nav" + gridName.substr(2) + "Letzter"),
      NavEinfuegen("Nav" + gridName.substr(2) + "Einfuegen"),
      NavLoeschen("Nav" + gridName.substr(2) + "Loeschen"),
      NavSpeichern("Nav" + gridName.substr(2) + "Speichern"),
      NavAbbrechen("Nav" + gridName.substr(2) + "Abbrechen"), dm_(dm), files_(files), messages_(messages),
      kind_(kind), form_(dm.view(infoOf(kind).view)) {
    setCaption(tabCaption);
    add(LblKopf);
    LblKopf.setCaption(infoOf(kind).pageCaption);
    const std::pair<page::Button*, const char*> buttons[] = {
        {&NavErster, "|<"},           {&NavZurueck, "<"},          {&NavWeiter, ">"},
        {&NavLetzter, ">|"},          {&NavEinfuegen, "Neu"},      {&NavLoeschen, "Löschen"},
        {&NavSpeichern, "Speichern"}, {&NavAbbrechen, "Abbrechen"}};
    for (const auto& [button, text] : buttons) {
        button->setCaption(text);
        add(*button);
    }
    add(grid);
    grid.setView(&view());
    NavErster.OnClick = [this] {
        if (postRecord() && view().isOpen()) view().first();
    };
    NavZurueck.OnClick = [this] {
        if (postRecord() && view().isOpen()) view().prior();
    };
    NavWeiter.OnClick = [this] {
        if (postRecord() && view().isOpen()) view().next();
    };
    NavLetzter.OnClick = [this] {
        if (postRecord() && view().isOpen()) view().last();
    };
    NavEinfuegen.OnClick = [this] { NavEinfuegenClick(); };
    NavLoeschen.OnClick = [this] { NavLoeschenClick(); };
    NavSpeichern.OnClick = [this] { postRecord(); };
    NavAbbrechen.OnClick = [this] {
        if (view().isOpen() && view().isEditing()) view().cancel();
    };
    grid.OnRowChange = [this] { gridRowChange(); };
    grid.OnTitleClick = [this](int column) { gridTitleClick(column); };
    grid.OnSelectionChange = [this] { updateCommands(); };
    // The listener's id is kept so the destructor can remove it; without that the view would call
    // back into a destroyed page.
    listener_ = view().addDisplayListener([this] { followView(); });
}

MasterSheet::~MasterSheet() {
    view().removeDisplayListener(listener_);
}

store::View& MasterSheet::view() const {
    return dm_.view(infoOf(kind_).view);
}

void MasterSheet::setColumns(std::vector<page::DataGrid::Column> columns) {
    grid.setColumns(std::move(columns));
    grid.showViewOrder();
}

void MasterSheet::addFormFields(const std::vector<FormField>& fields) {
    const store::TableLayout& layout = view().layout();
    for (const FormField& f : fields) {
        // Label names take the control name minus its first two characters, so "EdClClub" gets
        // "LblClClub".
        labels.push_back(std::make_unique<page::Label>("Lbl" + f.control.substr(2)));
        labels.back()->setCaption(f.label);
        add(*labels.back());
        edits.push_back(std::make_unique<page::Edit>(f.control));
        page::Edit& edit = *edits.back();
        const store::FieldDef& def = layout.field(layout.requireField(f.field));
        if (def.type == store::FieldType::Alpha) edit.setMaxLength(def.width);
        add(edit);
        form_.add(edit, f.field);
        // The captured reference stays valid as the vector grows, since each Edit is a separate
        // heap object owned by a unique_ptr.
        edit.OnChange = [this, &edit] { EditChange(edit); };
    }
}

void MasterSheet::EditChange(page::Edit& edit) {
    if (!form_.beginEdit(&edit)) return;
    const std::string field = form_.fieldOf(edit);
    try {
        view().setText(field, edit.text());
    } catch (const store::StoreError&) {
        // A number field holding something that is no number: stored as empty.
        view().setNull(field);
    }
}

bool MasterSheet::postRecord() {
    store::View& v = view();
    if (!v.isOpen() || !v.isEditing()) return true;
    try {
        // Derived fields are filled before the post so the record rules see them; a StoreError
        // from either step is shown and reported as a refusal.
        completeRecord(v);
        return v.post();
    } catch (const store::StoreError& e) {
        messages_.error(e.what());
        return false;
    }
}

void MasterSheet::NavEinfuegenClick() {
    store::View& v = view();
    if (!v.isOpen() || !postRecord()) return;
    if (!v.insert()) return;
    form_.show();
    if (!edits.empty()) edits.front()->setFocus();
}

void MasterSheet::NavLoeschenClick() {
    store::View& v = view();
    if (!v.isOpen()) return;
    // While a new record is being inserted, Delete just discards it, without asking.
    if (v.isEditing() && v.state() == store::ViewState::Insert) return v.cancel();
    if (v.isEmpty()) return;
    if (messages_.confirm("Datensatz löschen?", platform::Buttons::OkCancel) != platform::Answer::Ok) return;
    v.deleteRecord();
}

std::vector<int> MasterSheet::markedViewRows() const {
    std::vector<int> rows;
    // A sorted grid shows rows in another order, so each selected row is mapped to its view row
    // and rows without one are dropped; with no selection the list stays empty.
    if (mode_ == Mode::Search) {
        for (int shown : grid.selectedRows())
            if (const int r = grid.viewRowOf(shown); r >= 0) rows.push_back(r);
    } else if (view().isOpen() && !view().isEmpty()) {
        rows.push_back(view().rowNumber());
    }
    return rows;
}

bool MasterSheet::deleteMarked() {
    store::View& v = view();
    if (!v.isOpen() || !postRecord()) return false;
    const std::vector<int> rows = markedViewRows();
    if (rows.empty()) return false;
    if (messages_.confirm(deleteQuestion()) != platform::Answer::Yes) return false;
    const int deleted = deleteViewRows(v, rows);
    grid.setSelectedRows({});
    // The view never reports -2 (an open view gives 0 or more, a closed one -1), so followView is
    // forced to rebuild the grid.
    shownCount_ = -2;
    followView();
    return deleted > 0;
}

void MasterSheet::setMode(Mode mode) {
    if (!postRecord()) return;
    mode_ = mode;
    if (mode != Mode::Search) grid.setSelectedRows({});
    applyMode();
}

void MasterSheet::applyMode() {
    grid.setSearchMode(mode_ == Mode::Search);
    grid.setMultiSelect(mode_ == Mode::Search);
    const bool open = view().isOpen();
    // Edits are read-only without a file or in search mode; the editing buttons work only in edit
    // mode, the navigation buttons in both.
    for (auto& e : edits)
        e->setReadOnly(!open || mode_ == Mode::Search);
    for (page::Button* b : {&NavEinfuegen, &NavLoeschen, &NavSpeichern, &NavAbbrechen})
        b->setEnabled(open && mode_ == Mode::Edit);
    for (page::Button* b : {&NavErster, &NavZurueck, &NavWeiter, &NavLetzter})
        b->setEnabled(open);
    grid.setEnabled(open);
    updateCommands();
}

bool MasterSheet::leavePage() {
    return postRecord();
}

void MasterSheet::pageEntered() {
    // Clubs and boat types reopen their file first, so the caption and grid then show it.
    if (reopensOnEntry()) files_.reopen(kind_);
    fileChanged();
}

void MasterSheet::fileChanged() {
    LblKopf.setCaption(files_.caption(kind_));
    shownCount_ = -2;
    grid.setSelectedRows({});
    sortColumn_ = -1;
    grid.showViewOrder();
    form_.show();
    applyMode();
    followView();
}

void MasterSheet::followView() {
    store::View& v = view();
    // Rows are shown anew when rows came or went or a record was stored or cancelled; a mere move
    // keeps the grid as it is (and the rows the operator is marking).
    const int count = v.isOpen() ? v.recordCount() : -1;
    const int state = static_cast<int>(v.state());
    if (count != shownCount_ || state != shownState_) {
        shownCount_ = count;
        shownState_ = state;
        grid.contentsChanged();
    }
    // The view's row is mapped to its shown row because the grid may be sorted; -1 clears the
    // current row when there is none.
    grid.setCurrentRow(v.isOpen() && !v.isEmpty() ? grid.shownRowOf(v.rowNumber()) : -1);
    updateCommands();
}

void MasterSheet::gridRowChange() {
    store::View& v = view();
    const int row = grid.viewRowOf(grid.currentRow());
    // Nothing happens when the grid's row has no view row or already is the view's current row.
    if (!v.isOpen() || row < 0 || row == v.rowNumber()) return;
    if (!postRecord()) {
        // If the pending record is refused, the grid goes back to the view's current row so the
        // two stay in step.
        grid.setCurrentRow(grid.shownRowOf(v.rowNumber()));
        return;
    }
    v.moveToRow(row);
}

void MasterSheet::gridTitleClick(int column) {
    if (!postRecord()) return;
    // Clicking the sorted column again flips the direction; another column starts ascending:
    // column 2, then 2 again (descending), then 3 (ascending).
    sortDescending_ = column == sortColumn_ ? !sortDescending_ : false;
    sortColumn_ = column;
    grid.sortRows(column, sortDescending_);
    shownCount_ = -2;
    followView();
}

void MasterSheet::updateCommands() {
    if (!OnCommandAllowed) return;
    const bool open = view().isOpen();
    const bool rows = open && !view().isEmpty();
    OnCommandAllowed("file", open);
    OnCommandAllowed("rows", rows);
    OnCommandAllowed("edit", open && mode_ != Mode::Edit);
    OnCommandAllowed("search", rows && mode_ != Mode::Search);
    OnCommandAllowed("delete", rows && (mode_ == Mode::Edit || !grid.selectedRows().empty()));
}

} // namespace kw::masterdata
