#pragma once

// The file of one table: an SQLite database that holds exactly one table, named like the layout,
// with the layout's fields as columns in creation order ("VARCHAR(n)" for Alpha(n), "SMALLINT",
// "BOOLEAN", "DOUBLE"). Table uses it to load all records and to write each change through.
// While a regatta table is open, commits go to the write-ahead log beside the file ("-wal"); a closed
// file, and an open one after settle(), is complete in itself and may be copied as it is.

#include "store/SqliteDb.h"
#include "store/TableLayout.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kw::store {

// How long a commit waits for the disk. A regatta table keeps its changes in SQLite's write-ahead
// log while it is open, so a commit is one append to the log (other tables, such as the master
// files, keep the rollback journal).
//  - Durable: every commit reaches the disk before it returns; it survives a power failure too.
//  - Working: a commit is in the log when it returns, so it survives the program being killed at any
//    moment; only a crash of the whole machine may lose the last commits, and never damages the
//    file. The log is synced at each checkpoint.
//  - Fast: no waiting at all; survives a killed program but a machine crash may damage the file.
//    Meant for tests.
//  - Scripted: a run of the command line. Its regatta working tables are fresh copies of the stored
//    files, and what the run writes into them reaches the stored files only through the save, which
//    syncs every file it stores; a run that stops before (killed, or the machine crashed) leaves the
//    stored files as they were. So the working tables wait for nothing, as with Fast. Every other
//    table (the master files, edited where they are) is Durable.
enum class WriteSafety { Durable, Working, Fast, Scripted };

class TableFile {
public:
    explicit TableFile(const TableLayout& layout, WriteSafety safety = WriteSafety::Durable);

    // Creates a new, empty table file; an existing file of that name is replaced.
    void create(const std::string& path);
    // Opens an existing file; throws StoreError when it is not an SQLite file holding this
    // layout's table with exactly its fields.
    void open(const std::string& path);
    // Closes the file; its log is written back into it first, so that it is one complete file.
    void close();
    // How its commits reach the disk.
    WriteSafety safety() const { return safety_; }
    bool isOpen() const { return db_.isOpen(); }
    // Opens an existing file only to read it: nothing in it or beside it changes. Throws StoreError
    // as open() does.
    void openForReading(const std::string& path);
    // Writes the log back into the file and leaves it complete in itself until resumeLog(); used
    // before an open file is copied.
    void settle();
    void resumeLog();
    // SQLite's check of the whole file: true when it finds nothing wrong.
    bool passesIntegrityCheck();
    // How SQLite waits for the disk on this open file: 0 never, 1 at checkpoints, 2 at every commit.
    int syncLevel();

    // All rows in stored order, with their row ids, values converted to the field types and cut to width.
    std::vector<std::pair<std::int64_t, Record>> loadAll();
    // The same rows appended to two lists: their row ids, and their records.
    void loadAll(std::vector<std::int64_t>& rowids, std::vector<Record>& records);

    std::int64_t insert(const Record& r);
    // Outside a transaction an update is written at once. Inside one it is queued and written with
    // the next ones as a single statement; every other use of the file, and the commit, writes the
    // queued updates first. Either way a row id the file does not hold is an error, found at once
    // outside a transaction and possibly never inside one, so only rows of this file may be updated.
    void update(std::int64_t rowid, const Record& r);
    void remove(std::int64_t rowid);

    void begin();
    void commit();
    // Undoes the transaction; its queued updates are dropped.
    void rollback();
    // True when writing queued updates or the commit failed since the transaction began: writes the
    // file had taken may not be in it, so what the table shows may no longer be what it holds.
    bool lostWrites() const { return lostWrites_; }

    // The SQL column type of a field: "VARCHAR(22)", "SMALLINT", "BOOLEAN", "DOUBLE".
    static std::string columnType(const FieldDef& f);
    // Removes the journal and log files SQLite may have left beside a table file; a table file
    // that is replaced by a copy must lose them, or SQLite would apply them to the new contents.
    static void removeSideFiles(const std::string& path);

private:
    void verifyLayout();
    // Prepares the insert, update and delete statements unless they are.
    void prepare();
    void configure();
    // Binds a record to the parameters of a statement from firstParameter on. SQLite keeps a
    // parameter's value from one step to the next, so only the fields that differ from the last
    // record bound there are bound anew; `bound` holds those values, and their texts, which SQLite
    // reads where they are, stay there until the field is bound again.
    void bindRecord(SqliteStatement& st, const Record& r, Record& bound, int firstParameter = 1);
    void bindRowid(SqliteStatement& st, int parameter, std::int64_t rowid);
    [[noreturn]] void bindingFailed(SqliteStatement& st);
    void updateNow(std::int64_t rowid, const Record& r);
    void queueUpdate(std::int64_t rowid, const Record& r);
    void prepareBatch();
    void writeQueuedUpdates();
    // Reads a column of the current row into a value that is null.
    void readColumn(SqliteStatement& st, int column, const FieldDef& f, Value& out) const;

    const TableLayout& layout_;
    WriteSafety safety_;
    bool log_;
    SqliteDb db_;
    SqliteStatement insert_, update_, delete_;
    Record boundToInsert_, boundToUpdate_;
    // Queued updates: a batch statement of kBatch rows (row id and fields each), the values bound
    // to each of its rows, and how many rows are bound since its last step.
    static constexpr int kBatch = 16;
    SqliteStatement batch_;
    std::vector<Record> boundToBatch_;
    std::vector<std::int64_t> batchRowids_;
    int queued_ = 0;
    bool lostWrites_ = false;
};

} // namespace kw::store
