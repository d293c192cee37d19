/*
 * Installs one EntryKeys filter, owned by the root, on the line edits, combo boxes, check boxes,
 * spin boxes and list widgets under the root at the time of the call. Widgets added later are not
 * watched. The filter turns Enter into Tab, turns Enter on a list into a double click on its
 * current line, and sends double clicks on line edits to the callback.
 */
#include "ui/EntryKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace kw::ui {

void EntryKeys::install(QWidget* root, DoubleClick doubleClick) {
    auto* keys = new EntryKeys(root, std::move(doubleClick));
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Memos and buttons get no filter, so Enter keeps its own effect there.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QListWidget*>(w))
            w->installEventFilter(keys);
    }
}

bool EntryKeys::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    // The double click is swallowed only when a callback is set; otherwise the edit handles it as
    // usual.
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QLineEdit*>(widget) && doubleClick_) {
        doubleClick_(widget->objectName().toStdString());
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if (QListWidgetItem* item = list->currentItem()) emit list->itemDoubleClicked(item);
        // Enter on a list is swallowed even when it has no current line.
        return true;
    }
    // While a combo's popup is open, Enter is left to the combo so it picks the entry.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->view()->isVisible()) return false;
    // A Tab event sent to the widget moves the focus as a typed Tab would.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(widget, &tab);
    return true;
}

} // namespace kw::ui
