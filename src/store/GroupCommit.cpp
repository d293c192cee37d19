#include "store/GroupCommit.h"

#include "platform/DiskSync.h"
#include "store/TableLayout.h"
#include "store/TableLayouts.h"
#include "util/FilePaths.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace kw::store {

namespace {

const char* const kRecordFirstLine = "Kielwasser-Speichern";

bool writeSynced(const std::string& path, const std::string& text) {
    std::FILE* out = util::openFile(path, "wb");
    if (!out) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = platform::syncStream(out) && ok;
    return std::fclose(out) == 0 && ok;
}

// The upper-case names a group's files may have: stored files, working tables, lock, record and the
// mark of a running operation.
std::vector<std::string> groupFileNames(const std::string& base) {
    std::string name = upperAscii(util::fileNameOf(base));
    std::vector<std::string> names{name + ".LOCK", name + ".KWCOMMIT", name + ".KWSCHRITT"};
    for (TableId t : kRegattaTables) {
        names.push_back(name + "." + fileLetter(t) + "47");
        names.push_back(name + fileLetter(t) + ".DB");
    }
    return names;
}

// True for a temporary file of one of the group's files: its name + ".kwneu" (staged by a save),
// + ".kwtmp" and a number (the file copier, the lock), or both (the copier writing a staged file).
bool isTemporaryOf(const std::string& fileName, const std::vector<std::string>& groupNames) {
    std::string upper = upperAscii(fileName);
    for (const std::string& name : groupNames) {
        if (upper.size() <= name.size() || upper.compare(0, name.size(), name) != 0) continue;
        std::string rest = upper.substr(name.size());
        if (rest.compare(0, 6, ".KWNEU") == 0) rest.erase(0, 6);
        if (rest.compare(0, 6, ".KWTMP") == 0 && rest.find_first_not_of("0123456789", 6) == std::string::npos)
            rest.clear();
        if (rest.empty()) return true;
    }
    return false;
}

void removeTemporaryFiles(const std::string& base) {
    std::vector<std::string> names = groupFileNames(base);
    std::error_code ec;
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(util::pathOf(util::folderOrCurrentOf(base)), ec))
        if (isTemporaryOf(util::textOf(entry.path().filename()), names)) found.push_back(entry.path());
    for (const fs::path& p : found)
        fs::remove(p, ec);
}

} // namespace

GroupCommit::GroupCommit(FileCopier& files, std::string base) : files_(files), base_(std::move(base)) {}

GroupCommit::~GroupCommit() {
    if (!done_) abandon();
}

bool GroupCommit::stage(const std::string& from, const std::string& target, bool keepFileTime) {
    std::string staged = stagedName(target);
    if (!files_.copy(from, staged, keepFileTime, true)) return false;
    renames_.emplace_back(staged, target);
    return true;
}

void GroupCommit::removeAlso(const std::string& target) {
    removals_.push_back(target);
}

void GroupCommit::abandon() {
    for (const auto& [staged, target] : renames_)
        files_.remove(staged);
    renames_.clear();
    removals_.clear();
    done_ = true;
}

bool GroupCommit::commit() {
    const std::string folder = util::folderOrCurrentOf(base_);
    std::string text = std::string(kRecordFirstLine) + "\n";
    for (const auto& [staged, target] : renames_)
        text += "rename\t" + util::fileNameOf(staged) + "\t" + util::fileNameOf(target) + "\n";
    for (const std::string& target : removals_)
        text += "remove\t" + util::fileNameOf(target) + "\n";
    text += "end\n";
    // The staged files' names must be on the disk before the record that points at them.
    const std::string record = recordName(base_), temporary = record + ".kwtmp";
    std::error_code ec;
    bool ok = platform::syncFolder(folder) && writeSynced(temporary, text);
    if (ok) {
        fs::rename(util::pathOf(temporary), util::pathOf(record), ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(util::pathOf(temporary), ec);
        abandon();
        return false;
    }
    done_ = true;
    platform::syncFolder(folder);
    return finishInterrupted(base_);
}

bool GroupCommit::finishInterrupted(const std::string& base) {
    const std::string folder = util::folderOrCurrentOf(base), record = recordName(base);
    std::ifstream in(util::pathOf(record), std::ios::binary);
    if (in) {
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        in.close();
        // A record is written under a temporary name and renamed: one that exists is complete.
        // Should it still lack its first or last line, it is not ours and the old state stays.
        bool complete = lines.size() >= 2 && lines.front() == kRecordFirstLine && lines.back() == "end";
        bool allDone = true;
        for (std::size_t i = 1; complete && i + 1 < lines.size(); ++i) {
            const std::string& l = lines[i];
            std::size_t tab = l.find('\t');
            if (tab == std::string::npos) continue;
            std::string op = l.substr(0, tab), rest = l.substr(tab + 1);
            std::error_code ec;
            if (op == "rename") {
                std::size_t tab2 = rest.find('\t');
                if (tab2 == std::string::npos) continue;
                fs::path staged = util::pathOf(folder) / util::pathOf(rest.substr(0, tab2));
                fs::path target = util::pathOf(folder) / util::pathOf(rest.substr(tab2 + 1));
                if (fs::exists(staged, ec)) {
                    fs::rename(staged, target, ec);
                    if (ec) allDone = false;
                }
            } else if (op == "remove") {
                fs::remove(util::pathOf(folder) / util::pathOf(rest), ec);
            }
        }
        if (!allDone) return false;
        platform::syncFolder(folder);
        std::error_code ec;
        fs::remove(util::pathOf(record), ec);
    }
    removeTemporaryFiles(base);
    platform::syncFolder(folder);
    return true;
}

} // namespace kw::store
