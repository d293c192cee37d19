/*
 * Escapes the four HTML-significant characters byte by byte. Bytes of multi-byte UTF-8 characters
 * are never one of the four, so they pass through unchanged.
 */
#include "util/HtmlText.h"

namespace kw::util {

std::string htmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

} // namespace kw::util
