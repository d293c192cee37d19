#include "ui/QtDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QProcess>
#include <QUrl>

namespace kw::ui {

// On Linux the desktop's viewer is started through xdg-open, which exits at once with a failure
// when no program for the file type is installed; starting it alone says nothing about that. So
// the launcher is watched for a moment: a failure within it counts as "no viewer", a launcher
// still running (it waits for the viewer) or one that ended well as started.
bool QtDesktop::openWithViewer(const std::string& path) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    auto* launcher = new QProcess(qApp);
    QObject::connect(launcher, &QProcess::finished, launcher, &QObject::deleteLater);
    launcher->start("xdg-open", {QString::fromStdString(path)});
    if (!launcher->waitForStarted(3000)) {
        launcher->deleteLater();
        return false;
    }
    if (launcher->waitForFinished(1500))
        return launcher->exitStatus() == QProcess::NormalExit && launcher->exitCode() == 0;
    // Still running: it waits for the viewer. A failure within the next seconds is the viewer
    // giving up at once and is reported late; a viewer closed much later with an error is not.
    auto* started = new QElapsedTimer;
    started->start();
    QObject::connect(launcher, &QProcess::finished, launcher,
                     [this, launcher, started, path](int exitCode, QProcess::ExitStatus status) {
                         const bool failed = status != QProcess::NormalExit || exitCode != 0;
                         if (failed && started->elapsed() < 15000 && OnViewerFailed) OnViewerFailed(path);
                         delete started;
                     });
    return true;
#else
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
#endif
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
