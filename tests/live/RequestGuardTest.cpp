// The guard in front of the HTTP server: it measures each request's line and head, lets only GET
// and HEAD without a body through, and says so the same whether the bytes come at once or one by one.

#include "live/RequestGuard.h"

#include <gtest/gtest.h>

using kw::live::RequestGuard;

namespace {

int atOnce(const std::string& bytes) {
    RequestGuard g;
    return g.feed(bytes);
}

int byteByByte(const std::string& bytes) {
    RequestGuard g;
    int verdict = 0;
    for (char ch : bytes)
        verdict = g.feed(std::string(1, ch));
    return verdict;
}

struct GuardCase {
    const char* what;
    std::string bytes;
    int verdict;
};

TEST(RequestGuard, RefusesWhatTheServerMustNotRead) {
    const std::string longPath(RequestGuard::kMaxRequestLine, 'a');
    const std::string header = "X-Fill: " + std::string(RequestGuard::kMaxHead, 'b') + "\r\n";
    const GuardCase cases[] = {
        {"a plain GET", "GET /klasse/1 HTTP/1.1\r\nHost: x\r\nIf-None-Match: \"1\"\r\n\r\n", 0},
        {"HEAD", "HEAD / HTTP/1.1\r\nHost: x\r\n\r\n", 0},
        {"an empty line before the request", "\r\nGET / HTTP/1.1\r\n\r\n", 0},
        {"Content-Length 0", "GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 0},
        {"a request line not yet ended", "GET /" + std::string(1000, 'a'), 0},
        {"POST", "POST / HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"PUT", "PUT /klasse/1 HTTP/1.1\r\n\r\n", 405},
        {"OPTIONS", "OPTIONS * HTTP/1.1\r\n\r\n", 405},
        {"lower-case get", "get / HTTP/1.1\r\n\r\n", 405},
        {"a body", "GET / HTTP/1.1\r\ncontent-length: 5\r\n\r\nhello", 400},
        {"a chunked body", "GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"a request line one byte too long", "GET /" + longPath + " HTTP/1.1\r\n\r\n", 414},
        {"a request line that never ends", "GET /" + longPath, 414},
        {"a head too long", "GET / HTTP/1.1\r\n" + header + "\r\n", 431},
        {"many short headers",
         "GET / HTTP/1.1\r\n" +
             [] {
                 std::string h;
                 for (int i = 0; i < 1000; ++i)
                     h += "X-" + std::to_string(i) + ": 1\r\n";
                 return h;
             }() +
             "\r\n",
         431},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(atOnce(c.bytes), c.verdict);
        EXPECT_EQ(byteByByte(c.bytes), c.verdict);
    }
}

TEST(RequestGuard, EachRequestOnAConnectionIsMeasuredOnItsOwn) {
    RequestGuard g;
    const std::string request =
        "GET /klasse/1 HTTP/1.1\r\nHost: x\r\nX-Fill: " + std::string(5000, 'c') + "\r\n\r\n";
    // Two requests of 5 kB each: together more than a head may have, each one well within.
    EXPECT_FALSE(g.inHead());
    EXPECT_EQ(g.feed(request.substr(0, 30)), 0);
    EXPECT_TRUE(g.inHead());
    EXPECT_EQ(g.feed(request.substr(30)), 0);
    EXPECT_FALSE(g.inHead());
    EXPECT_EQ(g.feed(request), 0);
    EXPECT_EQ(g.feed("DELETE / HTTP/1.1\r\n\r\n"), 405);
    EXPECT_EQ(g.feed("GET / HTTP/1.1\r\n\r\n"), 405) << "a refused connection stays refused";
}

} // namespace
