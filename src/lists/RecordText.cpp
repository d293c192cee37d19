#include "lists/RecordText.h"

namespace kw::lists {

const store::Value* RecordText::value(std::string_view field) const {
    if (!record_) return nullptr;
    const int index = table_->layout().fieldIndex(field);
    if (index < 0 || std::size_t(index) >= record_->size()) return nullptr;
    return &(*record_)[std::size_t(index)];
}

std::string RecordText::text(std::string_view field) const {
    const store::Value* v = value(field);
    return v ? store::valueText(*v) : std::string();
}

int RecordText::integer(std::string_view field) const {
    const store::Value* v = value(field);
    return v ? store::valueInt(*v) : 0;
}

double RecordText::number(std::string_view field) const {
    const store::Value* v = value(field);
    return v ? store::valueNumber(*v) : 0.0;
}

bool RecordText::flag(std::string_view field) const {
    const store::Value* v = value(field);
    return v ? store::valueBool(*v) : false;
}

RecordText RecordText::byKey(const store::Table& table, const std::vector<store::Value>& key) {
    if (!table.isOpen()) return {};
    const auto id = table.findPrimary(key);
    return id ? RecordText(table, table.record(*id)) : RecordText();
}

RecordText RecordText::first(const store::Table& table) {
    if (!table.isOpen()) return {};
    for (store::RecordId id = 0; id < table.records().size(); ++id)
        if (table.isLive(id)) return RecordText(table, table.record(id));
    return {};
}

int crewSizeOf(const RecordText& klass) {
    const std::string crew = klass.text("Msch_St");
    return crew.size() == 1 && crew[0] >= '1' && crew[0] <= '6' ? crew[0] - '0' : 1;
}

} // namespace kw::lists
