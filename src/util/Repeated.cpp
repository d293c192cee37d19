/*
 * Builds the text by appending the piece once per pass; counts of zero or less give an empty text.
 */
#include "util/Repeated.h"

namespace kw::util {

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace kw::util
