#pragma once

#include <string>
#include <string_view>

namespace kw::util {

// Conversion between Windows-1252, the code page of the files the program exchanges, and UTF-8, the
// form of all text in memory. The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which Windows-1252 leaves
// undefined, map to U+0081, U+008D, U+008F, U+0090 and U+009D, so every byte survives a round trip.

// The code point a Windows-1252 byte stands for.
char32_t windows1252ToCodePoint(unsigned char byte);

// The Windows-1252 byte of a code point, or '?' when the code page has none for it.
char codePointToWindows1252(char32_t codePoint);

// Windows-1252 bytes to UTF-8; never fails.
std::string windows1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252 bytes; a character without a Windows-1252 byte and every byte of invalid
// UTF-8 become "?".
std::string utf8ToWindows1252(std::string_view text);

// Text of unknown encoding to UTF-8: valid UTF-8 is kept as it is, anything else is read as
// Windows-1252 (the way settings files and imports are read).
std::string utf8OrWindows1252ToUtf8(std::string_view bytes);

} // namespace kw::util
