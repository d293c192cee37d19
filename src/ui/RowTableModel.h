#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <string>
#include <vector>

namespace kw::store {
class View;
}

namespace kw::ui {

// A read-only table for a grid whose rows a page model gives out by number: the page says how many
// rows there are and the text of each cell. The table follows the table views it is told about: any
// change of their rows resets it.
class RowTableModel : public QAbstractTableModel {
public:
    struct Source {
        std::function<int()> rowCount;
        std::function<std::string(int row, int column)> cellText;
        std::function<std::vector<std::string>()> captions;
    };

    RowTableModel(Source source, QObject* parent = nullptr);
    ~RowTableModel() override;

    // Resets the table whenever the view's rows or position change.
    void follow(store::View& view);
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Source source_;
    std::vector<std::string> captions_;
    int rows_ = 0;
    std::vector<std::pair<store::View*, int>> listeners_;
    bool pending_ = false;
};

} // namespace kw::ui
