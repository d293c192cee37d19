#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number and time helpers of the scoring engine: 32-bit float intermediates, rounding halves to the
// even neighbour, decimal texts with the comma and "hh:mm:ss" texts.
namespace kw::scoring {

// A value stored as a 32-bit float before the next step of a computation.
inline float f32(double value) {
    return static_cast<float>(value);
}

// Rounds to the nearest whole number, halves to the even neighbour.
std::int64_t nearest(double value);

// The value with a fixed number of decimals and the comma as decimal separator ("3,0", "68,75").
std::string decimalText(double value, int decimals);

// Reads a decimal text with the comma (or a point) as separator; blanks around it are ignored.
// Returns false for an empty or malformed text.
bool readDecimal(std::string_view text, double& value);

// Seconds of a time text: characters 1-2, 4-5 and 7-8 are hours, minutes and seconds; blanks count
// as "0". An empty text gives 0.
std::int32_t timeTextSeconds(std::string_view text);

// "hh:mm:ss" with at least two digits each; hours of 100 or more give three digits.
std::string secondsTimeText(std::int32_t seconds);

// True for an empty text, a text of blanks, and the empty time mask "  :  :".
bool isEmptyTimeText(std::string_view text);

} // namespace kw::scoring
