/*
 * Builds fixed-width texts. The padding functions share missingCharacters, which measures the text
 * with characterCount and adds fill only for the shortfall; the number formatters build on
 * padLeft.
 */
#include "util/Padding.h"

#include "util/Utf8.h"

#include <algorithm>
#include <string>

namespace kw::util {

namespace {

std::size_t missingCharacters(std::string_view text, std::size_t width) {
    const std::size_t count = characterCount(text);
    // A text as wide as the width, or wider, gets no fill, so padding never shortens a text.
    return count < width ? width - count : 0;
}

} // namespace

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

std::string hashes(std::size_t n) {
    return std::string(n, '#');
}

std::string padRight(std::string_view text, std::size_t width, char fill) {
    return std::string(text) + std::string(missingCharacters(text, width), fill);
}

std::string padLeft(std::string_view text, std::size_t width, char fill) {
    return std::string(missingCharacters(text, width), fill) + std::string(text);
}

std::string rightAligned(std::string_view text, std::size_t width) {
    return padLeft(text, width, ' ');
}

std::string zeroPadded(long long value, std::size_t width) {
    const bool negative = value < 0;
    // Built from the unsigned magnitude so that the smallest long long has a magnitude too.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    // The width counts digits only and the sign comes on top, so zeroPadded(-7, 3) gives "-007".
    const std::string digits = padLeft(std::to_string(magnitude), width, '0');
    return negative ? "-" + digits : digits;
}

std::string fixedDigits(long long value, std::size_t width) {
    long long largest = 0;
    // Builds the largest value with `width` nines, stopping at 18 nines so it stays inside long
    // long. Width 2 gives 99, so fixedDigits(123, 2) is "99" and fixedDigits(-5, 2) is "00".
    for (std::size_t i = 0; i < width && largest < 100000000000000000LL; ++i)
        largest = largest * 10 + 9;
    // With width 0 the range is just 0, and padLeft still yields "0".
    return zeroPadded(std::clamp(value, 0LL, largest), width);
}

std::string removeBlanks(std::string_view text) {
    std::string out(text);
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

std::string trimBlanks(std::string_view text) {
    // Only spaces count as blanks; an empty or all-blank text gives an empty string.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

} // namespace kw::util
