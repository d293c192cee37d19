#pragma once

#include <string>

namespace kw::lists {

// The column headings of the lists for wind force and course length, chosen by the regatta's units
// and the language of the list headings.
struct UnitCaptions {
    std::string wind;
    std::string course;

    // Wind unit 3 knots, 2 Beaufort, anything else m/s; course unit 2 nautical miles, anything else km.
    static UnitCaptions of(int windUnit, int courseUnit, bool english);
    bool operator==(const UnitCaptions&) const = default;
};

} // namespace kw::lists
