// What the operator typed and did not leave is kept when a menu command closes or ends: a menu click
// does not take the focus out of the field, so the program takes the field itself before it decides
// whether to ask about unsaved changes.

#include "shell/Program.h"
#include "shell/Settings.h"
#include "shell/TUserPath.h"
#include "store/View.h"
#include "support/ScriptedPlatform.h"
#include "ui/EntryWindowSetup.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace kw;
using platform::Answer;
using platform::MsgKind;
using store::ViewId;

namespace {

shell::ProgramFolders foldersIn(const std::string& program) {
    shell::ProgramFolders f;
    f.programFolder = f.folderFileFolder = f.settingsFolder = program;
    f.programFileName = "kielwasser";
    f.settingsIniFile = program + "kielwasser.ini";
    return f;
}

// The desktop program as main.cpp builds it, with a saved regatta "Kiel.r47" open.
struct Desktop {
    test::TempDir dir;
    test::ScriptedPlatform p;
    shell::Settings settings{foldersIn(dir.path() + "/")};
    shell::Program program{p.platform, settings, store::WriteSafety::Fast};
    shell::TUserPath userPath{p.platform, settings};
    ui::MainWindow window{program.mainForm(), userPath};
    ui::EntryWindowSetup entryWindow{program, window};
    std::string mainFile = dir.file("Kiel.r47");

    Desktop() {
        // No club or boat-type file is installed: their warnings at open are not what is tested.
        p.messages.allowAll(Answer::Ok);
        program.files().setRegattaFolder(dir.path() + "/");
        window.resize(1200, 800);
        window.show();
        window.activateWindow();
        program.files().newRegatta();
        p.files.queue(mainFile);
        program.files().saveAs();
    }

    template <class W = QLineEdit> W* widget(const char* name) { return window.findChild<W*>(name); }
    QAction* action(const char* name) { return window.findChild<QAction*>(name); }

    // Clicks into a field and types, without leaving it.
    void typeInto(QWidget* field, const QString& text) {
        field->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(field, text);
    }

    std::string storedField(const char* field) {
        p.files.queue(mainFile);
        program.files().openRegatta();
        const std::string text = program.data().view(ViewId::Regatta).asText(field);
        program.files().closeRegatta();
        return text;
    }
};

} // namespace

class PendingEditsTest : public QObject {
    Q_OBJECT

private slots:
    // Datei → Schließen with the focus still in "Datum": the close asks, and Ja stores the date.
    void closeFromTheMenuAsksAndKeepsTheTypedDate() {
        Desktop d;
        QVERIFY(QTest::qWaitForWindowActive(&d.window));
        QVERIFY(!d.program.files().isChanged());
        d.typeInto(d.widget("EdRegDatum"), "14.06.26");
        QVERIFY(d.widget("EdRegDatum")->hasFocus());
        QVERIFY(d.action("ActSpeichern")->isEnabled()); // offered while still in the field
        d.p.messages.expect(MsgKind::Confirmation, "Daten in  'Kiel.r47'*", Answer::Yes);
        d.action("ActSchliessen")->trigger();
        QVERIFY(d.p.messages.allExpectedShown());
        QVERIFY(!d.program.files().isOpen());
        QCOMPARE(d.storedField("RegDatum"), std::string("14.06.26"));
    }

    // Datei → Beenden → Ja with a new event name typed: the save question comes, Abbrechen keeps the
    // program and the typed name.
    void exitFromTheMenuAsksAboutTheTypedName() {
        Desktop d;
        QVERIFY(QTest::qWaitForWindowActive(&d.window));
        d.typeInto(d.widget("EdRegName"), "Herbstpokal");
        d.p.messages.expect(MsgKind::Confirmation, "Möchten Sie Kielwasser wirklich beenden?", Answer::Yes);
        d.p.messages.expect(MsgKind::Confirmation, "Daten in  'Kiel.r47'*", Answer::Cancel);
        d.action("ActBeenden")->trigger();
        QVERIFY(d.p.messages.allExpectedShown());
        QVERIFY(d.window.isVisible());
        QVERIFY(d.program.files().isOpen());
        QCOMPARE(d.program.data().view(ViewId::Regatta).asText("RegName"), std::string("Herbstpokal"));
    }

    // A remark typed into the panel and never confirmed with "OK" is saved by Datei → Speichern.
    void saveFromTheMenuTakesTheRemarkWithoutOk() {
        Desktop d;
        QVERIFY(QTest::qWaitForWindowActive(&d.window));
        d.action("ActRegattaBemerkung")->trigger();
        auto* memo = d.widget<QPlainTextEdit>("MemoRegBemerk");
        QVERIFY(memo && memo->isVisible());
        d.typeInto(memo, "Start verschoben");
        QVERIFY(d.action("ActSpeichern")->isEnabled());
        d.action("ActSpeichern")->trigger();
        QVERIFY(!d.program.files().isChanged());
        d.program.files().closeRegatta();
        QCOMPARE(d.storedField("RegBemerk"), std::string("Start verschoben"));
        for (const test::ShownMessage& m : d.p.messages.shown())
            QVERIFY2(m.kind != MsgKind::Confirmation, m.text.c_str()); // saved without a question
    }
};

QTEST_MAIN(PendingEditsTest)
#include "PendingEditsTest.moc"
