// "Ergebnisse im Netz zeigen ...": the dialog's controls by their names, start on a free port of
// this computer with the address and its QR code, a page fetched from it that follows a change the
// office makes in the open regatta, and stop.

#include "ui/LiveResultsDialog.h"
#include "scoring/RegattaFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace kw;

namespace {

// Listens on port 0 to learn a port the system hands out. The probe is destroyed on return, which
// closes the listener again.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// GET of a path over a socket of its own; the whole answer, or "" when nobody answered.
QByteArray fetch(quint16 port, const QByteArray& path) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // An empty answer means nobody accepted within 2 s; the test uses this to show that serving
    // has stopped.
    if (!socket.waitForConnected(2000)) return {};
    socket.write("GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    QElapsedTimer timer;
    timer.start();
    // Waits until the server closes or 5 s pass. It stops early once the head plus Content-Length
    // bytes of body are in. Example: with the head ending at 100 and a length of 532, it stops at
    // 100 + 4 + 532 = 636 bytes.
    while (timer.elapsed() < 5000 && socket.state() != QAbstractSocket::UnconnectedState) {
        QTest::qWait(20);
        answer += socket.readAll();
        const int headEnd = answer.indexOf("\r\n\r\n");
        const int lengthAt = answer.indexOf("Content-Length: ");
        if (headEnd > 0 && lengthAt > 0 && lengthAt < headEnd) {
            const int length =
                answer.mid(lengthAt + 16, answer.indexOf("\r\n", lengthAt) - lengthAt - 16).toInt();
            if (answer.size() >= headEnd + 4 + length) break;
        }
    }
    return answer + socket.readAll();
}

// Edits the first record of the regatta view and posts it, so the changed name is in the data
// module the dialog serves from.
void renameRegatta(scoring::test::RegattaFixture& r, const std::string& name) {
    store::View& regatta = r.view(store::ViewId::Regatta);
    regatta.first();
    regatta.edit();
    regatta.setText("RegName", name);
    regatta.post();
}

} // namespace

class LiveResultsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void startServesTheOpenRegattaAndFollowsTheOffice() {
        scoring::test::RegattaFixture regatta;
        renameRegatta(regatta, "Herbstpokal");
        ui::LiveResultsDialog dialog(regatta.tables.dm, {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* port = dialog.findChild<QSpinBox*>("SpinNetzPort");
        auto* start = dialog.findChild<QPushButton*>("BtnNetzStart");
        auto* print = dialog.findChild<QPushButton*>("BtnNetzQrDrucken");
        auto* address = dialog.findChild<QLabel*>("LblNetzAdresse");
        auto* code = dialog.findChild<QLabel*>("LblNetzQrCode");
        QVERIFY(port && start && print && address && code);
        // Defaults before any start: the whole-network choice, port 8047, a start caption, and QR
        // printing off.
        QVERIFY(dialog.findChild<QRadioButton*>("RBtnGanzesNetz")->isChecked());
        QCOMPARE(port->value(), 8047);
        QCOMPARE(start->text(), QString("&Starten"));
        QVERIFY(!print->isEnabled());

        dialog.findChild<QRadioButton*>("RBtnNurHier")->setChecked(true);
        const quint16 free = freePort();
        // A free port rather than 8047, so a program already using that port cannot fail the test.
        port->setValue(free);
        start->click();
        QVERIFY(dialog.isServing());
        const QString expected = "http://127.0.0.1:" + QString::number(free) + "/";
        QCOMPARE(address->text(), expected);
        QCOMPARE(dialog.address(), expected);
        QVERIFY(!dialog.qrCode().isNull());
        // The QR code image is square and is also shown in its label.
        QCOMPARE(dialog.qrCode().width(), dialog.qrCode().height());
        QVERIFY(!code->pixmap().isNull());
        QVERIFY(print->isEnabled());
        // While serving, the port cannot be changed and the button turns into a stop button.
        QVERIFY(!port->isEnabled());
        QCOMPARE(start->text(), QString("&Beenden"));

        const QByteArray first = fetch(free, "/");
        QVERIFY2(first.startsWith("HTTP/1.1 200"), first.left(200).constData());
        QVERIFY(first.contains("Herbstpokal"));
        // The office changes the regatta: the next look (a second later) shows it.
        renameRegatta(regatta, "Herbstpokal 2026");
        // Waits just over the second after which, per the comment above, the next request shows
        // the change.
        QTest::qWait(1100);
        QVERIFY(fetch(free, "/").contains("Herbstpokal 2026"));

        // A second click stops serving; the fetch that follows finds nobody answering.
        start->click();
        QVERIFY(!dialog.isServing());
        QCOMPARE(start->text(), QString("&Starten"));
        QVERIFY(fetch(free, "/").isEmpty());
    }

    void aPortInUseIsReported() {
        scoring::test::RegattaFixture regatta;
        QTcpServer taken;
        // A listener on a system-chosen port; the dialog is pointed at that port and `start` is
        // called without showing the dialog.
        QVERIFY(taken.listen(QHostAddress::Any, 0));
        ui::LiveResultsDialog dialog(regatta.tables.dm, {});
        dialog.findChild<QSpinBox*>("SpinNetzPort")->setValue(taken.serverPort());
        QVERIFY(!dialog.start());
        QVERIFY(!dialog.isServing());
        // The failure shows up in the hint label, which tells the user to pick another port.
        QVERIFY(dialog.findChild<QLabel*>("LblNetzHinweis")->text().contains("anderen Port"));
    }
};

QTEST_MAIN(LiveResultsDialogTest)
#include "LiveResultsDialogTest.moc"
