// The print page seen through its widgets, as a tab of the entry window: the list groups, the class
// typed into its field, the preview handed the laid-out list; and the Qt measuring of the lists.

#include "ui/PrintPageView.h"
#include "../lists/ScoredRegatta.h"
#include "entry/TFormA.h"
#include "lists/TSheetDrucken.h"
#include "ui/EntryWindow.h"
#include "ui/render/DocumentPainter.h"
#include "ui/render/QtFontMetrics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace kw;

namespace {

// Builds a scored regatta, wires its print sheet to Qt font metrics and to a preview collector,
// and shows the sheet as a page of an entry window. One test checks the widgets by object name and
// the fourth list group. One types a class number and previews the list. One measures the two list
// fonts with Qt. One checks that the PDF writer leaves a complete file or none. Each test builds
// its own Shown and waits for the window to be exposed before touching widgets. Previews land in
// `previews` instead of opening a window.
struct Shown {
    lists::test::ScoredRegatta regatta;
    // Built from members of `regatta`, so `regatta` must stay declared above `page` for the
    // members to be initialised in that order.
    lists::TSheetDrucken page{regatta.tables.dm, regatta.params, regatta.engine, regatta.platform.messages,
                              regatta.errors};
    entry::TFormA formA;
    ui::EntryWindow window{formA};
    // A second field, parented to the window, that takes focus away from a typed field so that the
    // field's leave handling runs.
    QLineEdit* other = new QLineEdit(&window);
    ui::QtFontMetrics metrics;
    std::vector<lists::Document> previews;

    Shown() {
        // Class 3 is named before the regatta opens, so typing "3" later fills the name field with
        // "Klasse 3".
        regatta.params.at(3).Name = "Klasse 3";
        // All three callbacks capture `this`, so they stay valid only while this Shown lives.
        page.FrameSource = [this] { return regatta.frame; };
        page.Metrics = [this]() -> const lists::FontMetrics& { return metrics; };
        // Each preview request stores its document and ignores the int argument, so tests can
        // count previews and their pages.
        page.ShowPreview = [this](const lists::Document& d, int) { previews.push_back(d); };
        // The page is registered with the form and its view added before `finish()` and
        // `regattaOpened()` run.
        formA.addPage(page);
        window.addPage(new ui::PrintPageView(page));
        window.finish();
        formA.regattaOpened();
        window.resize(1200, 800);
        window.show();
    }
    template <class W> W* find(const char* name) { return window.findChild<W*>(name); }
    // Focus moves to the field, the text is typed, then focus moves to `other` so that the field's
    // leave handling runs.
    void type(const char* field, const char* text) {
        auto* edit = find<QLineEdit>(field);
        edit->setFocus();
        QTest::keyClicks(edit, text);
        other->setFocus();
    }
};

} // namespace

class PrintPageViewTest : public QObject {
    Q_OBJECT

private slots:
    void listGroupsAndFieldsCarryTheirNames() {
        Shown s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        auto* groups = s.find<QGroupBox>("RGrpDrAuswahl");
        QCOMPARE(groups->title(), QString::fromUtf8("Auswahl der Druckliste ..."));
        QCOMPARE(groups->findChildren<QRadioButton*>().size(), 4);
        // Only the list group that belongs to the selected list is shown at the start: group 3 is
        // visible and group 1 is hidden.
        QVERIFY(s.find<QGroupBox>("RGrpDrListe3")->isVisible());
        QVERIFY(s.find<QGroupBox>("RGrpDrListe1")->isHidden());
        QCOMPARE(s.find<QComboBox>("CbDrErg")->count(), 3);
        QCOMPARE(s.find<QSpinBox>("SpinEdDrKop")->value(), 1);
        QCOMPARE(s.find<QCheckBox>("CbDrWind")->text(), QString::fromUtf8("Wind- und Bahn-Daten"));
        QCOMPARE(s.find<QPushButton>("BtnDrVorschau")->text(), QString::fromUtf8("&Vorschau"));
        // The result lists are written as text and HTML files too.
        QVERIFY(s.find<QPushButton>("BtnDrTextDatei")->isEnabled());
        QVERIFY(s.find<QPushButton>("BtnDrHtmlDatei")->isEnabled());
        QVERIFY(s.find<QPlainTextEdit>("Description")
                    ->toPlainText()
                    .startsWith(QString::fromUtf8("Gesamt-Ergebnis für 1 bis 4 Wettfahrten.")));
        // The fourth group shows its own entries.
        QList<QRadioButton*> buttons = groups->findChildren<QRadioButton*>();
        QTest::mouseClick(buttons[3], Qt::LeftButton);
        QVERIFY(s.find<QGroupBox>("RGrpDrListe4")->isVisible());
        // Clicking the fourth radio button switches the sheet itself, not only the widget, to the
        // six-race list.
        QCOMPARE(s.page.listKind(), lists::ListKind::SixRaces);
    }

    void typedClassIsPreviewed() {
        Shown s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        // Every question is answered Yes, so the capacity question asked while typing does not
        // stop the test.
        s.regatta.platform.messages.allowAll(platform::Answer::Yes); // the capacity question
        s.type("EdDrKlNr", "3");
        // The typed "3" comes back right-aligned as "  3" once focus has left the field.
        QCOMPARE(s.find<QLineEdit>("EdDrKlNr")->text(), QString("  3"));
        QCOMPARE(s.find<QLineEdit>("EdDrKlName")->text(), QString("Klasse 3"));
        QCOMPARE(s.find<QComboBox>("CbDrErg")->currentIndex(), 2);
        QVERIFY(s.find<QGroupBox>("PanelDrHinweis")->isVisible());
        QTest::mouseClick(s.find<QPushButton>("BtnDrVorschau"), Qt::LeftButton);
        // One click gives exactly one preview, laid out on a single page.
        QCOMPARE(s.previews.size(), std::size_t(1));
        QCOMPARE(s.previews[0].pages.size(), std::size_t(1));
    }

    void listsAreMeasuredWithTheLiberationFonts() {
        ui::QtFontMetrics metrics;
        // Liberation Sans has the widths of Arial: "0" is 0.556 em, so ten digits at 10 pt are 19.6 mm.
        const double digits = metrics.textWidthMm({lists::FontFamily::Sans, 10}, "0123456789");
        // Worked number: 10 digits × 0.556 em × 10 pt × 25.4 / 72 mm per pt = 19.61 mm, with a
        // tolerance of 0.2 mm.
        QVERIFY(std::abs(digits - 10 * 0.556 * 10 * 25.4 / 72) < 0.2);
        // Courier New widths: every character 0.6 em.
        const double mono = metrics.textWidthMm({lists::FontFamily::Mono, 9, true}, "W1    W2");
        // Worked number: 8 characters × 0.6 em × 9 pt × 25.4 / 72 = 15.24 mm, with a tolerance of
        // 0.1 mm; the four spaces count as full width.
        QVERIFY(std::abs(mono - 8 * 0.6 * 9 * 25.4 / 72) < 0.1);
        // The bold face must measure wider than the regular one for the same word.
        QVERIFY(metrics.textWidthMm({lists::FontFamily::Sans, 8, true}, "Wettfahrt") >
                metrics.textWidthMm({lists::FontFamily::Sans, 8}, "Wettfahrt"));
    }

    void pdfIsWrittenWholeOrNotAtAll() {
        lists::Document d;
        d.pages.resize(2);
        d.pages[0].texts.push_back({20, 20, 100, 5, "Kielwasser", {}, lists::Align::Left, ""});
        // The second page is set to 297 × 210 mm, so the document mixes two page sizes.
        d.pages[1].widthMm = 297;
        d.pages[1].heightMm = 210;
        QTemporaryDir dir;
        QString error;
        const QString path = dir.filePath("liste.pdf");
        QVERIFY(ui::writePdf(d, path, error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A written file starts with the PDF signature "%PDF-".
        QVERIFY(file.read(5) == "%PDF-");
        // The subfolder "fehlt" does not exist, so the write must fail, fill `error` and leave no
        // file behind.
        QVERIFY(!ui::writePdf(d, dir.filePath("fehlt/liste.pdf"), error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("fehlt/liste.pdf")));
        // A document without pages is refused and no file is created.
        QVERIFY(!ui::writePdf(lists::Document{}, dir.filePath("leer.pdf"), error));
        QVERIFY(!QFile::exists(dir.filePath("leer.pdf")));
    }
};

QTEST_MAIN(PrintPageViewTest)
#include "PrintPageViewTest.moc"
