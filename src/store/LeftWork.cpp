/*
 * Finds the working tables left beside a file group (base + table letter + ".db") and compares
 * them with the stored group: the regatta table is stored in the main file, the others in
 * base.<letter>47. It checks each table with the integrity check and then a full load, and it
 * moves or deletes the tables together with their SQLite side files. find() fills the list of
 * tables and paths; the other members only read that list.
 */
#include "store/LeftWork.h"

#include "platform/DiskSync.h"
#include "store/Table.h"
#include "store/TableFile.h"
#include "util/Padding.h"
#include "util/Utf8.h"
#include "util/FilePaths.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace kw::store {

namespace {

// These are SQLite's log and shared-memory files beside a database. They move and go together with
// their table, so that no log is left behind without the table it belongs to.
const char* const kSideSuffixes[] = {"-wal", "-shm", "-journal"};

// Crew is the only table that may be missing from a complete set.
bool isRequired(TableId t) {
    return t != TableId::Crew;
}

// Example: base "Kiel" with letter 'K' gives "Kiel.K47"; the regatta table is the main file
// itself.
std::string storedFileOf(const std::string& base, const std::string& mainFile, TableId t) {
    if (t == TableId::Regatta) return mainFile;
    return base + "." + fileLetter(t) + "47";
}

// A record as the open regatta would have it: the open fills the language of a regatta record that
// has none, and the race marks of a class to all 15 races ("0" for a race not scored).
void normalise(TableId t, Record& record) {
    // The field positions are looked up once and kept in statics.
    static const std::size_t language =
        static_cast<std::size_t>(layoutOf(TableId::Regatta).requireField("Sprache"));
    static const std::size_t marks =
        static_cast<std::size_t>(layoutOf(TableId::Klassen).requireField("Gewert_Wf"));
    if (t == TableId::Regatta && record.size() > language && isNull(record[language]))
        record[language] = std::string("Deutsch");
    if (t == TableId::Klassen && record.size() > marks) {
        std::string text = valueText(record[marks]);
        // Example: "112" becomes "112000000000000". A text of 15 characters or more is left as it
        // is.
        if (util::characterCount(text) < 15) record[marks] = util::padRight(text, 15, '0');
    }
}

// A crew record that holds nothing but its key is what the crew table gets for each entry; it is no
// work of the operator's.
bool isBlankCrew(const Record& record) {
    // The loop starts at field 1 and skips the key; a null field and an empty text both count as
    // blank.
    for (std::size_t f = 1; f < record.size(); ++f)
        if (!isNull(record[f]) && valueText(record[f]) != "") return false;
    return true;
}

std::vector<Record> sortedRecords(TableId t, const std::string& path) {
    std::vector<Record> out;
    std::error_code ec;
    // A missing file gives no records, so a missing stored table compares as an empty one.
    if (!fs::is_regular_file(util::pathOf(path), ec)) return out;
    TableFile file(layoutOf(t));
    file.openForReading(path);
    for (auto& [rowid, record] : file.loadAll()) {
        normalise(t, record);
        out.push_back(std::move(record));
    }
    // Row ids are dropped and the records sorted, so that two tables compare equal whatever the
    // order of their rows.
    std::sort(out.begin(), out.end());
    return out;
}

// Files whose time cannot be read, such as a -wal file that is not there, are skipped; the result
// is nullopt when none could be read.
std::optional<fs::file_time_type> newestTime(const std::vector<std::string>& files) {
    std::optional<fs::file_time_type> newest;
    for (const std::string& f : files) {
        std::error_code ec;
        auto time = fs::last_write_time(util::pathOf(f), ec);
        if (!ec && (!newest || time > *newest)) newest = time;
    }
    return newest;
}

// Gives a file back its modification time when the object ends.
struct KeepTime {
    std::string file;
    std::optional<fs::file_time_type> time;
    ~KeepTime() {
        std::error_code ec;
        if (time) fs::last_write_time(util::pathOf(file), *time, ec);
    }
};

// A failed rename falls back to copying. copy_options::none makes the copy fail if the target
// already exists.
bool moveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Another file system: copy, then remove the original.
    if (!fs::copy_file(from, to, fs::copy_options::none, ec) || ec) return false;
    fs::remove(from, ec);
    return true;
}

} // namespace

// Only tables whose file exists are recorded, in the order of kRegattaTables.
LeftWork LeftWork::find(const FileCopier& files, const std::string& base) {
    LeftWork left;
    left.base_ = base;
    for (TableId t : kRegattaTables) {
        std::string path = files.resolve(base + fileLetter(t) + ".db");
        if (files.exists(path)) left.tables_.emplace_back(t, path);
    }
    return left;
}

bool LeftWork::incomplete() const {
    for (TableId t : kRegattaTables) {
        if (!isRequired(t)) continue;
        if (std::none_of(tables_.begin(), tables_.end(), [t](const auto& p) { return p.first == t; }))
            return true;
    }
    return false;
}

// A required table that is missing is reported under the name it would have had.
std::vector<std::string> LeftWork::damaged() const {
    std::vector<std::string> out;
    for (TableId t : kRegattaTables) {
        auto it = std::find_if(tables_.begin(), tables_.end(), [t](const auto& p) { return p.first == t; });
        if (it == tables_.end()) {
            if (isRequired(t)) out.push_back(base_ + fileLetter(t) + ".db");
            continue;
        }
        // The check writes the table's log back into it: the table keeps the time of its last change.
        const std::optional<fs::file_time_type> changed = newestTime({it->second, it->second + "-wal"});
        // keep is declared before the try block, so it is destroyed after the file and table
        // inside it have closed, and the restored time is not overwritten by their writes.
        KeepTime keep{it->second, changed};
        try {
            TableFile file(layoutOf(t), WriteSafety::Durable);
            file.open(it->second);
            bool sound = file.passesIntegrityCheck();
            file.close();
            if (sound) {
                // Every value readable and every primary key once, as opening the regatta needs it.
                Table table(layoutOf(t), WriteSafety::Durable);
                table.open(it->second);
                table.close();
            }
            if (!sound) out.push_back(it->second);
        } catch (const std::exception&) {
            out.push_back(it->second);
        }
    }
    return out;
}

bool LeftWork::differsFrom(const std::string& mainFile) const {
    // Cuts off the four-character extension: "Kiel.r47" gives "Kiel". A shorter name is used
    // whole.
    std::string storedBase = mainFile.size() >= 4 ? mainFile.substr(0, mainFile.size() - 4) : mainFile;
    FileCopier files;
    for (const auto& [t, path] : tables_) {
        try {
            std::vector<Record> left = sortedRecords(t, path);
            std::string stored = files.resolve(storedFileOf(storedBase, mainFile, t));
            // A crew table made only of key-only records, where the group stores none, is what an
            // open writes by itself.
            if (t == TableId::Crew && !files.exists(stored) &&
                std::all_of(left.begin(), left.end(), isBlankCrew))
                continue;
            if (left != sortedRecords(t, stored)) return true;
        } catch (const std::exception&) {
            // A table that cannot be read counts as a change, so its work is kept rather than
            // dropped.
            return true;
        }
    }
    return false;
}

std::optional<platform::DateTime> LeftWork::lastChanged() const {
    std::vector<std::string> files;
    for (const auto& [t, path] : tables_) {
        files.push_back(path);
        files.push_back(path + "-wal");
    }
    const std::optional<fs::file_time_type> newest = newestTime(files);
    if (!newest) return std::nullopt;
    // Converts the file clock to the system clock, then to the local date and time.
    auto system = std::chrono::file_clock::to_sys(*newest);
    return platform::localDateTime(std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)));
}

std::string LeftWork::asideFolder(const std::string& base, const platform::DateTime& now) {
    const fs::path b = util::pathOf(base);
    // The name has the form <group>_ungesichert_YYYY-MM-DD_hh-mm-ss.
    std::string name = util::textOf(b.filename()) + "_ungesichert_" + std::to_string(now.year) + "-" +
                       util::zeroPadded(now.month, 2) + "-" + util::zeroPadded(now.day, 2) + "_" +
                       util::zeroPadded(now.hour, 2) + "-" + util::zeroPadded(now.minute, 2) + "-" +
                       util::zeroPadded(now.second, 2);
    fs::path folder = b.parent_path() / util::pathOf(name);
    std::error_code ec;
    // When the name is taken, _2, _3 … are tried in turn. An error while checking ends the loop
    // and returns that name.
    for (int n = 2; fs::exists(folder, ec); ++n)
        folder = b.parent_path() / util::pathOf(name + "_" + std::to_string(n));
    return util::textOf(folder);
}

bool LeftWork::keepAside(const std::string& folderName) const {
    const fs::path folder = util::pathOf(folderName);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) return false;
    std::string name = util::textOf(util::pathOf(base_).filename());
    for (const auto& [t, path] : tables_) {
        // The regatta table takes the letter 'r', the others their own letter, so that the folder
        // holds a stored group.
        fs::path target = folder / util::pathOf(name + "." + (t == TableId::Regatta ? 'r' : fileLetter(t)) + "47");
        // Stops at the first table that cannot be moved. A failed move of a side file is not
        // checked.
        if (!moveFile(util::pathOf(path), target)) return false;
        for (const char* suffix : kSideSuffixes)
            if (fs::exists(util::pathOf(path + suffix), ec))
                moveFile(util::pathOf(path + suffix), util::pathOf(util::textOf(target) + suffix));
    }
    // Both folders are synced, because each move changes the entries of both.
    platform::syncFolder(util::textOf(folder));
    platform::syncFolder(util::textOf(util::pathOf(base_).parent_path()));
    return true;
}

// Errors are ignored; a file that is already gone is no failure.
void LeftWork::remove() const {
    std::error_code ec;
    for (const auto& [t, path] : tables_) {
        fs::remove(util::pathOf(path), ec);
        for (const char* suffix : kSideSuffixes)
            fs::remove(util::pathOf(path + suffix), ec);
    }
}

} // namespace kw::store
