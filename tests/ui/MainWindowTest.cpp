// The main window: commands made from TMainForm, status bar, the exit prompt and the settings
// dialog, seen through their widgets.

#include "ui/MainWindow.h"
#include "shell/NoRegatta.h"
#include "shell/Settings.h"
#include "shell/TMainForm.h"
#include "shell/TUserPath.h"
#include "support/ScriptedPlatform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <filesystem>

using namespace kw;
using platform::Answer;
using platform::MsgKind;

namespace {

// Every folder is the same path. The ini file name is appended directly to it, so callers must
// pass a trailing slash, as Program does with dir.path() + "/".
shell::ProgramFolders foldersIn(const std::string& program) {
    shell::ProgramFolders f;
    f.programFolder = f.folderFileFolder = f.settingsFolder = program;
    f.programFileName = "kielwasser";
    f.settingsIniFile = program + "kielwasser.ini";
    return f;
}

// The program as main.cpp puts it together, on scripted dialogs.
struct Program {
    test::TempDir dir;
    test::ScriptedPlatform p;
    shell::Settings settings{foldersIn(dir.path() + "/")};
    shell::NoRegatta regatta;
    shell::TMainForm form{p.platform, settings, regatta};
    shell::TUserPath userPath{p.platform, settings};
    ui::MainWindow window{form, userPath};
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheCommandsOfTheModel() {
        Program program;
        QCOMPARE(program.window.windowTitle(), QString("Kielwasser Plus Version 4.7b"));
        auto* neu = program.window.findChild<QAction*>("ActNeu");
        QVERIFY(neu);
        QCOMPARE(neu->text(), QString("&Neu"));
        QCOMPARE(neu->shortcut(), QKeySequence("Ctrl+N"));
        QVERIFY(!program.window.findChild<QAction*>("ActSpeichernUnter")->isEnabled());
        QVERIFY(!program.window.findChild<QAction*>("ActDrucken")->isEnabled());
        QVERIFY(program.window.findChild<QAction*>("ActIniOrdner")->isEnabled());
        // With NoRegatta, the Options and Edit menus are disabled, while the command for the ini
        // folder is enabled.
        QVERIFY(!program.window.findChild<QMenu*>("MenuOptionen")->menuAction()->isEnabled());
        QVERIFY(!program.window.findChild<QMenu*>("MenuBearbeiten")->menuAction()->isEnabled());
        QCOMPARE(program.window.findChild<QMenu*>("MenuStammVerwaltung")->title(),
                 QString("Stammdatei-Verwaltung"));
        QCOMPARE(program.window.findChild<QToolBar*>("ToolBar")->actions().size(), 7);

        // Giving Save As an operation is not enough to enable it; it still needs an open regatta.
        program.form.setOperation("ActSpeichernUnter", [] {});
        QVERIFY(!program.window.findChild<QAction*>("ActSpeichernUnter")->isEnabled()); // still no regatta
    }

    void statusBarShowsHintAndClock() {
        Program program;
        // Sets the scripted clock and calls the tick directly instead of waiting for the timer.
        // The label shows day.month.year, two spaces, then hours:minutes:seconds.
        program.p.clock.time = {2026, 6, 14, 15, 30, 0};
        program.form.ClockTimer();
        QCOMPARE(program.window.findChild<QLabel*>("StatusClock")->text(), QString("14.06.2026  15:30:00"));
        // A status tip of the form "Neu|text" shows only the part after the bar in the hint label.
        QStatusTipEvent tip(QString::fromUtf8("Neu|Eine neue Regatta anlegen"));
        QApplication::sendEvent(&program.window, &tip);
        QCOMPARE(program.window.findChild<QLabel*>("StatusHint")->text(),
                 QString("Eine neue Regatta anlegen"));
    }

    void exitPromptDecidesWhetherTheWindowCloses() {
        Program program;
        program.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&program.window));
        // Two answers are queued: close() uses No, and the Exit action uses Cancel. Both keep the
        // window open, and neither writes the ini file.
        program.p.messages.expect(MsgKind::Confirmation, "Möchten Sie Kielwasser wirklich beenden?",
                                  Answer::No);
        program.p.messages.expect(MsgKind::Confirmation, "Möchten Sie Kielwasser wirklich beenden?",
                                  Answer::Cancel);
        program.window.close();
        program.window.findChild<QAction*>("ActBeenden")->trigger();
        QVERIFY(program.window.isVisible());
        QVERIFY(!std::filesystem::exists(program.settings.folders().settingsIniFile));

        // Yes closes the window and writes the ini file; in total, three confirmations were shown,
        // each with its scripted answer.
        program.p.messages.expect(MsgKind::Confirmation, "Möchten Sie Kielwasser wirklich beenden?",
                                  Answer::Yes);
        program.window.close();
        QVERIFY(!program.window.isVisible());
        QVERIFY(std::filesystem::exists(program.settings.folders().settingsIniFile));
        QVERIFY(program.p.messages.allExpectedShown());
        QCOMPARE(program.p.messages.shown().size(), std::size_t(3));
    }

    void settingsFolderDialogShowsTheCurrentFolder() {
        Program program;
        QString shownFolder;
        bool takeEnabledAfterTyping = false;
        // Queued before the trigger below, this runs once the folder dialog is the active modal
        // widget. It records what the dialog shows, types, and cancels.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString::fromUtf8("Ordner für Ini-Dateien wählen..."));
            auto* edit = dialog->findChild<QLineEdit*>("EdOrdner");
            shownFolder = edit->text();
            // The button for taking the folder stays disabled until something is typed into the
            // field.
            QVERIFY(!dialog->findChild<QPushButton*>("BtnUebernehmen")->isEnabled());
            QTest::keyClicks(edit, "neu");
            takeEnabledAfterTyping = dialog->findChild<QPushButton*>("BtnUebernehmen")->isEnabled();
            dialog->findChild<QPushButton*>("BtnAbbrechen")->click();
        });
        program.window.findChild<QAction*>("ActIniOrdner")->trigger();
        QCOMPARE(shownFolder, QString::fromStdString(program.settings.folders().settingsFolder));
        QVERIFY(takeEnabledAfterTyping);
        // After Cancel the dialog is hidden, but its field keeps the typed text appended to the
        // current settings folder.
        QVERIFY(!program.userPath.visible());
        QCOMPARE(program.userPath.EdOrdner.text(), program.settings.folders().settingsFolder + "neu");
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
