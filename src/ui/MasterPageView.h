#pragma once

#include "ui/EntryWindow.h"

namespace kw::masterdata {
class MasterSheet;
class TSheetStamm;
} // namespace kw::masterdata

namespace kw::ui {

// The view of a master-data page (sailor master, clubs, boat types): the caption with the file's
// name, the form of the current record, the navigator and the grid; the sailor master page also
// shows the grid of the regatta's entries below.
class MasterPageView : public EntryPageView {
public:
    explicit MasterPageView(masterdata::MasterSheet& model, QWidget* parent = nullptr);
    MasterPageView(masterdata::TSheetStamm& model, QWidget* parent = nullptr);
    void bind() override;

private:
    void build(bool withEntries);

    masterdata::MasterSheet& model_;
};

} // namespace kw::ui
