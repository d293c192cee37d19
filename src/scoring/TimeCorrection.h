#pragma once

#include "store/ClassCodes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kw::scoring {

// Sailed and corrected times. Every intermediate value is kept as a 32-bit float before the next
// step, and the corrected time is rounded to whole seconds, halves to the even neighbour.
class TimeCorrection {
public:
    // The largest time the program shows: 99:59:59.
    static constexpr std::int32_t LargestTime = 359999;

    // The start time text of race w: the boat's individual start time for result kind "S", the
    // class's start time of the race for "Z" and "U" (block w of the class's start times, padded
    // with "00:00:00"), none for "R".
    static std::string startText(store::ResultKind resultKind, std::string_view classStartTimes, int w,
                                 std::string_view individualStart);

    // Finish minus start in seconds; 0 when either text is empty. A negative difference gives 0 and
    // sets `negative`.
    static std::int32_t elapsed(std::string_view startText, std::string_view finishText, bool& negative);

    // Yardstick: nearest(t / Y * 100).
    static std::int64_t yardstick(std::int32_t t, int yardstick);
    // ORC time-on-time: nearest(t * TMF).
    static std::int64_t timeOnTime(std::int32_t t, float tmf);
    // ORC time-on-distance: nearest(t * PLT - L * PLD), L in nautical miles.
    static std::int64_t timeOnDistance(std::int32_t t, float plt, float pld, float courseLength);
    // Yardstick with current after the Schabrod formula, L in km, v in km/h, k the current factor.
    // Empty when the current carries the boat over the whole course (t * k * v >= L), for which the
    // formula gives no time.
    static std::optional<std::int64_t> schabrod(std::int32_t t, float courseLength, float current, float k,
                                                int yardstick);
};

} // namespace kw::scoring
