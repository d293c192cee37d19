#pragma once

#include "exchange/ExchangeLayout.h"
#include "store/DataModule.h"

#include <vector>

namespace kw::exchange {

// The table whose records a section carries.
store::TableId tableOf(Section section);

// For every field of the section's list its position in the table's layout, -1 where the table
// has no such field. Names are compared without regard to case.
std::vector<int> tableFieldPositions(Section section, const store::TableLayout& layout);

} // namespace kw::exchange
