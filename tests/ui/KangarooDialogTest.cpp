// The kangaroo start dialog seen through its widgets: controls found by their names, the remembered
// duration shown in the masked field, the start list computed by the button, and a new duration
// typed that empties the list again.

#include "ui/KangarooDialog.h"
#include "kangaroo/TKaenguruh.h"
#include "scoring/RegattaFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace kw;

namespace {

// The kangaroo class 2 with three boats.
struct Regatta : scoring::test::RegattaFixture {
    Regatta() {
        addClass(2);
        // Class 2 is made a kangaroo class both in the class table's texts and in the parameters,
        // both named "Yardstick".
        store::View& k = view(store::ViewId::Klass);
        k.findKey({2});
        k.edit();
        k.setText("KlName", "Yardstick");
        k.setText("W_Art", "Känguruh-Start");
        k.post();
        params.at(2).Kangaroo = true;
        params.at(2).Name = "Yardstick";
        // The three boats 10, 11 and 12 are entered in class 2 with the values 120, 110 and 100,
        // which come back first in each row of the start list.
        addEntry("10", 2, {}, "120");
        addEntry("11", 2, {}, "110");
        addEntry("12", 2, {}, "100");
    }
};

struct Shown {
    Regatta regatta;
    // The model works on the fixture's tables, parameters, messages and error context; the dialog
    // is built on the model.
    kangaroo::TKaenguruh model{regatta.tables.dm, regatta.params, regatta.platform.messages, regatta.errors};
    ui::KangarooDialog dialog{model};

    Shown() {
        // The remembered settings hold the duration "01:30", race 4 and 1, which the dialog shows
        // in EdUWfDauer and SpinUWfNr and hands back on closing.
        model.prepare({"01:30", 4, 1});
        // The model is shown before its dialog.
        model.show();
        dialog.show();
    }
    template <class W> W* find(const char* name) { return dialog.findChild<W*>(name); }
};

} // namespace

class KangarooDialogTest : public QObject {
    Q_OBJECT

private slots:
    void controlsCarryTheirNamesAndTheRememberedSettings() {
        Shown s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.dialog));
        QCOMPARE(s.dialog.windowTitle(), QString::fromUtf8("Känguruh-Start"));
        QCOMPARE(s.dialog.objectName(), QString("Kaenguruh"));
        QCOMPARE(s.find<QLineEdit>("EdUKlNr")->text(), QString("2"));
        QCOMPARE(s.find<QLineEdit>("EdUKlName")->text(), QString("Yardstick"));
        QCOMPARE(s.find<QLineEdit>("EdUWfDauer")->text(), QString("01:30"));
        QCOMPARE(s.find<QSpinBox>("SpinUWfNr")->value(), 4);
        QCOMPARE(s.find<QSpinBox>("SpinUKopie")->maximum(), 99);
        QCOMPARE(s.find<QPushButton>("BtnStart")->text(), QString("Startliste"));
        QCOMPARE(s.find<QPushButton>("BtnCancel")->text(), QString::fromUtf8("Schließen"));
        QVERIFY(s.find<QPushButton>("BtnStart")->isEnabled());
        // Until the start list is computed, printing and preview stay disabled and the zero-boat
        // label is hidden.
        QVERIFY(!s.find<QPushButton>("BtnDruck")->isEnabled());
        QVERIFY(!s.find<QPushButton>("BtnVorschau")->isEnabled());
        QVERIFY(s.find<QLabel>("LaUNullboot")->isHidden());
        QCOMPARE(s.find<QLabel>("LblUKopf")->text(), QString::fromUtf8(kangaroo::TKaenguruh::kListHeading));
    }

    void startFillsTheListAndANewDurationEmptiesIt() {
        Shown s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.dialog));
        QTest::mouseClick(s.find<QPushButton>("BtnStart"), Qt::LeftButton);
        auto* list = s.find<QListWidget>("lbKaenguruh");
        // With the duration "01:30" the list has one row for each of the three boats; the row for
        // boat 11 with value 110 reads 00:07:30.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(1)->text(), QString("110\t00:07:30\t        11\t\t\t Name11"));
        QVERIFY(s.find<QLabel>("LaUNullboot")->isVisible());
        QVERIFY(s.find<QPushButton>("BtnDruck")->isEnabled());

        auto* duration = s.find<QLineEdit>("EdUWfDauer");
        duration->setFocus();
        duration->selectAll();
        // Typing "0200" into the masked duration field empties the list and disables printing at
        // once, before the field is left.
        QTest::keyClicks(duration, "0200");
        QCOMPARE(list->count(), 0);
        QVERIFY(!s.find<QPushButton>("BtnDruck")->isEnabled());
        // Only leaving the field checks the new duration; after that the start list is computed
        // again, and the row for boat 12 with value 100 reads 00:20:00.
        s.find<QSpinBox>("SpinUWfNr")->setFocus(); // leaving the field checks it
        QVERIFY(s.model.durationValid());
        QTest::mouseClick(s.find<QPushButton>("BtnStart"), Qt::LeftButton);
        QCOMPARE(list->item(2)->text(), QString("100\t00:20:00\t        12\t\t\t Name12"));
    }

    void closingTheWindowKeepsTheSettings() {
        Shown s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.dialog));
        kangaroo::TKaenguruh::Remembered kept;
        // The callback receives the settings the model stores when the window closes.
        s.model.OnStoreSettings = [&](const kangaroo::TKaenguruh::Remembered& r) { kept = r; };
        s.find<QSpinBox>("SpinUWfNr")->setValue(9);
        s.dialog.reject(); // the window's close button or Escape
        // The race number changed in the spin box is kept, while the duration and the day value
        // keep their remembered values.
        QCOMPARE(kept.WfNr, 9);
        QCOMPARE(kept.WfDauer, std::string("01:30"));
        QCOMPARE(kept.TagWfDauer, 1);
        QVERIFY(!s.model.visible());
        QVERIFY(!s.dialog.isVisible());
    }

    // Ctrl+U is also the key that clears a text field's line (on X11): the main menu's command must
    // win. (The offscreen platform of the tests has no such editing key; under X11 the field took it.)
    void ctrlUReachesTheCommandFromATextField() {
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* action = new QAction(&window);
        action->setShortcut(QKeySequence("Ctrl+U"));
        window.addAction(action);
        int triggered = 0;
        connect(action, &QAction::triggered, [&] { ++triggered; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
        // The filter, installed for the whole application, hands Ctrl+U to the window's command
        // before the focused field can take it, so the command fires once and the field keeps
        // "12".
        ui::ShortcutBeforeFields filter(QKeySequence("Ctrl+U"), nullptr);
        qApp->installEventFilter(&filter);
        field->setText("12");
        QTest::keyClick(field, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(triggered, 1);
        QCOMPARE(field->text(), QString("12"));
    }
};

QTEST_MAIN(KangarooDialogTest)
#include "KangarooDialogTest.moc"
