// The scoring page seen through its widgets, as a tab of the entry window: controls found by their
// names, a class chosen by typing, a run started with the button and its result in the grid.

#include "entry/TFormA.h"
#include "entry/TSheetWertung.h"
#include "scoring/RegattaFixture.h"
#include "ui/EntryWindow.h"
#include "ui/ScoringPageView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace kw;

namespace {

// Class 3 with three boats in two races; boats 101 and 102 also sail in the secondary class 8.
struct Regatta : scoring::test::RegattaFixture {
    // Builds class 3 with boats 101 to 103 over two races, and secondary class 8, which also holds
    // boats 101 and 102. Class 3 gets its Gewert_Wf, WeDetails and KlHinweis set, and boat 101
    // gets the club SVH. `Shown` places the scoring sheet in an entry window. The tests check the
    // controls before any class is chosen and typing class 3, unchecking race 2 and starting a
    // run. They also check the choice offered for secondary class 8 and the class list opened by a
    // double click.
    Regatta() {
        addClass(3);
        addClass(8, "K", "R", "S");
        // Boats are later looked up by the key this returns; `{8}` adds the boat to class 8.
        const std::string b1 = addEntry("101", 3, {8});
        const std::string b2 = addEntry("102", 3, {8});
        const std::string b3 = addEntry("103", 3);
        // Race 1 finishes 102, 101, 103; race 2 finishes 101, 103, 102.
        addResult(b1, 1, {{"GesegRang", "2"}});
        addResult(b2, 1, {{"GesegRang", "1"}});
        addResult(b3, 1, {{"GesegRang", "3"}});
        addResult(b1, 2, {{"GesegRang", "1"}});
        addResult(b2, 2, {{"GesegRang", "3"}});
        addResult(b3, 2, {{"GesegRang", "2"}});
        store::View& k = view(store::ViewId::Klass);
        // The view is moved to class 3 before it is edited; the same is done for boat 101 below.
        k.findKey({3});
        k.edit();
        k.setText("Gewert_Wf", "11");
        k.setText("WeDetails", "1");
        k.setText("KlHinweis", "Vorläufig");
        k.post();
        view(store::ViewId::Segler).findKey({b1});
        view(store::ViewId::Segler).edit();
        view(store::ViewId::Segler).setText("StmClub", "SVH");
        view(store::ViewId::Segler).post();
    }
};

struct Shown {
    Regatta regatta;
    // Built from members of `regatta`, so `regatta` must stay declared above `page`.
    entry::TSheetWertung page{regatta.tables.dm, regatta.params, regatta.engine, regatta.noGroupsOrFinals,
                              regatta.platform.messages};
    entry::TFormA formA;
    ui::EntryWindow window{formA};
    // A second field that takes focus, so that leaving the class number field makes it take the
    // class.
    QLineEdit* other = new QLineEdit(&window);

    Shown() {
        formA.addPage(page);
        window.addPage(new ui::ScoringPageView(page));
        window.finish();
        formA.regattaOpened();
        window.resize(1100, 700);
        window.show();
    }
    template <class W> W* find(const char* name) { return window.findChild<W*>(name); }
    // Returns the display text of one grid cell, read through the grid's model.
    QString cell(int row, int column) {
        QTableView* grid = find<QTableView>("StrGridE");
        return grid->model()->index(row, column).data().toString();
    }
    void chooseClass(const char* number) {
        auto* field = find<QLineEdit>("EdWeKlNr");
        field->setFocus();
        QTest::keyClicks(field, number);
        other->setFocus();
    }
};

} // namespace

class ScoringPageViewTest : public QObject {
    Q_OBJECT

private slots:
    void controlsCarryTheirNamesAndCaptions() {
        Shown s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        auto* tabs = s.find<QTabWidget>("PageControlA");
        QCOMPARE(tabs->tabText(0), QString("Wertung"));
        QVERIFY(s.find<QLineEdit>("EdWeKlName"));
        // The class list stays hidden until it is opened.
        QVERIFY(s.find<QListWidget>("lbxWeKlNr")->isHidden());
        QCOMPARE(s.find<QCheckBox>("ChBWeWf15")->text(), QString("15"));
        QVERIFY(s.find<QCheckBox>("ChBWeWf15F"));
        QCOMPARE(s.find<QLabel>("LblWeWf")->text(), QString("&Wettfahrten, die gewertet werden sollen"));
        QCOMPARE(s.find<QPushButton>("WeStart")->text(), QString("&Start"));
        QCOMPARE(s.find<QPushButton>("WeAbbrechen")->text(), QString("&Abbrechen"));
        QCOMPARE(s.find<QPushButton>("WeHilfe")->text(), QString("&Hilfe"));
        QCOMPARE(s.find<QRadioButton>("RBtnWe2")->text(),
                 QString::fromUtf8("Wertung von Primärklasse übernehmen  (empfohlen)"));
        QCOMPARE(s.find<QSpinBox>("SpinEdWeStreich")->maximum(), 6);
        QCOMPARE(s.find<QSpinBox>("SpinEdWeStreich")->toolTip(),
                 QString::fromUtf8("Die Anzahl der zu streichenden Wettfahrten wählen (max. 6 Streicher)."));
        QCOMPARE(s.find<QCheckBox>("ChBoxWeBerZt")->text(), QString("Berechnete Zeit"));
        QVERIFY(s.find<QPlainTextEdit>("MemoKlHinweis"));
        // Before any class is chosen, Start and the race boxes are disabled.
        QVERIFY(!s.find<QPushButton>("WeStart")->isEnabled());
        QVERIFY(!s.find<QCheckBox>("ChBWeWf1")->isEnabled());
    }

    void typedClassPreparesTheBoxesAndStartFillsTheGrid() {
        Shown s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        s.chooseClass("3");
        // The class number comes back right-aligned as "  3".
        QCOMPARE(s.find<QLineEdit>("EdWeKlNr")->text(), QString("  3"));
        QCOMPARE(s.find<QLineEdit>("EdWeKlName")->text(), QString("Klasse 3"));
        QCOMPARE(s.find<QPlainTextEdit>("MemoKlHinweis")->toPlainText(), QString::fromUtf8("Vorläufig"));
        // Race 2 exists, so its box is enabled and checked; class 3 has no race 3, so that box
        // stays disabled.
        QVERIFY(s.find<QCheckBox>("ChBWeWf2")->isEnabled());
        QVERIFY(s.find<QCheckBox>("ChBWeWf2")->isChecked());
        QVERIFY(!s.find<QCheckBox>("ChBWeWf3")->isEnabled());
        QVERIFY(s.find<QCheckBox>("ChBWeWf1F")->isHidden());
        // The secondary-class choice group stays hidden for a primary class.
        QVERIFY(s.find<QGroupBox>("GrBoxWe3")->isHidden());
        QVERIFY(s.find<QSpinBox>("SpinEdWeStreich")->isEnabled());

        QTest::mouseClick(s.find<QCheckBox>("ChBWeWf2"), Qt::LeftButton);
        // Clicking the widget unchecks race 2 in the sheet itself.
        QVERIFY(!s.page.raceBox(2).checked());
        QTest::mouseClick(s.find<QPushButton>("WeStart"), Qt::LeftButton);
        QCOMPARE(s.page.lastOutcome(), scoring::RunOutcome::Written);
        // Once the run has been written, Abbrechen is disabled.
        QVERIFY(!s.find<QPushButton>("WeAbbrechen")->isEnabled());
        // The club box is checked because class 3 has WeDetails set to "1".
        QVERIFY(s.find<QCheckBox>("ChBoxWeClub")->isChecked()); // WeDetails 1

        QTableView* grid = s.find<QTableView>("StrGridE");
        // Five rows for the three boats.
        QCOMPARE(grid->model()->rowCount(), 5);
        QCOMPARE(s.cell(1, 3), QString("Club"));
        QCOMPARE(s.cell(0, 4), QString("W 1"));
        QCOMPARE(s.cell(2, 1), QString("102"));
        // Only race 1 is scored, so boat 102, first there, gets "1,0" points with a comma as
        // decimal mark and heads the boats in row 2.
        QCOMPARE(s.cell(2, 5), QString("1,0"));
        // Boat 101, second in race 1, is in row 3 with its club SVH.
        QCOMPARE(s.cell(3, 3), QString("SVH"));

        QTest::mouseClick(s.find<QCheckBox>("ChBoxWeClub"), Qt::LeftButton);
        // Unchecking the box writes WeDetails "0" back into class 3, and the heading turns from
        // "Club" to "Pl".
        QCOMPARE(s.regatta.klass(3, "WeDetails"), std::string("0"));
        QCOMPARE(s.cell(1, 3), QString("Pl"));
    }

    void secondaryClassShowsItsChoice() {
        Shown s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        s.chooseClass("8");
        QVERIFY(!s.find<QGroupBox>("GrBoxWe3")->isHidden());
        // A secondary class shows the choice group, with RBtnWe2 selected at the start.
        QVERIFY(s.find<QRadioButton>("RBtnWe2")->isChecked());
        QTest::mouseClick(s.find<QRadioButton>("RBtnWe1"), Qt::LeftButton);
        QVERIFY(s.page.RBtnWe1.checked());
        QVERIFY(!s.page.RBtnWe2.checked());
        // The widgets and the sheet agree, and only one of the two radio buttons is selected.
        QVERIFY(!s.find<QRadioButton>("RBtnWe2")->isChecked());
    }

    void doubleClickOpensTheClassList() {
        Shown s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        QTest::mouseDClick(s.find<QLineEdit>("EdWeKlNr"), Qt::LeftButton);
        auto* list = s.find<QListWidget>("lbxWeKlNr");
        QVERIFY(list->isVisible());
        QCOMPARE(list->height(), 97);
        QCOMPARE(list->count(), 2);
        // Each item is a space, the class number, a tab and the class name; classes 3 and 8 give
        // two items.
        QCOMPARE(list->item(1)->text(), QString(" 8\tKlasse 8"));
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(list->isHidden());
        // Return takes the current item, class 3, and hides the list.
        QCOMPARE(s.page.currentClass(), 3);
    }
};

QTEST_MAIN(ScoringPageViewTest)
#include "ScoringPageViewTest.moc"
