/*
 * Converts single exchange-file values between a typed FieldValue and its written text, chosen by
 * the field's type mark: logicals as J or N, floats with the codec's decimal separator, integers
 * only within the 16-bit range. format and parse are the entry points; formatFloat, parseFloat and
 * parseInteger do the numeric work for them.
 */
#include "exchange/ValueCodec.h"

#include "util/DecimalText.h"
#include "util/IntegerText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kw::exchange {

namespace {

// Returns the alternative of type T held by the variant; a value of any other kind throws
// std::logic_error, so format rejects a value whose kind does not fit its mark.
template <typename T> const T& expect(const FieldValue& value) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    throw std::logic_error("exchange value of the wrong kind");
}

} // namespace

std::string ValueCodec::formatFloat(double value) const {
    // The shortest digits that read back as the same number, never in exponent form.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string out(buffer, result.ptr);
    // to_chars always writes a dot, so it is swapped for the separator: 2.5 becomes "2,5" with a
    // comma.
    std::replace(out.begin(), out.end(), '.', separator_);
    return out;
}

std::optional<double> ValueCodec::parseFloat(std::string_view text) const {
    std::optional<double> value = util::parseDecimal(text, separator_);
    // Infinite and NaN results count as unreadable text.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<int> ValueCodec::parseInteger(std::string_view text) {
    std::optional<std::int64_t> value = util::parseInteger(text);
    // The 64-bit result is kept only within -32768 to 32767, so "40000" gives nullopt.
    if (!value || *value < std::numeric_limits<short>::min() || *value > std::numeric_limits<short>::max())
        return std::nullopt;
    return static_cast<int>(*value);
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
    // A mark outside the four enumerators yields an empty text.
    return {};
}

std::optional<FieldValue> ValueCodec::parse(std::string_view text, FieldMark mark) const {
    switch (mark) {
    case FieldMark::Text:
        return FieldValue(std::string(text));
    case FieldMark::Logical:
        // An empty field is false, as a logical without a value in the table; any other text than
        // "J" and "N" ("t", "1", "ja") is no logical, not silently false.
        if (text == "J") return FieldValue(true);
        if (text == "N" || text.empty()) return FieldValue(false);
        return std::nullopt;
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
