/*
 * Wraps the SQLite C API in two owners. SqliteDb holds one connection, and SqliteStatement holds
 * one prepared statement together with the connection it came from. Each failure is turned into a
 * StoreError that carries SQLite's message. Both classes can be moved or closed without leaking
 * their handle, since sqlite3_finalize ignores a null statement.
 */
#include "store/SqliteDb.h"

#include "store/Value.h"

#include <sqlite3.h>

namespace kw::store {

namespace {
// db is null only when SQLite could not even allocate a connection, so there is no message to
// read.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw StoreError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}
} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : db_(db) {
    // Because the length is passed and pzTail is null, only the first statement in sql is
    // compiled.
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        fail(db, "SQL " + sql);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

// The moved-from object keeps a null statement, so its destructor finalizes nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
    other.stmt_ = nullptr;
}

// Its own statement is finalized before taking over the other's.
SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

bool SqliteStatement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The message is copied before the reset, which could replace it. The reset leaves the
    // statement ready to be stepped again after the throw.
    std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(stmt_);
    throw StoreError("SQL step: " + message);
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    // Clearing the bindings keeps a reused statement from carrying over the previous parameters.
    sqlite3_clear_bindings(stmt_);
}

SqliteDb::~SqliteDb() {
    close();
}

void SqliteDb::open(const std::string& path, bool create, bool readOnly) {
    // Any earlier connection is closed first. With readOnly set, create is ignored and the file
    // must already exist.
    close();
    // A connection is used by one thread only, so SQLite need not lock it at every call.
    int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0)) |
        SQLITE_OPEN_NOMUTEX;
    readOnly_ = readOnly;
    // A failed open can still return a handle, and close() releases it.
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        throw StoreError("Cannot open " + path + ": " + message);
    }
    // Error codes returned from here on are SQLite's extended codes.
    sqlite3_extended_result_codes(db_, 1);
}

void SqliteDb::close() {
    // sqlite3_close_v2 defers the real close until any statements still open are finalized.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteDb::exec(const std::string& sql) {
    char* error = nullptr;
    // sqlite3_exec runs every statement in sql. Its message buffer is freed before throwing.
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("SQL " + sql + ": " + message);
    }
}

std::int64_t SqliteDb::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(db_);
}

int SqliteDb::changes() const {
    return sqlite3_changes(db_);
}

} // namespace kw::store
