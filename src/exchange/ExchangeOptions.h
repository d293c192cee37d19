#pragma once

#include "util/DecimalText.h"

namespace kw::exchange {

// Settings of the system the exchange file is written or read on.
struct ExchangeOptions {
    // The system's decimal separator, with which floating-point values are written and read.
    char decimalSeparator = util::kDecimalComma;
};

} // namespace kw::exchange
