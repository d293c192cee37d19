#pragma once

#include <QtHttpServer/QAbstractHttpServer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>

#include <ostream>

namespace kw::live {
class RequestAnswers;
struct ServeOptions;
} // namespace kw::live

namespace kw::liveserver {

// Bounds of the server: open connections at most, and how long a connection may stay silent.
struct ServerLimits {
    int maxConnections = 256;
    int idleMilliseconds = 20000;
};

// The listening socket of the results server. Before Qt's HTTP server reads a connection's bytes,
// they pass a RequestGuard (bounded request line and head, GET and HEAD only, no body): a refused
// connection gets its short error page and is closed. Connections beyond the limit get 503; a
// connection silent for longer than the idle time is closed.
class GuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit GuardedTcpServer(ServerLimits limits, QObject* parent = nullptr)
        : QTcpServer(parent), limits_(limits) {}
    int openConnections() const { return open_; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    ServerLimits limits_;
    int open_ = 0;
};

// The results server: Qt's HTTP server answering every request with the pages of the results site.
class LiveHttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit LiveHttpServer(live::RequestAnswers& site, ServerLimits limits = {}, QObject* parent = nullptr);
    ~LiveHttpServer() override;

    // Listens on the address and port; false with the reason when they cannot be used.
    bool start(const QHostAddress& address, quint16 port, QString& why);
    void stop();
    bool isListening() const;
    quint16 port() const;
    int openConnections() const { return tcp_ ? tcp_->openConnections() : 0; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    live::RequestAnswers& site_;
    ServerLimits limits_;
    GuardedTcpServer* tcp_ = nullptr;
};

// The raw bytes of a short error answer that closes the connection (the guard's refusals).
QByteArray closingAnswer(int status);

// kielwasser-cli serve: listens as asked and serves until SIGINT or SIGTERM; the exit status.
int serveUntilInterrupted(live::RequestAnswers& site, const live::ServeOptions& options, std::ostream& out,
                          std::ostream& err);

} // namespace kw::liveserver
