#pragma once

#include "exchange/ExchangeLayout.h"
#include "exchange/FieldValue.h"
#include "exchange/ValueCodec.h"

#include <span>
#include <string>

namespace kw::exchange {

// Turns one record into one line of the exchange file (without the line end): the section mark, then
// every field of the section's list in its written form, each followed by ";".
class ExchangeLineWriter {
public:
    explicit ExchangeLineWriter(ValueCodec codec) : codec_(codec) {}

    // values holds one value per field of the section's full list, in list order.
    std::string line(Section section, std::span<const FieldValue> values) const;

    // The written form of one field, with the rules that single fields have on export.
    std::string fieldText(Section section, const ExchangeField& field, const FieldValue& value) const;

private:
    ValueCodec codec_;
};

} // namespace kw::exchange
