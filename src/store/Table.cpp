/*
 * Holds one table in memory and writes each change through to its file. Records live in records_
 * by RecordId; deleted slots stay, marked false in live_, so ids are never reused. rowids_ maps
 * ids to file row ids, and is dropped while they run 1, 2, 3 and so on. physical_ lists live ids
 * in load and insert order, primary_ enforces and looks up the key, and indexes_ holds orderings
 * built only when first asked for. Writes go to the file first, then through notify to built
 * indexes and observers, then into memory. A bulk depth wraps writes in one file transaction, and
 * rolling back reloads from the file.
 */
#include "store/Table.h"

#include <algorithm>
#include <cstdint>

namespace kw::store {

Table::Table(const TableLayout& layout, WriteSafety safety) : layout_(layout), file_(layout, safety) {}

// Exceptions are swallowed because close may commit a pending bulk transaction.
Table::~Table() {
    try {
        close();
    } catch (...) {
    }
}

void Table::checkOpen() const {
    if (!isOpen()) throw StoreError("Table " + name() + " is not open");
}

// When create or open is called inside a bulk update, a transaction is started on the new file, so
// the later endBulk has one to commit.
void Table::create(const std::string& path) {
    close();
    ++writes_;
    file_.create(path);
    path_ = path;
    if (bulkDepth_ > 0) file_.begin();
    ensureIndexes();
    resetObservers();
}

void Table::open(const std::string& path) {
    close();
    file_.open(path);
    path_ = path;
    // A failed load or index build closes the table again rather than leaving it half open.
    try {
        load();
        ensureIndexes();
    } catch (...) {
        close();
        throw;
    }
    if (bulkDepth_ > 0) file_.begin();
    resetObservers();
}

void Table::load() {
    // rowidsDense_ is false while loading so that loadAll fills rowids_ for every record. On
    // failure the table is left empty but consistent.
    try {
        rowids_.clear();
        rowidsDense_ = false;
        file_.loadAll(rowids_, records_);
    } catch (...) {
        records_.clear();
        rowids_.clear();
        rowidsDense_ = true;
        throw;
    }
    // The file's order becomes the physical order: id i is the i-th loaded record, and every one
    // is live.
    compactRowids();
    std::vector<RecordId> ids(records_.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<RecordId>(i);
    live_.assign(records_.size(), true);
    physical_ = OrderedIds();
    physical_.assign(std::move(ids), records_);
}

void Table::close() {
    // A pending bulk transaction is committed. bulkDepth_ is kept, so a later open starts a new
    // one.
    if (isOpen() && bulkDepth_ > 0) file_.commit();
    file_.close();
    path_.clear();
    records_.clear();
    rowids_.clear();
    rowidsDense_ = true;
    live_.clear();
    physical_.clear();
    indexes_.clear();
    primaryFields_.clear();
    primary_.setFields({});
    resetObservers();
}

// --- indexes

void Table::addPrimaryIndex(const std::string& fieldList) {
    // Each loaded record is inserted into primary_. The first duplicate clears its fields and
    // throws, while primaryFields_ stays empty until all records passed.
    checkOpen();
    if (hasPrimaryIndex()) throw StoreError("Table " + name() + " already has a primary index");
    std::vector<std::string> names = splitFieldList(fieldList);
    if (names.empty()) throw StoreError("Primary index without fields");
    std::vector<int> fields;
    for (const auto& n : names)
        fields.push_back(layout_.requireField(n));
    primary_.setFields(fields);
    primary_.reserve(physical_.size());
    for (RecordId id : physical_.ids()) {
        if (!primary_.insert(id, records_)) {
            primary_.setFields({});
            throw KeyViolation("Duplicate key in table " + name());
        }
    }
    primaryFields_ = fields;
    // The primary index sits first in indexes_ under the empty name. It is left unbuilt until
    // ordered asks for it.
    indexes_.insert(indexes_.begin(), Index{IndexDef{"", names}, OrderedIds(RecordOrder(fields)), false});
    resetObservers();
}

void Table::addIndex(const std::string& indexName, const std::string& field) {
    checkOpen();
    if (indexName.empty()) throw StoreError("A secondary index needs a name");
    if (findIndex(indexName)) throw StoreError("Table " + name() + " already has an index " + indexName);
    std::vector<int> fields{layout_.requireField(field)};
    // The key fields follow as a tie-break. For example, an index on Name with key SSNr;Wf orders
    // by Name, SSNr, Wf. An index added before the primary one gets no tie-break.
    fields.insert(fields.end(), primaryFields_.begin(), primaryFields_.end());
    indexes_.push_back(Index{IndexDef{indexName, {field}}, OrderedIds(RecordOrder(fields)), false});
    resetObservers();
}

std::vector<IndexDef> Table::indexes() const {
    std::vector<IndexDef> out;
    for (const auto& i : indexes_)
        out.push_back(i.def);
    return out;
}

bool Table::hasPrimaryIndex() const {
    return !primaryFields_.empty();
}

bool Table::hasIndex(const std::string& indexName) const {
    // The empty name stands for the primary index.
    return indexName.empty() ? hasPrimaryIndex() : findIndex(indexName) != nullptr;
}

const Table::Index* Table::findIndex(const std::string& indexName) const {
    // Names are compared without regard to ASCII case.
    std::string wanted = upperAscii(indexName);
    for (const auto& i : indexes_)
        if (upperAscii(i.def.name) == wanted) return &i;
    return nullptr;
}

void Table::deletePrimaryIndex() {
    // Secondary indexes go too, since they were all built on the primary fields.
    indexes_.clear();
    primaryFields_.clear();
    primary_.setFields({});
    resetObservers();
}

// Adds the indexes the layout declares and the table lacks. Primary field names are joined with
// ";" for addPrimaryIndex, and a secondary index takes only its first field.
void Table::ensureIndexes() {
    checkOpen();
    for (const IndexDef& def : layout_.indexes()) {
        if (def.isPrimary()) {
            if (!hasPrimaryIndex()) {
                std::string list;
                for (const auto& f : def.fields)
                    list += (list.empty() ? "" : ";") + f;
                addPrimaryIndex(list);
            }
        } else if (!hasIndex(def.name)) {
            addIndex(def.name, def.fields.front());
        }
    }
}

const OrderedIds& Table::ordered(const std::string& indexName) const {
    const Index* index = findIndex(indexName);
    // Without a primary index, the empty name gives the physical order; any other unknown name
    // throws.
    if (!index) {
        if (!indexName.empty()) throw StoreError("Table " + name() + " has no index " + indexName);
        return physical_;
    }
    // The first request sorts all live ids; later writes keep the built list current through
    // notify.
    if (!index->built) {
        index->ids.assign(physical_.ids(), records_);
        index->built = true;
    }
    return index->ids;
}

RecordOrder Table::orderOf(const std::string& indexName) const {
    const Index* index = findIndex(indexName);
    if (!index) {
        if (!indexName.empty()) throw StoreError("Table " + name() + " has no index " + indexName);
        return RecordOrder();
    }
    return index->ids.order();
}

// --- records

void Table::notify(RecordId id, const Record* oldRecord, const Record* newRecord) {
    // Only built indexes are kept current. An index is skipped when the old and new records share
    // its key.
    for (auto& index : indexes_) {
        if (!index.built) continue;
        if (oldRecord && newRecord && index.ids.order().sameKey(*oldRecord, *newRecord)) continue;
        if (oldRecord) index.ids.erase(*oldRecord, id, records_);
        if (newRecord) index.ids.insert(*newRecord, id, records_);
    }
    // Observers are called from a copy of the list, so one may attach or detach during the call.
    // They are called before records_ changes.
    for (TableObserver* o : std::vector<TableObserver*>(observers_))
        o->recordChanging(id, oldRecord, newRecord);
}

// Drops rowids_ when the row ids are exactly 1 to n. For example, 1,2,3 becomes dense, while 1,2,5
// is kept.
void Table::compactRowids() {
    for (std::size_t i = 0; i < rowids_.size(); ++i)
        if (rowids_[i] != static_cast<std::int64_t>(i) + 1) return;
    std::vector<std::int64_t>().swap(rowids_);
    rowidsDense_ = true;
}

void Table::addRowid(RecordId id, std::int64_t rowid) {
    if (rowidsDense_) {
        // While the ids are dense, record id maps to row id id+1.
        if (rowid == std::int64_t{id} + 1) return;
        // The first row id off the run: from here on each is kept.
        rowids_.reserve(records_.capacity());
        // The dense run so far is written out. For example, ids 0 and 1 hold 1 and 2, so a third
        // record with row id 7 gives [1,2,7].
        for (RecordId i = 0; i < id; ++i)
            rowids_.push_back(std::int64_t{i} + 1);
        rowidsDense_ = false;
    }
    rowids_.push_back(rowid);
}

void Table::reserve(std::size_t n) {
    // n is counted beyond the records already held, deleted slots included.
    const std::size_t wanted = records_.size() + n;
    if (wanted <= records_.capacity()) return;
    records_.reserve(wanted);
    if (!rowidsDense_) rowids_.reserve(wanted);
    live_.reserve(wanted);
    if (hasPrimaryIndex()) primary_.reserve(physical_.size() + n);
}

RecordId Table::insertRecord(Record&& r) {
    checkOpen();
    if (r.size() != static_cast<std::size_t>(layout_.fieldCount())) throw StoreError("Record of wrong size");
    // The key is checked before the file is written, so a violation leaves both file and memory
    // unchanged.
    if (hasPrimaryIndex() && primary_.holdsOther(r, std::nullopt, records_))
        throw KeyViolation("Key violation in table " + name());
    ++writes_;
    const std::int64_t rowid = writingThrough([&] { return file_.insert(r); });
    // New ids always append, after any deleted slots.
    auto id = static_cast<RecordId>(records_.size());
    notify(id, nullptr, &r);
    physical_.insert(r, id, records_);
    records_.push_back(std::move(r));
    addRowid(id, rowid);
    live_.push_back(true);
    if (hasPrimaryIndex()) primary_.insert(id, records_);
    return id;
}

void Table::updateRecord(RecordId id, Record&& r) {
    checkOpen();
    if (!isLive(id)) throw StoreError("Record no longer in table " + name());
    // An update must have the same field count as the stored record.
    if (r.size() != records_[id].size()) throw StoreError("Record of wrong size");
    // A record that holds what is stored already changes nothing: neither the file nor the views are
    // touched, and the table does not count as written (a save then need not copy it).
    if (std::equal(r.begin(), r.end(), records_[id].begin(),
                   [](const Value& a, const Value& b) { return a.identical(b); }))
        return;
    // Most updates leave the key fields as they were; only a change of one needs the encoded keys.
    const bool keyFieldsSame = std::all_of(primaryFields_.begin(), primaryFields_.end(), [&](int f) {
        return records_[id][static_cast<std::size_t>(f)] == r[static_cast<std::size_t>(f)];
    });
    // primary_.sameKey compares the encoded keys only when the plain comparison found a
    // difference.
    const bool keyChanged = !keyFieldsSame && hasPrimaryIndex() && !primary_.sameKey(records_[id], r);
    if (keyChanged && primary_.holdsOther(r, std::nullopt, records_))
        throw KeyViolation("Key violation in table " + name());
    ++writes_;
    writingThrough([&] { file_.update(rowidOf(id), r); });
    // notify and the primary erase both need the old record, so they run before it is replaced.
    notify(id, &records_[id], &r);
    if (keyChanged) primary_.erase(id, records_);
    records_[id] = std::move(r);
    if (keyChanged) primary_.insert(id, records_);
}

void Table::deleteRecord(RecordId id) {
    checkOpen();
    if (!isLive(id)) throw StoreError("Record no longer in table " + name());
    ++writes_;
    writingThrough([&] { file_.remove(rowidOf(id)); });
    notify(id, &records_[id], nullptr);
    physical_.erase(records_[id], id, records_);
    if (hasPrimaryIndex()) primary_.erase(id, records_);
    // The slot stays, marked dead and emptied, and its row id entry is kept, so later ids still
    // find theirs.
    live_[id] = false;
    records_[id] = Record();
}

std::optional<RecordId> Table::findPrimary(const std::vector<Value>& key,
                                           std::optional<RecordId> near) const {
    if (!hasPrimaryIndex()) throw StoreError("Table " + name() + " has no primary index");
    // A key with the wrong number of values matches nothing.
    if (key.size() != primaryFields_.size()) return std::nullopt;
    // Values already in their fields' stored form are looked up as they are; others converted first.
    auto storedForm = [&](std::size_t i) {
        const FieldDef& f = layout_.field(primaryFields_[i]);
        const Value& v = key[i];
        // A key value is taken as given when it is non-empty text within the field's width for
        // Alpha fields, or a Short in the int16 range. Anything else is passed through coerceValue
        // first.
        if (f.type == FieldType::Alpha) {
            return v.isText() && !v.text().empty() && v.text().size() <= static_cast<std::size_t>(f.width);
        }
        if (f.type == FieldType::Short) {
            return v.isShort() && v.shortValue() >= INT16_MIN && v.shortValue() <= INT16_MAX;
        }
        return false;
    };
    auto lookUp = [&](std::span<const Value> stored) -> std::optional<RecordId> {
        // near is a hint and is checked first. If it is dead or has another key, the index search
        // runs.
        if (near && isLive(*near) && primary_.holdsKey(records_[*near], stored)) return near;
        return primary_.find(stored, records_);
    };
    bool asGiven = true;
    for (std::size_t i = 0; i < key.size() && asGiven; ++i)
        asGiven = storedForm(i);
    if (asGiven) return lookUp(key);
    std::vector<Value> converted(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        const FieldDef& f = layout_.field(primaryFields_[i]);
        converted[i] = storedForm(i) ? key[i] : coerceValue(key[i], f.type, f.width);
    }
    return lookUp(converted);
}

// --- copying the file

void Table::prepareFileCopy() {
    checkOpen();
    // Copying is refused inside a bulk update, because the file then holds an open transaction.
    if (bulkDepth_ > 0) throw StoreError("Table " + name() + " is inside a bulk update");
    file_.settle();
}

void Table::fileCopied() {
    if (isOpen()) file_.resumeLog();
}

void Table::switchFile(const std::string& path) {
    checkOpen();
    if (bulkDepth_ > 0) throw StoreError("Table " + name() + " is inside a bulk update");
    try {
        // Only the file changes; the records in memory are kept. A failed open closes the whole
        // table.
        file_.open(path);
    } catch (...) {
        close();
        throw;
    }
    path_ = path;
}

// --- bulk and observers

void Table::beginBulk() {
    // Only the outermost beginBulk starts a transaction, and only the matching endBulk commits it.
    if (bulkDepth_++ == 0 && isOpen()) file_.begin();
}

void Table::endBulk() {
    if (bulkDepth_ == 0) return;
    if (--bulkDepth_ == 0 && isOpen()) writingThrough([&] { file_.commit(); });
}

void Table::recoverLostUpdates() {
    // After writes the file lost, memory no longer matches the file. It is rolled back and
    // reloaded, and inside a bulk update a new transaction is begun.
    if (!file_.lostWrites()) return;
    ++writes_;
    try {
        file_.rollback();
    } catch (const StoreError&) {
        // A write that failed (a full disk) may have ended the transaction already.
    }
    reload();
    if (bulkDepth_ == 0) return;
    try {
        file_.begin();
    } catch (const StoreError&) {
        // The bulk update goes on without a transaction of its own; each write is then its own.
    }
}

void Table::abandonBulk() {
    if (bulkDepth_ == 0) return;
    // An inner abandonBulk only lowers the depth. The outermost one rolls back and reloads,
    // dropping every change made since beginBulk.
    if (--bulkDepth_ > 0 || !isOpen()) return;
    ++writes_;
    try {
        file_.rollback();
    } catch (const StoreError&) {
        // A write that failed (a full disk) may have ended the transaction already.
    }
    reload();
}

void Table::reload() {
    // The views drop the records as if each were deleted, so that none keeps an id of the old load.
    const std::vector<RecordId> old = physical_.ids();
    for (RecordId id : old)
        notify(id, &records_[id], nullptr);
    records_.clear();
    rowids_.clear();
    rowidsDense_ = true;
    live_.clear();
    primary_.clear();
    load();
    // Secondary orderings are emptied and rebuilt on demand, while primary_ is refilled at once
    // because inserts check keys against it.
    for (Index& index : indexes_) {
        index.ids = OrderedIds(index.ids.order());
        index.built = false;
    }
    if (!primaryFields_.empty()) {
        primary_.reserve(physical_.size());
        for (RecordId id : physical_.ids())
            primary_.insert(id, records_);
    }
    resetObservers();
}

void Table::attach(TableObserver* observer) {
    // An observer is added once, however often it is attached.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void Table::detach(TableObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Table::resetObservers() {
    // The copy lets an observer detach inside tableReset.
    for (TableObserver* o : std::vector<TableObserver*>(observers_))
        o->tableReset();
}

} // namespace kw::store
