#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kw::util {

// Fixed-width texts as keys and lists use them. Widths count characters (UTF-8 code points), and a
// text that is already as wide as the width or wider comes back unchanged: padding never cuts (use
// cutToCharacters for that).

// A text of n blanks.
std::string blanks(std::size_t n);

// A text of n "#".
std::string hashes(std::size_t n);

// The text followed by `fill` up to `width` characters (left-aligned).
std::string padRight(std::string_view text, std::size_t width, char fill = ' ');

// `fill` followed by the text up to `width` characters.
std::string padLeft(std::string_view text, std::size_t width, char fill = ' ');

// The text right-aligned in `width` characters with leading blanks.
std::string rightAligned(std::string_view text, std::size_t width);

// A whole number in decimal with leading zeros up to `width` digits ("07"); a minus sign comes first.
std::string zeroPadded(long long value, std::size_t width);

// A number in a field of exactly `width` digits, as keys and stored parameters hold it: the value
// is held to 0 .. 10^width - 1 first, then padded with leading zeros (fixedDigits(7, 2) == "07").
std::string fixedDigits(long long value, std::size_t width);

// The text without any blanks.
std::string removeBlanks(std::string_view text);

// The text without leading and trailing blanks.
std::string trimBlanks(std::string_view text);

// True when the text is empty or holds nothing but blanks.
bool isBlank(std::string_view text);

} // namespace kw::util
