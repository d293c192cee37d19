#include "exchange/ValueCodec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kw::exchange {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::size_t skipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos;
}

// "e+20" -> "E20", "e-07" -> "E-7": the exponent the way the program has always written it.
std::string exponentForm(std::string_view exponent) {
    std::string out = "E";
    std::size_t pos = 1;
    if (exponent[pos] == '-') out += '-';
    if (exponent[pos] == '-' || exponent[pos] == '+') ++pos;
    while (pos + 1 < exponent.size() && exponent[pos] == '0')
        ++pos;
    out += exponent.substr(pos);
    return out;
}

template <typename T> const T& expect(const FieldValue& value) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    throw std::logic_error("exchange value of the wrong kind");
}

} // namespace

std::string ValueCodec::formatFloat(double value) const {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view shortest(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::string out;
    std::size_t e = shortest.find('e');
    for (char c : shortest.substr(0, e))
        out += (c == '.') ? separator_ : c;
    if (e != std::string_view::npos) out += exponentForm(shortest.substr(e));
    return out;
}

std::optional<double> ValueCodec::parseFloat(std::string_view text) const {
    text = trimBlanks(text);
    std::string plain;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        if (text[pos] == '-') plain += '-';
        ++pos;
    }
    std::size_t intEnd = skipDigits(text, pos);
    std::size_t digits = intEnd - pos;
    plain.append(text.substr(pos, digits));
    pos = intEnd;
    if (pos < text.size() && text[pos] == separator_) {
        std::size_t fracEnd = skipDigits(text, pos + 1);
        digits += fracEnd - pos - 1;
        plain += '.';
        plain.append(text.substr(pos + 1, fracEnd - pos - 1));
        pos = fracEnd;
    }
    if (digits == 0) return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t expStart = pos + 1;
        if (expStart < text.size() && (text[expStart] == '+' || text[expStart] == '-')) ++expStart;
        std::size_t expEnd = skipDigits(text, expStart);
        if (expEnd == expStart) return std::nullopt;
        plain += 'e';
        if (text[pos + 1] == '-') plain += '-';
        plain.append(text.substr(expStart, expEnd - expStart));
        pos = expEnd;
    }
    if (pos != text.size()) return std::nullopt;
    double value = 0;
    auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ValueCodec::parseInteger(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
        return std::nullopt;
    return value;
}

std::string ValueCodec::format(const FieldValue& value, FieldMark mark) const {
    switch (mark) {
    case FieldMark::Text:
        return expect<std::string>(value);
    case FieldMark::Logical:
        return expect<bool>(value) ? "J" : "N";
    case FieldMark::Float:
        return formatFloat(expect<double>(value));
    case FieldMark::Integer:
        return std::to_string(expect<int>(value));
    }
    return {};
}

std::optional<FieldValue> ValueCodec::parse(std::string_view text, FieldMark mark) const {
    switch (mark) {
    case FieldMark::Text:
        return FieldValue(std::string(text));
    case FieldMark::Logical:
        return FieldValue(text == "J");
    case FieldMark::Float:
        if (auto v = parseFloat(text)) return FieldValue(*v);
        return std::nullopt;
    case FieldMark::Integer:
        if (auto v = parseInteger(text)) return FieldValue(*v);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace kw::exchange
