// The real preview window and printer dialog of the lists, driven while they are open: the preview
// shows every page once whatever the copy count and offers saving as PDF, the printer dialog starts
// with the copy count, and a list accepted for a PDF printer arrives there with all its copies.

#include "ui/ListOutput.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace kw;

namespace {

lists::Document pages(int count) {
    lists::Document d;
    d.title = "Ergebnis: Opti A";
    for (int i = 1; i <= count; ++i) {
        lists::Page p;
        lists::TextRun t;
        t.x = 20;
        t.y = 20;
        t.width = 100;
        t.height = 5;
        t.text = "Seite " + std::to_string(i);
        p.texts.push_back(t);
        d.pages.push_back(p);
    }
    return d;
}

// Runs `inspect` on the first open dialog of type D once it is shown, then closes it through
// `close`. True when the dialog was seen.
template <class D> void whenOpen(bool& seen, std::function<void(D*)> inspect, std::function<void(D*)> close) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, inspect, close] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<D*>(w); dialog && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                seen = true;
                inspect(dialog);
                close(dialog);
                return;
            }
    });
    timer->start();
}

// On Windows the print dialog is the system's own window, which a test cannot reach through Qt.
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
constexpr bool systemPrintDialog = true;
#else
constexpr bool systemPrintDialog = false;
#endif

} // namespace

class ListOutputTest : public QObject {
    Q_OBJECT

private slots:
    void previewShowsEveryPageAndOffersPdf() {
        bool seen = false;
        int pageCount = 0, copies = 0;
        bool saveAction = false;
        QString title;
        QSize size;
        whenOpen<QPrintPreviewDialog>(
            seen,
            [&](QPrintPreviewDialog* dialog) {
                title = dialog->windowTitle();
                size = dialog->size();
                if (auto* widget = dialog->findChild<QPrintPreviewWidget*>()) pageCount = widget->pageCount();
                copies = dialog->printer()->copyCount();
                // Offered on the tool bar and with Ctrl+S, which needs no mouse.
                const auto* save = dialog->findChild<QAction*>("ActPdfSpeichern");
                saveAction = save && save->shortcut() == QKeySequence(QKeySequence::Save);
            },
            [](QPrintPreviewDialog* dialog) { dialog->reject(); });
        ui::showListPreview(pages(3), 2, nullptr);
        QVERIFY(seen);
        QCOMPARE(pageCount, 3);
        QCOMPARE(copies, 2);
        QVERIFY(saveAction);
        QCOMPARE(title, QString::fromUtf8("Vorschau: Ergebnis: Opti A"));
        // The window fits the screen it opens on (the test screen is smaller than a page and a half).
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.height() < 1000);
        QVERIFY2(size.height() <= screen.height() && size.width() <= screen.width(),
                 qPrintable(QString("%1x%2").arg(size.width()).arg(size.height())));
    }

    void printerDialogStartsWithTheCopiesAndCancelPrintsNothing() {
        if (systemPrintDialog) QSKIP("The print dialog is the system's own: no Qt widget to drive.");
        bool seen = false;
        int copies = 0;
        QString title;
        whenOpen<QPrintDialog>(
            seen,
            [&](QPrintDialog* dialog) {
                copies = dialog->printer()->copyCount();
                title = dialog->windowTitle();
            },
            [](QPrintDialog* dialog) { dialog->reject(); });
        QVERIFY(!ui::printList(pages(2), 4, nullptr));
        QVERIFY(seen);
        QCOMPARE(copies, 4);
        QCOMPARE(title, QString::fromUtf8("Drucken"));
    }

    void acceptedForAPdfPrinterTheListArrivesWhole() {
        if (systemPrintDialog) QSKIP("The print dialog is the system's own: no Qt widget to drive.");
        QTemporaryDir dir;
        const QString path = dir.filePath("liste.pdf");
        bool seen = false;
        whenOpen<QPrintDialog>(
            seen, [](QPrintDialog*) {},
            [&](QPrintDialog* dialog) {
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(path);
                dialog->done(QDialog::Accepted);
            });
        // A PDF printer makes no copies itself: the pages come as often as asked.
        QVERIFY(ui::printList(pages(2), 2, nullptr));
        QVERIFY(seen);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 4);
    }

    // Windows' own print dialog takes only printers set up on the computer: without one, printing
    // says so instead of doing nothing, and no dialog opens.
    void withoutAPrinterSetUpTheOfficeIsToldAndNothingIsPrinted() {
        if (!systemPrintDialog) QSKIP("Qt's own print dialog opens without a printer too (printing into a file).");
        if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("This computer has a printer set up.");
        bool seen = false;
        QString text;
        whenOpen<QMessageBox>(
            seen, [&](QMessageBox* box) { text = box->text(); },
            [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        QVERIFY(!ui::printList(pages(2), 1, nullptr));
        QVERIFY(seen);
        QCOMPARE(text, ui::noPrinterMessage());
        QVERIFY(text.contains(QString::fromUtf8("kein Drucker")));
    }
};

QTEST_MAIN(ListOutputTest)
#include "ListOutputTest.moc"
