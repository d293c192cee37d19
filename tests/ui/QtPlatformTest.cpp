// The Qt side of the platform layer: filter notation and message texts.

#include "ui/QtDesktop.h"
#include "ui/QtFileDialogs.h"
#include "ui/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using kw::ui::QtDesktop;
using kw::ui::QtFileDialogs;
using kw::ui::QtMessageBox;

// Checks the Qt side of the platform layer. Filter strings in the pipe notation become Qt's ";;"
// notation, and carriage returns in messages become line breaks. The message box breaks lines only
// where the message does. A viewer launch is judged by a scripted `xdg-open` placed alone on PATH.
// In the message box test, a zero-delay timer fires inside the modal box's event loop, reads the
// label and clicks Ok, so `show()` returns. The two viewer tests compile to empty bodies except on
// Unix systems other than macOS.
class QtPlatformTest : public QObject {
    Q_OBJECT

private slots:
    void filterNotationBecomesQts_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // A description that already carries its pattern in parentheses is kept as it is, and the
        // pattern part is dropped.
        QTest::newRow("one") << "Regatta (*.r47)|*.r47"
                             << "Regatta (*.r47)";
        // Each description and pattern pair becomes one Qt entry, and the entries are joined with
        // ";;".
        QTest::newRow("two") << "Textdatei (*.txt)|*.txt|Alle Dateien (*.*)|*.*"
                             << "Textdatei (*.txt);;Alle Dateien (*.*)";
        // A description without parentheses gets its pattern appended in parentheses.
        QTest::newRow("no pattern in the description") << "CSV-Datei|*.csv"
                                                       << "CSV-Datei (*.csv)";
        // Patterns separated by ";" are joined with spaces inside the parentheses.
        QTest::newRow("several patterns") << "Bilder (*.bmp;*.jpg)|*.bmp;*.jpg"
                                          << "Bilder (*.bmp *.jpg)";
        // The list of patterns comes from the pattern part, so "*.DB" appears although the
        // description names only "*.db".
        QTest::newRow("pattern part counts") << "Stammdatei (*.db)|*.db;*.DB"
                                             << "Stammdatei (*.db *.DB)";
        QTest::newRow("empty") << ""
                               << "";
    }
    void filterNotationBecomesQts() {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(QtFileDialogs::qtFilter(filter.toStdString()), expected);
    }

    // A line longer than half the screen stays one line: the box breaks where the message does.
    void messageBoxBreaksLinesOnlyWhereTheMessageDoes() {
        const QString line = QString::fromUtf8(
            "Der eingegebene Rangplatz ist grösser als die Zahl der Segler in dieser Klasse!");
        int labelWidth = 0, lineWidth = 0;
        bool seen = false;
        // QVERIFY inside the lambda returns only from the lambda, so `seen` is what shows that the
        // box was really found.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = true;
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            QVERIFY(label);
            labelWidth = label->contentsRect().width();
            // The width of the long line as the label's own font measures it, to compare with the
            // label's content width.
            lineWidth = label->fontMetrics().horizontalAdvance(line);
            box->button(QMessageBox::Ok)->click();
        });
        // The "\r" ends the first line; `show()` blocks until the timer clicks Ok.
        QtMessageBox().show(kw::platform::MsgKind::Information, line.toStdString() + "\rNoch eine Zeile.",
                            kw::platform::Buttons::Ok);
        QVERIFY(seen);
        // Precondition: the line must be wider than half the available screen, or the test would
        // prove nothing about line wrapping.
        QVERIFY(lineWidth > QGuiApplication::primaryScreen()->availableGeometry().width() / 2);
        QVERIFY2(labelWidth >= lineWidth, qPrintable(QString("%1 < %2").arg(labelWidth).arg(lineWidth)));
    }

    void carriageReturnBreaksTheLine() {
        QCOMPARE(QtMessageBox::displayText("Das Verzeichnis\r/x/\rexistiert nicht!"),
                 std::string("Das Verzeichnis\n/x/\nexistiert nicht!"));
        // A "\r\n" pair becomes a single "\n", not two line breaks.
        QCOMPARE(QtMessageBox::displayText("a\r\nb"), std::string("a\nb"));
    }

    // The viewer's launcher that finds no program for the file fails at once: that is "no viewer",
    // not a success; a launcher that ends well or keeps running started the viewer. No launcher at
    // all is no viewer either.
    void viewerThatDoesNotStartIsReported_data() {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<bool>("started");
        QTest::newRow("no program for the type") << "exit 3" << false;
        QTest::newRow("viewer started") << "exit 0" << true;
        // `exec sleep 3` keeps the launcher running, which counts as a started viewer.
        QTest::newRow("launcher waits for the viewer") << "exec sleep 3" << true;
        // With no launcher, no script is written and PATH points only at the empty temporary
        // folder, so there is no `xdg-open` to find.
        QTest::newRow("no launcher") << "" << false;
    }
    void viewerThatDoesNotStartIsReported() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        QFETCH(QString, launcher);
        QFETCH(bool, started);
        QTemporaryDir bin;
        if (!launcher.isEmpty()) {
            QFile script(bin.filePath("xdg-open"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            // The script sets its own PATH because the test's PATH names only the temporary
            // folder, where `sleep` could not be found.
            script.write(("#!/bin/sh\nPATH=/usr/bin:/bin\n" + launcher + "\n").toUtf8());
            script.close();
            // The owner must be able to execute the file, or it cannot run as `xdg-open`.
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8());
        QtDesktop desktop;
        const bool result = desktop.openWithViewer("/tmp/KW47bHilfe.html");
        // PATH is restored right after the call, before any check can end the test early.
        qputenv("PATH", path);
        QCOMPARE(result, started);
#endif
    }

    // A launcher that waits for its viewer and then fails within seconds (a browser that gives up
    // at once) is reported after the call returned, naming the file.
    void viewerThatGivesUpLaterIsReported() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        QTemporaryDir bin;
        QFile script(bin.filePath("xdg-open"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The launcher runs for 2 seconds, then fails with exit code 4.
        script.write("#!/bin/sh\nPATH=/usr/bin:/bin\nsleep 2\nexit 4\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8());
        QtDesktop desktop;
        std::vector<std::string> failed;
        desktop.OnViewerFailed = [&failed](const std::string& file) { failed.push_back(file); };
        const bool result = desktop.openWithViewer("/tmp/KW47bHilfe.html");
        qputenv("PATH", path);
        QVERIFY(result);
        // At the moment the call returns, the failure has not been reported yet.
        QVERIFY(failed.empty());
        // Processes events for up to 5000 ms until the failure that comes after about 2 seconds is
        // reported.
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), std::size_t(1), 5000);
        QCOMPARE(failed.front(), std::string("/tmp/KW47bHilfe.html"));
#endif
    }
};

QTEST_MAIN(QtPlatformTest)
#include "QtPlatformTest.moc"
