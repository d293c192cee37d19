/*
 * Converts between Windows-1252 bytes and UTF-8. A table gives the code points of bytes 0x80 to
 * 0x9F, and every other byte maps to the code point of the same value. Both converters copy runs
 * of ASCII bytes unchanged and convert only the bytes between them. utf8OrWindows1252ToUtf8 picks
 * the direction from a validity check of the whole input.
 */
#include "util/Windows1252.h"

#include "util/Utf8.h"

#include <array>

namespace kw::util {

namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined bytes stand for the C1 control of the same
// value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char32_t windows1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

char codePointToWindows1252(char32_t codePoint) {
    // Code points 0x80 to 0x9F are not taken directly; the table search finds them only where the
    // table holds them, so U+0081 gives 0x81 while U+0080 gives '?'.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<char>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) return static_cast<char>(0x80 + i);
    }
    return '?';
}

namespace {
// The end of the run of ASCII bytes (the same in both encodings) that starts at pos.
std::size_t asciiRunEnd(std::string_view text, std::size_t pos) {
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80)
        ++pos;
    return pos;
}
} // namespace

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    // Each non-ASCII byte grows to two or three UTF-8 bytes, so the extra eighth only sizes a
    // first allocation.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t end = asciiRunEnd(bytes, pos);
        out.append(bytes.data() + pos, end - pos);
        if (end == bytes.size()) break;
        appendUtf8(out, windows1252ToCodePoint(static_cast<unsigned char>(bytes[end])));
        pos = end + 1;
    }
    return out;
}

std::string utf8ToWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = asciiRunEnd(text, pos);
        out.append(text.data() + pos, end - pos);
        if (end == text.size()) break;
        const Utf8Char c = decodeUtf8At(text, end);
        // An invalid byte has length 1, so each one becomes its own '?' and the scan moves on by
        // one byte.
        out += c.valid ? codePointToWindows1252(c.codePoint) : '?';
        pos = end + c.length;
    }
    return out;
}

std::string utf8OrWindows1252ToUtf8(std::string_view bytes) {
    // Pure ASCII is valid UTF-8, so it is returned unchanged, which matches its Windows-1252
    // reading as well.
    if (isValidUtf8(bytes)) return std::string(bytes);
    return windows1252ToUtf8(bytes);
}

} // namespace kw::util
