#pragma once

#include "store/RecordText.h"
#include "store/Table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::store {

// Reads and rewrites the records of one table directly, without a view. The follow-up updates of the
// record rules (results and crew records following an entry's key, the class records the rebuild
// pads) use it so that they never move, filter or post the views the pages are working with; the
// table tells every view of each change.
//
//   TableRows ergeb(dm.table(TableId::Ergeb));
//   for (RecordId id : ergeb.ids())
//       if (ergeb.text(id, "SSNr") == key) ergeb.remove(id);
class TableRows {
public:
    explicit TableRows(Table& table) : table_(table) {}

    bool isOpen() const { return table_.isOpen(); }
    // The live records in primary order (a copy, so the table may change while it is walked).
    std::vector<RecordId> ids() const;

    // A field of a record, read as RecordText::strict does: a field the table does not have is a
    // fault of the program (StoreError).
    std::string text(RecordId id, std::string_view field) const { return row(id).text(field); }
    int integer(RecordId id, std::string_view field) const { return row(id).integer(field); }
    bool flag(RecordId id, std::string_view field) const { return row(id).flag(field); }
    const Record& record(RecordId id) const { return table_.record(id); }
    // The first record in primary order (the one record of the Regatta table); nullopt when empty.
    std::optional<RecordId> firstId() const;

    // A record with every field null.
    Record emptyRecord() const;
    // Writes a value into a record, converted to the field's type and cut to its width.
    void set(Record& record, std::string_view field, const Value& value) const;
    const Value& get(const Record& record, std::string_view field) const;

    RecordId insert(const Record& record) { return table_.insertRecord(record); }
    void update(RecordId id, const Record& record) { table_.updateRecord(id, record); }
    void remove(RecordId id) { table_.deleteRecord(id); }

private:
    RecordText row(RecordId id) const { return RecordText::strict(table_, table_.record(id)); }
    std::size_t index(std::string_view field) const {
        return static_cast<std::size_t>(table_.layout().requireField(field));
    }

    Table& table_;
};

} // namespace kw::store
