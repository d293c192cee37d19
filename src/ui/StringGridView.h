#pragma once

#include <QAbstractTableModel>
#include <QTableView>

namespace kw::page {
class StringGrid;
}

namespace kw::ui {

// The texts of a string grid (page::StringGrid) as a Qt item model; the heading rows are bold on a
// grey ground.
class StringGridModel : public QAbstractTableModel {
public:
    explicit StringGridModel(const page::StringGrid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void reset();

private:
    const page::StringGrid& grid_;
};

// The table widget of a string grid. Bind it with the page's binder under the grid's name.
class StringGridView : public QTableView {
    Q_OBJECT
public:
    explicit StringGridView(const page::StringGrid& grid, QWidget* parent = nullptr);

    // Called by the binder whenever the grid changed: new contents are shown.
    Q_INVOKABLE void syncFromModel();

private:
    const page::StringGrid& grid_;
    StringGridModel model_;
    int shownGeneration_ = -1;
};

} // namespace kw::ui
