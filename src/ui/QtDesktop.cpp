#include "ui/QtDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPrintDialog>
#include <QUrl>

namespace kw::ui {

bool QtDesktop::openWithViewer(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

// The desktop's handler for plain text is its text editor.
bool QtDesktop::openInTextEditor(const std::string& path) {
    return openWithViewer(path);
}

bool QtDesktop::printerSetup() {
    QPrintDialog dialog(&printer_, QApplication::activeWindow());
    dialog.setWindowTitle(QString::fromUtf8("Druckereinrichtung"));
    return dialog.exec() == QDialog::Accepted;
}

void QtDesktop::beginBusy() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtDesktop::endBusy() {
    QApplication::restoreOverrideCursor();
}

} // namespace kw::ui
