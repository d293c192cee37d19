// The Qt side of the platform layer: filter notation and message texts.

#include "ui/QtFileDialogs.h"
#include "ui/QtMessageBox.h"

#include <QTest>

using kw::ui::QtFileDialogs;
using kw::ui::QtMessageBox;

class QtPlatformTest : public QObject {
    Q_OBJECT

private slots:
    void filterNotationBecomesQts_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << "Regatta (*.r47)|*.r47"
                             << "Regatta (*.r47)";
        QTest::newRow("two") << "Textdatei (*.txt)|*.txt|Alle Dateien (*.*)|*.*"
                             << "Textdatei (*.txt);;Alle Dateien (*.*)";
        QTest::newRow("no pattern in the description") << "CSV-Datei|*.csv"
                                                       << "CSV-Datei (*.csv)";
        QTest::newRow("several patterns") << "Bilder (*.bmp;*.jpg)|*.bmp;*.jpg"
                                          << "Bilder (*.bmp *.jpg)";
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

    void carriageReturnBreaksTheLine() {
        QCOMPARE(QtMessageBox::displayText("Das Verzeichnis\r/x/\rexistiert nicht!"),
                 std::string("Das Verzeichnis\n/x/\nexistiert nicht!"));
        QCOMPARE(QtMessageBox::displayText("a\r\nb"), std::string("a\nb"));
    }
};

QTEST_MAIN(QtPlatformTest)
#include "QtPlatformTest.moc"
