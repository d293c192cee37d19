/*
 * countEntries tallies the class fields of every Segler record into 16 counters. recountEntries
 * then walks the Klassen records and rewrites Anz_Segler where it differs. After that it copies
 * the counts of classes 1 to 15 into the class parameters when they are given.
 */
#include "store/EntryCount.h"

#include "store/ClassParams.h"
#include "store/DataModule.h"

namespace kw::store {

namespace {
// The six field indexes are looked up once, before the record loop. Null fields are skipped and
// values outside 0 to 15 are dropped. An entry with PKl 3 and SK1 3 counts twice for class 3.
std::array<int, 16> countEntries(const Table& segler) {
    std::array<int, 16> counts{};
    const TableLayout& l = segler.layout();
    std::vector<int> fields;
    for (const char* name : {"PKl", "SK1", "SK2", "SK3", "SK4", "SK5"})
        fields.push_back(l.requireField(name));
    for (RecordId id : segler.ordered("").ids()) {
        const Record& r = segler.record(id);
        for (int f : fields) {
            const Value& v = r[static_cast<std::size_t>(f)];
            if (isNull(v)) continue;
            int n = valueInt(v);
            if (n >= 0 && n <= 15) ++counts[static_cast<std::size_t>(n)];
        }
    }
    return counts;
}
} // namespace

std::array<int, 16> recountEntries(DataModule& dm, ClassParams* params) {
    Table& segler = dm.table(TableId::Segler);
    Table& klassen = dm.table(TableId::Klassen);
    // With either table closed, nothing is written and all 16 counts are zero.
    if (!segler.isOpen() || !klassen.isOpen()) return {};
    std::array<int, 16> counts = countEntries(segler);
    const int klNr = klassen.layout().requireField("KlNr");
    const int anz = klassen.layout().requireField("Anz_Segler");
    // The loop walks this list of ids, taken before any record is updated.
    std::vector<RecordId> ids = klassen.ordered("").ids();
    for (RecordId id : ids) {
        Record r = klassen.record(id);
        int n = valueInt(r[static_cast<std::size_t>(klNr)]);
        // A KlNr outside 0 to 15 gets the count 0.
        int count = n >= 0 && n <= 15 ? counts[static_cast<std::size_t>(n)] : 0;
        // A record is rewritten only when Anz_Segler is null or differs from the count, so a class
        // whose count is unchanged causes no update.
        if (!isNull(r[static_cast<std::size_t>(anz)]) && valueInt(r[static_cast<std::size_t>(anz)]) == count)
            continue;
        r[static_cast<std::size_t>(anz)] = count;
        klassen.updateRecord(id, std::move(r));
    }
    if (params)
        for (int n = ClassParams::kFirstClass; n <= ClassParams::kLastClass; ++n)
            params->at(n).EntryCount = static_cast<std::int16_t>(counts[static_cast<std::size_t>(n)]);
    return counts;
}

} // namespace kw::store
