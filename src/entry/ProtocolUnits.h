#pragma once

#include <string>

namespace kw::entry {

// The unit conversions of the race protocol: course lengths between nautical miles and kilometres,
// wind forces between Beaufort, metres per second and knots. A wind text may be a range such as
// "3-4"; each end is converted, and the result shows one value when both ends give the same.
class ProtocolUnits {
public:
    enum Kind {
        MilesToKm = 1,
        KmToMiles = 2,
        BeaufortToMps = 3,
        BeaufortToKnots = 4,
        MpsToBeaufort = 5,
        MpsToKnots = 6,
        KnotsToBeaufort = 7,
        KnotsToMps = 8,
    };

    // The converted text; a course text that is no decimal number, or a wind text without a digit,
    // gives "".
    static std::string convert(int kind, const std::string& text);

private:
    static std::string convertCourse(int kind, const std::string& text);
    static std::string convertWind(int kind, const std::string& text);
    static int convertWindValue(int kind, int value);
};

} // namespace kw::entry
