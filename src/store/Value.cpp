/*
 * Implements the out-of-line parts of Value and the conversions that read and store field values.
 * setText picks the inline form or a heap block and packs either into the 64 bits. The value*
 * readers turn any kind into text, integer, number or boolean, with null reading as empty, 0 or
 * false. coerceValue builds on them to fit a value to a field's type and width.
 */
#include "store/Value.h"

#include "util/TextCase.h"
#include "util/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <ostream>

namespace kw::store {

void Value::setText(std::string_view text) {
    const std::size_t n = text.size();
    if (n <= kInlineText) {
        std::uint64_t bytes = 0;
        if (n != 0) std::memcpy(&bytes, text.data(), n);
        // The length is stored plus one so the empty text still has a non-zero tag. "GER" gives 4
        // << 48 over its three bytes, and six bytes give 7 << 48, still below kNumber at 1 << 51.
        bits_ = ((std::uint64_t(n) + 1) << 48) | bytes;
        return;
    }
    // Lengths up to 254 fit in the first byte. From 255 on, that byte holds 255 and a whole size_t
    // follows it.
    const std::size_t header = n < 255 ? 1 : 1 + sizeof(std::size_t);
    if (n > std::numeric_limits<std::size_t>::max() - header)
        throw std::length_error("text too long for a value");
    char* block = new char[header + n];
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    // The address becomes the bits themselves, so it must be non-zero and below kNull for
    // isHeapText to recognise it. Any other address cannot be encoded, and its block is given
    // back.
    if (address == 0 || address > kAddress) {
        delete[] block;
        throw std::bad_alloc();
    }
    if (n < 255) {
        block[0] = static_cast<char>(n);
    } else {
        block[0] = static_cast<char>(255);
        std::memcpy(block + 1, &n, sizeof n);
    }
    std::memcpy(block + header, text.data(), n);
    bits_ = static_cast<std::uint64_t>(address);
}

void Value::copyText(const Value& other) {
    bits_ = kNull; // until the block is made, should that fail
    setText(other.heapText());
}

void Value::wrongKind(const char* wanted) const {
    throw std::logic_error(std::string("value is not ") + wanted);
}

bool operator<(const Value& a, const Value& b) noexcept {
    // Kinds order by their enum values, null below text below Short below Logical below Number.
    // Two nulls are equal, false is below true, and a NaN is neither below nor above any number.
    if (a.kind() != b.kind()) return a.kind() < b.kind();
    switch (a.kind()) {
    case Value::Kind::Text:
        return a.text() < b.text();
    case Value::Kind::Short:
        return a.shortValue() < b.shortValue();
    case Value::Kind::Logical:
        return !a.logical() && b.logical();
    case Value::Kind::Number:
        return a.number() < b.number();
    case Value::Kind::Null:
        break;
    }
    return false;
}

std::ostream& operator<<(std::ostream& out, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Null:
        return out << "null";
    case Value::Kind::Text:
        return out << '"' << v.text() << '"';
    case Value::Kind::Short:
        return out << v.shortValue();
    case Value::Kind::Logical:
        return out << (v.logical() ? "True" : "False");
    case Value::Kind::Number:
        return out << valueText(v);
    }
    return out;
}

bool isNull(const Value& v) {
    return v.isNull();
}

bool parseInteger(std::string_view text, int& out) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return false;
    std::size_t e = text.find_last_not_of(' ') + 1;
    const char* first = text.data() + b;
    // std::from_chars takes a '-' but not a '+', so the plus is skipped here. "  +7 " reads as 7,
    // while a lone "+" leaves an empty range that from_chars rejects.
    if (*first == '+') ++first;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(first, text.data() + e, value);
    // The whole trimmed text must be consumed, so "4x" fails.
    if (ec != std::errc() || ptr != text.data() + e) return false;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

namespace {
std::string numberText(double d) {
    // Whole numbers below 1e15 in size print without decimals, 3.0 as "3" and -0.0 as "0". Others
    // print with 15 significant digits, 2.5 as "2.5".
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return std::to_string(static_cast<long long>(d));
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", d);
    return buffer;
}

bool parseNumber(std::string_view text, double& out) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return false;
    std::size_t e = text.find_last_not_of(' ') + 1;
    auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, out);
    return ec == std::errc() && ptr == text.data() + e;
}

int clampShort(long long v) {
    // For example, 40000 becomes 32767 and -40000 becomes -32768.
    return static_cast<int>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}
} // namespace

std::string valueText(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Text:
        return std::string(v.text());
    case Value::Kind::Short:
        return std::to_string(v.shortValue());
    case Value::Kind::Logical:
        return v.logical() ? "True" : "False";
    case Value::Kind::Number:
        return numberText(v.number());
    case Value::Kind::Null:
        break;
    }
    return {};
}

int valueInt(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Short:
        return v.shortValue();
    case Value::Kind::Text: {
        int out = 0;
        return parseInteger(v.text(), out) ? out : 0;
    }
    case Value::Kind::Number:
        // std::lround rounds halves away from zero, so 2.5 reads as 3 and -2.5 as -3.
        return static_cast<int>(std::lround(v.number()));
    case Value::Kind::Logical:
        return v.logical() ? 1 : 0;
    case Value::Kind::Null:
        break;
    }
    return 0;
}

double valueNumber(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Number:
        return v.number();
    case Value::Kind::Short:
        return v.shortValue();
    case Value::Kind::Text: {
        double out = 0;
        return parseNumber(v.text(), out) ? out : 0.0;
    }
    case Value::Kind::Logical:
        return v.logical() ? 1 : 0;
    case Value::Kind::Null:
        break;
    }
    return 0.0;
}

bool valueBool(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Logical:
        return v.logical();
    case Value::Kind::Short:
        return v.shortValue() != 0;
    case Value::Kind::Number:
        return v.number() != 0;
    case Value::Kind::Text: {
        std::string folded = util::lowerCase(v.text());
        // "1" is compared after folding, so " 1" with a blank, like "yes", reads false.
        return folded == "true" || folded == "t" || folded == "1";
    }
    case Value::Kind::Null:
        break;
    }
    return false;
}

Value coerceValue(const Value& v, FieldType type, int width) {
    if (isNull(v)) return v;
    switch (type) {
    case FieldType::Alpha: {
        // A text no longer in bytes than the field is in characters is stored as it is.
        if (v.isText() && v.text().size() <= std::size_t(width)) return v.text().empty() ? Value() : v;
        // Any other value is first written as text, so a Short 123 becomes "123", and at width 2
        // it is cut to "12".
        std::string text = valueText(v);
        if (util::characterCount(text) > static_cast<std::size_t>(width))
            text = util::cutToCharacters(text, static_cast<std::size_t>(width));
        // An empty result, as at width 0, becomes null, so an Alpha field holds null or a
        // non-empty text.
        if (text.empty()) return Value();
        return text;
    }
    case FieldType::Short: {
        if (v.isText()) {
            int out = 0;
            // Text that is not a whole number becomes null rather than 0, unlike valueInt.
            if (!parseInteger(v.text(), out)) return Value();
            return clampShort(out);
        }
        // A Number is rounded and then clamped, so 1e6 becomes 32767.
        if (v.isNumber()) return clampShort(std::llround(v.number()));
        return clampShort(valueInt(v));
    }
    case FieldType::Logical:
        return valueBool(v);
    case FieldType::Number: {
        if (v.isText()) {
            double out = 0;
            // As for Short, text that does not parse becomes null.
            if (!parseNumber(v.text(), out)) return Value();
            return out;
        }
        return valueNumber(v);
    }
    }
    return Value();
}

} // namespace kw::store
