/*
 * Links each exchange section to the store table whose records it carries. It also lines up the
 * section's field list with that table's layout, so that export and import can move values field
 * by field by position.
 */
#include "exchange/SectionTables.h"

namespace kw::exchange {

store::TableId tableOf(Section section) {
    switch (section) {
    case Section::Reg:
        return store::TableId::Regatta;
    case Section::Kla:
        return store::TableId::Klassen;
    case Section::Seg:
        return store::TableId::Segler;
    case Section::Crw:
        return store::TableId::Crew;
    case Section::Er:
        return store::TableId::Ergeb;
    case Section::WfP:
        return store::TableId::Wf;
    }
    // Reached only by a value outside the enumerators.
    return store::TableId::Regatta;
}

std::vector<int> tableFieldPositions(Section section, const store::TableLayout& layout) {
    std::vector<int> positions;
    // The result has one entry per section field in the section's order, so entry i pairs with
    // field i of sectionLayout.
    for (const auto& field : sectionLayout(section).fields)
        positions.push_back(layout.fieldIndex(field.name));
    return positions;
}

} // namespace kw::exchange
