/*
 * Decides whether a file is a master file of a kind before it is opened in the data module. SQLite
 * reads the file read-only and gives the declared widths of the first two fields of its first
 * table. These are compared with the kind's widths, and only on a match is the file opened once as
 * a table file of the kind's layout to check the rest of its fields.
 */
#include "masterdata/MasterFormat.h"

#include "store/TableFile.h"
#include "store/TableLayouts.h"

#include <sqlite3.h>

#include <cstdlib>
#include <vector>

namespace kw::masterdata {

namespace {

// The widths of the first fields of the first table of a file ("VARCHAR(n)" gives n, anything else
// 0); nullopt when the file cannot be read as a table file.
std::optional<std::vector<int>> firstFieldWidths(const std::string& path) {
    sqlite3* db = nullptr;
    // The handle is closed on this path too, because a failed open can still return one.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    std::optional<std::vector<int>> widths;
    std::string table;
    sqlite3_stmt* st = nullptr;
    // Tables are taken in sqlite_master's rowid order, and only the first row is read.
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", -1, &st,
                           nullptr) == SQLITE_OK) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            table = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            widths.emplace();
        } else if (rc == SQLITE_DONE) {
            widths.emplace(); // a database without tables: of no kind at all
        }
    }
    sqlite3_finalize(st);
    if (widths && !table.empty()) {
        // The name is quoted as an SQL identifier with inner quotes doubled: my"t becomes "my""t".
        std::string quoted = "\"";
        for (char c : table)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        if (sqlite3_prepare_v2(db, ("PRAGMA table_info(" + quoted + ")").c_str(), -1, &st, nullptr) ==
            SQLITE_OK) {
            // At most two fields are read. "VARCHAR(40)" gives 40, while "INTEGER", "varchar(40)"
            // or no type gives 0, because the prefix test is case-sensitive.
            while (sqlite3_step(st) == SQLITE_ROW && widths->size() < 2) {
                const unsigned char* type = sqlite3_column_text(st, 2);
                const std::string declared = type ? reinterpret_cast<const char*>(type) : "";
                const auto open = declared.find('(');
                widths->push_back(declared.rfind("VARCHAR", 0) == 0 && open != std::string::npos
                                      ? std::atoi(declared.c_str() + open + 1)
                                      : 0);
            }
        } else {
            // A first table whose fields cannot be listed makes the file unreadable rather than of
            // the wrong kind.
            widths.reset();
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return widths;
}

} // namespace

FileVerdict checkMasterFile(const std::string& path, MasterKind kind) {
    const MasterKindInfo& info = infoOf(kind);
    const auto widths = firstFieldWidths(path);
    if (!widths) return FileVerdict::Unreadable;
    // An empty width list, from a file with no tables or a first table without fields, is
    // WrongKind. The second width is checked only when the kind sets one above zero.
    if (widths->empty() || widths->at(0) != info.firstWidth) return FileVerdict::WrongKind;
    if (info.secondWidth > 0 && (widths->size() < 2 || widths->at(1) != info.secondWidth))
        return FileVerdict::WrongKind;
    try {
        // The layout test opens and closes the file once with Fast write safety; a StoreError here
        // means the widths fit but the fields do not.
        store::TableFile file(store::layoutOf(info.table), store::WriteSafety::Fast);
        file.open(path);
        file.close();
    } catch (const store::StoreError&) {
        return FileVerdict::Unreadable;
    }
    return FileVerdict::Fits;
}

} // namespace kw::masterdata
