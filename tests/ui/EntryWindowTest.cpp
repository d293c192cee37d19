// The entry window through its widgets: every control of the class, entry and protocol pages and of
// the class choice dialog has its widget, typed values reach the tables, refused values show their
// message and keep the focus, and Enter moves on like Tab.

#include "ui/EntryWindow.h"
#include "entry/EntryPages.h"
#include "entry/RuleLinks.h"
#include "store/ClassNumberCheck.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryKeyCheck.h"
#include "store/RecordRules.h"
#include "support/ScriptedPlatform.h"
#include "ui/ClassChoiceDialog.h"
#include "ui/ClassPageView.h"
#include "ui/ProtocolPageView.h"
#include "ui/SeglerPageView.h"
#include "util/ErrorContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace kw;
using platform::MsgKind;
using store::ViewId;

namespace {

// An open regatta with empty tables, the record rules and the entry window with its three pages.
struct Program {
    test::TempDir dir;
    // The tests script this platform's messages: expect() names a message of a kind that must
    // come, and allExpectedShown() checks afterwards that each expected one was shown.
    test::ScriptedPlatform p;
    // The members are built in the order they are declared, so each one is handed only members
    // above it: the rules need the data module, the class parameters, the scripted platform's
    // messages and the error context, the links need the rules, and the pages need the links.
    store::DataModule dm{store::WriteSafety::Fast};
    store::ClassParams params;
    util::ErrorContext errors;
    store::RecordRules rules{dm, params, p.messages, errors};
    entry::RuleLinks links{dm, params, rules};
    entry::EntryLookups lookups;
    entry::EntryPages pages{dm, params, p.messages, links, lookups};
    // The window is built on the pages' own window model, which already exists because the pages
    // are declared first.
    ui::EntryWindow window{pages.window};

    Program() {
        // Every regatta table gets a fresh file in the temporary directory, named "T", the table's
        // layout name and ".db".
        for (store::TableId id : store::kRegattaTables)
            dm.table(id).create(dir.file(std::string("T") + store::layoutOf(id).name() + ".db"));
        // Only views whose underlying table is open are opened; a view on a table not created here
        // stays closed.
        for (int v = 0; v < store::kViewCount; ++v)
            if (dm.table(store::DataModule::tableOf(ViewId(v))).isOpen()) dm.view(ViewId(v)).open();
        // The rules get the page links before install() puts them in force.
        rules.setPageLinks(pages);
        rules.install();
        // One empty regatta record is posted, so the regatta view has a current record that the
        // regatta fields of the class page write into.
        store::View& r = dm.view(ViewId::Regatta);
        r.insert();
        r.post();
        // Pages are added in tab order, Klassen, Segler and Wf-Protokoll, which
        // everyControlHasItsWidget checks; finish() comes after the last page and regattaOpened()
        // after finish().
        window.addPage(new ui::ClassPageView(pages.klassen));
        window.addPage(new ui::SeglerPageView(pages.segler));
        window.addPage(new ui::ProtocolPageView(pages.protokoll));
        window.finish();
        pages.window.regattaOpened();
        // The window is shown and activated because the tests wait for it to become active before
        // they give a field the keyboard focus.
        window.resize(1100, 800);
        window.show();
        window.activateWindow();
    }

    // The widget type defaults to QLineEdit, so widget("Ed...") needs no type; findChild gives
    // null when no child has that name and type.
    template <class W = QLineEdit> W* widget(const char* name) { return window.findChild<W*>(name); }

    // Types into a field and leaves it for another one.
    void typeAndLeave(const char* name, const QString& text, const char* next) {
        QLineEdit* edit = widget(name);
        edit->setFocus();
        // Selecting all first makes the typed text replace the field's old contents instead of
        // being added to them.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Moving the focus to the next field is what makes the first field check and store its
        // value, and the refusal tests rely on this.
        widget(next)->setFocus();
    }

    // The class is defined through the page model, not its widgets, and rebuildClassParams() makes
    // the parameters know it, so that the entry and protocol pages accept the class afterwards.
    void defineClass(int number) {
        pages.klassen.NavKlEinfuegen.click();
        pages.klassen.EdKlNr.viewTextEdited(std::to_string(number));
        pages.klassen.NavKlSpeichern.click();
        links.rebuildClassParams();
    }
};

} // namespace

class EntryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasItsWidget() {
        Program program;
        auto* tabs = program.widget<QTabWidget>("PageControlA");
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QString("Klassen"));
        QCOMPARE(tabs->tabText(1), QString("Segler"));
        QCOMPARE(tabs->tabText(2), QString("Wf-Protokoll"));
        // Each control of each page must have a widget of the same object name; searching for
        // QObject lets any widget type count.
        for (const page::EntryPage* page : program.pages.window.pages())
            for (const page::Control* control : page->controls())
                QVERIFY2(program.window.findChild<QObject*>(QString::fromStdString(control->name())),
                         control->name().c_str());
        // The class choice dialog is built on its own here and its controls are checked the same
        // way as the pages'.
        ui::ClassChoiceDialog dialog(program.pages.classChoice, "");
        for (const page::Control* control : program.pages.classChoice.controls())
            QVERIFY2(dialog.findChild<QObject*>(QString::fromStdString(control->name())),
                     control->name().c_str());
    }

    void classPageTypedValuesReachTheTablesAndRefusalsKeepTheFocus() {
        Program program;
        QVERIFY(QTest::qWaitForWindowActive(&program.window));
        program.typeAndLeave("EdRegName", "Kieler Woche", "EdRegDatum");
        QCOMPARE(program.dm.view(ViewId::Regatta).asText("RegName"), std::string("Kieler Woche"));

        program.widget<QPushButton>("NavKlEinfuegen")->click();
        // The message is expected before typing because it is shown while the field is left; 16 is
        // refused as a class number, and the focus must then come back to EdKlNr.
        program.p.messages.expect(MsgKind::Error, store::ClassNumberCheck::invalidNumberMessage());
        program.typeAndLeave("EdKlNr", "16", "EdKlName");
        QVERIFY(program.p.messages.allExpectedShown());
        // QTRY_VERIFY retries while the event loop runs, since the focus may come back only after
        // queued events.
        QTRY_VERIFY(program.widget("EdKlNr")->hasFocus());

        program.typeAndLeave("EdKlNr", "4", "EdKlName");
        // After the accepted number 4 the scoring combo shows "Rangplatz" before anything is
        // saved.
        QCOMPARE(program.widget<QComboBox>("Combo_EArt")->currentText(), QString("Rangplatz"));
        program.widget<QPushButton>("NavKlSpeichern")->click();
        QVERIFY(program.dm.view(ViewId::Klassen).locate("KlNr", {4}));
    }

    void entryPageStoresTheBoatAndRefusesATakenSailNumber() {
        Program program;
        program.defineClass(1);
        program.pages.window.forcePage(program.pages.segler);
        QVERIFY(QTest::qWaitForWindowActive(&program.window));
        program.typeAndLeave("Ed2KlNr", "1", "EdSNr");
        // The class field shows the number 1 as "  1", with two spaces before it.
        QCOMPARE(program.widget("Ed2KlNr")->text(), QString("  1"));
        // The same sail number is typed twice: the first new record is stored on leaving, and
        // before the second leave the Segler view already holds one record, so the taken-number
        // message is expected only then.
        for (const char* sail : {"4711", "4711"}) {
            program.widget<QPushButton>("NavSeEinfuegen")->click();
            if (program.dm.view(ViewId::Segler).recordCount() == 1)
                program.p.messages.expect(MsgKind::Error, store::EntryKeyCheck::takenMessage());
            program.typeAndLeave("EdSNr", sail, "EdStmName");
        }
        QVERIFY(program.p.messages.allExpectedShown());
        QTRY_VERIFY(program.widget("EdSNr")->hasFocus());
        // The refused record is not stored, and typing 4712 into the same field afterwards stores
        // it as the second record.
        QCOMPARE(program.dm.table(store::TableId::Segler).recordCount(), 1);
        program.typeAndLeave("EdSNr", "4712", "EdStmName");
        QCOMPARE(program.dm.table(store::TableId::Segler).recordCount(), 2);
    }

    void protocolPageRefusesARaceNumberWhileTyping() {
        Program program;
        program.defineClass(2);
        program.pages.window.forcePage(program.pages.protokoll);
        QVERIFY(QTest::qWaitForWindowActive(&program.window));
        program.typeAndLeave("EdWfKlNr", "2", "EdWfKlName");
        program.widget<QPushButton>("NavWfEinfuegen")->click();
        // This refusal comes while the digits are typed, without leaving the field, and afterwards
        // the field is empty and keeps the focus.
        program.p.messages.expect(MsgKind::Error, "\"16\"  ist eine ungültige WettFahrt-Nummer!\rGültige "
                                                  "Wettfahrt-Nummern sind  1  bis  15!");
        QLineEdit* race = program.widget("EdWfNr");
        race->setFocus();
        QTest::keyClicks(race, "16");
        QVERIFY(program.p.messages.allExpectedShown());
        QCOMPARE(race->text(), QString(""));
        QTRY_VERIFY(race->hasFocus());
        QTest::keyClicks(race, "3");
        program.widget("EdWindStKn")->setFocus();
        QTest::keyClicks(program.widget("EdWindStKn"), "15");
        // The focus leaves the knots field before the save click, as typeAndLeave does, so its 15
        // is taken in.
        program.widget("EdWindRichtung")->setFocus();
        program.widget<QPushButton>("NavWfSpeichern")->click();
        // The saved race is checked through its stored texts; the 15 typed as knots is stored as
        // wind strength "4".
        QCOMPARE(program.dm.view(ViewId::Wf).asText("KlWf"), std::string("0203G1"));
        QCOMPARE(program.dm.view(ViewId::Wf).asText("WindStaerke"), std::string("4"));
    }

    void enterMovesOnLikeTabExceptInAMemo() {
        Program program;
        QVERIFY(QTest::qWaitForWindowActive(&program.window));
        QLineEdit* name = program.widget("EdRegName");
        name->setFocus();
        // Return in a line edit moves the focus on to the next field, as Tab would.
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_VERIFY(program.widget("EdRegDatum")->hasFocus());

        // Showing the remark panel puts the focus into the memo, where Return must insert a line
        // break, giving "a\nb".
        program.pages.klassen.showRemarkPanel();
        auto* memo = program.widget<QPlainTextEdit>("MemoRegBemerk");
        QTRY_VERIFY(memo->hasFocus());
        QTest::keyClicks(memo, "a");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "b");
        QCOMPARE(memo->toPlainText(), QString("a\nb"));
    }

    void classChoiceDialogWritesTheMarks() {
        Program program;
        program.defineClass(1);
        program.defineClass(3);
        ui::ClassChoiceDialog dialog(program.pages.classChoice, "");
        program.pages.classChoice.open(entry::TDlgMehrKl::Purpose::Protocol);
        dialog.show();
        // Defined class 3 has an enabled box labelled "3  ", while class 2, never defined, has its
        // box disabled.
        QCOMPARE(dialog.findChild<QCheckBox*>("ChBKl3")->text(), QString("3  "));
        QVERIFY(!dialog.findChild<QCheckBox*>("ChBKl2")->isEnabled());
        dialog.findChild<QCheckBox*>("ChBKl3")->click();
        // OK writes the protocol mark of class 3 into the parameters, reports the ticked classes
        // as "3" and hides the dialog.
        dialog.findChild<QPushButton*>("BtnOK")->click();
        QVERIFY(program.params.at(3).ProtocolMark);
        QCOMPARE(program.pages.classChoice.outcome().tickedText, std::string("3"));
        QVERIFY(!dialog.isVisible());
    }

    // Opened from a field of the entry window (a class field with "M"), the dialog gives the
    // keyboard back to that field once it is closed, with OK or with Abbrechen.
    void classChoiceDialogGivesTheFocusBack() {
        Program program;
        program.defineClass(1);
        program.defineClass(3);
        // Here the dialog has the entry window as its parent, unlike the other dialog tests.
        ui::ClassChoiceDialog dialog(program.pages.classChoice, "", &program.window);
        QVERIFY(QTest::qWaitForWindowActive(&program.window));
        program.pages.window.forcePage(program.pages.segler);
        QLineEdit* field = program.widget("EdStmName");
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        for (const char* button : {"BtnOK", "BtnAbbrechen"}) {
            bool shown = false;
            // execute() runs the dialog modally, so this zero-delay timer fires inside the
            // dialog's own event loop: it notes whether the dialog is visible and then clicks the
            // button that closes it.
            QTimer::singleShot(0, &dialog, [&] {
                shown = dialog.isVisible();
                dialog.findChild<QPushButton*>(button)->click();
            });
            program.pages.classChoice.execute(entry::TDlgMehrKl::Purpose::Protocol);
            QVERIFY(shown);
            QTRY_VERIFY2(field->hasFocus(), button);
            // After both OK and Abbrechen the entry window must be the active window again, with
            // the keyboard back in EdStmName.
            QCOMPARE(QApplication::activeWindow(), &program.window);
        }
    }
};

QTEST_MAIN(EntryWindowTest)
#include "EntryWindowTest.moc"
