/*
 * Formats class numbers for display.
 */
#include "entry/ClassNumberText.h"

#include "util/Padding.h"

namespace kw::entry {

std::string ClassNumberText::shown(std::string_view text) {
    return util::rightAligned(text, 3);
}

std::string ClassNumberText::listNumber(int number) {
    // 7 gives " 7", 12 gives "12".
    return number < 10 ? " " + std::to_string(number) : std::to_string(number);
}

} // namespace kw::entry
