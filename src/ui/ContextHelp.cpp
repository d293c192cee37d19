/*
 * Turns F1 into a help request. An event filter on the whole application catches an F1 press with
 * no modifier, finds the window, dialog or entry page the receiving widget belongs to, and asks
 * TMainForm to show help under that name. The constructor also gives TMainForm a callback that
 * opens the guide in the HelpWindow. The destructor removes both the filter and the callback.
 */
#include "ui/ContextHelp.h"

#include "shell/HelpTopics.h"
#include "shell/TMainForm.h"
#include "ui/HelpWindow.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>

namespace kw::ui {

namespace {

// A name counts only if some help topic lists it as its window. Every call searches the whole
// topic list.
bool hasOwnSection(const QString& name) {
    const std::string n = s(name);
    for (const shell::HelpTopic& topic : shell::HelpTopics::all())
        if (topic.window == n) return true;
    return false;
}

// The page shown in the entry window's tabs inside a widget, or "".
QString shownPageIn(const QWidget* widget) {
    const auto* tabs = widget->findChild<QTabWidget*>("PageControlA");
    // findChild searches only children, so a tab widget passed in itself is caught here.
    if (!tabs && widget->objectName() == "PageControlA") tabs = qobject_cast<const QTabWidget*>(widget);
    if (tabs && tabs->currentWidget() && hasOwnSection(tabs->currentWidget()->objectName()))
        return tabs->currentWidget()->objectName();
    return {};
}

} // namespace

ContextHelp::ContextHelp(shell::TMainForm& model, QWidget* mainWindow)
    : QObject(mainWindow), model_(model), mainWindow_(mainWindow),
      window_(new HelpWindow(model, mainWindow)) {
    model_.setHelpWindow([this](const std::string& startPage, const std::string& location) {
        window_->showGuide(startPage, location);
    });
    qApp->installEventFilter(this);
}

ContextHelp::~ContextHelp() {
    qApp->removeEventFilter(this);
    model_.setHelpWindow(nullptr);
}

std::string ContextHelp::windowOf(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // TMainForm is skipped here, so a widget inside the main window gets the section of the
        // entry page on show rather than the main window's own section.
        if (hasOwnSection(w->objectName()) && w->objectName() != "TMainForm") return s(w->objectName());
        if (w->objectName() == "PageControlA") {
            const QString page = shownPageIn(w);
            if (!page.isEmpty()) return s(page);
        }
    }
    // Reached when no widget in the parent chain has a section of its own: the entry window's
    // current page is used, and "TMainForm" when no page qualifies.
    const QString page = shownPageIn(mainWindow_);
    return page.isEmpty() ? std::string("TMainForm") : s(page);
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
        return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget) return false;
    // F1 inside the help window itself leaves it where it is.
    if (widget->window() == window_) return true;
    model_.showHelp(windowOf(widget));
    return true;
}

} // namespace kw::ui
