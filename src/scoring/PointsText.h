#pragma once

#include "scoring/ScoreEntry.h"
#include "scoring/WorkingModel.h"

#include <string>

namespace kw::scoring {

// The texts a run writes back and the lists print: race points with their marker letter, totals,
// ranking-list points and the legend of the markers.
class PointsText {
public:
    // "3,0 " for a counted score, " (7,0) " for a discarded one; the last character is the marker
    // letter: "w" RDG, "s" SCP, "d" DPI (these with redress or penalty places entered), "z" ZFP,
    // else a blank.
    static std::string raceText(const RaceResult& result);
    static char marker(const RaceResult& result);
    // One decimal; exactly -1 is written "-1".
    static std::string totalText(float total);
    // Two decimals; exactly -1 is written "-1".
    static std::string rankingText(float points);
    // The legend lines of the flags set, joined by "\r".
    static std::string legend(const LegendFlags& flags, bool english);
};

} // namespace kw::scoring
