/*
 * Reads a stored time text as seconds, and blank digits count as zeros.
 */
#include "scoring/ScoringNumbers.h"

#include "util/TimeText.h"

#include <string>

namespace kw::scoring {

std::int32_t storedTimeSeconds(std::string_view text) {
    if (text.empty()) return 0;
    std::string digits(text.substr(0, 8));
    // Indexes 2 and 5 hold the separators and are left as they are.
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
        if (i < digits.size() && digits[i] == ' ') digits[i] = '0';
    return util::timeTextToSeconds(digits).value_or(0);
}

} // namespace kw::scoring
