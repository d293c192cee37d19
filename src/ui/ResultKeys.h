#pragma once

#include <QObject>

#include <functional>
#include <string>

class QWidget;

namespace kw::ui {

// The keyboard rules of the results page and the finish-order window: Enter moves to the next field
// like Tab and takes the selected line of a choice list; Esc in a choice list hands it back to the
// page; a double click on an edit field goes to the page (the class list, the pick list of codes, the
// search mode).
class ResultKeys : public QObject {
public:
    struct Handlers {
        std::function<void(const std::string& controlName)> doubleClick;
        std::function<void(const std::string& listName)> escape;
    };

    // Watches every edit field and list under root.
    static void install(QWidget* root, Handlers handlers);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ResultKeys(QObject* parent, Handlers handlers) : QObject(parent), handlers_(std::move(handlers)) {}
    Handlers handlers_;
};

} // namespace kw::ui
