/*
 * Checks a connection's request heads line by line as bytes arrive. feed collects each line and
 * enforces the size limits, and lineEnded judges a complete line: the first line of a head by its
 * method, the others by header name. A blank line ends a head and resets the count, so each
 * request on the connection is measured on its own.
 */
#include "live/RequestGuard.h"

#include <cctype>

namespace kw::live {

namespace {

// Compares case-insensitively, as HTTP header names are matched.
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

int RequestGuard::feed(std::string_view bytes) {
    for (char ch : bytes) {
        // Once a refusal is set, the remaining bytes are not looked at.
        if (refusal_) return refusal_;
        // Line-end bytes count towards the head size too.
        ++headBytes_;
        if (ch == '\n') {
            if (!line_.empty() && line_.back() == '\r') line_.pop_back();
            refusal_ = lineEnded();
            line_.clear();
            continue;
        }
        line_ += ch;
        if (requestLine_ && line_.size() > kMaxRequestLine)
            refusal_ = 414;
        else if (headBytes_ > kMaxHead)
            refusal_ = 431;
    }
    return refusal_;
}

int RequestGuard::lineEnded() {
    if (requestLine_) {
        if (line_.empty()) { // empty lines before a request line are allowed
            headBytes_ = 0;
            return 0;
        }
        requestLine_ = false;
        const std::string_view method = std::string_view(line_).substr(0, line_.find(' '));
        // The method is the text up to the first space; with no space the whole line is taken as
        // the method.
        return method == "GET" || method == "HEAD" ? 0 : 405;
    }
    if (line_.empty()) { // the end of this request's head: the next one is measured anew
        requestLine_ = true;
        headBytes_ = 0;
        return 0;
    }
    const std::size_t colon = line_.find(':');
    const std::string_view name = std::string_view(line_).substr(0, colon);
    const std::string_view value =
        colon == std::string::npos ? std::string_view() : trimmed(std::string_view(line_).substr(colon + 1));
    if (sameWord(name, "Transfer-Encoding")) return 400;
    // A Content-Length of exactly "0" announces no body and passes; any other value, such as "00",
    // is refused.
    if (sameWord(name, "Content-Length") && value != "0") return 400;
    return 0;
}

} // namespace kw::live
