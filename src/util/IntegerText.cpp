/*
 * Trims spaces, takes the sign apart, reads the digits as an unsigned magnitude, and then checks
 * the magnitude against the bound for its sign.
 */
#include "util/IntegerText.h"

#include "util/Padding.h"

#include <algorithm>
#include <charconv>

namespace kw::util {

std::optional<std::int64_t> parseInteger(std::string_view text) {
    // Only spaces are trimmed, so a tab makes the text invalid.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The digit check refuses a second sign, as in "+-5", or any other stray character.
    if (text.empty() || !isDigitsOnly(text)) return std::nullopt;
    // Read as unsigned so that the smallest int64 is reachable too.
    std::uint64_t magnitude = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    // The negative bound is one larger, so "-9223372036854775808" is accepted while
    // "9223372036854775808" is refused.
    const std::uint64_t limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    if (magnitude > limit) return std::nullopt;
    // Subtracting the magnitude from 0 in unsigned arithmetic gives the right bit pattern even for
    // the smallest value, where negating an int64 would overflow.
    return negative ? static_cast<std::int64_t>(0ULL - magnitude) : static_cast<std::int64_t>(magnitude);
}

std::optional<std::int64_t> parseIntegerEmptyIsZero(std::string_view text) {
    if (isBlank(text)) return 0;
    return parseInteger(text);
}

bool isDigitsOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace kw::util
