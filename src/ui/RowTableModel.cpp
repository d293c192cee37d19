/*
 * Serves a read-only Qt table whose row count, captions and cell texts all come from the callbacks
 * in Source. The constructor loads the captions and row count at once. follow() registers a
 * display listener on a store view, and each burst of its notifications leads to a single reload
 * on the next turn of the event loop. rowCount and columnCount answer from the values cached at
 * the last reload, while data() asks the source live for each cell. The destructor removes every
 * listener that follow() added.
 */
#include "ui/RowTableModel.h"

#include "store/View.h"

#include <QTimer>

namespace kw::ui {

RowTableModel::RowTableModel(Source source, QObject* parent)
    : QAbstractTableModel(parent), source_(std::move(source)) {
    reload();
}

RowTableModel::~RowTableModel() {
    for (auto& [view, handle] : listeners_)
        view->removeDisplayListener(handle);
}

void RowTableModel::follow(store::View& view) {
    // Many changes come in one operation; the table is read again once it is over.
    const int handle = view.addDisplayListener([this] {
        // Notifications that arrive before the queued reload has run are absorbed, so ten changes
        // in one operation give one reset.
        if (pending_) return;
        pending_ = true;
        // With this as the context object, Qt drops the queued call if the table is destroyed
        // before it runs.
        QTimer::singleShot(0, this, [this] { reload(); });
    });
    listeners_.emplace_back(&view, handle);
}

void RowTableModel::reload() {
    // The flag is cleared first, so a change that comes during the reset schedules a new reload.
    pending_ = false;
    beginResetModel();
    captions_ = source_.captions();
    rows_ = source_.rowCount();
    endResetModel();
}

int RowTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int RowTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(captions_.size());
}

QVariant RowTableModel::data(const QModelIndex& index, int role) const {
    // The live row count is checked because rows_ can be stale until the queued reload runs: with
    // 10 rows cached and 8 now in the source, row 9 gives an empty value.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= source_.rowCount()) return {};
    try {
        return QString::fromStdString(source_.cellText(index.row(), index.column()));
    } catch (const std::exception&) {
        return {}; // the rows changed under the grid; the reset that follows shows them again
    }
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= static_cast<int>(captions_.size())) return {};
    return QString::fromStdString(captions_[static_cast<std::size_t>(section)]);
}

} // namespace kw::ui
