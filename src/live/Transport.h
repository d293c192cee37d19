#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kw::live {

class LiveSite;

// What `kielwasser-cli serve` asks of the HTTP server: where to listen.
struct ServeOptions {
    std::string address = "127.0.0.1";
    int port = 8047;
};

// A request as the server passes it on: method, request target and the If-None-Match header.
struct Request {
    std::string method;
    std::string target;
    std::string ifNoneMatch;
};

struct Response {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;     // for HEAD: what GET would send (its length is the Content-Length)
    bool sendBody = true; // false for HEAD and 304
    const std::string* header(const std::string& name) const;
};

// What the HTTP transport asks of the site: the answer to each request. The results site answers
// (LiveSite); the transport only carries requests and answers.
class RequestAnswers {
public:
    virtual ~RequestAnswers() = default;
    virtual Response answer(const Request& request) = 0;
};

// The HTTP transport of the results server. The command-line tool loads it as a plug-in (it needs Qt
// Network); the desktop program links it.
class ResultsServer {
public:
    virtual ~ResultsServer() = default;
    // Listens as asked and serves the site until the process is interrupted (Ctrl+C, SIGTERM): the
    // address it listens on goes to `out`, a failure to `err`; the exit status.
    virtual int serveUntilInterrupted(RequestAnswers& site, const ServeOptions& options, std::ostream& out,
                                      std::ostream& err) = 0;
};

// Serves the site until the process is interrupted; the exit status. A program may put one in before
// it runs the verbs (the tests do); without one, `serve` loads the results server plug-in.
using ServeFunction =
    std::function<int(LiveSite&, const ServeOptions&, std::ostream& out, std::ostream& err)>;
void setServeFunction(ServeFunction serve);
const ServeFunction& serveFunction();

} // namespace kw::live
