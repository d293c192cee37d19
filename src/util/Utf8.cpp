/*
 * Decodes and encodes UTF-8. decodeUtf8At reads one character or falls back to a single invalid
 * byte, and the validity, counting and cutting functions step through the text by the length it
 * reports, so an invalid byte advances by exactly one and every loop ends. appendUtf8 works in the
 * other direction and writes "?" where a code point has no valid encoding.
 */
#include "util/Utf8.h"

namespace kw::util {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

Utf8Char invalidByte(unsigned char byte) {
    return {byte, 1, false};
}

// Length of the sequence a lead byte announces and the bits it carries; 0 for a byte that cannot
// start a sequence.
std::size_t sequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    // 0xC0 and 0xC1 are left out because every two-byte form they start would be overlong; leads
    // from 0xF5 up are refused outright.
    if (lead >= 0xC2 && lead <= 0xDF) {
        bits = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        bits = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

// Smallest code point each sequence length may carry; anything below is an overlong form.
constexpr char32_t kMinimumForLength[] = {0, 0, 0x80, 0x800, 0x10000};

} // namespace

Utf8Char decodeUtf8At(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    char32_t codePoint = 0;
    const std::size_t length = sequenceLength(lead, codePoint);
    // A sequence that would run past the end of the text is reported as a single invalid byte.
    if (length == 0 || pos + length > text.size()) return invalidByte(lead);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(byte)) return invalidByte(lead);
        // Each continuation byte adds six bits: E2 82 AC gives (2 << 12) | (2 << 6) | 0x2C =
        // 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // E0 80 80 carries 0 in three bytes, which is below 0x800 and refused as overlong; the lead F4
    // can still reach values above 0x10FFFF, which the last test catches.
    if (codePoint < kMinimumForLength[length] || surrogate || codePoint > 0x10FFFF) return invalidByte(lead);
    return {codePoint, length, true};
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            out += '?';
            return;
        }
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += '?';
    }
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = decodeUtf8At(text, pos);
        if (!c.valid) return false;
        pos += c.length;
    }
    return true;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        pos += decodeUtf8At(text, pos).length;
    return count;
}

namespace {

// Byte offset of character `index`, or text.size() when the text is shorter.
std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    // Stopping at text.size() makes an index past the end give the full length instead of reading
    // beyond the text.
    for (std::size_t i = 0; i < index && pos < text.size(); ++i)
        pos += decodeUtf8At(text, pos).length;
    return pos;
}

} // namespace

std::string cutToCharacters(std::string_view text, std::size_t maxChars) {
    return std::string(text.substr(0, byteOffsetOfCharacter(text, maxChars)));
}

std::string characterSubstring(std::string_view text, std::size_t first, std::size_t count) {
    const std::string_view rest = text.substr(byteOffsetOfCharacter(text, first));
    // npos means the whole rest of the text; a `first` past the end leaves an empty rest, so the
    // result is empty.
    if (count == std::string_view::npos) return std::string(rest);
    return cutToCharacters(rest, count);
}

} // namespace kw::util
