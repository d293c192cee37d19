#pragma once

#include "exchange/ExchangeLayout.h"
#include "exchange/FieldValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace kw::exchange {

// Writes and reads single values of the exchange file by their type mark. The decimal separator is
// the one of the system the file is written or read on (a comma on the German systems the program is
// made for).
class ValueCodec {
public:
    explicit ValueCodec(char decimalSeparator = ',') : separator_(decimalSeparator) {}

    char decimalSeparator() const { return separator_; }

    // The value in its written form; the value's kind must fit the mark.
    std::string format(const FieldValue& value, FieldMark mark) const;
    // The value of a written form; nullopt when the text cannot be read as the mark demands (a logical
    // is "J", "N" or empty).
    std::optional<FieldValue> parse(std::string_view text, FieldMark mark) const;

    // The shortest decimal form that reads back as the same number (never with an exponent).
    std::string formatFloat(double value) const;
    std::optional<double> parseFloat(std::string_view text) const;
    // Optional sign and decimal digits within the range of a 16-bit table field.
    static std::optional<int> parseInteger(std::string_view text);

private:
    char separator_;
};

} // namespace kw::exchange
