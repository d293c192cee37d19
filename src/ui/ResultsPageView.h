#pragma once

#include "ui/EntryWindow.h"

namespace kw::entry {
class TSheetErgebnisse;
}
namespace kw::store {
class DataModule;
}

namespace kw::ui {

class FinishOrderWindow;
class RowTableModel;
class StartTimeDialog;

// The view of the results page "Ergebnisse": class and race, the commands of the page, the result form
// with its search field and choice lists, and the grid of the shown list. It owns the views of the
// finish-order window and of the start-time dialog. A tab of the entry window; bind() once it sits
// there (or at once, standing alone).
class ResultsPageView : public EntryPageView {
public:
    ResultsPageView(entry::TSheetErgebnisse& model, store::DataModule& dm, QWidget* parent = nullptr);
    ~ResultsPageView() override;

    FinishOrderWindow* finishOrderWindow() const { return finishOrder_; }
    StartTimeDialog* startTimeDialog() const { return startTimes_; }

    void bind() override;

private:
    void build();
    QWidget* buildHeader();
    QWidget* buildForm();
    QWidget* buildGrid();
    void applyColumns();

    entry::TSheetErgebnisse& model_;
    store::DataModule& dm_;
    RowTableModel* rows_ = nullptr;
    FinishOrderWindow* finishOrder_ = nullptr;
    StartTimeDialog* startTimes_ = nullptr;
};

} // namespace kw::ui
