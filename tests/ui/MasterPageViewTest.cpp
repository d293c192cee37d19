// The club page and the club search list seen through their widgets: a club file opened shows its
// caption and rows in the grid, clubs typed into the form are stored by the record rules, and the
// search list shows every club with the nearest one chosen.

#include "ui/MasterPageView.h"
#include "entry/TFormA.h"
#include "masterdata/MasterData.h"
#include "store/ClassParams.h"
#include "store/RecordRules.h"
#include "support/ScriptedPlatform.h"
#include "ui/EntryWindow.h"
#include "ui/MasterDialogs.h"
#include "util/ErrorContext.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace kw;

namespace {

struct Shown {
    test::TempDir dir;
    test::ScriptedPlatform ui;
    store::DataModule dm{store::WriteSafety::Fast};
    store::ClassParams params;
    util::ErrorContext errors;
    store::RecordRules rules{dm, params, ui.messages, errors};
    masterdata::MasterData master{dm, ui.platform, errors, rules};
    entry::TFormA formA;
    ui::EntryWindow window{formA};
    std::unique_ptr<ui::MasterDialogs> dialogs;
    std::string clubs = dir.file("Clubs.db");

    Shown() {
        rules.install();
        masterdata::MasterFiles::createEmptyFile(masterdata::MasterKind::Clubs, clubs);
        master.files.setFileName(masterdata::MasterKind::Clubs, clubs);
        formA.addPage(master.stamm);
        formA.addPage(master.clubPage);
        window.addPage(new ui::MasterPageView(master.stamm));
        window.addPage(new ui::MasterPageView(static_cast<masterdata::MasterSheet&>(master.clubPage)));
        window.finish();
        dialogs = std::make_unique<ui::MasterDialogs>(master, &window);
        formA.regattaOpened(); // the pages of the entry window work while a regatta is open
        formA.forcePage(master.clubPage);
        window.resize(1100, 700);
        window.show();
    }
    template <class W> W* find(const char* name) { return window.findChild<W*>(name); }
    void type(const char* field, const char* text) {
        auto* edit = find<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }
};

} // namespace

class MasterPageViewTest : public QObject {
    Q_OBJECT

private slots:
    void clubPageShowsTheFileAndStoresTypedClubs() {
        Shown s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        auto* tabs = s.find<QTabWidget>("PageControlA");
        QCOMPARE(tabs->tabText(1), QString("Clubs"));
        QCOMPARE(s.find<QLabel>("LblKopfClubs")->text(),
                 QString::fromStdString("   Club-Datenbank  -  [" + s.clubs + "]"));
        QTest::mouseClick(s.find<QPushButton>("NavClubsEinfuegen"), Qt::LeftButton);
        s.type("EdClClub", "SVX");
        s.type("EdClDSVNr", "12345");
        s.type("EdClName", "Segelverein <X> & \"Sons\"");
        QTest::mouseClick(s.find<QPushButton>("NavClubsSpeichern"), Qt::LeftButton);
        QTest::mouseClick(s.find<QPushButton>("NavClubsEinfuegen"), Qt::LeftButton);
        s.type("EdClClub", "ABC");
        s.type("EdClDSVNr", "11111");
        QTest::mouseClick(s.find<QPushButton>("NavClubsSpeichern"), Qt::LeftButton);
        QCOMPARE(s.dm.table(store::TableId::Clubs).recordCount(), 2);
        QTableView* grid = s.find<QTableView>("tvClubs");
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->index(1, 2).data().toString(),
                 QString::fromUtf8("Segelverein <X> & \"Sons\""));
        QCOMPARE(s.master.clubs.lookUpClub("SVX").value, std::string("12345"));

        // The search list shows both clubs and starts at the one nearest to what was typed.
        s.master.clubSearch.fill("sv");
        auto* list = s.dialogs->findList("LBoxClubs");
        QVERIFY(list);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(list->item(1)->text(), QString::fromUtf8("SVX\t12345\tSegelverein <X> & \"Sons\"\t"));
    }
};

QTEST_MAIN(MasterPageViewTest)
#include "MasterPageViewTest.moc"
