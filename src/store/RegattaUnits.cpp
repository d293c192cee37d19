/*
 * Turns a stored one-character choice digit into its number, or the fallback when it is out of
 * range.
 */
#include "store/RegattaUnits.h"

namespace kw::store {

int storedChoice(std::string_view digit, int last, int otherwise) {
    // The bound is exclusive: with last 3, "3" passes as '3' < '4' and gives 3, while "4", "0" or
    // "12" give otherwise.
    if (digit.size() == 1 && digit[0] >= '1' && digit[0] < '1' + last) return digit[0] - '0';
    return otherwise;
}

} // namespace kw::store
