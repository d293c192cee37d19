#pragma once

// The file of one table: an SQLite database that holds exactly one table, named like the layout,
// with the layout's fields as columns in creation order ("VARCHAR(n)" for Alpha(n), "SMALLINT",
// "BOOLEAN", "DOUBLE"). Table uses it to load all records and to write each change through.
// Every commit leaves the file complete (rollback journal), so it can be copied between writes.

#include "store/SqliteDb.h"
#include "store/TableLayout.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kw::store {

// Durable: every commit reaches the disk before it returns (a few milliseconds each: loops that
// post many records run inside a BulkUpdate). Fast: no waiting for the disk at all; a commit
// survives a crash of the program but not of the machine. Meant for tests only.
enum class WriteSafety { Durable, Fast };

class TableFile {
public:
    explicit TableFile(const TableLayout& layout, WriteSafety safety = WriteSafety::Durable)
        : layout_(layout), safety_(safety) {}

    // Creates a new, empty table file; an existing file of that name is replaced.
    void create(const std::string& path);
    // Opens an existing file; throws StoreError when it is not an SQLite file holding this
    // layout's table with exactly its fields.
    void open(const std::string& path);
    void close();
    bool isOpen() const { return db_.isOpen(); }

    // All rows in stored order, with their row ids, values converted to the field types and cut to width.
    std::vector<std::pair<std::int64_t, Record>> loadAll();

    std::int64_t insert(const Record& r);
    void update(std::int64_t rowid, const Record& r);
    void remove(std::int64_t rowid);

    void begin();
    void commit();
    void rollback();

    // The SQL column type of a field: "VARCHAR(22)", "SMALLINT", "BOOLEAN", "DOUBLE".
    static std::string columnType(const FieldDef& f);
    // Removes the journal and log files SQLite may have left beside a table file; a table file
    // that is replaced by a copy must lose them, or SQLite would apply them to the new contents.
    static void removeSideFiles(const std::string& path);

private:
    void verifyLayout();
    void prepare();
    void configure();
    void bindRecord(SqliteStatement& st, const Record& r);
    Value readColumn(SqliteStatement& st, int column, const FieldDef& f) const;

    const TableLayout& layout_;
    WriteSafety safety_;
    SqliteDb db_;
    SqliteStatement insert_, update_, delete_;
};

} // namespace kw::store
