// The HTTP transport of the results server over real sockets: keep-alive, HEAD without a body,
// and the bounds Qt's HTTP server does not keep itself (request line and head, methods, open
// connections, silent connections), which the guard in front of it keeps.

#include "liveserver/LiveHttpServer.h"
#include "live/LiveSite.h"
#include "live/RegattaSource.h"
#include "scoring/RegattaFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

using namespace kw;

namespace {

// Fixture for one test: a regatta fixture served through a live site by a server on loopback. Port
// 0 lets the system pick a free port. The members are built in the order they are declared, and
// each one takes a reference to the one above it (source on the regatta's tables, site on source,
// server on site), so that order must stay.
struct Served {
    scoring::test::RegattaFixture regatta;
    live::WorkingTablesSource source{regatta.tables.dm};
    live::LiveSite site{source};
    liveserver::LiveHttpServer server;
    explicit Served(liveserver::ServerLimits limits = {}) : server(site, limits) {
        QString why;
        // If the server cannot start, the whole test run stops, and the reason `start` filled in
        // is printed.
        if (!server.start(QHostAddress::LocalHost, 0, why)) qFatal("no port: %s", qPrintable(why));
    }
    // The socket returned is only connecting; callers wait for ConnectedState with QTRY before
    // they write.
    std::unique_ptr<QTcpSocket> connect() {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        return socket;
    }
};

// What arrives on the socket within the time, or until it is closed.
QByteArray received(QTcpSocket& socket, int milliseconds, int enough = 1 << 30) {
    // Polls every 10 ms. It stops when the time is up, once at least `enough` bytes have arrived,
    // or when the peer has closed. The final readAll collects bytes that arrived along with the
    // close. With the default `enough`, only the time limit or a close ends the loop.
    QByteArray all;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds && all.size() < enough) {
        QTest::qWait(10);
        all += socket.readAll();
        if (socket.state() == QAbstractSocket::UnconnectedState) break;
    }
    return all + socket.readAll();
}

int contentLength(const QByteArray& answer) {
    const int at = answer.indexOf("Content-Length: ");
    // 16 is the length of "Content-Length: ". The number runs to the next CRLF. Example: with the
    // header at 10 and "532\r\n" after it, this is mid(26, 29 - 10 - 16 = 3), giving 532. A
    // missing header gives -1.
    return at < 0 ? -1 : answer.mid(at + 16, answer.indexOf("\r\n", at) - at - 16).toInt();
}

} // namespace

class LiveHttpServerTest : public QObject {
    Q_OBJECT

private slots:
    void requestsFollowOneAnotherOnOneConnectionAndHeadHasNoBody() {
        Served s;
        auto socket = s.connect();
        QTRY_VERIFY(socket->state() == QAbstractSocket::ConnectedState);
        socket->write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
        QByteArray first;
        // The condition appends on each retry, so `first` collects the whole page until its
        // closing tag arrives, for up to 5 s.
        QTRY_VERIFY_WITH_TIMEOUT((first += socket->readAll()).contains("</html>"), 5000);
        QVERIFY2(first.startsWith("HTTP/1.1 200"), first.left(100).constData());
        const int length = contentLength(first);
        QVERIFY(length > 0);
        QVERIFY(first.contains("ETag: \""));
        socket->write("HEAD / HTTP/1.1\r\nHost: x\r\n\r\n");
        const QByteArray head = received(*socket, 500);
        // The HEAD answer reports the same Content-Length as the GET but ends at the blank line,
        // so no body follows; the socket still being connected shows keep-alive.
        QVERIFY2(head.startsWith("HTTP/1.1 200"), head.left(100).constData());
        QCOMPARE(contentLength(head), length);
        QVERIFY(head.endsWith("\r\n\r\n"));
        QVERIFY(socket->state() == QAbstractSocket::ConnectedState);
    }

    void oversizedAndRefusedRequestsGetTheirStatusAndTheConnectionCloses() {
        Served s;
        // A 3000-character path, a 9000-byte header, a POST, a chunked body, and a path climbing
        // upward both literally and percent-encoded, each paired with the status line expected for
        // it.
        const std::vector<std::pair<QByteArray, QByteArray>> cases{
            {"GET /" + QByteArray(3000, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 414"},
            {"GET / HTTP/1.1\r\nX-Fill: " + QByteArray(9000, 'b') + "\r\n\r\n", "HTTP/1.1 431"},
            {"POST / HTTP/1.1\r\nContent-Length: 4\r\n\r\nabcd", "HTTP/1.1 405"},
            {"GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "HTTP/1.1 400"},
            {"GET /../../etc/passwd HTTP/1.1\r\n\r\n", "HTTP/1.1 404"},
            {"GET /%2e%2e/etc/passwd HTTP/1.1\r\n\r\n", "HTTP/1.1 404"},
        };
        for (const auto& [request, status] : cases) {
            auto socket = s.connect();
            QTRY_VERIFY(socket->state() == QAbstractSocket::ConnectedState);
            socket->write(request);
            // Up to 3 s, but it returns after 200 bytes, which is enough for the status line and
            // the content type.
            const QByteArray answer = received(*socket, 3000, 200);
            QVERIFY2(answer.startsWith(status), (request.left(40) + " -> " + answer.left(60)).constData());
            QVERIFY(answer.contains("charset=utf-8"));
        }
    }

    void connectionsAreBoundedAndSilentOnesClosed() {
        // As the checks below use it: at most two open connections, and a connection silent for
        // 300 ms is closed.
        Served s({2, 300});
        auto one = s.connect(), two = s.connect();
        QTRY_VERIFY(one->state() == QAbstractSocket::ConnectedState);
        QTRY_VERIFY(two->state() == QAbstractSocket::ConnectedState);
        // Waits until the server itself counts both connections, so the third is certainly over
        // the limit.
        QTRY_COMPARE(s.server.openConnections(), 2);
        auto three = s.connect();
        // The third connection either gets an answer or is closed; whatever it received must be a
        // 503.
        QTRY_VERIFY_WITH_TIMEOUT(
            three->bytesAvailable() > 0 || three->state() == QAbstractSocket::UnconnectedState, 2000);
        QVERIFY(three->readAll().startsWith("HTTP/1.1 503"));
        // Silent for longer than 300 ms: closed.
        QTRY_VERIFY_WITH_TIMEOUT(one->state() == QAbstractSocket::UnconnectedState, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(two->state() == QAbstractSocket::UnconnectedState, 3000);
        // Once both silent connections are closed, the server's count is back to zero.
        QTRY_COMPARE(s.server.openConnections(), 0);
    }
};

QTEST_MAIN(LiveHttpServerTest)
#include "LiveHttpServerTest.moc"
