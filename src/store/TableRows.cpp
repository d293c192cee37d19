/*
 * Reads and writes records of one table by field name. Each name goes through the layout's
 * requireField, so an unknown name throws StoreError, and set converts a value to the field's type
 * and width before storing it.
 */
#include "store/TableRows.h"

namespace kw::store {

std::vector<RecordId> TableRows::ids() const {
    if (!table_.isOpen()) return {};
    // The empty index name selects the primary order.
    return table_.ordered("").ids();
}

std::optional<RecordId> TableRows::firstId() const {
    if (!table_.isOpen() || table_.ordered("").size() == 0) return std::nullopt;
    return table_.ordered("").ids().front();
}

Record TableRows::emptyRecord() const {
    // The Record has one default-constructed, and so null, Value per field of the layout.
    return Record(static_cast<std::size_t>(table_.layout().fieldCount()));
}

void TableRows::set(Record& record, std::string_view field, const Value& value) const {
    const std::size_t i = index(field);
    const FieldDef& def = table_.layout().field(static_cast<int>(i));
    record[i] = coerceValue(value, def.type, def.width);
}

const Value& TableRows::get(const Record& record, std::string_view field) const {
    return record[index(field)];
}

} // namespace kw::store
