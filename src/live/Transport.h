#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace kw::live {

class LiveSite;

// What `kielwasser-cli serve` asks of the HTTP server: where to listen.
struct ServeOptions {
    std::string address = "127.0.0.1";
    int port = 8047;
};

// Serves the site until the process is interrupted (Ctrl+C); the exit status. The program that has
// an HTTP server (built with Qt) plugs it in here before it runs the verbs; without one the verb
// says so.
using ServeFunction =
    std::function<int(LiveSite&, const ServeOptions&, std::ostream& out, std::ostream& err)>;
void setServeFunction(ServeFunction serve);
const ServeFunction& serveFunction();

} // namespace kw::live
