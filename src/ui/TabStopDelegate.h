#pragma once

#include <QStyledItemDelegate>

#include <vector>

namespace kw::ui {

// Draws the lines of a list whose fields are separated by TAB at fixed tab stops, given in characters
// of the list's (fixed-pitch) font: each TAB moves to the next stop right of the text so far.
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(std::vector<int> stops, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), stops_(std::move(stops)) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    std::vector<int> stops_;
};

} // namespace kw::ui
