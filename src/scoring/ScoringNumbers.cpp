#include "scoring/ScoringNumbers.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kw::scoring {

std::int64_t nearest(double value) {
    // The default floating-point rounding mode rounds halves to the even neighbour.
    return static_cast<std::int64_t>(std::nearbyint(value));
}

std::string decimalText(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text(buffer);
    for (char& c : text)
        if (c == '.') c = ',';
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("-0,") == std::string::npos)
        text.erase(0, 1); // no "-0,0"
    return text;
}

bool readDecimal(std::string_view text, double& value) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty()) return false;
    std::string plain;
    bool digits = false, separator = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            plain += c;
        } else if ((c == ',' || c == '.') && !separator) {
            separator = true;
            plain += '.';
        } else if ((c == '-' || c == '+') && i == 0) {
            plain += c;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    value = std::strtod(plain.c_str(), nullptr);
    return true;
}

namespace {
int twoDigits(std::string_view text, std::size_t pos) {
    int result = 0;
    for (std::size_t i = pos; i < pos + 2; ++i) {
        char c = i < text.size() ? text[i] : ' ';
        result = result * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return result;
}
} // namespace

std::int32_t timeTextSeconds(std::string_view text) {
    if (text.empty()) return 0;
    return twoDigits(text, 0) * 3600 + twoDigits(text, 3) * 60 + twoDigits(text, 6);
}

std::string secondsTimeText(std::int32_t seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return buffer;
}

bool isEmptyTimeText(std::string_view text) {
    return text.find_first_not_of(" :") == std::string_view::npos;
}

} // namespace kw::scoring
