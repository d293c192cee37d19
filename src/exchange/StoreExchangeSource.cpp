/*
 * Export side: for each section, reads the matching table in its primary order. Each record's
 * fields are converted to the type the section's field marks ask for, and the record's value
 * vector goes to the emit callback. Section fields the table lacks are sent as the empty value of
 * their type. Class records whose number is not a class number are skipped.
 */
#include "exchange/StoreExchangeSource.h"

#include "exchange/SectionTables.h"
#include "store/ClassParams.h"

namespace kw::exchange {

namespace {

FieldValue exchangeValue(const store::Value& value, FieldMark mark) {
    switch (mark) {
    case FieldMark::Text:
        return store::valueText(value);
    case FieldMark::Logical:
        return store::valueBool(value);
    case FieldMark::Float:
        return store::valueNumber(value);
    case FieldMark::Integer:
        return store::valueInt(value);
    }
    // Reached only by a mark outside the enumerators.
    return std::string();
}

FieldValue emptyValue(FieldMark mark) {
    // Converting an empty store::Value the same way gives a missing field a value of the type its
    // mark asks for.
    return exchangeValue(store::Value(), mark);
}

// Only classes with a number the class parameters know (1 to 15) are exchanged.
bool exchanged(Section section, const store::Record& record, int classNumberField) {
    // Only the class section is filtered; every record of other sections is exported.
    if (section != Section::Kla) return true;
    return store::ClassParams::isClassNumber(
        store::valueInt(record[static_cast<std::size_t>(classNumberField)]));
}

} // namespace

void StoreExchangeSource::records(Section section, const Emit& emit) {
    store::Table& table = dm_.table(tableOf(section));
    if (!table.isOpen()) return;
    const auto& fields = sectionLayout(section).fields;
    std::vector<int> positions = tableFieldPositions(section, table.layout());
    int classNumberField = table.layout().fieldIndex("KlNr");
    // The buffer is reused, and every slot is overwritten for each record, so no value carries
    // over from the previous one.
    std::vector<FieldValue> values(fields.size());
    // An empty index name gives the table's primary order.
    for (store::RecordId id : table.ordered(std::string()).ids()) {
        const store::Record& record = table.record(id);
        if (!exchanged(section, record, classNumberField)) continue;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            int position = positions[i];
            values[i] = position < 0
                            ? emptyValue(fields[i].mark)
                            : exchangeValue(record[static_cast<std::size_t>(position)], fields[i].mark);
        }
        emit(values);
    }
}

} // namespace kw::exchange
