/*
 * Reads fields of one stored record by name as text, integers, numbers or flags. Each reader goes
 * through value(), so a missing record or absent field gives the empty default. byKey and first
 * find the record.
 */
#include "store/RecordText.h"

namespace kw::store {

const Value* RecordText::value(std::string_view field) const {
    if (!record_) return nullptr;
    // In strict mode requireField rejects an unknown field instead of giving a negative index.
    const int index = strict_ ? table_->layout().requireField(field) : table_->layout().fieldIndex(field);
    // A record shorter than the layout gives no value rather than a read past its end.
    if (index < 0 || std::size_t(index) >= record_->size()) return nullptr;
    return &(*record_)[std::size_t(index)];
}

std::string RecordText::text(std::string_view field) const {
    const Value* v = value(field);
    return v ? valueText(*v) : std::string();
}

int RecordText::integer(std::string_view field) const {
    const Value* v = value(field);
    return v ? valueInt(*v) : 0;
}

double RecordText::number(std::string_view field) const {
    const Value* v = value(field);
    return v ? valueNumber(*v) : 0.0;
}

bool RecordText::flag(std::string_view field) const {
    const Value* v = value(field);
    return v ? valueBool(*v) : false;
}

RecordText RecordText::byKey(const Table& table, const std::vector<Value>& key) {
    if (!table.isOpen()) return {};
    const auto id = table.findPrimary(key);
    return id ? RecordText(table, table.record(*id)) : RecordText();
}

RecordText RecordText::first(const Table& table) {
    if (!table.isOpen()) return {};
    // The ids cover every stored slot, so isLive skips slots that are not live.
    for (RecordId id = 0; id < table.records().size(); ++id)
        if (table.isLive(id)) return RecordText(table, table.record(id));
    return {};
}

} // namespace kw::store
