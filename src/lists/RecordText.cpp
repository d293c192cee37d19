/*
 * Msch_St "4" gives 4; "0", "7", "12" or empty give 1.
 */
#include "lists/RecordText.h"

namespace kw::lists {

int crewSizeOf(const RecordText& klass) {
    const std::string crew = klass.text("Msch_St");
    return crew.size() == 1 && crew[0] >= '1' && crew[0] <= '6' ? crew[0] - '0' : 1;
}

} // namespace kw::lists
