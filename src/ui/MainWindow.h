#pragma once

#include "shell/TMainForm.h"
#include "ui/PageBinder.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

class QMdiArea;

namespace kw::shell {
class TUserPath;
}

namespace kw::ui {

class UserPathDialog;

// The view of the main window TMainForm: menu bar and tool bar made from the model's commands,
// the status bar with hint and clock, and the frame for the entry window.
class MainWindow : public QMainWindow {
public:
    MainWindow(shell::TMainForm& model, shell::TUserPath& userPath);
    ~MainWindow() override;

    // The entry window, shown maximised inside the frame.
    void setEntryWindow(QWidget* window);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // A disabled menu command under the mouse shows in the status bar why it is disabled.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void fillMenu(QMenu* menu, const shell::TMainForm::MenuEntry& entry);
    QAction* action(const std::string& name);
    void buildToolBar();
    void buildStatusBar();
    void plugInOperations();

    shell::TMainForm& model_;
    QMdiArea* frame_;
    std::unique_ptr<UserPathDialog> userPath_;
    std::unique_ptr<PageBinder> binder_;
    QTimer clock_;
};

} // namespace kw::ui
