#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kw::util {

// UTF-8 text as the program keeps it in memory. A field width counts characters (code points), not
// bytes: every character the tables can hold is one byte in Windows-1252, so one code point is one
// character of the field. Invalid UTF-8 is never rejected by these helpers; each byte that does not
// belong to a valid sequence counts as one character of its own.

// One decoded character: its code point and the number of bytes it took; an invalid byte gives
// `valid` false, length 1 and the byte value as code point.
struct Utf8Char {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

// Decodes the character starting at byte `pos` of `text` (pos must be below text.size()).
Utf8Char decodeUtf8At(std::string_view text, std::size_t pos);

// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF append "?".
void appendUtf8(std::string& out, char32_t codePoint);

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool isValidUtf8(std::string_view text);

// Number of characters of the text.
std::size_t characterCount(std::string_view text);

// The first `maxChars` characters of the text; never splits a character.
std::string cutToCharacters(std::string_view text, std::size_t maxChars);

// The characters from character `first` (0-based) on, at most `count` of them; like a substring
// counted in characters.
std::string characterSubstring(std::string_view text, std::size_t first,
                               std::size_t count = std::string_view::npos);

} // namespace kw::util
