#include "util/DecimalText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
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

// The value times 10^decimals rounded to a whole number with halves to even, worked out exactly
// from the double's own bits: its 53-bit mantissa times 5^decimals fits in 128 bits, and the power of
// two is a shift whose dropped bits decide the rounding. Nothing when the value is not finite or the
// whole number does not fit in 64 bits; to_chars writes those.
struct Scaled {
    std::uint64_t digits;
    bool negative;
};

std::optional<Scaled> scaledExactly(double value, int decimals) {
    static constexpr std::array<std::uint64_t, 19> kPowersOf5 = [] {
        std::array<std::uint64_t, 19> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 5;
        return p;
    }();
    if (decimals < 0 || decimals >= static_cast<int>(kPowersOf5.size())) return std::nullopt;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased == 0x7ff) return std::nullopt;
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    // |value| * 10^decimals == product * 2^shift
    const unsigned __int128 product =
        static_cast<unsigned __int128>(mantissa) * kPowersOf5[static_cast<std::size_t>(decimals)];
    const int shift = exponent + decimals;
    const bool negative = (bits >> 63) != 0;
    if (shift >= 0) {
        if (shift >= 64 || (product >> (64 - shift)) != 0) return std::nullopt;
        return Scaled{static_cast<std::uint64_t>(product << shift), negative};
    }
    const int drop = -shift;
    if (drop >= 120) return Scaled{0, negative}; // product < 2^116: below a sixteenth
    unsigned __int128 whole = product >> drop;
    const unsigned __int128 rest = product - (whole << drop);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (drop - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    if ((whole >> 64) != 0) return std::nullopt;
    return Scaled{static_cast<std::uint64_t>(whole), negative};
}

// The whole number with its last `decimals` digits after the separator, and a minus sign unless it
// is zero.
std::string scaledText(Scaled scaled, int decimals, char separator) {
    // At most 20 digits and 18 zeros before them: 0,000000000000000001.
    std::array<char, 40> digits;
    const auto written = std::to_chars(digits.data() + 20, digits.data() + digits.size(), scaled.digits).ptr;
    const auto count = static_cast<int>(written - (digits.data() + 20));
    const int leading = std::max(decimals + 1 - count, 0);
    const char* first = digits.data() + 20 - leading;
    std::fill(digits.data() + 20 - leading, digits.data() + 20, '0');
    const auto whole = static_cast<std::size_t>(count + leading - decimals);
    std::string text;
    text.reserve(whole + static_cast<std::size_t>(decimals) + 2);
    if (scaled.negative && scaled.digits != 0) text += '-';
    text.append(first, whole);
    if (decimals > 0) {
        text += separator;
        text.append(first + whole, static_cast<std::size_t>(decimals));
    }
    return text;
}

std::string decimalTextInFull(double value, int decimals, char separator) {
    // Enough room for the largest double written in full (309 digits) and the decimals asked for.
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

} // namespace

std::optional<double> parseDecimal(std::string_view text, char separator) {
    return parseAs<double>(text, separator);
}

std::optional<float> parseDecimalFloat(std::string_view text, char separator) {
    return parseAs<float>(text, separator);
}

std::string decimalText(double value, int decimals, char separator) {
    decimals = std::max(decimals, 0);
    // Points and times, written for every result of a large class, take the exact whole-number way.
    if (const auto scaled = scaledExactly(value, decimals)) return scaledText(*scaled, decimals, separator);
    return decimalTextInFull(value, decimals, separator);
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
