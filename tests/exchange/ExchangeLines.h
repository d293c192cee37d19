#pragma once

#include "exchange/ExchangeLayout.h"

#include <string>
#include <string_view>

namespace kw::test {

// A record line of the exchange file made complete: the values the line carries are kept, and every
// field after them gets the empty value of its mark ("" for a text, "N" for a logical, "0" for a
// number), each followed by ";". "#Crw;0001;Meier;" becomes a crew line with all 19 fields.
std::string completeLine(std::string_view line,
                         exchange::ExchangeVersion version = exchange::ExchangeVersion::V47);

} // namespace kw::test
