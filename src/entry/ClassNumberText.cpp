#include "entry/ClassNumberText.h"

#include "util/Padding.h"

namespace kw::entry {

int ClassNumberText::numberOf(std::string_view text) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') return text[0] - '0';
    if (text.size() == 2 && text[0] == '1' && text[1] >= '0' && text[1] <= '5') return 10 + (text[1] - '0');
    return 0;
}

std::string ClassNumberText::shown(std::string_view text) {
    return util::rightAligned(text, 3);
}

std::string ClassNumberText::listNumber(int number) {
    return number < 10 ? " " + std::to_string(number) : std::to_string(number);
}

} // namespace kw::entry
