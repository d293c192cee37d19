#pragma once

#include <string>
#include <variant>

namespace kw::exchange {

// One field value as it travels between a table record and a line of the exchange file: text for a
// text field, bool for a logical, double for a floating-point, int for an integer field.
using FieldValue = std::variant<std::string, bool, double, int>;

} // namespace kw::exchange
