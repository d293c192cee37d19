#include "store/TableFile.h"

#include "store/TableLayouts.h"
#include "util/FilePaths.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace kw::store {

namespace {
std::string quoted(const std::string& identifier) {
    return "\"" + identifier + "\"";
}

// The regatta's working tables keep a write-ahead log; the master files and other tables, edited in
// place beside the program, keep SQLite's rollback journal and stay single files.
bool keepsLog(const TableLayout& layout) {
    for (TableId t : kRegattaTables)
        if (&layoutOf(t) == &layout) return true;
    return false;
}

} // namespace

TableFile::TableFile(const TableLayout& layout, WriteSafety safety)
    : layout_(layout), safety_(safety), log_(keepsLog(layout)) {}

std::string TableFile::columnType(const FieldDef& f) {
    switch (f.type) {
    case FieldType::Alpha:
        return "VARCHAR(" + std::to_string(f.width) + ")";
    case FieldType::Short:
        return "SMALLINT";
    case FieldType::Logical:
        return "BOOLEAN";
    case FieldType::Number:
        return "DOUBLE";
    }
    return {};
}

void TableFile::removeSideFiles(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        std::filesystem::remove(util::pathOf(path + suffix), ec);
}

void TableFile::configure() {
    switch (safety_) {
    case WriteSafety::Durable:
        db_.exec("PRAGMA synchronous=FULL");
        break;
    case WriteSafety::Working:
        db_.exec("PRAGMA synchronous=NORMAL");
        break;
    case WriteSafety::Fast:
        db_.exec("PRAGMA synchronous=OFF");
        break;
    case WriteSafety::Scripted:
        db_.exec(log_ ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=FULL");
        break;
    }
    resumeLog();
}

void TableFile::resumeLog() {
    db_.exec(log_ ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
}

void TableFile::settle() {
    writeQueuedUpdates();
    if (log_) db_.exec("PRAGMA journal_mode=DELETE");
}

bool TableFile::passesIntegrityCheck() {
    writeQueuedUpdates();
    SqliteStatement check(db_.get(), "PRAGMA integrity_check");
    if (!check.step()) return false;
    const unsigned char* text = sqlite3_column_text(check.get(), 0);
    return text && std::string(reinterpret_cast<const char*>(text)) == "ok" && !check.step();
}

int TableFile::syncLevel() {
    SqliteStatement level(db_.get(), "PRAGMA synchronous");
    return level.step() ? sqlite3_column_int(level.get(), 0) : -1;
}

void TableFile::openForReading(const std::string& path) {
    close();
    if (!std::filesystem::is_regular_file(util::pathOf(path))) throw StoreError("No such file: " + path);
    db_.open(path, false, true);
    try {
        verifyLayout();
    } catch (...) {
        close();
        throw;
    }
}

void TableFile::create(const std::string& path) {
    close();
    std::error_code ec;
    std::filesystem::remove(util::pathOf(path), ec);
    removeSideFiles(path);
    db_.open(path, true);
    try {
        configure();
        std::string sql = "CREATE TABLE " + quoted(layout_.name()) + " (";
        for (int i = 0; i < layout_.fieldCount(); ++i) {
            const FieldDef& f = layout_.field(i);
            sql += (i ? ", " : "") + quoted(f.name) + " " + columnType(f);
        }
        db_.exec(sql + ")");
    } catch (...) {
        close();
        throw;
    }
}

void TableFile::open(const std::string& path) {
    close();
    if (!std::filesystem::is_regular_file(util::pathOf(path))) throw StoreError("No such file: " + path);
    db_.open(path, false);
    try {
        verifyLayout();
        configure();
    } catch (...) {
        close();
        throw;
    }
}

void TableFile::verifyLayout() {
    SqliteStatement info(db_.get(), "PRAGMA table_info(" + quoted(layout_.name()) + ")");
    int i = 0;
    while (info.step()) {
        if (i >= layout_.fieldCount()) throw StoreError("More fields than table " + layout_.name() + " has");
        const FieldDef& f = layout_.field(i);
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(info.get(), col);
            return t ? upperAscii(reinterpret_cast<const char*>(t)) : std::string();
        };
        if (text(1) != upperAscii(f.name) || text(2) != upperAscii(columnType(f)))
            throw StoreError("Field " + std::to_string(i + 1) + " is not " + f.name + " " + columnType(f));
        ++i;
    }
    if (i != layout_.fieldCount())
        throw StoreError("Not a table " + layout_.name() + " of the expected layout");
}

// The write statements are made at the first write: most tables of a run are only read.
void TableFile::prepare() {
    if (delete_) return;
    std::string table = quoted(layout_.name());
    std::string columns, params, sets;
    for (int i = 0; i < layout_.fieldCount(); ++i) {
        const std::string name = quoted(layout_.field(i).name);
        columns += (i ? ", " : "") + name;
        params += i ? ", ?" : "?";
        sets += (i ? ", " : "") + name + " = ?";
    }
    insert_ =
        SqliteStatement(db_.get(), "INSERT INTO " + table + " (" + columns + ") VALUES (" + params + ")");
    update_ = SqliteStatement(db_.get(), "UPDATE " + table + " SET " + sets + " WHERE rowid = ?");
    delete_ = SqliteStatement(db_.get(), "DELETE FROM " + table + " WHERE rowid = ?");
    // A statement just prepared has every parameter null.
    boundToInsert_.assign(static_cast<std::size_t>(layout_.fieldCount()), Value());
    boundToUpdate_ = boundToInsert_;
}

void TableFile::close() {
    // Queued updates of a transaction that was not committed go with it.
    queued_ = 0;
    lostWrites_ = false;
    batch_ = {};
    boundToBatch_.clear();
    insert_ = {};
    update_ = {};
    delete_ = {};
    boundToInsert_.clear();
    boundToUpdate_.clear();
    if (log_ && db_.isOpen() && !db_.isReadOnly()) {
        try {
            settle();
        } catch (const StoreError&) {
            // The log stays beside the file; SQLite applies it at the next open.
        }
    }
    db_.close();
}

void TableFile::readColumn(SqliteStatement& st, int column, const FieldDef& f, Value& out) const {
    // The column's value is read through one handle: each sqlite3_column_* call would look the column
    // up anew. The handle is used by this thread only, while the row is current.
    sqlite3_value* value = sqlite3_column_value(st.get(), column);
    const int stored = sqlite3_value_type(value);
    // The forms the program itself writes are made in their place: a text no longer in bytes than the
    // field is in characters needs no cutting, an integer of a Short field only the clamp.
    if (stored == SQLITE_NULL) return;
    if (stored == SQLITE_TEXT && f.type == FieldType::Alpha) {
        const auto n = static_cast<std::size_t>(sqlite3_value_bytes(value));
        if (n == 0) return;
        if (n <= static_cast<std::size_t>(f.width)) {
            out = Value(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(value)), n));
            return;
        }
    } else if (stored == SQLITE_INTEGER && f.type == FieldType::Short) {
        const std::int64_t i = sqlite3_value_int64(value);
        out = Value(static_cast<int>(i < INT16_MIN ? INT16_MIN : i > INT16_MAX ? INT16_MAX : i));
        return;
    }
    Value raw;
    switch (stored) {
    case SQLITE_INTEGER:
        raw = static_cast<double>(sqlite3_value_int64(value));
        break;
    case SQLITE_FLOAT:
        raw = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const char* t = static_cast<const char*>(sqlite3_value_blob(value));
        raw = Value(std::string_view(t ? t : "", static_cast<std::size_t>(sqlite3_value_bytes(value))));
        break;
    }
    default:
        return;
    }
    out = coerceValue(raw, f.type, f.width);
}

std::vector<std::pair<std::int64_t, Record>> TableFile::loadAll() {
    std::vector<std::int64_t> rowids;
    std::vector<Record> records;
    loadAll(rowids, records);
    std::vector<std::pair<std::int64_t, Record>> rows;
    rows.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        rows.emplace_back(rowids[i], std::move(records[i]));
    return rows;
}

void TableFile::loadAll(std::vector<std::int64_t>& rowids, std::vector<Record>& records) {
    writeQueuedUpdates();
    std::string columns;
    for (int i = 0; i < layout_.fieldCount(); ++i)
        columns += ", " + quoted(layout_.field(i).name);
    SqliteStatement st(db_.get(),
                       "SELECT rowid" + columns + " FROM " + quoted(layout_.name()) + " ORDER BY rowid");
    // The row count sizes both vectors once: grown by doubling they would hold up to twice the room
    // (and, while growing, the old and the new array). SQLite counts the rows without decoding them.
    if (SqliteStatement count(db_.get(), "SELECT count(*) FROM " + quoted(layout_.name())); count.step()) {
        const sqlite3_int64 rows = std::max<sqlite3_int64>(0, sqlite3_column_int64(count.get(), 0));
        rowids.reserve(rowids.size() + static_cast<std::size_t>(rows));
        records.reserve(records.size() + static_cast<std::size_t>(rows));
    }
    const auto fields = static_cast<std::size_t>(layout_.fieldCount());
    const std::vector<FieldDef>& defs = layout_.fields();
    while (st.step()) {
        // Each value is made in its place in the record, which starts with every field null.
        Record& r = records.emplace_back(fields);
        for (std::size_t i = 0; i < fields; ++i)
            readColumn(st, static_cast<int>(i) + 1, defs[i], r[i]);
        rowids.push_back(sqlite3_column_int64(st.get(), 0));
    }
    st = {};
    // Every row is in memory now: the pages SQLite kept while reading them go back to the heap for
    // the records of the next table. A write reads the pages it needs again.
    sqlite3_db_release_memory(db_.get());
}

void TableFile::bindRecord(SqliteStatement& st, const Record& r, Record& bound, int firstParameter) {
    if (r.size() != bound.size()) throw StoreError("Record of wrong size for table " + layout_.name());
    sqlite3_stmt* s = st.get();
    for (std::size_t i = 0; i < r.size(); ++i) {
        const Value& v = r[i];
        Value& held = bound[i];
        // A parameter keeps its binding while it is to hold the same value (a number to the bit, so
        // that -0.0 replaces 0.0).
        if (held.identical(v)) continue;
        const int p = static_cast<int>(i) + firstParameter;
        // A text is bound without a copy: SQLite reads it from `held`, which stays in place and
        // unchanged until the parameter is bound anew (the bound records are never resized while
        // their statement lives).
        held = v;
        int rc = SQLITE_OK;
        switch (held.kind()) {
        case Value::Kind::Text: {
            const std::string_view text = held.text();
            rc = sqlite3_bind_text(s, p, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            break;
        }
        case Value::Kind::Short:
            rc = sqlite3_bind_int(s, p, held.shortValue());
            break;
        case Value::Kind::Logical:
            rc = sqlite3_bind_int(s, p, held.logical() ? 1 : 0);
            break;
        case Value::Kind::Number:
            rc = sqlite3_bind_double(s, p, held.number());
            break;
        case Value::Kind::Null:
            rc = sqlite3_bind_null(s, p);
            break;
        }
        if (rc != SQLITE_OK) bindingFailed(st);
    }
}

void TableFile::bindRowid(SqliteStatement& st, int parameter, std::int64_t rowid) {
    if (sqlite3_bind_int64(st.get(), parameter, rowid) != SQLITE_OK) bindingFailed(st);
}

// A value SQLite did not take leaves the statement's parameters unknown: all are made null, as the
// remembered values then say, and updates queued in them are lost.
void TableFile::bindingFailed(SqliteStatement& st) {
    const std::string message = sqlite3_errmsg(db_.get());
    sqlite3_clear_bindings(st.get());
    auto clear = [](Record& r) { std::fill(r.begin(), r.end(), Value()); };
    if (&st == &insert_) clear(boundToInsert_);
    if (&st == &update_) clear(boundToUpdate_);
    if (&st == &batch_) {
        for (Record& r : boundToBatch_)
            clear(r);
        if (queued_ > 0) lostWrites_ = true;
        queued_ = 0;
    }
    throw StoreError("Value not taken for table " + layout_.name() + ": " + message);
}

// Insert and update keep their parameters' values from one record to the next: they are reset
// without clearing them.
std::int64_t TableFile::insert(const Record& r) {
    writeQueuedUpdates();
    prepare();
    sqlite3_reset(insert_.get());
    bindRecord(insert_, r, boundToInsert_);
    insert_.step();
    return db_.lastInsertRowid();
}

void TableFile::update(std::int64_t rowid, const Record& r) {
    if (!sqlite3_get_autocommit(db_.get()))
        queueUpdate(rowid, r);
    else
        updateNow(rowid, r);
}

void TableFile::updateNow(std::int64_t rowid, const Record& r) {
    prepare();
    sqlite3_reset(update_.get());
    bindRecord(update_, r, boundToUpdate_);
    bindRowid(update_, layout_.fieldCount() + 1, rowid);
    update_.step();
    if (db_.changes() != 1) throw StoreError("Record no longer in table " + layout_.name());
}

// An update in a transaction is bound to the next free row of the batch statement, which replaces
// kBatch rows by their row ids in one step once every row of it is bound. The records are taken
// from rows this file holds (Table updates only those), so the replacement is the update.
void TableFile::queueUpdate(std::int64_t rowid, const Record& r) {
    if (!batch_.get()) prepareBatch();
    const auto slot = static_cast<std::size_t>(queued_);
    const int rowidParameter = queued_ * (layout_.fieldCount() + 1) + 1;
    bindRecord(batch_, r, boundToBatch_[slot], rowidParameter + 1);
    bindRowid(batch_, rowidParameter, rowid);
    batchRowids_[slot] = rowid;
    if (++queued_ < kBatch) return;
    queued_ = 0;
    try {
        batch_.step();
    } catch (const StoreError&) {
        lostWrites_ = true;
        throw;
    }
    // Reset after the step: a statement takes new values only once it is reset.
    sqlite3_reset(batch_.get());
}

void TableFile::prepareBatch() {
    std::string columns = "rowid", row = "(?";
    for (int i = 0; i < layout_.fieldCount(); ++i) {
        columns += ", " + quoted(layout_.field(i).name);
        row += ", ?";
    }
    row += ")";
    std::string sql = "INSERT OR REPLACE INTO " + quoted(layout_.name()) + " (" + columns + ") VALUES ";
    for (int k = 0; k < kBatch; ++k)
        sql += (k ? ", " : "") + row;
    batch_ = SqliteStatement(db_.get(), sql);
    boundToBatch_.assign(kBatch, Record(static_cast<std::size_t>(layout_.fieldCount())));
    batchRowids_.assign(kBatch, 0);
}

// The rows of an unfinished batch are written one by one, from the values bound for them.
void TableFile::writeQueuedUpdates() {
    const int queued = queued_;
    queued_ = 0;
    try {
        for (std::size_t k = 0; k < static_cast<std::size_t>(queued); ++k)
            updateNow(batchRowids_[k], boundToBatch_[k]);
    } catch (const StoreError&) {
        lostWrites_ = true;
        throw;
    }
}

void TableFile::remove(std::int64_t rowid) {
    writeQueuedUpdates();
    prepare();
    delete_.reset();
    sqlite3_bind_int64(delete_.get(), 1, rowid);
    delete_.step();
}

void TableFile::begin() {
    db_.exec("BEGIN IMMEDIATE");
    lostWrites_ = false;
}

void TableFile::commit() {
    writeQueuedUpdates();
    try {
        db_.exec("COMMIT");
    } catch (const StoreError&) {
        lostWrites_ = true;
        throw;
    }
}

void TableFile::rollback() {
    queued_ = 0;
    lostWrites_ = false;
    db_.exec("ROLLBACK");
}

} // namespace kw::store
