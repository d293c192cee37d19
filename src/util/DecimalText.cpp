#include "util/DecimalText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace kw::util {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text in the form std::from_chars reads ("-12.5"), or nothing when it is not a decimal number
// with the given separator.
std::optional<std::string> normalizedDecimal(std::string_view text, char separator) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    std::string out;
    if (text.front() == '+' || text.front() == '-') {
        if (text.front() == '-') out += '-';
        text.remove_prefix(1);
    }
    bool seenSeparator = false;
    bool seenDigit = false;
    for (const char c : text) {
        if (isDigit(c)) {
            seenDigit = true;
            out += c;
        } else if (c == separator && !seenSeparator) {
            seenSeparator = true;
            out += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit) return std::nullopt;
    return out;
}

template <typename Real> std::optional<Real> parseAs(std::string_view text, char separator) {
    const std::optional<std::string> normal = normalizedDecimal(text, separator);
    if (!normal) return std::nullopt;
    Real value{};
    const char* end = normal->data() + normal->size();
    const auto [ptr, ec] = std::from_chars(normal->data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool onlyZeroDigits(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// Significant digits before the separator (a lone "0" has none).
std::size_t integerDigits(std::string_view text, char separator) {
    const std::string_view whole = text.substr(0, text.find(separator));
    const std::size_t first = whole.find_first_of("123456789");
    return first == std::string_view::npos ? 0 : whole.size() - first;
}

} // namespace

std::optional<double> parseDecimal(std::string_view text, char separator) {
    return parseAs<double>(text, separator);
}

std::optional<float> parseDecimalFloat(std::string_view text, char separator) {
    return parseAs<float>(text, separator);
}

std::string decimalText(double value, int decimals, char separator) {
    decimals = std::max(decimals, 0);
    // Enough room for the largest double written in full (309 digits) and the decimals asked for;
    // points and times, written for every result of a large class, need no room from the heap.
    const std::size_t room = 340 + static_cast<std::size_t>(decimals);
    std::array<char, 360> onStack;
    std::string onHeap;
    char* first = onStack.data();
    if (room > onStack.size()) {
        onHeap.resize(room);
        first = onHeap.data();
    }
    const auto result = std::to_chars(first, first + room, value, std::chars_format::fixed, decimals);
    std::string buffer(first, result.ptr);
    std::replace(buffer.begin(), buffer.end(), '.', separator);
    if (buffer.front() == '-' && onlyZeroDigits(buffer)) buffer.erase(0, 1);
    return buffer;
}

std::string fixedPointText(double value, int precision, int decimals, char separator) {
    if (value == -1.0) return "-1";
    decimals = std::max(decimals, 0);
    std::string text = decimalText(value, decimals, separator);
    const int whole = static_cast<int>(integerDigits(text, separator));
    const int allowed = std::clamp(precision - whole, 0, decimals);
    if (allowed == decimals) return text;
    text = decimalText(value, allowed, separator);
    if (allowed == 0) text += separator;
    return text + std::string(static_cast<std::size_t>(decimals - allowed), '0');
}

std::string pointsText(float points, char separator) {
    // float -> double is exact, so this rounds the float's own value.
    return fixedPointText(static_cast<double>(points), 7, 1, separator);
}

} // namespace kw::util
