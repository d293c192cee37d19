#pragma once

// One table in memory, bound to its working file. All records are loaded on open; every insert,
// update and delete is written through to the file at once (inside a bulk transaction when one is
// running, see BulkUpdate). Indexes are kept in memory: the primary index (no name, one or more
// fields, unique) and named secondary indexes on one field. Their upkeep for the program's own
// tables is ensureIndexes(), run on create and open.
//
// The program reads and writes records through views (View.h); Table is the shared data behind
// them and tells its views about every change so that each keeps its own order and position.
//
//   Table segler(layoutOf(TableId::Segler));
//   segler.open("/path/RegattaS.db");   // throws StoreError for a file of another layout
//   View v("Segler", segler); v.open();

#include "store/PrimaryKeys.h"
#include "store/RecordOrder.h"
#include "store/TableFile.h"
#include "store/TableLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace kw::store {

// Receives the changes of a table's records; views implement it.
class TableObserver {
public:
    virtual ~TableObserver() = default;
    // Called before the change is applied: oldRecord is null for an insert, newRecord for a delete.
    virtual void recordChanging(RecordId id, const Record* oldRecord, const Record* newRecord) = 0;
    // The table was closed or its indexes changed: positions and orders must be rebuilt.
    virtual void tableReset() = 0;
};

class Table {
public:
    explicit Table(const TableLayout& layout, WriteSafety safety = WriteSafety::Durable);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableLayout& layout() const { return layout_; }
    const std::string& name() const { return layout_.name(); }

    // Creates an empty file (replacing one of that name) and opens it; then ensures the indexes.
    void create(const std::string& path);
    // Opens a table file and loads its records; then ensures the indexes. Throws StoreError when
    // the file is not a table of this layout; the table then stays closed.
    void open(const std::string& path);
    // Closes the file (committing a running bulk transaction) and forgets the records.
    void close();
    bool isOpen() const { return file_.isOpen(); }
    const std::string& path() const { return path_; }
    // How its commits reach the disk.
    WriteSafety safety() const { return file_.safety(); }

    // --- indexes
    // The primary index on a field list such as "SSNr;Wfx".
    void addPrimaryIndex(const std::string& fieldList);
    // A named secondary index on one field.
    void addIndex(const std::string& name, const std::string& field);
    std::vector<IndexDef> indexes() const;
    bool hasPrimaryIndex() const;
    // Index names are compared without regard to case; "" asks for the primary index.
    bool hasIndex(const std::string& name) const;
    // Deletes the primary index and with it every secondary index.
    void deletePrimaryIndex();
    // Adds the missing indexes of the layout, in the layout's order (secondary ones by name).
    void ensureIndexes();

    // --- records
    // Room for n more records without growing (a bulk insert whose row count is known).
    void reserve(std::size_t n);
    int recordCount() const { return static_cast<int>(ordered(std::string()).size()); }
    const Record& record(RecordId id) const { return records_[id]; }
    bool isLive(RecordId id) const { return id < live_.size() && live_[id]; }
    const std::vector<Record>& records() const { return records_; }
    // Ids in the order of an index ("" = primary order, physical order without a primary index).
    const OrderedIds& ordered(const std::string& indexName) const;
    // Fields of an index order, primary fields appended for a secondary index.
    RecordOrder orderOf(const std::string& indexName) const;

    // Values are stored as given; callers pass values converted to the field types (View does).
    // Each throws KeyViolation when the primary key is taken by another record, StoreError when
    // the file cannot be written; the table is then unchanged, except inside a bulk transaction
    // whose earlier updates the file had queued and could not write: then the transaction is undone
    // and the records are read again from the file (observers are reset), as after a failed commit
    // of a bulk transaction. A record passed as an rvalue is moved from only once it is stored: on an
    // exception it is as it was. An update to a record identical to the stored one (numbers to the
    // bit) writes nothing, tells no observer and leaves writeCount() as it was.
    RecordId insertRecord(Record&& r);
    RecordId insertRecord(const Record& r) { return insertRecord(Record(r)); }
    void updateRecord(RecordId id, Record&& r);
    void updateRecord(RecordId id, const Record& r) { updateRecord(id, Record(r)); }
    void deleteRecord(RecordId id);
    // The record with this primary key (values converted to the key fields' types). A record
    // `near` that holds the key is taken without looking the key up.
    std::optional<RecordId> findPrimary(const std::vector<Value>& key,
                                        std::optional<RecordId> near = std::nullopt) const;

    // --- copying the open file
    // Makes the file hold every stored record in itself so that it may be copied as it is
    // (StoreError while a bulk transaction runs); fileCopied() goes back to writing through the log.
    void prepareFileCopy();
    void fileCopied();
    // Goes on in the file at `path`, a copy of this table's file made after its last write (by
    // prepareFileCopy): the records in memory stay as they are, for the copy holds them under the
    // same row ids, and the views keep their places. StoreError inside a bulk transaction; when
    // the file cannot be opened as this table, the table is closed and the error passed on.
    void switchFile(const std::string& path);

    // --- bulk transactions (nested; the outermost end commits)
    void beginBulk();
    void endBulk();
    // Ends the outermost bulk transaction without keeping what it wrote: the file goes back to its
    // state at beginBulk() and the records are read from it again (observers are reset).
    void abandonBulk();

    void attach(TableObserver* observer);
    void detach(TableObserver* observer);

    // How many writes to a file this table has begun in its life (create, insert, update, delete, an
    // undone transaction), whether they succeeded or not; never goes back. While the count stays the
    // same, the table's file holds what it held before.
    std::uint64_t writeCount() const { return writes_; }

private:
    struct Index {
        IndexDef def;
        mutable OrderedIds ids;
        mutable bool built = false;
    };
    const Index* findIndex(const std::string& name) const;
    void resetObservers();
    void notify(RecordId id, const Record* oldRecord, const Record* newRecord);
    void checkOpen() const;
    void load();
    void reload();
    // Runs a write to the file. When it fails and writes the file had taken in the transaction may
    // be lost (queued updates, or the commit), the transaction is undone and the records are read
    // again, so that the table shows what its file holds (a bulk update goes on in a new
    // transaction); the failure is passed on either way.
    template <typename Write> auto writingThrough(Write write) {
        try {
            return write();
        } catch (const StoreError&) {
            recoverLostUpdates();
            throw;
        }
    }
    void recoverLostUpdates();
    std::int64_t rowidOf(RecordId id) const { return rowidsDense_ ? std::int64_t{id} + 1 : rowids_[id]; }
    // Keeps the row id of the record just added as id.
    void addRowid(RecordId id, std::int64_t rowid);
    // After a load: forgets row ids that run along the record ids.
    void compactRowids();

    const TableLayout& layout_;
    TableFile file_;
    std::string path_;
    std::vector<Record> records_;
    // The file's row id of each record. While they run 1, 2, 3 ... along the record ids (a table
    // stored by inserts, as most are) none are kept: rowidsDense_, and rowids_ is empty.
    std::vector<std::int64_t> rowids_;
    bool rowidsDense_ = true;
    std::vector<bool> live_;
    OrderedIds physical_;
    std::vector<Index> indexes_;     // primary first when it exists
    std::vector<int> primaryFields_; // empty without a primary index
    PrimaryKeys primary_;
    std::vector<TableObserver*> observers_;
    int bulkDepth_ = 0;
    std::uint64_t writes_ = 0;
};

} // namespace kw::store
