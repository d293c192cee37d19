#pragma once

#include "page/Grid.h"

#include <string>
#include <vector>

namespace kw::store {
class View;
}

namespace kw::page {

// A grid bound to a table view: its columns name the view's fields. The rows are the view's records
// in the view's order, or sorted by a column when the page asks for it (sortRows), or reversed.
// currentRow() counts rows as shown; viewRowOf() turns a shown row into the view's row.
class DataGrid : public Grid {
public:
    struct Column {
        std::string field;
        std::string caption;
        bool visible = true;
        int width = 60;    // pixels, a hint for the view
        int decimals = -1; // a Number field shown with this many decimals; -1 as stored
    };

    using Grid::Grid;

    void setView(store::View* view) { view_ = view; }
    store::View* view() const { return view_; }

    void setColumns(std::vector<Column> columns);
    const std::vector<Column>& columns() const { return columns_; }
    int columnOf(const std::string& field) const;
    void setColumnVisible(const std::string& field, bool visible);
    void setColumnCaption(const std::string& field, const std::string& caption);

    // Cells editable (in-cell editing), several rows selectable.
    bool cellsEditable() const { return cellsEditable_; }
    void setCellsEditable(bool on);
    bool multiSelect() const { return multiSelect_; }
    void setMultiSelect(bool on);
    // Incremental search by typing in a column.
    bool searchMode() const { return searchMode_; }
    void setSearchMode(bool on);

    // The shown order: the view's order, sorted by a column (ascending, stable), reversed or not.
    void showViewOrder(bool reversed = false);
    void sortRows(int column, bool descending);
    int sortColumn() const { return sortColumn_; }
    bool reversed() const { return reversed_; }
    int rowCount() const;
    int viewRowOf(int shownRow) const;
    int shownRowOf(int viewRow) const;
    // The text of a cell as the grid shows it.
    std::string cellText(int shownRow, int column) const;
    // The rows, columns or contents changed: the view redraws.
    void contentsChanged();

    // Selected rows (multiple selection), as shown rows.
    const std::vector<int>& selectedRows() const { return selected_; }
    void setSelectedRows(std::vector<int> rows);

    std::function<void(int column)> OnTitleClick;
    // A cell was changed in the grid: shown row, column, new text.
    std::function<void(int row, int column, const std::string& text)> OnCellEdited;
    std::function<void()> OnSelectionChange;

    // ---- for the view
    void viewTitleClicked(int column) {
        if (OnTitleClick) OnTitleClick(column);
    }
    void viewCellEdited(int row, int column, const std::string& text) {
        if (OnCellEdited) OnCellEdited(row, column, text);
    }
    void viewSelectionChanged(std::vector<int> rows) {
        selected_ = std::move(rows);
        fire(OnSelectionChange);
    }
    // Incremented by every change of rows or columns, so the view knows when to reset.
    int generation() const { return generation_; }

private:
    void rebuildOrder();

    store::View* view_ = nullptr;
    std::vector<Column> columns_;
    bool cellsEditable_ = false;
    bool multiSelect_ = false;
    bool searchMode_ = false;
    int sortColumn_ = -1;
    bool descending_ = false;
    bool reversed_ = false;
    std::vector<int> order_; // shown row -> view row; empty for the view's own order
    std::vector<int> selected_;
    int generation_ = 0;
};

} // namespace kw::page
