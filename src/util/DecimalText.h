#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kw::util {

// Decimal numbers as the operator types and reads them: the system's decimal separator (the comma on
// German systems, which the program assumes unless told otherwise) and a fixed number of decimals.
//
// Reading is strict: optional blanks around the number, an optional sign, digits with at most one
// decimal separator, at least one digit. Nothing else is accepted: no exponent, no thousands
// separator, and no other decimal separator, so with the comma "1.2" is not a number (the exchange
// import relies on that to refuse a file written with the wrong separator). An empty text is not a
// number either; callers that treat it as 0 do so themselves.
//
// Writing rounds the exact binary value to the given decimals with halves to even: 2.25 gives "2,2",
// 2.35 (stored as 2.35000000000000009) gives "2,4". A result that rounds to zero is written without a
// minus sign.

// The decimal separator of a German system.
inline constexpr char kDecimalComma = ',';

// The number the text holds, or nothing when it is not a number in the form above.
std::optional<double> parseDecimal(std::string_view text, char separator = kDecimalComma);

// As parseDecimal, rounded once straight to the nearest float (for the float steps of the scoring).
std::optional<float> parseDecimalFloat(std::string_view text, char separator = kDecimalComma);

// The value with exactly `decimals` decimals (0 gives a whole number without separator).
std::string decimalText(double value, int decimals, char separator = kDecimalComma);

// Fixed-point text of the lists and tables: `decimals` decimals, but no more significant digits than
// `precision` (the last decimals are then written as zeros); the value -1 gives "-1".
std::string fixedPointText(double value, int precision, int decimals, char separator = kDecimalComma);

// Points as the result lists and files show them: one decimal, at most 7 significant digits, of the
// exact float value; -1 gives "-1". 2.25f gives "2,2", 2.75f gives "2,8".
std::string pointsText(float points, char separator = kDecimalComma);

} // namespace kw::util
