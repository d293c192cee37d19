/*
 * Shows a page::StringGrid in a read-only table. The model reads every cell straight from the
 * grid. The first fixedRows rows count as headings and are drawn centred and bold on the palette's
 * button colour. The view hides both headers, selects single whole rows and allows no editing.
 * syncFromModel() resets the model and refits the columns only when the grid's generation differs
 * from the one shown last.
 */
#include "ui/StringGridView.h"

#include "page/StringGrid.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QPalette>

namespace kw::ui {

StringGridModel::StringGridModel(const page::StringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.rowCount();
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.columnCount();
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // With fixedRows 1, row 0 is a heading and row 1 is the first body row.
    const bool heading = index.row() < grid_.fixedRows();
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(grid_.cell(index.row(), index.column()));
    case Qt::TextAlignmentRole: {
        if (heading) return int(Qt::AlignCenter);
        switch (grid_.alignment(index.column())) {
        case page::StringGrid::Align::Right:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case page::StringGrid::Align::Center:
            return int(Qt::AlignCenter);
        case page::StringGrid::Align::Left:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        // Reached only for an alignment value outside the three listed.
        return {};
    }
    case Qt::FontRole:
        if (heading) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        // A default-constructed QPalette gives the application's current palette.
        return heading ? QVariant(QBrush(QPalette().color(QPalette::Button))) : QVariant();
    default:
        return {};
    }
}

// Nothing changes here, since the grid already holds its new contents. The reset makes attached
// views ask again for the counts and cells.
void StringGridModel::reset() {
    beginResetModel();
    endResetModel();
}

StringGridView::StringGridView(const page::StringGrid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(grid, this) {
    setObjectName(QString::fromStdString(grid.name()));
    setModel(&model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Row height is one text line plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    syncFromModel();
}

void StringGridView::syncFromModel() {
    // Skipping an unchanged generation keeps the selection and the column widths. Since
    // shownGeneration_ starts at -1, the constructor's first call resets unless the grid reports
    // -1.
    if (shownGeneration_ == grid_.generation()) return;
    shownGeneration_ = grid_.generation();
    model_.reset();
    resizeColumnsToContents();
}

} // namespace kw::ui
