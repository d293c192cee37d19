/*
 * Maps a store view's records onto grid rows through a column list, an optional sort and a
 * reversal. Changes to columns, sort or reversal go through contentsChanged, which rebuilds order_
 * and bumps generation_ before notifying the view. Settings that leave the rows alone call only
 * changed(). order_ is either a shown-row-to-view-row permutation or empty, meaning rows appear in
 * view order, and viewRowOf and shownRowOf translate between the two.
 */
#include "page/DataGrid.h"

#include "store/View.h"
#include "util/DecimalText.h"

#include <algorithm>
#include <numeric>

namespace kw::page {

void DataGrid::setColumns(std::vector<Column> columns) {
    columns_ = std::move(columns);
    contentsChanged();
}

int DataGrid::columnOf(const std::string& field) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].field == field) return int(i);
    return -1;
}

void DataGrid::setColumnVisible(const std::string& field, bool visible) {
    const int c = columnOf(field);
    if (c < 0 || columns_[std::size_t(c)].visible == visible) return;
    columns_[std::size_t(c)].visible = visible;
    contentsChanged();
}

void DataGrid::setColumnCaption(const std::string& field, const std::string& caption) {
    const int c = columnOf(field);
    if (c < 0 || columns_[std::size_t(c)].caption == caption) return;
    columns_[std::size_t(c)].caption = caption;
    contentsChanged();
}

void DataGrid::setCellsEditable(bool on) {
    if (cellsEditable_ == on) return;
    cellsEditable_ = on;
    changed();
}

void DataGrid::setMultiSelect(bool on) {
    if (multiSelect_ == on) return;
    multiSelect_ = on;
    selected_.clear();
    changed();
}

void DataGrid::setSearchMode(bool on) {
    if (searchMode_ == on) return;
    searchMode_ = on;
    changed();
}

void DataGrid::showViewOrder(bool reversed) {
    // With sortColumn_ at -1 and reversed false, order_ ends empty and rows show in view order.
    sortColumn_ = -1;
    reversed_ = reversed;
    contentsChanged();
}

void DataGrid::sortRows(int column, bool descending) {
    sortColumn_ = column;
    descending_ = descending;
    reversed_ = false;
    contentsChanged();
}

void DataGrid::rebuildOrder() {
    order_.clear();
    // No view, a closed view, or no sort and no reversal leave order_ empty.
    if (!view_ || !view_->isOpen() || (sortColumn_ < 0 && !reversed_)) return;
    order_.resize(std::size_t(view_->recordCount()));
    std::iota(order_.begin(), order_.end(), 0);
    // A sort column outside the column list keeps the identity order, reversed if requested.
    if (sortColumn_ >= 0 && sortColumn_ < int(columns_.size())) {
        const int field = view_->layout().fieldIndex(columns_[std::size_t(sortColumn_)].field);
        if (field >= 0)
            std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
                const int c = store::compareValues(view_->recordAt(a)[std::size_t(field)],
                                                   view_->recordAt(b)[std::size_t(field)]);
                return descending_ ? c > 0 : c < 0;
            });
    }
    // sortRows clears reversed_, so a reversal comes only from showViewOrder.
    if (reversed_) std::reverse(order_.begin(), order_.end());
}

int DataGrid::rowCount() const {
    return view_ && view_->isOpen() ? view_->recordCount() : 0;
}

int DataGrid::viewRowOf(int shownRow) const {
    if (shownRow < 0 || shownRow >= rowCount()) return -1;
    // order_ is used only while its size matches the current record count; otherwise rows map one
    // to one. Example: 5 records, order_ {4,3,2,1,0}, shown row 1 gives view row 3.
    return order_.size() == std::size_t(rowCount()) ? order_[std::size_t(shownRow)] : shownRow;
}

int DataGrid::shownRowOf(int viewRow) const {
    if (order_.size() != std::size_t(rowCount())) return viewRow;
    const auto it = std::find(order_.begin(), order_.end(), viewRow);
    // A view row not in order_ gives -1.
    return it == order_.end() ? -1 : int(it - order_.begin());
}

std::string DataGrid::cellText(int shownRow, int column) const {
    const int row = viewRowOf(shownRow);
    if (row < 0 || column < 0 || column >= int(columns_.size())) return {};
    const Column& c = columns_[std::size_t(column)];
    const int field = view_->layout().fieldIndex(c.field);
    if (field < 0) return {};
    const store::Value& v = view_->recordAt(row)[std::size_t(field)];
    // Logical values show as "X" or empty, whatever the column's decimals.
    if (v.isLogical()) return v.logical() ? "X" : "";
    // decimals below 0 shows the value as its plain text.
    if (c.decimals >= 0 && v.isNumber()) return util::decimalText(v.number(), c.decimals);
    // A decimal number kept as text ("4,5") is shown like the column's other numbers ("4,50").
    if (c.decimals >= 0 && v.isText())
        if (const std::optional<double> number = util::parseDecimal(v.text()))
            return util::decimalText(*number, c.decimals);
    return store::valueText(v);
}

void DataGrid::contentsChanged() {
    rebuildOrder();
    // generation_ increases on every contents change, but not on changes that only notify the
    // view.
    ++generation_;
    changed();
}

void DataGrid::setSelectedRows(std::vector<int> rows) {
    selected_ = std::move(rows);
    changed();
}

} // namespace kw::page
