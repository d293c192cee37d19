#pragma once

// A thin owner of one SQLite connection and its prepared statements, used by TableFile.
// Every failure throws StoreError with SQLite's message.

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace kw::store {

class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    // One step: true while a row is available, false when done.
    bool step();
    // Resets the statement and clears its bindings for the next use.
    void reset();

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Opens an existing file for reading and writing, or creates a new one; readOnly opens an
    // existing file only to read it.
    void open(const std::string& path, bool create, bool readOnly = false);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    bool isReadOnly() const { return readOnly_; }
    sqlite3* get() const { return db_; }

    void exec(const std::string& sql);
    std::int64_t lastInsertRowid() const;
    int changes() const;

private:
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
};

} // namespace kw::store
