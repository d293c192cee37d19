#pragma once

#include "store/Table.h"
#include "store/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace kw::store {

// Read access to one stored record by field name, without moving any view: the lists and files read
// the entries, protocols and crews they print while the pages keep their positions, and TableRows
// reads its rows through it (strictly).
class RecordText {
public:
    RecordText() = default;
    RecordText(const Table& table, const Record& record) : table_(&table), record_(&record) {}
    // A reader for which a field the table does not have is a fault of the program (StoreError)
    // instead of an empty value.
    static RecordText strict(const Table& table, const Record& record) {
        RecordText r(table, record);
        r.strict_ = true;
        return r;
    }

    bool found() const { return record_ != nullptr; }
    // Empty (or 0, false) for a record that was not found and for a field the table does not have.
    std::string text(std::string_view field) const;
    int integer(std::string_view field) const;
    double number(std::string_view field) const;
    bool flag(std::string_view field) const;

    // The record with this primary key; an empty RecordText when there is none.
    static RecordText byKey(const Table& table, const std::vector<Value>& key);
    // The first stored record (the one record of the regatta table).
    static RecordText first(const Table& table);

private:
    const Value* value(std::string_view field) const;
    const Table* table_ = nullptr;
    const Record* record_ = nullptr;
    bool strict_ = false;
};

} // namespace kw::store
