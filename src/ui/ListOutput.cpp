#include "ui/ListOutput.h"

#include "ui/render/DocumentPainter.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QToolBar>

namespace kw::ui {

namespace {

// The document name, which also names the file when the printer writes to a file: without the
// characters a file name must not have and without runs of blanks.
QString documentName(const lists::Document& document) {
    QString name = QString::fromStdString(document.title);
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral(" "));
    return name.simplified();
}

void preparePrinter(QPrinter& printer, const lists::Document& document, int copies) {
    printer.setFullPage(true);
    printer.setCopyCount(std::max(1, copies));
    printer.setDocName(documentName(document));
}

// Printers that cannot make copies themselves get the pages as often as asked. The preview paints
// through a recording engine of its own and shows each page once.
bool paintForPrinter(QPrinter& printer, const lists::Document& document) {
    const QPaintEngine* engine = printer.paintEngine();
    const bool preview = engine && engine->type() == QPaintEngine::Picture;
    const int copies = preview || printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    return paintDocument(printer, document, copies);
}

void saveAsPdf(const lists::Document& document, const std::string& proposedPath, QWidget* parent) {
    const QString path = QFileDialog::getSaveFileName(
        parent, QString::fromUtf8("Liste als PDF-Datei speichern"), QString::fromStdString(proposedPath),
        QString::fromUtf8("PDF-Datei (*.pdf)"));
    if (path.isEmpty()) return;
    QString error;
    if (!writePdf(document, path, error))
        QMessageBox::critical(parent, QString::fromUtf8("Kielwasser"),
                              QString::fromUtf8("Die PDF-Datei konnte nicht geschrieben werden!\n") + path +
                                  "\n" + error);
}

// Windows' own print dialog offers only the printers set up on the computer. Without one the printer
// writes PDF, which that dialog does not take: it would not open at all and the list would silently
// not be printed. Qt's own dialog (Linux) offers printing into a file as well and always opens.
bool printDialogCanOpen(const QPrinter& printer) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return printer.outputFormat() == QPrinter::NativeFormat;
#else
    (void)printer;
    return true;
#endif
}

} // namespace

QString noPrinterMessage() {
    return QString::fromUtf8("Auf diesem Rechner ist kein Drucker eingerichtet.\n"
                             "In der Vorschau lässt sich die Liste als PDF-Datei speichern.");
}

// A page and a half high where the screen allows; never larger than the screen the window opens on.
QSize previewSize(const QWidget* parent) {
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize wanted(900, 1000);
    if (!screen) return wanted;
    const QRect free = screen->availableGeometry();
    return wanted.boundedTo(QSize(free.width() * 95 / 100, free.height() * 90 / 100));
}

void showListPreview(const lists::Document& document, int copies, QWidget* parent,
                     const std::string& proposedPdf) {
    if (document.pages.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, document, copies);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName("ListPreview");
    preview.setWindowTitle(QString::fromUtf8("Vorschau: ") + QString::fromStdString(document.title));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&document](QPrinter* target) { paintForPrinter(*target, document); });
    if (QToolBar* bar = preview.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* save = bar->addAction(QString::fromUtf8("Als PDF speichern..."));
        save->setObjectName("ActPdfSpeichern");
        save->setShortcut(QKeySequence::Save);
        save->setToolTip(QString::fromUtf8("Als PDF speichern (Strg+S)"));
        QObject::connect(save, &QAction::triggered, &preview,
                         [&document, &preview, proposedPdf] { saveAsPdf(document, proposedPdf, &preview); });
    }
    preview.resize(previewSize(parent));
    preview.exec();
}

bool printList(const lists::Document& document, int copies, QWidget* parent) {
    if (document.pages.empty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, document, copies);
    if (!printDialogCanOpen(printer)) {
        QMessageBox::information(parent, QString::fromUtf8("Kielwasser"), noPrinterMessage());
        return false;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8("Drucken"));
    if (dialog.exec() != QDialog::Accepted) return false;
    if (!paintForPrinter(printer, document)) {
        QMessageBox::critical(parent, QString::fromUtf8("Kielwasser"),
                              QString::fromUtf8("Der Drucker hat die Liste nicht angenommen."));
        return false;
    }
    return true;
}

} // namespace kw::ui
