#include "util/TextCase.h"

#include "util/Utf8.h"

namespace kw::util {

namespace {

// Letters outside the two contiguous Latin ranges, as (lower, upper) pairs.
struct CasePair {
    char32_t lower;
    char32_t upper;
};
constexpr CasePair kOtherPairs[] = {{0x0161, 0x0160}, {0x0153, 0x0152}, {0x017E, 0x017D}, {0x00FF, 0x0178}};

bool isLatinLower(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}
bool isLatinUpper(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

char32_t toUpper(char32_t c) {
    if (isLatinLower(c)) return c - 0x20;
    for (const CasePair& pair : kOtherPairs) {
        if (pair.lower == c) return pair.upper;
    }
    return c;
}

char32_t toLower(char32_t c) {
    if (isLatinUpper(c)) return c + 0x20;
    for (const CasePair& pair : kOtherPairs) {
        if (pair.upper == c) return pair.lower;
    }
    return c;
}

template <typename Map> std::string mapCharacters(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = decodeUtf8At(text, pos);
        if (c.valid) {
            appendUtf8(out, map(c.codePoint));
        } else {
            out += text[pos];
        }
        pos += c.length;
    }
    return out;
}

} // namespace

std::string upperCase(std::string_view text) {
    return mapCharacters(text, toUpper);
}

std::string lowerCase(std::string_view text) {
    return mapCharacters(text, toLower);
}

// Compares character by character without building the upper-case texts (keys are compared this way
// in every scan over a table). Upper-casing keeps the byte length of every character, so texts of
// different lengths differ; invalid UTF-8 takes the slow path.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t pos = 0; pos < a.size();) {
        const auto ca = static_cast<unsigned char>(a[pos]);
        const auto cb = static_cast<unsigned char>(b[pos]);
        if (ca < 0x80 && cb < 0x80) {
            if (ca != cb && toUpper(ca) != toUpper(cb)) return false;
            ++pos;
            continue;
        }
        const Utf8Char x = decodeUtf8At(a, pos);
        const Utf8Char y = decodeUtf8At(b, pos);
        if (!x.valid || !y.valid || x.length != y.length) return upperCase(a) == upperCase(b);
        if (toUpper(x.codePoint) != toUpper(y.codePoint)) return false;
        pos += x.length;
    }
    return true;
}

} // namespace kw::util
