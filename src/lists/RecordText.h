#pragma once

#include "store/RecordText.h"

namespace kw::lists {

// The lists read stored records through the store's reader.
using store::RecordText;

// The crew size a list prints for a class record: Msch_St when it is one digit 1 to 6, otherwise 1.
int crewSizeOf(const RecordText& klass);

} // namespace kw::lists
