#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kw::live {

// Reads along the bytes one connection of the results server receives, before the HTTP server
// parses them, and says when the connection must be refused: a request line longer than
// kMaxRequestLine (414), a request head longer than kMaxHead (431), a method other than GET or HEAD
// (405), or a request that announces a body (400). Such a connection gets the short error page and
// is closed. Requests may follow one another on a connection; each is measured on its own.
class RequestGuard {
public:
    static constexpr std::size_t kMaxRequestLine = 2048;
    static constexpr std::size_t kMaxHead = 8192;

    // 0 while everything received so far is acceptable; otherwise the status to refuse with (and
    // every later call returns it too).
    int feed(std::string_view bytes);
    int refusal() const { return refusal_; }
    // Part of a request's head has come and its end has not (a slow sender holds the connection).
    bool inHead() const { return !requestLine_ || !line_.empty(); }

private:
    int lineEnded();

    std::string line_;          // the line being received, without its line end
    std::size_t headBytes_ = 0; // bytes of the current request's head so far
    bool requestLine_ = true;   // the next complete line is a request line
    int refusal_ = 0;
};

} // namespace kw::live
