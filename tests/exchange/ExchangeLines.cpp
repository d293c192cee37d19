/*
 * Builds full record lines for the tests. It finds the section from the three characters after "#"
 * and counts the values the line already closes with ";". It closes a last value left open, then
 * adds the empty value of each remaining field up to the version's field count.
 */
#include "ExchangeLines.h"

#include <algorithm>
#include <stdexcept>

namespace kw::test {

std::string completeLine(std::string_view line, exchange::ExchangeVersion version) {
    auto section = exchange::sectionByName(line.substr(1, 3));
    if (!section) throw std::invalid_argument("not a record line");
    std::size_t mark = line.find(';');
    auto given =
        static_cast<int>(std::count(line.begin() + static_cast<std::ptrdiff_t>(mark) + 1, line.end(), ';'));
    std::string out(line);
    // "#Crw;0001;Mei" has one closed value; the added ";" closes "Mei" as the second, and the loop
    // fills the rest of the 19 crew fields.
    if (!out.empty() && out.back() != ';' && given < exchange::fieldCount(*section, version)) {
        out += ';';
        ++given;
    }
    const auto& fields = exchange::sectionLayout(*section).fields;
    for (int i = given; i < exchange::fieldCount(*section, version); ++i) {
        auto kind = fields[static_cast<std::size_t>(i)].mark;
        // A float field gets "0" like an integer one.
        out += kind == exchange::FieldMark::Text ? "" : kind == exchange::FieldMark::Logical ? "N" : "0";
        out += ';';
    }
    return out;
}

} // namespace kw::test
