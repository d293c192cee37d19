#pragma once

#include <QObject>

#include <functional>
#include <string>

class QWidget;

namespace kw::ui {

// The keyboard rules of the entry window and its dialogs: Enter moves to the next field like Tab; in
// a memo it inserts a line break, in a choice list it takes the selected line, on a button it presses
// it. A double click on an edit field is handed to the page (choice lists and dialogs of the field).
class EntryKeys : public QObject {
public:
    using DoubleClick = std::function<void(const std::string& controlName)>;

    // Watches every field under root.
    static void install(QWidget* root, DoubleClick doubleClick = {});

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EntryKeys(QObject* parent, DoubleClick doubleClick)
        : QObject(parent), doubleClick_(std::move(doubleClick)) {}
    DoubleClick doubleClick_;
};

} // namespace kw::ui
