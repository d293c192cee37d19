// The group page, the group wizard and the final page seen through their widgets: controls found by
// their names, the wizard's pages following "Weiter", the multiplier shown as a decimal.

#include "entry/TFormA.h"
#include "groups/GroupFixture.h"
#include "store/EntryCount.h"
#include "ui/EntryWindow.h"
#include "ui/FinalPageView.h"
#include "ui/GroupPageView.h"
#include "ui/GroupWizardDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace kw;

namespace {

// Group classes 1 and 2, overall class 9, final classes 3 (MO-F) and 8 (secondary MO-F); six boats.
struct Regatta : groups::test::GroupFixture {
    Regatta() {
        addMarkedClass(1, "P", true, false);
        addMarkedClass(2, "P", true, false);
        addMarkedClass(9, "S", true, false);
        addMarkedClass(3, "P", false, true);
        addMarkedClass(8, "S", false, true);
        // The six boats get the keys "101" to "106", qualifying ranks 1 to 6 and an empty PKl.
        for (int b = 1; b <= 6; ++b) {
            const std::string key = addEntry(std::to_string(100 + b), 0);
            setEntry(key, "QualRg", std::to_string(b));
            setEntry(key, "PKl", "");
        }
        // Entries are recounted after the last boat is added, so the counts match the six entries.
        store::recountEntries(tables.dm, &params);
    }
};

struct Shown {
    Regatta regatta;
    groups::TSheetGruppen gruppen{regatta.state, regatta.groupEngine, regatta.platform.messages};
    groups::TSheetFinale finale{regatta.state, regatta.platform.messages};
    entry::TFormA formA;
    ui::EntryWindow window{formA};
    // The group view is kept as a pointer so the tests can reach its wizard.
    ui::GroupPageView* groupView = new ui::GroupPageView(gruppen);

    Shown() {
        // The page models go to formA in the same order as their views go to the window;
        // regattaOpened() comes after finish().
        formA.addPage(gruppen);
        formA.addPage(finale);
        window.addPage(groupView);
        window.addPage(new ui::FinalPageView(finale));
        window.finish();
        formA.regattaOpened();
        window.resize(1100, 700);
        window.show();
    }
    template <class W> W* find(const char* name) { return window.findChild<W*>(name); }
};

} // namespace

class GroupPagesViewTest : public QObject {
    Q_OBJECT

private slots:
    void groupPageShowsItsButtonsAndGrid() {
        Shown s;
        auto* start = s.find<QPushButton>("BtnAnfang");
        QVERIFY(start);
        QCOMPARE(start->text(), QString::fromUtf8("Gruppenbildung vor dem ersten Start"));
        // Before any formation only the start button is enabled, and the grid has one row for each
        // of the six boats.
        QVERIFY(start->isEnabled());
        QVERIFY(!s.find<QPushButton>("BtnGrNeu")->isEnabled());
        QVERIFY(!s.find<QPushButton>("BtnManualDone")->isEnabled());
        auto* grid = s.find<QTableView>("tvGruppen");
        QVERIFY(grid);
        QCOMPARE(grid->model()->rowCount(), 6);
    }

    void wizardPagesFollowWeiter() {
        Shown s;
        ui::GroupWizardDialog* dialog = s.groupView->wizard();
        // The formation must start in the model before the dialog is shown, and it must succeed,
        // or the dialog has no pages to show.
        QVERIFY(s.gruppen.wizard().startFirstFormation());
        dialog->show();
        auto* page1 = dialog->findChild<QWidget*>("PnlSeite1");
        auto* page2 = dialog->findChild<QWidget*>("PnlSeite2");
        QVERIFY(page1->isVisible());
        QVERIFY(!page2->isVisible());
        QCOMPARE(dialog->findChild<QLabel*>("LblUeberschrift")->text(),
                 QString::fromUtf8("Art der Gruppenwertung . . ."));
        QVERIFY(dialog->findChild<QRadioButton*>("RBtnMeander")->isChecked());
        auto* next = dialog->findChild<QPushButton*>("BtnWeiter");
        // "Weiter" hides the first page, shows the second and enables "Zurück"; "BtnAbbrech" hides
        // both the dialog and the model's wizard.
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(page2->isVisible());
        QVERIFY(dialog->findChild<QPushButton*>("BtnZurueck")->isEnabled());
        QTest::mouseClick(dialog->findChild<QPushButton*>("BtnAbbrech"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!s.gruppen.wizard().visible());
    }

    void finalPageIsLockedUntilTheOptionIsTicked() {
        Shown s;
        auto* option = s.find<QCheckBox>("CbFinalParam");
        QVERIFY(option);
        auto* multiplier = s.find<QSpinBox>("SpinEdPktMulti");
        // The multiplier shows 2 as a decimal with a comma, "2,0", and like the take-over button
        // it stays disabled while the option is not ticked.
        QCOMPARE(multiplier->text(), QString("2,0"));
        QVERIFY(!multiplier->isEnabled());
        QVERIFY(!s.find<QPushButton>("BtnFinalUebernehmen")->isEnabled());
        QVERIFY(s.find<QTableView>("tvFinale"));
    }

    // "Zurücksetzen" before anything was taken over: the option box shows the option un-ticked.
    void resetShowsTheOptionUnticked() {
        Shown s;
        auto* option = s.find<QCheckBox>("CbFinalParam");
        // Ticking the option asks for a confirmation whose text starts with "WICHTIG!", answered
        // with Ok, after which the page is unlocked.
        s.regatta.platform.messages.expect(platform::MsgKind::Confirmation, "WICHTIG!*",
                                           platform::Answer::Ok);
        QTest::mouseClick(option, Qt::LeftButton);
        QVERIFY(option->isChecked());
        QVERIFY(s.finale.unlocked());
        QTest::mouseClick(s.find<QPushButton>("BtnFinalAbbr"), Qt::LeftButton);
        // After the reset button both the model's option and the check box on screen are unticked.
        QVERIFY(!s.finale.CbFinalParam.checked());
        QVERIFY(!option->isChecked());
        QVERIFY(s.regatta.platform.messages.allExpectedShown());
    }

    // Escape closes the wizard like "Abbrechen": the planned group count goes back.
    void escapeInTheWizardGivesBackItsChanges() {
        Shown s;
        // Every message is answered with Ok, so entering the page and the wizard steps go on
        // without stopping.
        s.regatta.platform.messages.allowAll(platform::Answer::Ok);
        s.gruppen.pageEntered();
        const int groupsBefore = s.regatta.state.group.GrupZahl;
        // The group count before the wizard must differ from 2, or restoring it could not be told
        // from keeping the change.
        QVERIFY(groupsBefore != 2);
        ui::GroupWizardDialog* dialog = s.groupView->wizard();
        QVERIFY(s.gruppen.wizard().startFirstFormation());
        dialog->show();
        auto* next = dialog->findChild<QPushButton*>("BtnWeiter");
        QTest::mouseClick(next, Qt::LeftButton);
        // After the first "Weiter" the group count is set to 2 through the model; the second
        // "Weiter" reaches page 11 and writes the count into the regatta state.
        s.gruppen.wizard().SpinEdGrZahl.viewValueChanged(2);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(s.gruppen.wizard().currentPage(), 11);
        QCOMPARE(s.regatta.state.group.GrupZahl, 2);
        // Escape sent to the dialog closes the wizard and the group count returns to its value
        // from before the wizard.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!s.gruppen.wizard().visible());
        QCOMPARE(s.regatta.state.group.GrupZahl, groupsBefore);
    }
};

QTEST_MAIN(GroupPagesViewTest)
#include "GroupPagesViewTest.moc"
