#pragma once

#include <QObject>

#include <string>

class QWidget;

namespace kw::shell {
class TMainForm;
}

namespace kw::ui {

class HelpWindow;

// F1 anywhere in the program: the help window opens at the section of the window, page or dialog
// the key was pressed in (the page shown in the entry window, the dialog on top). The main
// window's help commands and the pages' "Hilfe" buttons show the same window.
class ContextHelp : public QObject {
public:
    ContextHelp(shell::TMainForm& model, QWidget* mainWindow);
    ~ContextHelp() override;

    HelpWindow& window() { return *window_; }
    // The window whose section F1 shows for a widget: the nearest window, page or dialog with a
    // section of its own around it; the page shown in the entry window when there is none.
    std::string windowOf(const QWidget* widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    shell::TMainForm& model_;
    QWidget* mainWindow_;
    HelpWindow* window_;
};

} // namespace kw::ui
