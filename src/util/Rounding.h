#pragma once

#include <cstdint>

namespace kw::util {

// Rounding to the nearest whole number with halves going to the even neighbour (0.5 -> 0, 1.5 -> 2,
// 2.5 -> 2, -0.5 -> -0), the rounding of all of the program's computations. The float forms compute
// in 32-bit float throughout, for the scoring steps that keep their intermediate values as floats.
// Neither depends on the processor's rounding mode.

// The whole number nearest to x, halves to even; infinities and NaN come back unchanged.
double roundHalfEven(double x);

// The whole number nearest to x, halves to even, computed in float.
float roundHalfEven(float x);

// roundHalfEven(x) as an integer; NaN gives 0, values beyond the int64 range give its nearest end.
std::int64_t nearestInteger(double x);

// roundHalfEven(x) as an integer; NaN gives 0, values beyond the int64 range give its nearest end.
std::int64_t nearestInteger(float x);

} // namespace kw::util
