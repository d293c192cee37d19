/*
 * Turns start and finish time texts into sailed seconds and those into corrected seconds under
 * four handicap systems. startText picks a race's start text, elapsed subtracts the stored
 * seconds, and each correction passes its steps through f32 before util::nearestInteger.
 */
#include "scoring/TimeCorrection.h"

#include "scoring/ScoringNumbers.h"
#include "util/Rounding.h"

#include "util/TimeText.h"

#include <cmath>

namespace kw::scoring {

std::string TimeCorrection::startText(store::ResultKind resultKind, std::string_view classStartTimes, int w,
                                      std::string_view individualStart) {
    if (resultKind == store::ResultKind::IndividualStart) return std::string(individualStart);
    if (!store::isClassStartTimed(resultKind)) return {};
    std::string times(classStartTimes);
    // Start times are 8-character blocks, one per race, so the padding lets substr reach block w.
    // For example, w = 3 with only "10:00:00" stored pads to 24 characters and returns the block
    // at offset 16, "00:00:00".
    while (times.size() < static_cast<std::size_t>(8 * w))
        times += "00:00:00";
    return times.substr(static_cast<std::size_t>(8 * w - 8), 8);
}

std::int32_t TimeCorrection::elapsed(std::string_view startText, std::string_view finishText,
                                     bool& negative) {
    negative = false;
    // A missing start or finish leaves `negative` false and gives 0.
    if (util::isEmptyTimeText(startText) || util::isEmptyTimeText(finishText)) return 0;
    std::int32_t difference = storedTimeSeconds(finishText) - storedTimeSeconds(startText);
    if (difference < 0) {
        negative = true;
        return 0;
    }
    return difference;
}

std::int64_t TimeCorrection::yardstick(std::int32_t t, int yardstick) {
    // A yardstick of zero or less gives 0 instead of dividing. For example, t = 3600 and Y = 120
    // give 3600 / 120 * 100 = 3000.
    if (yardstick <= 0) return 0;
    return util::nearestInteger(f32(double(t) / yardstick * 100));
}

std::int64_t TimeCorrection::timeOnTime(std::int32_t t, float tmf) {
    return util::nearestInteger(f32(double(t) * tmf));
}

std::int64_t TimeCorrection::timeOnDistance(std::int32_t t, float plt, float pld, float courseLength) {
    float a = f32(double(t) * plt);
    float b = f32(double(courseLength) * pld);
    // Both products are rounded to float before they are subtracted. For example, t = 3600, PLT
    // 1.0, PLD 600 and L = 2 give 3600 - 1200 = 2400.
    return util::nearestInteger(f32(double(a) - b));
}

std::optional<std::int64_t> TimeCorrection::schabrod(std::int32_t t, float courseLength, float current,
                                                     float k, int yardstick) {
    if (t == 0) return 0;
    // Hours are rebuilt from whole hours, minutes and seconds. For example, t = 5430 gives 1 +
    // 30/60 + 30/3600 ≈ 1.5083.
    float h = f32(double(t / 3600) + double(t % 3600 / 60) / 60 + double(t % 60) / 3600);
    float x = f32(double(h) * k / courseLength * current);
    x = f32(1 - double(x));
    // Written as !(x > 0), the test also rejects NaN.
    if (!(x > 0) || !std::isfinite(x)) return std::nullopt;
    x = f32(double(yardstick) * x);
    if (!(x > 0)) return std::nullopt;
    // The corrected hours are h * 100 / (Y * (1 - h*k*v/L)), turned back into seconds.
    float c = f32(double(h) * 100 / x);
    float seconds = f32(double(c) * 3600);
    if (!std::isfinite(seconds)) return std::nullopt;
    return util::nearestInteger(seconds);
}

} // namespace kw::scoring
