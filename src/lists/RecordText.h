#pragma once

#include "store/Table.h"
#include "store/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::lists {

// Read access to one stored record by field name, without moving any view: the lists read the
// entries, protocols and crews they print while the pages keep their positions.
class RecordText {
public:
    RecordText() = default;
    RecordText(const store::Table& table, const store::Record& record) : table_(&table), record_(&record) {}

    bool found() const { return record_ != nullptr; }
    // Empty (or 0, false) for a record that was not found and for a field the table does not have.
    std::string text(std::string_view field) const;
    int integer(std::string_view field) const;
    double number(std::string_view field) const;
    bool flag(std::string_view field) const;

    // The record with this primary key; an empty RecordText when there is none.
    static RecordText byKey(const store::Table& table, const std::vector<store::Value>& key);
    // The first stored record (the one record of the regatta table).
    static RecordText first(const store::Table& table);

private:
    const store::Value* value(std::string_view field) const;
    const store::Table* table_ = nullptr;
    const store::Record* record_ = nullptr;
};

// The crew size a list prints for a class record: Msch_St when it is one digit 1 to 6, otherwise 1.
int crewSizeOf(const RecordText& klass);

} // namespace kw::lists
