#pragma once

// The choice digits the regatta record keeps: the units of wind and course length ("Wind", "Bahn"),
// the logo form and the name layout.
//
//   const int wind = store::windUnitOf(regatta.asText("Wind"), store::kWindKnots);

#include <string_view>

namespace kw::store {

constexpr int kWindMetresPerSecond = 1;
constexpr int kWindBeaufort = 2;
constexpr int kWindKnots = 3;

constexpr int kCourseKilometres = 1;
constexpr int kCourseNauticalMiles = 2;

// A stored choice digit: 1 to `last` for "1" up to the digit of `last`, `otherwise` for any other
// text (empty, "0", a digit above `last`, more than one character).
int storedChoice(std::string_view digit, int last, int otherwise);

// The wind unit of a stored "Wind" digit: "1" m/s, "2" Beaufort, "3" knots; `otherwise` for any other
// text. The readers differ in what a missing digit means, so each names its own.
inline int windUnitOf(std::string_view digit, int otherwise) {
    return storedChoice(digit, kWindKnots, otherwise);
}

// The wind unit of a regatta's stored "Wind" digit wherever its wind force is shown or printed:
// knots when the digit is empty (a regatta whose unit was never chosen), m/s for any other text.
inline int regattaWindUnit(std::string_view digit) {
    return digit.empty() ? kWindKnots : windUnitOf(digit, kWindMetresPerSecond);
}

// The course-length unit of a stored "Bahn" digit: "1" km, "2" nautical miles; `otherwise` for any
// other text.
inline int courseUnitOf(std::string_view digit, int otherwise) {
    return storedChoice(digit, kCourseNauticalMiles, otherwise);
}

} // namespace kw::store
