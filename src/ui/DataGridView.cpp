/*
 * Shows a page::DataGrid in a QTableView. DataGridModel asks the grid for counts and texts on
 * every call, and DataGridView resets it only when the grid's generation number changes. The
 * binder calls syncFromModel after each grid change; it restores hidden columns, the current row
 * and the marked rows, then applies the editing and selection modes. Column widths are set later
 * by a zero-delay timer: fitColumns sizes each visible column, then fillWidth hands out the spare
 * viewport width. Header clicks, edited cells and multiple selections go back to the grid through
 * its view* methods.
 */
#include "ui/DataGridView.h"

#include "page/DataGrid.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <set>

namespace kw::ui {

DataGridModel::DataGridModel(page::DataGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: the index of a cell never has child rows.
    return parent.isValid() ? 0 : grid_.rowCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(grid_.columns().size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // Edit role returns the same text, so an editor opens already holding the cell's text.
    return QString::fromStdString(grid_.cellText(index.row(), index.column()));
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers count from 1.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= int(grid_.columns().size())) return {};
    return QString::fromStdString(grid_.columns()[std::size_t(section)].caption);
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (grid_.cellsEditable()) f |= Qt::ItemIsEditable;
    return f;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !grid_.cellsEditable()) return false;
    // Always reports success once the grid accepts edits at all; the grid decides what the edited
    // text changes.
    grid_.viewCellEdited(index.row(), index.column(), value.toString().toStdString());
    return true;
}

// An empty reset makes the view ask again for every count and text, because the data lives only in
// the grid.
void DataGridModel::reset() {
    beginResetModel();
    endResetModel();
}

DataGridView::DataGridView(page::DataGrid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(grid, this) {
    setObjectName(QString::fromStdString(grid.name()));
    setModel(&model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { grid_.viewTitleClicked(column); });
    // A column the operator drags to a width of his own keeps it: fitting leaves it alone.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        const auto& columns = grid_.columns();
        // Resizes made while fitting_ is set come from code and are ignored. A width is stored
        // under the column's field name, not its index.
        if (fitting_ || width <= 0 || column < 0 || std::size_t(column) >= columns.size()) return;
        setByOperator_[columns[std::size_t(column)].field] = width;
    });
    syncFromModel();
}

void DataGridView::syncFromModel() {
    // Calls made during a sync return at once. syncing_ also stops selectionChanged from reporting
    // back the selection this sync sets.
    if (syncing_) return;
    syncing_ = true;
    // When the generation is unchanged, only the modes are applied, and the view keeps its rows,
    // scroll position and selection.
    if (shownGeneration_ != grid_.generation()) {
        shownGeneration_ = grid_.generation();
        // The blocker keeps the reset and the restored selection from sending selection signals
        // while the grid already holds that state.
        QSignalBlocker block(selectionModel());
        model_.reset();
        applyColumns();
        if (grid_.currentRow() >= 0) setCurrentIndex(model_.index(grid_.currentRow(), 0));
        // The rows marked in multiple selection stay marked when the rows are shown anew.
        if (grid_.multiSelect() && !grid_.selectedRows().empty()) {
            QItemSelection marked;
            for (int row : grid_.selectedRows())
                marked.select(model_.index(row, 0), model_.index(row, model_.columnCount() - 1));
            selectionModel()->select(marked, QItemSelectionModel::ClearAndSelect);
        }
    }
    applyModes();
    syncing_ = false;
}

void DataGridView::applyColumns() {
    const auto& columns = grid_.columns();
    // Hiding and showing resizes sections too; that is not the operator's doing.
    fitting_ = true;
    // Column c of the grid is column c of the model, so hiding works by index.
    for (std::size_t c = 0; c < columns.size(); ++c)
        setColumnHidden(int(c), !columns[c].visible);
    fitting_ = false;
    scheduleFit();
}

// The texts are measured once the change that asked for it is complete: a grid may be told of a
// new record while its view is still taking it in.
void DataGridView::scheduleFit() {
    // Several requests before the event loop runs again lead to a single fit.
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        fitColumns();
    });
}

void DataGridView::fitColumns() {
    if (fitting_) return;
    fitting_ = true;
    const auto& columns = grid_.columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (!columns[c].visible) continue;
        const int column = int(c);
        // A width the operator set is put back, but only when it differs, so no needless resize
        // signal is sent.
        if (const auto own = setByOperator_.find(columns[c].field); own != setByOperator_.end()) {
            if (columnWidth(column) != own->second) setColumnWidth(column, own->second);
            continue;
        }
        // Example: a hint of 60, a caption of 80 and texts of 500 give fitted 500, which is cut to
        // max(60, 320) = 320. A hint of 400 would allow 400.
        const int fitted = std::max(
            {columns[c].width, horizontalHeader()->sectionSizeHint(column), sizeHintForColumn(column)});
        const int width = std::min(fitted, std::max(columns[c].width, kWidestColumn));
        if (columnWidth(column) != width) setColumnWidth(column, width);
    }
    fillWidth();
    fitting_ = false;
}

// The room a wide window leaves beside the columns goes to them in proportion to their widths
// (not to the columns the operator sized).
void DataGridView::fillWidth() {
    std::vector<int> shown;
    int total = 0, fixed = 0;
    const auto& columns = grid_.columns();
    for (int c = 0; c < model_.columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        if (std::size_t(c) < columns.size() && setByOperator_.count(columns[std::size_t(c)].field)) {
            fixed += columnWidth(c);
            continue;
        }
        shown.push_back(c);
        total += columnWidth(c);
    }
    // Columns the operator sized count as room already taken but get no share of the rest.
    const int room = viewport()->width() - fixed - total;
    // When the columns already fill or overflow the viewport, nothing is handed out and the table
    // scrolls sideways.
    if (shown.empty() || total <= 0 || room <= 0) return;
    int given = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int c = shown[i];
        // Example: room 100 and widths 50 and 150 (total 200): the first column gets 100*50/200 =
        // 25 and the last gets 100-25 = 75. Rounding therefore never loses pixels.
        const int extra = i + 1 == shown.size() ? room - given : room * columnWidth(c) / total;
        given += extra;
        setColumnWidth(c, columnWidth(c) + extra);
    }
}

// Also when a scroll bar comes or goes: the room beside the columns changed.
bool DataGridView::viewportEvent(QEvent* event) {
    // The base class handles the event first. Only a change of width refits the columns; a change
    // of height does not.
    const bool handled = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width()) scheduleFit();
    }
    return handled;
}

void DataGridView::applyModes() {
    // An editable grid starts editing on a double click, on the platform's edit key or on any
    // typed key, and it selects single cells. Other grids select whole rows.
    setEditTriggers(grid_.cellsEditable()
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
    setSelectionMode(grid_.multiSelect() ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
    setSelectionBehavior(grid_.cellsEditable() ? QAbstractItemView::SelectItems
                                               : QAbstractItemView::SelectRows);
    // When the grid holds no marked rows, any selection left in the view is dropped without
    // signals, so the view and the grid agree.
    if (grid_.multiSelect() && grid_.selectedRows().empty() && selectionModel()->hasSelection()) {
        QSignalBlocker block(selectionModel());
        clearSelection();
    }
}

void DataGridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    if (syncing_ || !grid_.multiSelect()) return;
    // selectedIndexes lists every cell of a row; the set keeps each row once and in order.
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.insert(index.row());
    grid_.viewSelectionChanged(std::vector<int>(rows.begin(), rows.end()));
}

} // namespace kw::ui
