#pragma once

// The layout of one table: its name, its fields in creation order (name, type, width) and the
// indexes the program keeps on it. The nine layouts of the program come from TableLayouts.h.
//
//   const TableLayout& layout = layoutOf(TableId::Segler);
//   int f = layout.fieldIndex("PKl");        // -1 when there is no such field
//   int g = layout.requireField("SSNr");     // throws StoreError when there is none

#include "store/Value.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kw::store {

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Alpha;
    int width = 0; // characters of an Alpha field; 0 for the other types
};

// An index: the primary index has no name and may span several fields ("SSNr;Wfx");
// a secondary index has a name and one field.
struct IndexDef {
    std::string name;
    std::vector<std::string> fields;
    bool isPrimary() const { return name.empty(); }
};

class TableLayout {
public:
    TableLayout() = default;
    TableLayout(std::string name, std::vector<FieldDef> fields, std::vector<IndexDef> indexes = {});

    const std::string& name() const { return name_; }
    const std::vector<FieldDef>& fields() const { return fields_; }
    const FieldDef& field(int i) const { return fields_.at(static_cast<std::size_t>(i)); }
    int fieldCount() const { return static_cast<int>(fields_.size()); }

    // Field names are compared without regard to case.
    int fieldIndex(std::string_view name) const;
    int requireField(std::string_view name) const;

    // The indexes a table of this layout must have, in the order they are added on open and create.
    const std::vector<IndexDef>& indexes() const { return indexes_; }

private:
    std::string name_;
    std::vector<FieldDef> fields_;
    std::vector<IndexDef> indexes_;
    std::unordered_map<std::string, int> lookup_; // upper-case name -> position
};

// "A;B" -> {"A", "B"}
std::vector<std::string> splitFieldList(std::string_view list);

std::string upperAscii(std::string_view text);

} // namespace kw::store
