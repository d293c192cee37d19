/*
 * Builds the Qt main window around the TMainForm model: menus and tool bar are generated from the
 * model's command names, each name mapped to one QAction child named after it and shared by menu
 * and tool bar. Status-tip events and mouse moves over disabled menu entries are passed to the
 * model as hints, a one-second timer drives the model's clock, and closing the window asks the
 * model first. A few commands that need this window are plugged into the model as operations.
 */
#include "ui/MainWindow.h"

#include "ui/ContextHelp.h"
#include "ui/QtText.h"
#include "ui/UserPathDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>

#include <map>

namespace kw::ui {

MainWindow::MainWindow(shell::TMainForm& model, shell::TUserPath& userPath)
    : model_(model), frame_(new QMdiArea(this)), userPath_(std::make_unique<UserPathDialog>(userPath, this)) {
    setObjectName("TMainForm");
    setCentralWidget(frame_);
    buildMenus();
    buildToolBar();
    buildStatusBar();
    plugInOperations();
    new ContextHelp(model_, this); // the help window, F1
    // Created after the menus, tool bar, status bar and help window exist, so every named widget
    // is present when the binder is made.
    binder_ = std::make_unique<PageBinder>(this, model_);
    model_.show();
    connect(&clock_, &QTimer::timeout, this, [this] { model_.ClockTimer(); });
    // Called once right away so the clock label is not empty during the first second.
    model_.ClockTimer();
    clock_.start(1000);
    resize(1024, 700);
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::action(const std::string& name) {
    // Only direct children are searched, so a command named in both the menus and the tool bar
    // yields one shared QAction; a new one is made only on the first request.
    if (auto* existing = findChild<QAction*>(q(name), Qt::FindDirectChildrenOnly)) return existing;
    auto* created = new QAction(this);
    created->setObjectName(q(name));
    return created;
}

void MainWindow::fillMenu(QMenu* menu, const shell::TMainForm::MenuEntry& entry) {
    for (const auto& line : entry.entries) {
        if (line.name.empty()) {
            menu->addSeparator();
        } else if (line.name.rfind("Menu", 0) == 0) {
            QMenu* sub = menu->addMenu(QString());
            sub->setObjectName(q(line.name));
            // Submenus get the same event filter as the top menus, so disabled-entry hints work at
            // every depth.
            sub->installEventFilter(this);
            fillMenu(sub, line);
        } else {
            menu->addAction(action(line.name));
        }
    }
}

void MainWindow::buildMenus() {
    for (const auto& entry : model_.menuBar()) {
        // The title is left empty here; only the object name links the menu to the model's entry.
        QMenu* menu = menuBar()->addMenu(QString());
        menu->setObjectName(q(entry.name));
        menu->installEventFilter(this);
        fillMenu(menu, entry);
        // Commands that follow the state of a page are asked again as their menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this] { model_.refreshCommands(); });
    }
}

void MainWindow::buildToolBar() {
    // Only these command names get a standard style icon; other tool-bar commands show text alone.
    static const std::map<std::string, QStyle::StandardPixmap> icons = {
        {"ActNeu", QStyle::SP_FileIcon},
        {"ActOeffnen", QStyle::SP_DialogOpenButton},
        {"ActSpeichern", QStyle::SP_DialogSaveButton},
        {"ActDrucken", QStyle::SP_FileDialogContentsView},
        {"ActOptionen", QStyle::SP_FileDialogDetailedView},
        {"ActHilfe", QStyle::SP_DialogHelpButton},
    };
    QToolBar* bar = addToolBar(QString::fromUtf8("Werkzeugleiste"));
    bar->setObjectName("ToolBar");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const std::string& name : model_.toolBar()) {
        // An empty name in the model's tool-bar list stands for a separator.
        if (name.empty()) {
            bar->addSeparator();
            continue;
        }
        QAction* a = action(name);
        if (const auto icon = icons.find(name); icon != icons.end())
            a->setIcon(style()->standardIcon(icon->second));
        bar->addAction(a);
    }
}

void MainWindow::buildStatusBar() {
    auto* hint = new QLabel(this);
    hint->setObjectName("StatusHint");
    auto* clock = new QLabel(this);
    clock->setObjectName("StatusClock");
    clock->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The hint label takes the stretch, while the clock stays at the right as a permanent widget.
    statusBar()->addWidget(hint, 1);
    statusBar()->addPermanentWidget(clock);
}

void MainWindow::plugInOperations() {
    model_.setOperation("ActIniOrdner", [this] { userPath_->run(); });
    model_.setOperation("ActBeenden", [this] { close(); });
    model_.setOperation("ActInfo", [this] {
        QMessageBox::about(this, QString::fromUtf8("Info über Kielwasser"),
                           q(model_.aboutText(qVersion())).replace('\r', '\n'));
    });
}

void MainWindow::setEntryWindow(QWidget* window) {
    QMdiSubWindow* sub = frame_->addSubWindow(window);
    sub->showMaximized();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A false FormCloseQuery keeps the window open.
    if (model_.FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only mouse moves over a watched QMenu are looked at, and the event is still passed on, so
    // the menu itself behaves as usual.
    if (event->type() == QEvent::MouseMove) {
        auto* menu = qobject_cast<QMenu*>(watched);
        const QAction* a =
            menu ? menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint()) : nullptr;
        if (a && !a->isEnabled() && !a->isSeparator()) model_.ApplicationHint(a->statusTip().toStdString());
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event) {
    // Status tips from any widget go to the model's ApplicationHint instead of QMainWindow's own
    // display; returning true marks the event as handled.
    if (event->type() == QEvent::StatusTip) {
        model_.ApplicationHint(static_cast<QStatusTipEvent*>(event)->tip().toStdString());
        return true;
    }
    return QMainWindow::event(event);
}

} // namespace kw::ui
