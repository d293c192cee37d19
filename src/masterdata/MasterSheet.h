#pragma once

#include "masterdata/MasterKind.h"
#include "page/Button.h"
#include "page/DataGrid.h"
#include "page/Edit.h"
#include "page/EntryPage.h"
#include "page/Label.h"
#include "page/RecordForm.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kw::platform {
class MessageBox;
}

namespace kw::masterdata {

class MasterFiles;

// A page of the entry window that shows one master file: a caption with the file's name, a form
// for the current record, a navigator and a grid of all records. Two modes: edit with a single
// selection, and search with multiple selection (marked rows can be deleted together). The record
// rules of the file's table check every store.
class MasterSheet : public page::EntryPage {
public:
    enum class Mode { Edit, Search };

    // One field of the form: control name, table field, caption of its label.
    struct FormField {
        std::string control;
        std::string field;
        std::string label;
    };

    page::Label LblKopf;
    page::DataGrid grid;
    std::vector<std::unique_ptr<page::Label>> labels;
    std::vector<std::unique_ptr<page::Edit>> edits;
    page::Button NavErster, NavZurueck, NavWeiter, NavLetzter;
    page::Button NavEinfuegen, NavLoeschen, NavSpeichern, NavAbbrechen;

    MasterSheet(const std::string& pageName, const std::string& tabCaption, const std::string& gridName,
                MasterKind kind, store::DataModule& dm, MasterFiles& files, platform::MessageBox& messages);
    ~MasterSheet() override;

    MasterKind kind() const { return kind_; }
    store::View& view() const;
    Mode mode() const { return mode_; }
    void setMode(Mode mode);

    // --- EntryPage
    bool leavePage() override;
    void pageEntered() override;

    // A file of this kind was opened or closed.
    void fileChanged();
    // Stores the record being edited; false when its rules refused it.
    bool postRecord();
    // Deletes the marked rows (in search mode) or the current row after the question; true when
    // rows were deleted.
    bool deleteMarked();
    // The rows of the view the operator marked (search mode) or the current row.
    std::vector<int> markedViewRows() const;

    // Which commands of the main window are allowed now: called with "edit", "search", "delete",
    // "file" (a file is open) and "rows" (the file has rows).
    std::function<void(const std::string& what, bool allowed)> OnCommandAllowed;
    void updateCommands();

    // --- events
    void EditChange(page::Edit& edit);
    void NavEinfuegenClick();
    void NavLoeschenClick();
    void gridRowChange();
    void gridTitleClick(int column);

protected:
    void setColumns(std::vector<page::DataGrid::Column> columns);
    void addFormFields(const std::vector<FormField>& fields);
    // The question before marked rows are deleted.
    virtual std::string deleteQuestion() const = 0;
    // Fills what the page derives from the typed fields before a record is stored.
    virtual void completeRecord(store::View& view) { (void)view; }
    // Whether the page reopens its file when it is shown (clubs and boat types).
    virtual bool reopensOnEntry() const { return false; }

    store::DataModule& dm_;
    MasterFiles& files_;
    platform::MessageBox& messages_;

private:
    void followView();
    void applyMode();

    MasterKind kind_;
    page::RecordForm form_;
    Mode mode_ = Mode::Edit;
    int listener_ = 0;
    int shownCount_ = -1;
    int shownState_ = -1;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
};

// Deletes the records at these rows of a view (rows in the view's order); the number deleted.
int deleteViewRows(store::View& view, const std::vector<int>& viewRows);

} // namespace kw::masterdata
