// Walks every menu entry and tool-bar button of the main window as the program puts it together,
// with no regatta open and with one open on every page of the entry window, and checks that each
// enabled command does something the operator can see: a message, a file dialog, a window, the
// viewer or printer set-up, another page, or a changed control or file.

#include "entry/EntryPages.h"
#include "entry/TSheetErgebnisse.h"
#include "masterdata/MasterData.h"
#include "platform/FileIdentity.h"
#include "support/DesktopProgram.h"
#include "util/FilePaths.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

using namespace kw;
using platform::Answer;

namespace {

using test::exampleData;

// The program as main.cpp builds it, on scripted message boxes and file dialogs that answer
// Cancel to everything.
struct Program : test::DesktopProgram {
    Program()
        : DesktopProgram([](DesktopProgram& d) { d.program.files().setRegattaFolder(d.dir.path() + "/"); }) {}
};

// Everything a command can change that the operator sees, as text: counts of the outside world's
// dialogs, the state of every named widget and action, and the files of the program folder.
struct Snapshot {
    std::map<std::string, std::string> items;

    std::vector<std::string> differences(const Snapshot& after) const {
        std::vector<std::string> out;
        for (const auto& [key, value] : after.items) {
            const auto it = items.find(key);
            if (it == items.end() || it->second != value) out.push_back(key + "=" + value);
        }
        for (const auto& [key, value] : items)
            if (!after.items.count(key)) out.push_back(key + " gone");
        return out;
    }
};

void describeWidget(const QWidget* w, std::map<std::string, std::string>& items) {
    const std::string name = w->objectName().toStdString();
    if (name.empty() || name == "StatusClock" || name == "StatusHint") return;
    std::ostringstream state;
    state << (w->isVisible() ? "shown" : "hidden") << (w->isEnabled() ? "" : ",disabled");
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) state << ",text:" << e->text().toStdString();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w))
        state << ",text:" << e->toPlainText().toStdString();
    if (const auto* l = qobject_cast<const QLabel*>(w)) state << ",label:" << l->text().toStdString();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) state << (b->isChecked() ? ",checked" : "");
    if (const auto* c = qobject_cast<const QComboBox*>(w)) state << ",item:" << c->currentIndex();
    if (const auto* b = qobject_cast<const QAbstractSpinBox*>(w))
        state << ",value:" << b->text().toStdString();
    if (const auto* t = qobject_cast<const QTabWidget*>(w)) state << ",tab:" << t->currentIndex();
    if (const auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model()) {
        state << ",rows:" << v->model()->rowCount() << ",columns:" << v->model()->columnCount()
              << ",current:" << v->currentIndex().row() << "/" << v->currentIndex().column();
        if (v->selectionModel()) state << ",marked:" << v->selectionModel()->selectedIndexes().size();
        if (const auto* t = qobject_cast<const QTableView*>(w))
            for (int c = 0; c < v->model()->columnCount(); ++c)
                state << (t->isColumnHidden(c) ? "-" : "+");
    }
    items["widget " + name] = state.str();
}

Snapshot snapshot(Program& p, const std::vector<std::string>& dialogsSeen) {
    Snapshot s;
    s.items["messages"] = std::to_string(p.p.messages.shown().size());
    if (!p.p.messages.shown().empty()) s.items["last message"] = p.p.messages.shown().back().text;
    s.items["file dialogs"] = std::to_string(p.p.files.requests().size());
    if (!p.p.files.requests().empty()) s.items["last file dialog"] = p.p.files.requests().back().title;
    s.items["viewer"] = std::to_string(p.p.desktop.viewed.size());
    s.items["text editor"] = std::to_string(p.p.desktop.edited.size());
    s.items["printer set-up"] = std::to_string(p.p.desktop.printerSetups);
    s.items["dialogs"] = std::to_string(dialogsSeen.size());
    if (!dialogsSeen.empty()) s.items["last dialog"] = dialogsSeen.back();
    s.items["regatta open"] = p.program.files().isOpen() ? "yes" : "no";
    for (QWidget* top : QApplication::topLevelWidgets()) {
        describeWidget(top, s.items);
        for (const QWidget* w : top->findChildren<QWidget*>())
            describeWidget(w, s.items);
    }
    for (const QAction* a : p.window.findChildren<QAction*>())
        if (!a->objectName().isEmpty())
            s.items["action " + a->objectName().toStdString()] =
                std::string(a->isEnabled() ? "on" : "off") + (a->isVisible() ? "" : ",hidden");
    // A file written again with the same size shows by its time, or (where file times are read in
    // whole seconds, Windows) by being a new file put in its place, as every save does.
    for (const auto& f : std::filesystem::recursive_directory_iterator(p.dir.path()))
        s.items["file " + util::textOf(f.path())] =
            f.is_regular_file() ? std::to_string(std::filesystem::file_size(f.path())) + "," +
                                      std::to_string(f.last_write_time().time_since_epoch().count()) + "," +
                                      std::to_string(platform::fileIdentity(util::textOf(f.path())))
                                : "folder";
    return s;
}

// The commands of a menu and its sub-menus, in menu order.
void collect(const QMenu* menu, std::vector<QAction*>& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu()) {
            if (a->isEnabled() && a->isVisible()) collect(a->menu(), out);
        } else {
            out.push_back(a);
        }
    }
}

} // namespace

// The operator types into a field and leaves it.
void type(page::Edit& edit, const std::string& text) {
    edit.viewFocusChanged(true);
    edit.viewTextEdited(text);
    edit.viewFocusChanged(false);
}

class MenuWalkTest : public QObject {
    Q_OBJECT

    // What each command reached, by state; printed at the end.
    std::map<std::string, std::set<std::string>> reached_;
    std::set<std::string> everEnabled_;
    std::vector<std::string> dead_;

    // Runs every enabled command reachable in the current state; `restore` brings the state back
    // (page shown, regatta open) before each command, `prepare` sets up what a command changes
    // (a command that restores a layout gets a changed one).
    void walk(Program& p, const std::string& state, const std::function<void()>& restore,
              const std::function<void(const std::string&)>& prepare) {
        restore();
        p.program.mainForm().refreshCommands();
        std::vector<QAction*> commands;
        for (QAction* top : p.window.menuBar()->actions())
            if (top->menu() && top->isEnabled()) collect(top->menu(), commands);
        for (QAction* a : p.window.findChild<QToolBar*>("ToolBar")->actions())
            if (!a->isSeparator()) commands.push_back(a);

        std::vector<std::string> dialogsSeen;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                dialogsSeen.push_back(modal->objectName().toStdString() + " \"" +
                                      modal->windowTitle().toStdString() + "\"");
                modal->close();
            }
        });
        closer.start(5);
        for (QAction* a : commands) {
            const std::string name = a->objectName().toStdString();
            restore();
            prepare(name);
            p.program.mainForm().refreshCommands(); // as when its menu opens
            QApplication::processEvents();
            if (!a->isEnabled() || !a->isVisible()) continue;
            everEnabled_.insert(name);
            const Snapshot before = snapshot(p, dialogsSeen);
            std::set<QWidget*> shownBefore;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible()) shownBefore.insert(top);
            a->trigger();
            QApplication::processEvents();
            const std::vector<std::string> changed = before.differences(snapshot(p, dialogsSeen));
            // A window the command opened beside the main window (one that is not modal) is closed
            // again, so that the next command that opens it shows it anew.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && !shownBefore.count(top) && qobject_cast<QDialog*>(top)) top->hide();
            if (changed.empty()) {
                dead_.push_back(name + " (" + state + ")");
                continue;
            }
            std::string what = changed.front();
            for (const std::string& c : changed)
                if (c.rfind("last ", 0) == 0 || c.rfind("regatta", 0) == 0 || c.rfind("printer", 0) == 0 ||
                    c.rfind("viewer", 0) == 0 || c.rfind("text editor", 0) == 0)
                    what = c;
            reached_[name].insert(state + ": " + what.substr(0, 110));
        }
    }

private slots:
    void everyEnabledCommandDoesSomethingVisible() {
        Program p;
        entry::TFormA& form = p.entryWindow.pages().window;
        masterdata::MasterData& master = p.entryWindow.masterData();
        const auto prepare = [&](const std::string& command) {
            page::DataGrid* grid = command == "ActStammGitterStandard"    ? &master.stamm.grid
                                   : command == "ActSeglerGitterStandard" ? &master.stamm.tvStaSegler
                                                                          : nullptr;
            if (grid) grid->setColumnVisible(grid->columns().front().field, false);
            if (command == "ActDrucken") p.entryWindow.printPage().SpinEdDrKop.setValue(3);
            if (command == "ActErgNachSeglerliste" && !p.entryWindow.results().finishOrderMode())
                p.entryWindow.results().BtnZieleinlauf.click();
            const std::pair<const char*, masterdata::MasterSheet*> sheets[] = {
                {"ActStammMarkierteLoeschen", &master.stamm},
                {"ActClubMarkierteLoeschen", &master.clubPage},
                {"ActBootMarkierteLoeschen", &master.boatPage}};
            for (const auto& [name, sheet] : sheets)
                if (command == name) sheet->setMode(masterdata::MasterSheet::Mode::Edit);
            const std::pair<const char*, masterdata::MasterSheet*> editing[] = {
                {"ActStammEditieren", &master.stamm},
                {"ActClubEditieren", &master.clubPage},
                {"ActBootEditieren", &master.boatPage}};
            for (const auto& [name, sheet] : editing)
                if (command == name) sheet->setMode(masterdata::MasterSheet::Mode::Search);
            if (command == "ActMarkierteSeglerLoeschen")
                p.entryWindow.pages().segler.setMode(entry::TSheetSegler::Mode::Single);
        };

        // No regatta: the class page, then every page that is enabled without one. A regatta
        // that a command opened is closed again without a question.
        const auto close = [&] {
            if (!p.program.files().isOpen()) return;
            p.program.files().markUnchanged();
            p.program.files().closeRegatta();
        };
        walk(p, "no regatta", close, prepare);
        for (page::EntryPage* page : form.pages()) {
            if (!page->enabled() || !page->visible()) continue;
            walk(
                p, "no regatta, page " + page->name(),
                [&] {
                    close();
                    form.showPage(*page);
                },
                prepare);
        }

        // The example regatta open, on every page of the entry window, with all entries shown
        // and a class and race chosen for results.
        const std::string example = exampleData() + "Beispielregatta.r47";
        QVERIFY2(std::filesystem::exists(example), example.c_str());
        for (const auto& f :
             std::filesystem::directory_iterator(std::filesystem::path(example).parent_path()))
            if (f.path().stem() == "Beispielregatta")
                std::filesystem::copy_file(f.path(), p.dir.path() + "/" + f.path().filename().string());
        const std::string copy = p.dir.path() + "/Beispielregatta.r47";
        entry::EntryPages& pages = p.entryWindow.pages();
        entry::TSheetErgebnisse& results = p.entryWindow.results();
        const auto open = [&] {
            if (p.program.files().isOpen() &&
                p.program.files().title().find("Beispielregatta") != std::string::npos)
                return;
            close();
            p.p.files.queue(copy);
            p.program.files().openRegatta();
        };
        const std::string sailors = p.dir.path() + "/Segler.db";
        const auto choose = [&](page::EntryPage* page) {
            if (page == &master.stamm && !master.files.isOpen(masterdata::MasterKind::Stamm))
                master.files.openFile(masterdata::MasterKind::Stamm, sailors);
            if (page == &pages.segler && pages.segler.Ed2KlNr.text().find('A') == std::string::npos)
                type(pages.segler.Ed2KlNr, "A");
            if (page == &results && !results.BtnSeglerliste.enabled()) {
                type(results.EdErgKlNr, "1");
                type(results.EdErgWfNr, "1");
            }
        };
        open();
        QVERIFY(p.program.files().isOpen());
        // A sailor master with one sailor, so that its grid commands have something to work on.
        p.p.files.queue(sailors);
        QVERIFY(master.files.newStamm());
        store::View& stamm = p.program.data().view(store::ViewId::Stamm);
        QVERIFY(stamm.insert());
        stamm.setText("StmName", "Meier");
        stamm.setText("SNr", "4711");
        QVERIFY(stamm.post());
        master.stamm.updateCommands();
        for (page::EntryPage* page : form.pages()) {
            if (!page->visible()) continue;
            walk(
                p, "regatta open, page " + page->name(),
                [&] {
                    open();
                    if (form.activePage() != page) form.showPage(*page);
                    choose(page);
                },
                prepare);
        }

        for (const auto& [name, states] : reached_)
            for (const std::string& s : states)
                qInfo("%s -> %s", name.c_str(), s.c_str());
        std::string dead;
        for (const std::string& d : dead_)
            dead += "\n  " + d;
        QVERIFY2(dead_.empty(), ("commands that did nothing visible:" + dead).c_str());
        // No command is left without an operation, except those of parts the build leaves out,
        // which never become enabled.
        std::set<std::string> leftOut;
#ifndef KW_WITH_LIVE
        leftOut.insert("ActErgebnisseImNetz");
#endif
        std::string never;
        for (QAction* a : p.window.findChildren<QAction*>()) {
            const std::string name = a->objectName().toStdString();
            if (name.empty()) continue;
            if (leftOut.count(name))
                QVERIFY2(!everEnabled_.count(name), (name + " is enabled without its part").c_str());
            else if (!everEnabled_.count(name))
                never += " " + name;
        }
        QVERIFY2(never.empty(), ("never enabled:" + never).c_str());
    }
};

QTEST_MAIN(MenuWalkTest)
#include "MenuWalkTest.moc"
