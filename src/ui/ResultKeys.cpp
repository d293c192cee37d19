/*
 * Filters the events of every line edit, list and spin box under a root widget. A double click on
 * a line edit goes to the handler. Focus entering a masked line edit places the cursor at the
 * start, or selects the text when it is complete. Enter in a list activates its current item, and
 * Escape in a list goes to the handler. Enter anywhere else is sent on as Tab.
 */
#include "ui/ResultKeys.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace kw::ui {

void ResultKeys::install(QWidget* root, Handlers handlers) {
    // The filter is parented to root and lives as long as root does. Only the widgets that exist
    // when install runs are watched.
    auto* keys = new ResultKeys(root, std::move(handlers));
    for (QWidget* w : root->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QListWidget*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w))
            w->installEventFilter(keys);
}

bool ResultKeys::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
    const std::string name = watched->objectName().toStdString();
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QLineEdit*>(widget)) {
        if (handlers_.doubleClick) handlers_.doubleClick(name);
        // The double click is consumed even without a handler, so the line edit's own word
        // selection does not happen.
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // A masked time field takes what is typed from its first position on, however the focus came.
        if (auto* e = qobject_cast<QLineEdit*>(widget); e && !e->inputMask().isEmpty())
            QTimer::singleShot(0, e,
                               [e] { e->hasAcceptableInput() ? e->selectAll() : e->setCursorPosition(0); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list->currentItem()) {
            // Emits the list's own signal, so Enter follows the same path as a double click on the
            // item.
            emit list->itemDoubleClicked(list->currentItem());
            return true;
        }
        if (key == Qt::Key_Escape && handlers_.escape) {
            handlers_.escape(name);
            return true;
        }
        // Other keys in a list, such as the arrow keys, keep their usual behaviour.
        return false;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // A Tab sent to the same widget moves the focus on, just as a real Tab press would.
        QCoreApplication::sendEvent(widget, &tab);
        return true;
    }
    return false;
}

} // namespace kw::ui
