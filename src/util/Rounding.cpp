#include "util/Rounding.h"

#include <cmath>
#include <limits>

namespace kw::util {

namespace {

// For x >= 0, x - floor(x) is exact in binary floating point, so the comparison with one half is
// exact; negative values are rounded by their magnitude to keep that property.
template <typename Real> Real roundMagnitudeHalfEven(Real x) {
    const Real lower = std::floor(x);
    const Real fraction = x - lower;
    const Real half = Real(0.5);
    if (fraction < half) return lower;
    if (fraction > half) return lower + Real(1);
    return std::fmod(lower, Real(2)) == Real(0) ? lower : lower + Real(1);
}

template <typename Real> Real roundHalfEvenImpl(Real x) {
    if (!std::isfinite(x)) return x;
    return std::copysign(roundMagnitudeHalfEven(std::fabs(x)), x);
}

template <typename Real> std::int64_t toInt64(Real rounded) {
    if (std::isnan(rounded)) return 0;
    // 2^63 is exactly representable in both float and double; everything below it fits.
    const Real limit = Real(9223372036854775808.0);
    if (rounded >= limit) return std::numeric_limits<std::int64_t>::max();
    if (rounded < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

} // namespace

double roundHalfEven(double x) {
    return roundHalfEvenImpl(x);
}

float roundHalfEven(float x) {
    return roundHalfEvenImpl(x);
}

std::int64_t nearestInteger(double x) {
    return toInt64(roundHalfEven(x));
}

std::int64_t nearestInteger(float x) {
    return toInt64(roundHalfEven(x));
}

} // namespace kw::util
