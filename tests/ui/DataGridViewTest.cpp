// The columns of a data grid fit their captions and texts: in a narrow window every column, the last
// class column included, can be scrolled to in full; in a wide one the columns fill the width.

#include "ui/DataGridView.h"
#include "page/DataGrid.h"
#include "store/DataModule.h"
#include "support/ScriptedPlatform.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

using namespace kw;

namespace {

using Column = page::DataGrid::Column;

// An entry table with two boats, a grid on it whose width hints are far too small for its captions
// and texts, and one hidden column.
struct Entries {
    test::TempDir dir;
    store::DataModule dm{store::WriteSafety::Fast};
    page::DataGrid grid{"tvDemo"};

    Entries() {
        dm.table(store::TableId::Segler).create(dir.file("TS.db"));
        store::View& s = dm.view(store::ViewId::SeSta);
        s.open();
        for (const char* name : {"Mustermann-Lüdenscheid", "Oe"}) {
            s.insert();
            s.setText("SSNr", name);
            s.setText("SNr", "GER 4711");
            s.setText("StmName", name);
            s.setText("Boot", "Laser Radial");
            s.setText("PKl", "12");
            s.setText("SK5", "15");
            s.post();
        }
        std::vector<Column> columns{
            {"SNr", "Segel-Nr", true, 10},          {"StmName", "Steuermann", true, 10},
            {"YachtName", "Yacht-Name", false, 10}, {"Boot", "Bootstyp", true, 10},
            {"StmVName", "Vorname", true, 10},      {"StmClub", "Club", true, 10}};
        for (const char* c : {"PKl", "SK1", "SK2", "SK3", "SK4", "SK5"})
            columns.push_back({c, c, true, 10});
        grid.setColumns(columns);
        grid.setView(&s);
        grid.contentsChanged();
    }
};

int textWidth(const QFontMetrics& metrics, const char* text) {
    return metrics.horizontalAdvance(QString::fromUtf8(text));
}

// The width of the shown columns together.
int shownWidth(const QTableView& view) {
    int total = 0;
    for (int c = 0; c < view.model()->columnCount(); ++c)
        if (!view.isColumnHidden(c)) total += view.columnWidth(c);
    return total;
}

} // namespace

class DataGridViewTest : public QObject {
    Q_OBJECT

private slots:
    void narrowWindowScrollsToEveryColumn() {
        Entries e;
        ui::DataGridView view(e.grid);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QApplication::processEvents();
        QVERIFY(view.isColumnHidden(2));
        const QFontMetrics header(view.horizontalHeader()->font()), cells(view.font());
        struct Wide {
            int column;
            const char* caption;
        } wide[] = {{0, "Segel-Nr"}, {1, "Steuermann"}, {3, "Bootstyp"}, {6, "PKl"}, {11, "SK5"}};
        for (const Wide& w : wide) {
            const QString text = QString::fromStdString(e.grid.cellText(0, w.column));
            QVERIFY2(!text.isEmpty(), w.caption);
            QVERIFY2(view.columnWidth(w.column) > textWidth(header, w.caption), w.caption);
            QVERIFY2(view.columnWidth(w.column) > cells.horizontalAdvance(text), w.caption);
        }
        QVERIFY(view.horizontalScrollBar()->maximum() > 0);
        for (int column : {6, 11}) {
            view.scrollTo(view.model()->index(0, column));
            QApplication::processEvents();
            const QRect cell = view.visualRect(view.model()->index(0, column));
            QVERIFY2(cell.left() >= 0 && cell.right() < view.viewport()->width(),
                     qPrintable(QString::number(column)));
        }
    }

    void wideWindowIsFilledAndNarrowingGivesTheRoomBack() {
        Entries e;
        ui::DataGridView view(e.grid);
        view.resize(1600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QApplication::processEvents();
        QCOMPARE(shownWidth(view), view.viewport()->width());
        QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
        const int pklWide = view.columnWidth(6);
        view.resize(400, 300);
        QApplication::processEvents();
        QVERIFY(view.columnWidth(6) < pklWide);
        QVERIFY(shownWidth(view) > view.viewport()->width());
    }

    // A column the operator sized by hand keeps its width when the rows change and when the window
    // is resized; the other columns still fill the room. Columns shown or hidden by the page are
    // not taken for the operator's doing.
    void aColumnSizedByTheOperatorKeepsItsWidth() {
        Entries e;
        ui::DataGridView view(e.grid);
        view.resize(1600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QApplication::processEvents();
        const int fitted = view.columnWidth(1);
        const int own = fitted / 2 + 7;
        view.horizontalHeader()->resizeSection(1, own); // as a drag of the header's edge does
        QApplication::processEvents();

        std::vector<Column> columns = e.grid.columns();
        columns[2].visible = true; // the page shows "Yacht-Name"
        e.grid.setColumns(columns);
        e.grid.contentsChanged();
        view.syncFromModel(); // as the page's binder does after a change
        QApplication::processEvents();
        QCOMPARE(view.columnWidth(1), own);
        QVERIFY(!view.isColumnHidden(2));
        QVERIFY(view.columnWidth(2) > 10);
        QCOMPARE(shownWidth(view), view.viewport()->width());

        view.resize(1200, 300);
        QApplication::processEvents();
        QCOMPARE(view.columnWidth(1), own);
        QCOMPARE(shownWidth(view), view.viewport()->width());

        columns[2].visible = false;
        e.grid.setColumns(columns);
        e.grid.contentsChanged();
        view.syncFromModel(); // as the page's binder does after a change
        QApplication::processEvents();
        columns[2].visible = true;
        e.grid.setColumns(columns);
        e.grid.contentsChanged();
        view.syncFromModel(); // as the page's binder does after a change
        QApplication::processEvents();
        QVERIFY2(view.columnWidth(2) > 10,
                 "a column shown again is fitted, not kept at the width of its hiding");
    }
};

QTEST_MAIN(DataGridViewTest)
#include "DataGridViewTest.moc"
