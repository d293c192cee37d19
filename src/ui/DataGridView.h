#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <map>
#include <string>

namespace kw::page {
class DataGrid;
}

namespace kw::ui {

// The rows and columns of a data grid (page::DataGrid) as a Qt item model.
class DataGridModel : public QAbstractTableModel {
public:
    explicit DataGridModel(page::DataGrid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void reset();

private:
    page::DataGrid& grid_;
};

// The table widget of a data grid: shows its rows, hides its hidden columns, follows its editing and
// selection modes and tells it about header clicks, edited cells and selected rows. Bind it with the
// page's binder under the grid's name (the binder keeps the current row).
//
// Every shown column is as wide as its caption and the texts of the rows in sight (at least the
// grid's hint, at most kWidestColumn); a grid wider than the window scrolls sideways to its last
// column, and in a window wider than the grid the columns share the room that is left. A column the
// operator has sized by hand keeps that width.
class DataGridView : public QTableView {
    Q_OBJECT
public:
    explicit DataGridView(page::DataGrid& grid, QWidget* parent = nullptr);

    // Called by the binder whenever the grid changed.
    Q_INVOKABLE void syncFromModel();

    // The widest a column is made for its texts; longer texts are cut.
    static constexpr int kWidestColumn = 320;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void applyModes();
    void applyColumns();
    void scheduleFit();
    void fitColumns();
    void fillWidth();

    page::DataGrid& grid_;
    DataGridModel model_;
    int shownGeneration_ = -1;
    bool syncing_ = false;
    bool fitting_ = false;
    bool fitPending_ = false;
    std::map<std::string, int> setByOperator_; // field -> the width the operator dragged it to
};

} // namespace kw::ui
