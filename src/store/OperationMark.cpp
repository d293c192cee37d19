#include "store/OperationMark.h"

#include "platform/DiskSync.h"
#include "store/DataModule.h"
#include "store/Table.h"
#include "store/TableFile.h"
#include "store/TableLayouts.h"
#include "util/FilePaths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace kw::store {

namespace {

const char* const kFirstLine = "Kielwasser-Arbeitsschritt";

// The data modules whose operation is marked now: an operation inside it is part of it.
std::mutex& activeMutex() {
    static std::mutex m;
    return m;
}
std::set<const DataModule*>& active() {
    static std::set<const DataModule*> modules;
    return modules;
}

// A copy of a whole file; with `synced`, on the disk when it returns.
bool copyWhole(const std::string& from, const std::string& to, bool synced) {
    std::error_code ec;
    if (!util::copyFile(from, to, true, ec)) return false;
    return !synced || platform::syncFile(to);
}

// Every copy of a working table of the group (and of its log) that an operation left, whatever case
// the names have.
std::vector<fs::path> copiesOf(const std::string& base) {
    const std::string name = upperAscii(util::fileNameOf(base));
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(util::pathOf(util::folderOrCurrentOf(base)), ec)) {
        const std::string file = upperAscii(util::textOf(entry.path().filename()));
        if (!file.ends_with(".KWVOR") || file.size() < name.size() + 9 ||
            file.compare(0, name.size(), name) != 0)
            continue;
        const std::string rest = file.substr(name.size());
        for (TableId t : kRegattaTables) {
            const std::string table = std::string(1, fileLetter(t)) + ".DB";
            if (rest == table + ".KWVOR" || rest == table + "-WAL.KWVOR") out.push_back(entry.path());
        }
    }
    return out;
}

void removeCopies(const std::string& base) {
    std::error_code ec;
    for (const fs::path& p : copiesOf(base))
        fs::remove(p, ec);
}

} // namespace

OperationMark::OperationMark(DataModule& dm, std::string name) : dm_(dm), name_(std::move(name)) {
    begin();
}

OperationMark::~OperationMark() {
    end();
}

void OperationMark::begin() {
    const Table& regatta = dm_.table(TableId::Regatta);
    if (!regatta.isOpen() || regatta.path().size() < 4) return;
    {
        std::lock_guard<std::mutex> guard(activeMutex());
        if (active().count(&dm_)) return;
    }
    // Where every commit of the working tables reaches the disk, so does the state they return to:
    // the copies are on the disk before the mark that names them, and the mark before the operation.
    const bool synced = regatta.safety() == WriteSafety::Durable;
    const std::string& main = regatta.path();
    const std::string base = main.substr(0, main.size() - 4), suffix = main.substr(main.size() - 3);
    std::string lines;
    bool ok = true;
    std::error_code ec;
    for (TableId t : kRegattaTables) {
        const Table& table = dm_.table(t);
        const std::string file = table.isOpen() ? table.path() : base + fileLetter(t) + "." + suffix;
        const std::string name = util::fileNameOf(file);
        if (!fs::exists(util::pathOf(file), ec)) {
            lines += "absent\t" + name + "\n";
            continue;
        }
        // An open table is idle between two of the program's writes: its file and its log together
        // hold every commit, and a transaction still running is not in them as committed.
        ok = ok && copyWhole(file, copyName(file), synced);
        lines += "table\t" + name + "\n";
        if (fs::exists(util::pathOf(file + "-wal"), ec)) {
            ok = ok && copyWhole(file + "-wal", copyName(file + "-wal"), synced);
            lines += "log\t" + name + "-wal\n";
        }
    }
    const std::string mark = markName(base), temporary = mark + ".kwtmp1";
    if (ok) {
        std::ofstream out(util::pathOf(temporary), std::ios::binary | std::ios::trunc);
        out << kFirstLine << "\nname=" << name_ << "\n" << lines << "end\n";
        out.close();
        ok = static_cast<bool>(out) && (!synced || platform::syncFile(temporary));
    }
    if (ok) {
        fs::rename(util::pathOf(temporary), util::pathOf(mark), ec);
        ok = !ec;
        // Once renamed the mark stands, whatever the sync of its name reports.
        if (ok && synced) platform::syncFolder(util::folderOrCurrentOf(mark));
    }
    if (!ok) {
        fs::remove(util::pathOf(temporary), ec);
        removeCopies(base);
        return;
    }
    mark_ = mark;
    files_ = lines;
    std::lock_guard<std::mutex> guard(activeMutex());
    active().insert(&dm_);
}

void OperationMark::end() {
    if (!marks()) return;
    std::error_code ec;
    // The mark goes first: from then on the operation counts as done. Its removal is on the disk
    // before the copies go, so that a mark never outlives the copies it names.
    fs::remove(util::pathOf(mark_), ec);
    if (dm_.table(TableId::Regatta).safety() == WriteSafety::Durable)
        platform::syncFolder(util::folderOrCurrentOf(mark_));
    removeCopies(mark_.substr(0, mark_.size() - std::string(".kwschritt").size()));
    mark_.clear();
    std::lock_guard<std::mutex> guard(activeMutex());
    active().erase(&dm_);
}

std::optional<std::string> OperationMark::undoInterrupted(const std::string& base) {
    const std::string mark = markName(base), folder = util::folderOrCurrentOf(base);
    std::ifstream in(util::pathOf(mark), std::ios::binary);
    std::optional<std::string> undone;
    if (in) {
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        in.close();
        // A mark is written under a temporary name and renamed: one that exists is complete, and its
        // copies were all written before it.
        if (lines.size() >= 3 && lines.front() == kFirstLine && lines.back() == "end" &&
            lines[1].starts_with("name=")) {
            for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
                const std::size_t tab = lines[i].find('\t');
                if (tab == std::string::npos) continue;
                const std::string what = lines[i].substr(0, tab);
                const std::string file = util::textOf(util::pathOf(folder) / util::pathOf(lines[i].substr(tab + 1)));
                std::error_code ec;
                // What is put back is on the disk before the mark goes.
                if (what == "table") {
                    TableFile::removeSideFiles(file);
                    if (!copyWhole(copyName(file), file, true))
                        throw StoreError("The working table " + file + " cannot be put back");
                } else if (what == "log") {
                    if (!copyWhole(copyName(file), file, true))
                        throw StoreError("The log " + file + " cannot be put back");
                } else if (what == "absent") {
                    fs::remove(util::pathOf(file), ec);
                    TableFile::removeSideFiles(file);
                }
            }
            undone = lines[1].substr(5);
            platform::syncFolder(folder);
        }
        std::error_code ec;
        fs::remove(util::pathOf(mark), ec);
        platform::syncFolder(folder);
    }
    removeCopies(base);
    return undone;
}

} // namespace kw::store
