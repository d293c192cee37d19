#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kw::util {

// Whole numbers in decimal text: optional blanks around the number, an optional "+" or "-", then
// digits only. Anything else, an empty text and a value beyond the int64 range are not a number.
std::optional<std::int64_t> parseInteger(std::string_view text);

// A text field read as an integer: an empty or blank text is 0, otherwise as parseInteger.
std::optional<std::int64_t> parseIntegerEmptyIsZero(std::string_view text);

// True when every character is "0" to "9"; an empty text counts as digits only.
bool isDigitsOnly(std::string_view text);

} // namespace kw::util
