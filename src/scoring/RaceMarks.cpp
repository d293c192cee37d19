/*
 * Keeps the fifteen race marks as a string of mark characters. Race numbers are 1-based and map
 * onto string indices 0 to 14.
 */
#include "scoring/RaceMarks.h"

namespace kw::scoring {

// A longer text is cut to 15 characters and a shorter one padded with "0". For example, "11"
// becomes "110000000000000".
RaceMarks::RaceMarks(std::string_view text) : marks_(text.substr(0, RaceCount)) {
    marks_.resize(RaceCount, char(RaceMark::NotScored));
}

void RaceMarks::fixScoredRaces() {
    for (int w = 1; w <= RaceCount; ++w)
        if (at(w) == RaceMark::Full) set(w, RaceMark::Fixed);
}

bool RaceMarks::anyRegular() const {
    for (int w = 1; w <= RaceCount; ++w)
        if (isRegular(w)) return true;
    return false;
}

int RaceMarks::markedCount() const {
    int count = 0;
    for (int w = 1; w <= RaceCount; ++w)
        count += isMarked(w) ? 1 : 0;
    return count;
}

int RaceMarks::lastMarked() const {
    for (int w = RaceCount; w >= 1; --w)
        if (isMarked(w)) return w;
    return 0;
}

} // namespace kw::scoring
