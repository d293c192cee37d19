/*
 * Copies a regatta's file group into the server's own folder from one of two sources. The
 * stored-group source takes a stamp of size, write time and identity for each table file, plus
 * whether a commit record exists. It copies only when there is no record, and keeps the copy only
 * if the stamp is unchanged afterwards; that kept stamp is what changed() compares with. The
 * working-tables source copies the desktop program's open tables and then restarts its change
 * watch.
 */
#include "live/RegattaSource.h"

#include "platform/FileIdentity.h"
#include "store/DataModule.h"
#include "store/FileCopier.h"
#include "store/GroupCommit.h"
#include "store/RegattaFileGroup.h"
#include "store/TableLayouts.h"
#include "util/FilePaths.h"

#include <filesystem>

namespace kw::live {

namespace fs = std::filesystem;
using store::TableId;

namespace {

// Drops only the last extension: "a/b.r47" gives "a/b", the base from which the other table files
// are named.
std::string withoutExtension(const std::string& path) {
    const fs::path p = util::pathOf(path);
    return util::textOf(p.parent_path() / p.stem());
}

// The main table is always copied as base + ".r47", whatever the source's main file is called; the
// other tables keep the group's own naming.
std::string copyName(const std::string& base, TableId id) {
    return id == TableId::Regatta ? base + ".r47" : store::RegattaFileGroup::storedName(base, id);
}

} // namespace

StoredGroupSource::StoredGroupSource(std::string mainFile)
    : mainFile_(std::move(mainFile)), base_(withoutExtension(mainFile_)) {}

std::vector<std::string> StoredGroupSource::storedFiles() const {
    store::FileCopier files;
    std::vector<std::string> names;
    for (TableId id : store::kRegattaTables)
        names.push_back(id == TableId::Regatta
                            ? mainFile_
                            : files.resolve(store::RegattaFileGroup::storedName(base_, id)));
    return names;
}

StoredGroupSource::Stamp StoredGroupSource::stamp() const {
    Stamp s;
    for (const std::string& name : storedFiles()) {
        std::error_code ec;
        const auto size = fs::file_size(util::pathOf(name), ec);
        // A missing file leaves the error set, so its stamp stays the default with size -1, which
        // copyInto reads as missing.
        const auto time = ec ? fs::file_time_type{} : fs::last_write_time(util::pathOf(name), ec);
        if (ec)
            s.files.push_back({});
        else
            s.files.push_back({std::int64_t(size), std::int64_t(time.time_since_epoch().count()),
                               platform::fileIdentity(name)});
    }
    std::error_code ec;
    s.commitRecord = fs::exists(util::pathOf(store::GroupCommit::recordName(base_)), ec);
    return s;
}

bool StoredGroupSource::changed() {
    return !everCopied_ || !(stamp() == copied_);
}

bool StoredGroupSource::copyInto(const std::string& base, std::chrono::system_clock::time_point& stateTime) {
    const Stamp before = stamp();
    if (before.commitRecord) return false;
    store::FileCopier copier;
    const std::vector<std::string> names = storedFiles();
    std::error_code ec;
    // Starts at the minimum so the first copied file's time replaces it; stateTime becomes the
    // newest write time among the copied files.
    fs::file_time_type newest = fs::file_time_type::min();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const TableId id = store::kRegattaTables[i];
        // The stamp's files come from storedFiles in the order of kRegattaTables, so index i names
        // the same table in names, before.files and the table list.
        if (before.files[i].size < 0) {
            if (id == TableId::Crew) continue; // a regatta without extra crews has no crew file
            return false;
        }
        if (!copier.copy(names[i], copyName(base, id), false, false)) return false;
        newest = std::max(newest, fs::last_write_time(util::pathOf(names[i]), ec));
    }
    // Comparing against the stamp taken before copying catches a save that began or ended during
    // the copy, including one that swapped files in without changing size or time.
    if (!(stamp() == before)) return false; // saved meanwhile: the copy may mix two states
    copied_ = before;
    everCopied_ = true;
    stateTime = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(newest));
    return true;
}

WorkingTablesSource::WorkingTablesSource(store::DataModule& dm)
    : dm_(dm), watch_(dm, {TableId::Regatta, TableId::Klassen, TableId::Segler, TableId::Ergeb, TableId::Wf,
                           TableId::Crew}) {}

bool WorkingTablesSource::available() {
    return dm_.table(TableId::Regatta).isOpen();
}

bool WorkingTablesSource::changed() {
    return watch_.changed();
}

bool WorkingTablesSource::copyInto(const std::string& base,
                                   std::chrono::system_clock::time_point& stateTime) {
    // No copy is made while the regatta table is closed or the data module is in bulk mode; false
    // lets the caller try again later.
    if (!dm_.table(TableId::Regatta).isOpen() || dm_.inBulk()) return false;
    store::FileCopier copier;
    for (TableId id : store::kRegattaTables) {
        store::Table& table = dm_.table(id);
        if (!table.isOpen()) {
            if (id == TableId::Crew) continue;
            return false;
        }
        table.prepareFileCopy();
        const bool copied = copier.copy(table.path(), copyName(base, id), false, false);
        // fileCopied is called even when the copy failed, so each prepareFileCopy is paired with
        // it before returning.
        table.fileCopied();
        if (!copied) return false;
    }
    watch_.restart();
    stateTime = std::chrono::system_clock::now();
    return true;
}

} // namespace kw::live
