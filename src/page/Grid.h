#pragma once

#include "page/Control.h"

namespace kw::page {

// A data grid. Its rows come from a table view (the Qt view wraps the view in an item model); the
// page model knows the current row and hears about double clicks and row changes.
class Grid : public Control {
public:
    using Control::Control;

    // Current row, -1 for none.
    int currentRow() const { return currentRow_; }
    void setCurrentRow(int row) {
        if (currentRow_ == row) return;
        currentRow_ = row;
        changed();
    }

    std::function<void()> OnRowChange;
    std::function<void()> OnDblClick;

    void viewRowChanged(int row) {
        currentRow_ = row;
        fire(OnRowChange);
    }
    void viewDoubleClicked(int row) {
        currentRow_ = row;
        fire(OnDblClick);
    }

private:
    int currentRow_ = -1;
};

} // namespace kw::page
