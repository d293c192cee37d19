/*
 * Builds the wind and course-length headings in German or English; the wind heading gets its unit
 * in parentheses, the course heading one of two fixed texts.
 */
#include "lists/UnitCaptions.h"

namespace kw::lists {

UnitCaptions UnitCaptions::of(int windUnit, int courseUnit, bool english) {
    const char* unit = windUnit == 3 ? "(Kn)" : windUnit == 2 ? "(Bft)" : "(m/s)";
    UnitCaptions c;
    c.wind = std::string(english ? "Wind force " : "Windstärke ") + unit;
    if (courseUnit == 2)
        c.course = english ? "Course length (nm)" : "Bahnlänge (sm)";
    else
        c.course = english ? "Course length (km)" : "Bahnlänge (km)";
    return c;
}

} // namespace kw::lists
