/*
 * Paints list items whose text holds TAB-separated fields. The style first draws the background,
 * focus and selection of the item with its text removed. The fields are then drawn by hand, each
 * starting at a tab stop given in widths of the digit '0'.
 */
#include "ui/TabStopDelegate.h"

#include <QApplication>
#include <QPainter>

namespace kw::ui {

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    const QString text = base.text;
    // Without its text, the style paints only the frame of the item, so no text is drawn twice.
    base.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &base, painter, widget);

    const QFontMetrics metrics(option.font);
    const int charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    // The fields stay 4 pixels inside each side of the cell.
    const QRect area = option.rect.adjusted(4, 0, -4, 0);
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
    int x = area.left();
    const QStringList fields = text.split(QLatin1Char('\t'));
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            // The first stop in stops_ that lies right of x is taken. With left 4, charWidth 7 and
            // stops {10, 20}, a field ending at x = 54 puts the next field at 74. Past every stop,
            // the next field starts one character width further on.
            int next = x + charWidth;
            for (int stop : stops_)
                if (area.left() + stop * charWidth > x) {
                    next = area.left() + stop * charWidth;
                    break;
                }
            x = next;
        }
        painter->drawText(QRect(x, area.top(), area.right() - x, area.height()),
                          Qt::AlignVCenter | Qt::AlignLeft, fields[i]);
        // x is the end of the text drawn so far, and the next TAB is measured from it.
        x += metrics.horizontalAdvance(fields[i]);
    }
    painter->restore();
}

} // namespace kw::ui
