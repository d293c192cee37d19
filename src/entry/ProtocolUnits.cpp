/*
 * Converts race-protocol course and wind texts between units. convert() picks the course path for
 * the two distance kinds and the wind path for the six wind kinds; any other kind gives "". A wind
 * text is split into at most two digit runs, each converted with convertWindValue() by table or
 * factor.
 */
#include "entry/ProtocolUnits.h"

#include "util/DecimalText.h"
#include "util/Padding.h"
#include "util/Rounding.h"

#include <array>
#include <cctype>
#include <optional>

namespace kw::entry {

namespace {

// Kilometres per nautical mile, used in both directions.
constexpr double kKmPerMile = 1.852;

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Upper ends of the ranges of a table "a-b -> value", in order, ending with the top of the table.
struct Band {
    int upTo;
    int value;
};

// Returns the value of the first band whose upper end is at least v; nullopt below `low` or above
// the last band. Example: v 4 in kMpsToBft passes 0, 1 and 3 and stops at 5, giving 3.
std::optional<int> lookUp(const Band* bands, std::size_t count, int low, int v) {
    if (v < low) return std::nullopt;
    for (std::size_t i = 0; i < count; ++i)
        if (v <= bands[i].upTo) return bands[i].value;
    return std::nullopt;
}

// Both arrays are indexed by the Beaufort number.
constexpr std::array<int, 12> kBftToMps = {0, 1, 2, 4, 7, 9, 12, 16, 19, 22, 26, 30};
constexpr std::array<int, 13> kBftToKnots = {0, 2, 5, 8, 13, 18, 24, 30, 37, 44, 52, 60, 70};
constexpr Band kMpsToBft[] = {{0, 0},  {1, 1},  {3, 2},  {5, 3},   {7, 4},   {10, 5}, {13, 6},
                              {17, 7}, {20, 8}, {24, 9}, {28, 10}, {32, 11}, {99, 12}};
constexpr Band kKnotsToBft[] = {{0, 0},  {3, 1},  {6, 2},  {10, 3},  {15, 4},  {21, 5}, {27, 6},
                                {33, 7}, {40, 8}, {47, 9}, {55, 10}, {63, 11}, {99, 12}};

int wholeNumber(double value) {
    return static_cast<int>(util::nearestInteger(value));
}

} // namespace

std::string ProtocolUnits::convert(int kind, const std::string& text) {
    if (kind == MilesToKm || kind == KmToMiles) return convertCourse(kind, text);
    if (kind >= BeaufortToMps && kind <= KnotsToMps) return convertWind(kind, text);
    return {};
}

std::string ProtocolUnits::convertCourse(int kind, const std::string& text) {
    const auto value = util::parseDecimal(text);
    if (!value) return {};
    // Example: 10 miles gives 18.52 km, kept to two decimals.
    return util::decimalText(kind == MilesToKm ? *value * kKmPerMile : *value / kKmPerMile, 2);
}

int ProtocolUnits::convertWindValue(int kind, int v) {
    switch (kind) {
    case BeaufortToMps:
        if (v >= 0 && v < int(kBftToMps.size())) return kBftToMps[std::size_t(v)];
        // Beaufort values 12 to 15 give 34; a negative or larger value passes through unchanged.
        return v >= 12 && v <= 15 ? 34 : v;
    case BeaufortToKnots:
        return v >= 0 && v < int(kBftToKnots.size()) ? kBftToKnots[std::size_t(v)] : v;
    case MpsToBeaufort:
        // Speeds below 0 or above 99 are returned unchanged.
        return lookUp(kMpsToBft, std::size(kMpsToBft), 0, v).value_or(v);
    case KnotsToBeaufort:
        return lookUp(kKnotsToBft, std::size(kKnotsToBft), 0, v).value_or(v);
    case MpsToKnots:
        // The factor product is rounded to the nearest integer. Example: 10 m/s gives 19.44, which
        // becomes 19 knots.
        return wholeNumber(v * 1.9438445);
    case KnotsToMps:
        return wholeNumber(v * 0.5144444);
    default:
        return v;
    }
}

std::string ProtocolUnits::convertWind(int kind, const std::string& text) {
    const std::string compact = util::removeBlanks(text);
    std::size_t pos = 0;
    // Leading non-digits are skipped, the first digit run becomes `first`, and every later digit
    // is joined into `second`. Example: "Bft 3 - 4" compacts to "Bft3-4", giving "3" and "4", so
    // BeaufortToMps yields "4-7".
    while (pos < compact.size() && !isDigit(compact[pos]))
        ++pos;
    std::string first, second;
    while (pos < compact.size() && isDigit(compact[pos]))
        first += compact[pos++];
    for (; pos < compact.size(); ++pos)
        if (isDigit(compact[pos])) second += compact[pos];
    if (first.empty()) return {};
    // At most six digits are read, which keeps std::stoi within int range.
    const std::string a = std::to_string(convertWindValue(kind, std::stoi(first.substr(0, 6))));
    if (second.empty()) return a;
    const std::string b = std::to_string(convertWindValue(kind, std::stoi(second.substr(0, 6))));
    // Example: MpsToBeaufort "2-3" maps both ends to 2 and shows just "2".
    return a == b ? a : a + "-" + b;
}

} // namespace kw::entry
