/*
 * Builds a display name from the surname and first name after stripping their leading blanks,
 * ordered by the regatta's name-structure code.
 */
#include "lists/NameFormatter.h"

namespace kw::lists {

namespace {

std::string_view withoutLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

} // namespace

std::string formatName(std::string_view surname, std::string_view firstName, std::string_view structure) {
    const std::string last(withoutLeadingBlanks(surname));
    const std::string first(withoutLeadingBlanks(firstName));
    std::string name;
    if (structure == "2")
        name = last + " " + first;
    else if (structure == "3")
        name = !last.empty() && !first.empty() ? last + ", " + first : last + first;
    else
        name = first + " " + last;
    // With both parts empty, every structure except "3" would yield a single blank; that case
    // returns an empty name instead.
    return name == " " ? std::string() : name;
}

} // namespace kw::lists
