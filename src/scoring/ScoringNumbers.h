#pragma once

#include <cstdint>
#include <string_view>

// Number and time steps of the scoring engine that the shared helpers do not cover.
namespace kw::scoring {

// A value stored as a 32-bit float before the next step of a computation.
inline float f32(double value) {
    return static_cast<float>(value);
}

// Seconds of a stored time text as the scoring run reads it: characters 1-2, 4-5 and 7-8 are hours,
// minutes and seconds, and every blank among them counts as "0". An empty text, and one that does
// not read as a time, gives 0.
std::int32_t storedTimeSeconds(std::string_view text);

} // namespace kw::scoring
