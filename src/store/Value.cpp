#include "store/Value.h"

#include "util/TextCase.h"
#include "util/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kw::store {

bool isNull(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

bool parseInteger(const std::string& text, int& out) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    std::size_t e = text.find_last_not_of(' ') + 1;
    const char* first = text.data() + b;
    if (*first == '+') ++first;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(first, text.data() + e, value);
    if (ec != std::errc() || ptr != text.data() + e) return false;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

namespace {
std::string numberText(double d) {
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return std::to_string(static_cast<long long>(d));
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", d);
    return buffer;
}

bool parseNumber(const std::string& text, double& out) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    std::size_t e = text.find_last_not_of(' ') + 1;
    auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, out);
    return ec == std::errc() && ptr == text.data() + e;
}

int clampShort(long long v) {
    return static_cast<int>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}
} // namespace

std::string valueText(const Value& v) {
    struct {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(double d) const { return numberText(d); }
    } visitor;
    return std::visit(visitor, v);
}

int valueInt(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* s = std::get_if<std::string>(&v)) {
        int out = 0;
        return parseInteger(*s, out) ? out : 0;
    }
    if (auto* d = std::get_if<double>(&v)) return static_cast<int>(std::lround(*d));
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
}

double valueNumber(const Value& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* s = std::get_if<std::string>(&v)) {
        double out = 0;
        return parseNumber(*s, out) ? out : 0.0;
    }
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0.0;
}

bool valueBool(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    if (auto* d = std::get_if<double>(&v)) return *d != 0;
    if (auto* s = std::get_if<std::string>(&v)) {
        std::string folded = util::lowerCase(*s);
        return folded == "true" || folded == "t" || folded == "1";
    }
    return false;
}

Value coerceValue(const Value& v, FieldType type, int width) {
    if (isNull(v)) return v;
    switch (type) {
    case FieldType::Alpha: {
        // A text no longer in bytes than the field is in characters is stored as it is.
        if (const auto* given = std::get_if<std::string>(&v); given && given->size() <= std::size_t(width))
            return given->empty() ? Value() : v;
        std::string text = valueText(v);
        if (util::characterCount(text) > static_cast<std::size_t>(width))
            text = util::cutToCharacters(text, static_cast<std::size_t>(width));
        if (text.empty()) return std::monostate{};
        return text;
    }
    case FieldType::Short: {
        if (auto* s = std::get_if<std::string>(&v)) {
            int out = 0;
            if (!parseInteger(*s, out)) return std::monostate{};
            return clampShort(out);
        }
        if (auto* d = std::get_if<double>(&v)) return clampShort(std::llround(*d));
        return clampShort(valueInt(v));
    }
    case FieldType::Logical:
        return valueBool(v);
    case FieldType::Number: {
        if (auto* s = std::get_if<std::string>(&v)) {
            double out = 0;
            if (!parseNumber(*s, out)) return std::monostate{};
            return out;
        }
        return valueNumber(v);
    }
    }
    return std::monostate{};
}

} // namespace kw::store
