/*
 * Serves the results site over Qt HTTP Server through a listening socket that screens each
 * connection. GuardedTcpServer answers connections past the limit with 503 and gives the others a
 * ConnectionGuard. The guard feeds incoming bytes to a RequestGuard before the HTTP server reads
 * them. It closes the connection on a refusal, on silence, or on a head that stays unfinished.
 * handleRequest passes accepted requests to the site, and serveUntilInterrupted runs the Qt event
 * loop until SIGINT or SIGTERM.
 */
#include "liveserver/LiveHttpServer.h"

#include "live/RequestGuard.h"
#include "live/StatusPages.h"
#include "live/Transport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>
#include <QtNetwork/QTcpSocket>

#include <atomic>
#include <csignal>
#include <memory>

namespace kw::liveserver {

namespace {

// Reads along a connection's bytes ahead of the HTTP server and closes it when they are refused or
// when it stays silent too long. Its slot is connected before the HTTP server's, so it sees every
// chunk first; the HTTP server then reads all that is there.
class ConnectionGuard : public QObject {
public:
    // The guard is a child of the socket, so it is deleted with it.
    ConnectionGuard(QTcpSocket* socket, int idleMilliseconds) : QObject(socket), socket_(socket) {
        idle_.setSingleShot(true);
        idle_.setInterval(idleMilliseconds);
        // Silence for the idle interval, counted from the last read or write, aborts the
        // connection at once without any answer.
        connect(&idle_, &QTimer::timeout, this, [this] { socket_->abort(); });
        // A head must be complete within this time from its first byte, however slowly it trickles.
        head_.setSingleShot(true);
        head_.setInterval(kHeadMilliseconds);
        connect(&head_, &QTimer::timeout, this, [this] {
            if (guard_.inHead()) refuse(408);
        });
        connect(socket, &QTcpSocket::readyRead, this, [this] { received(); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { idle_.start(); });
        idle_.start();
    }

private:
    void received() {
        idle_.start();
        if (guard_.refusal()) {
            socket_->readAll();
            return;
        }
        // peek leaves the bytes in place for the HTTP server, which reads all that is there after
        // this slot, so the next peek holds only newer bytes.
        const QByteArray bytes = socket_->peek(socket_->bytesAvailable());
        const int refusal = guard_.feed(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        if (refusal) {
            refuse(refusal);
            return;
        }
        // The head timer runs only while a head is partly received: it starts at a head's first
        // byte and stops once the head is complete.
        if (!guard_.inHead())
            head_.stop();
        else if (!head_.isActive())
            head_.start();
    }

    // The HTTP server must not see this request: its bytes are taken away and its slots cut.
    void refuse(int status) {
        head_.stop();
        socket_->readAll();
        QObject::disconnect(socket_, &QTcpSocket::readyRead, nullptr, nullptr);
        socket_->write(closingAnswer(status));
        socket_->disconnectFromHost();
    }

    static constexpr int kHeadMilliseconds = 10000;
    QTcpSocket* socket_;
    live::RequestGuard guard_;
    QTimer idle_;
    QTimer head_;
};

std::atomic<bool> interrupted{false};

void onInterrupt(int) {
    interrupted = true;
}

} // namespace

QByteArray closingAnswer(int status) {
    const std::string body = live::errorPage(status);
    // The whole answer is written by hand with Connection: close, because the HTTP server never
    // handles these connections.
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + " " + live::statusReason(status) + "\r\n";
    answer += "Content-Type: text/html; charset=utf-8\r\n";
    if (status == 405) answer += "Allow: GET, HEAD\r\n";
    answer += "Content-Length: " + QByteArray::number(qsizetype(body.size())) + "\r\n";
    answer += "Connection: close\r\n\r\n";
    answer += QByteArray(body.data(), qsizetype(body.size()));
    return answer;
}

void GuardedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Past the limit the socket is never handed to the HTTP server: it gets the 503 and deletes
    // itself once disconnected.
    if (open_ >= limits_.maxConnections) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        socket->write(closingAnswer(503));
        socket->disconnectFromHost();
        return;
    }
    ++open_;
    // The count follows the socket object's lifetime, not its disconnection.
    connect(socket, &QObject::destroyed, this, [this] { --open_; });
    // Made before addPendingConnection, so its readyRead slot is connected ahead of the HTTP
    // server's.
    new ConnectionGuard(socket, limits_.idleMilliseconds);
    addPendingConnection(socket);
}

LiveHttpServer::LiveHttpServer(live::RequestAnswers& site, ServerLimits limits, QObject* parent)
    : QAbstractHttpServer(parent), site_(site), limits_(limits) {}

LiveHttpServer::~LiveHttpServer() {
    stop();
}

bool LiveHttpServer::start(const QHostAddress& address, quint16 port, QString& why) {
    // A second start first drops the previous listener and its connections.
    stop();
    tcp_ = new GuardedTcpServer(limits_, this);
    if (!tcp_->listen(address, port)) {
        why = tcp_->errorString();
        delete tcp_;
        tcp_ = nullptr;
        return false;
    }
    bind(tcp_);
    return true;
}

void LiveHttpServer::stop() {
    if (!tcp_) return;
    tcp_->close();
    // Open connections end with their listening socket (they are its children).
    delete tcp_;
    tcp_ = nullptr;
}

bool LiveHttpServer::isListening() const {
    return tcp_ && tcp_->isListening();
}

quint16 LiveHttpServer::port() const {
    return tcp_ ? tcp_->serverPort() : 0;
}

bool LiveHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    live::Request r;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        r.method = "GET";
        break;
    case QHttpServerRequest::Method::Head:
        r.method = "HEAD";
        break;
    // Any method besides GET and HEAD is passed on as "OTHER" for the site to answer.
    default:
        r.method = "OTHER";
        break;
    }
    // The target as it came, path and query, not decoded: the routes are matched on it.
    const QUrl url = request.url();
    r.target = url.path(QUrl::FullyEncoded).toStdString();
    if (url.hasQuery()) r.target += "?" + url.query(QUrl::FullyEncoded).toStdString();
    r.ifNoneMatch = request.value("If-None-Match").toStdString();
    const live::Response answer = site_.answer(r);

    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(answer.status));
    for (const auto& [key, value] : answer.headers)
        responder.writeHeader(QByteArray::fromStdString(key), QByteArray::fromStdString(value));
    // HEAD: the length GET would send; 304: no length, the browser keeps what it has.
    if (answer.status != 304)
        responder.writeHeader("Content-Length", QByteArray::number(qint64(answer.body.size())));
    if (answer.sendBody)
        responder.writeBody(answer.body.data(), qint64(answer.body.size()));
    else
        responder.writeBody("", 0);
    return true;
}

void LiveHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    handleRequest(request, socket);
}

int serveUntilInterrupted(live::RequestAnswers& site, const live::ServeOptions& options, std::ostream& out,
                          std::ostream& err) {
    std::unique_ptr<QCoreApplication> app;
    // Static because QCoreApplication keeps referring to argc and argv for its whole lifetime.
    static int argc = 1;
    static char name[] = "kielwasser-cli";
    static char* argv[] = {name, nullptr};
    // An application that already exists in the process is used as it is.
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    QHostAddress address;
    if (!address.setAddress(QString::fromStdString(options.address))) {
        err << "kielwasser-cli serve: " << options.address << " is no IP address\n";
        return 2;
    }
    LiveHttpServer server(site);
    QString why;
    if (!server.start(address, quint16(options.port), why)) {
        err << "kielwasser-cli serve: cannot listen on " << options.address << " port " << options.port
            << ": " << why.toStdString() << "\n";
        return 1;
    }
    const std::string host =
        address.protocol() == QAbstractSocket::IPv6Protocol ? "[" + options.address + "]" : options.address;
    // The port is read back from the server, so a requested port 0 prints the port the system
    // chose.
    out << "http://" << host << ":" << server.port() << "/" << std::endl;
    interrupted = false;
    // The handlers only set an atomic flag; the timer polls it every 200 ms and quits the event
    // loop from Qt's own thread.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (interrupted) QCoreApplication::quit();
    });
    watch.start(200);
    QCoreApplication::exec();
    server.stop();
    // Default handling is restored after the loop, so a later interrupt ends the process as usual.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    out << "stopped" << std::endl;
    return 0;
}

} // namespace kw::liveserver
