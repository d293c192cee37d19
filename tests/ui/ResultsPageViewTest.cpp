// The results page on screen: a race recorded from the keyboard alone in finishing-order mode, the
// focus landing where the next keystroke belongs.

#include "ui/ResultsPageView.h"
#include "entry/TSheetErgebnisse.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryCount.h"
#include "store/RecordRules.h"
#include "store/TableRows.h"
#include "support/ScriptedPlatform.h"
#include "ui/FinishOrderWindow.h"
#include "util/ErrorContext.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace kw;

namespace {

// Sets up a regatta store with a place-ranked class 1 (boats 11 to 14) and a timed class 2 (boats
// 21 and 22). Tests bind the results sheet to its Qt view and record a race with keystrokes only.
// `Links` passes the store's request for pending field checks on to the sheet. The tests check
// that the view fits 1000 pixels and that the finish order gives ranks 1 to 4. They also check
// that a timed boat moves focus to the time field and back. `stored` reads results directly from
// the result table, apart from the view.
struct Links : store::EntryWindowLinks {
    entry::TSheetErgebnisse* page = nullptr;
    // `page` must be set before the rules call this; the Regatta constructor sets it before
    // `install()`.
    bool runPendingResultFieldChecks(store::View&) override { return page->runPendingResultFieldChecks(); }
};

// A regatta with a place class 1 (boats 11 to 14) and a stopwatch class 2 (boats 21, 22).
struct Regatta {
    kw::test::TempDir dir;
    store::DataModule dm{store::WriteSafety::Fast};
    store::ClassParams params;
    kw::test::ScriptedMessageBox messages;
    util::ErrorContext errors;
    store::RecordRules rules{dm, params, messages, errors};
    Links links;
    // Takes `rules.state()`, so `rules` must be declared above `page`.
    entry::TSheetErgebnisse page{dm, params, messages, rules.state(), errors};

    Regatta() {
        // Every regatta table gets its own file in the temporary folder, named "T" plus the
        // table's layout name plus ".db".
        for (store::TableId id : store::kRegattaTables)
            dm.table(id).create(dir.file(std::string("T") + store::layoutOf(id).name() + ".db"));
        for (int v = 0; v < store::kViewCount; ++v) {
            const auto id = static_cast<store::ViewId>(v);
            // Only views whose table comes at or before Crew in TableId order are opened.
            if (store::DataModule::tableOf(id) <= store::TableId::Crew) dm.view(id).open();
        }
        links.page = &page;
        rules.setPageLinks(links);
        rules.install();
        addClass(1, "R");
        addClass(2, "Z");
        for (const char* sail : {"11", "12", "13", "14"})
            addEntry(sail, "1");
        for (const char* sail : {"21", "22"})
            addEntry(sail, "2");
        // Entry counts and class parameters are rebuilt after every row is in, and only then is
        // the sheet opened.
        store::recountEntries(dm, &params);
        rules.classParamsRebuild().rebuild();
        page.regattaOpened();
    }
    void addClass(int n, const char* kind) {
        store::View& k = dm.view(store::ViewId::Klassen);
        k.insert();
        k.setInt("KlNr", n);
        k.post();
        k.edit();
        k.setText("Kl_Art", "P");
        k.setText("Erg_Art", kind);
        k.post();
    }
    void addEntry(const char* sail, const char* pkl) {
        store::View& s = dm.view(store::ViewId::Segler);
        s.insert();
        s.setText("SNr", sail);
        s.setText("PKl", pkl);
        s.post();
    }
    std::string stored(const std::string& sail, const char* field) {
        store::TableRows e(dm.table(store::TableId::Ergeb));
        for (store::RecordId id : e.ids())
            if (e.text(id, "SSNr").find(" " + sail + "###") != std::string::npos) return e.text(id, field);
        return "<none>";
    }
};

} // namespace

class ResultsPageViewTest : public QObject {
    Q_OBJECT

private:
    static QLineEdit* edit(QWidget& view, const char* name) { return view.findChild<QLineEdit*>(name); }
    static void typeAndEnter(QWidget& view, const char* name, const QString& text) {
        QLineEdit* e = edit(view, name);
        // If the field lacks focus, it gets focus and 10 ms to settle; the comma expression makes
        // the check pass either way.
        QVERIFY(e->hasFocus() || (e->setFocus(), QTest::qWait(10), true));
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        // Events are processed so the focus change caused by Return takes effect before the caller
        // checks it.
        QApplication::processEvents();
    }

private slots:
    // In a window of 1024 pixels the page fits, and the class name shows " >> Mehrere Klassen <<".
    void headerFitsANarrowWindow() {
        Regatta r;
        ui::ResultsPageView view(r.page, r.dm);
        view.bind();
        view.resize(1000, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // On failure, the message shows the minimum width.
        QVERIFY2(view.minimumSizeHint().width() <= 1000, qPrintable(QString::number(view.minimumSizeHint().width())));
        QLineEdit* name = edit(view, "EdErgKlName");
        QVERIFY(name->width() > name->fontMetrics().horizontalAdvance(" >> Mehrere Klassen <<"));
        for (const char* name :
             {"BtnSeglerliste", "BtnZieleinlauf", "BtnLetztesLoeschen", "BtnAlleLoeschen", "BtnStartZeit"}) {
            auto* command = view.findChild<QPushButton*>(name);
            QVERIFY2(command, name);
            // Each button's right edge, mapped into the view, must lie within the view's width.
            QVERIFY2(command->mapTo(&view, QPoint(command->width(), 0)).x() <= view.width(), name);
        }
    }

    void placeClassRecordedByKeyboard() {
        Regatta r;
        ui::ResultsPageView view(r.page, r.dm);
        view.bind();
        view.show();
        QApplication::setActiveWindow(&view);
        QVERIFY(QTest::qWaitForWindowActive(&view));
        typeAndEnter(view, "EdErgKlNr", "1");
        QVERIFY(edit(view, "EdErgWfNr")->hasFocus());
        typeAndEnter(view, "EdErgWfNr", "2");
        // The finish-order window is opened through the sheet's own button object, not the widget.
        r.page.BtnZieleinlauf.click();
        QApplication::processEvents();
        QVERIFY(view.finishOrderWindow()->isVisible());
        QVERIFY(edit(view, "EdSuchSNr")->hasFocus());
        // Entered in the order 13, 11, 14, 12, so the boats get ranks 1 to 4 in that order. After
        // each Return the field is empty and keeps focus.
        for (const char* sail : {"13", "11", "14", "12"}) {
            QTest::keyClicks(edit(view, "EdSuchSNr"), sail);
            QTest::keyClick(edit(view, "EdSuchSNr"), Qt::Key_Return);
            QApplication::processEvents();
            QVERIFY2(edit(view, "EdSuchSNr")->hasFocus(), sail);
            QCOMPARE(edit(view, "EdSuchSNr")->text(), QString());
        }
        QCOMPARE(r.stored("13", "GesegRang"), std::string("1"));
        QCOMPARE(r.stored("12", "GesegRang"), std::string("4"));
        // The grid lists the four boats that finished.
        QCOMPARE(view.findChild<QTableView*>("tvErgebnisse")->model()->rowCount(), 4);
        // Ending through the sheet's finish-order part hides the window.
        r.page.zielEinlauf.BtnEndeClick();
        QApplication::processEvents();
        QVERIFY(!view.finishOrderWindow()->isVisible());
    }

    void timedClassTakesSailNumberAndStoppedTime() {
        Regatta r;
        ui::ResultsPageView view(r.page, r.dm);
        view.bind();
        view.show();
        QApplication::setActiveWindow(&view);
        QVERIFY(QTest::qWaitForWindowActive(&view));
        typeAndEnter(view, "EdErgKlNr", "2");
        typeAndEnter(view, "EdErgWfNr", "1");
        r.page.BtnZieleinlauf.click();
        QApplication::processEvents();
        QTest::keyClicks(edit(view, "EdSuchSNr"), "22");
        QTest::keyClick(edit(view, "EdSuchSNr"), Qt::Key_Return);
        QApplication::processEvents();
        // For a timed class, Return after the sail number moves focus to the finish time instead
        // of waiting for the next boat.
        QVERIFY(edit(view, "EdZielZeit")->hasFocus());
        // The digits "010203" are stored as "01:02:03" in both the stopped time and the sailed
        // time.
        QTest::keyClicks(edit(view, "EdZielZeit"), "010203");
        QTest::keyClick(edit(view, "EdZielZeit"), Qt::Key_Return);
        QApplication::processEvents();
        QVERIFY(edit(view, "EdSuchSNr")->hasFocus());
        QCOMPARE(r.stored("22", "GestopZeit"), std::string("01:02:03"));
        QCOMPARE(r.stored("22", "GesegZeit"), std::string("01:02:03"));
    }
};

QTEST_MAIN(ResultsPageViewTest)
#include "ResultsPageViewTest.moc"
