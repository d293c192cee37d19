#pragma once

#include "store/TableChangeWatch.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kw::store {
class DataModule;
}

namespace kw::live {

// Where the results server takes its regatta from: it copies it, as a whole and in one consistent
// state, into a folder of the server's own, and the pages are made from that copy.
class RegattaSource {
public:
    virtual ~RegattaSource() = default;
    // Whether there is a regatta to serve at all (the desktop program may have none open).
    virtual bool available() { return true; }
    // Whether the regatta may have changed since the last copy (asked often: it must be cheap).
    virtual bool changed() = 0;
    // Copies the regatta as the file group `base` + ".r47" ... ; false when no consistent copy can be
    // made now (a save under way), to be tried again later. `stateTime` receives the time of the
    // state copied.
    virtual bool copyInto(const std::string& base, std::chrono::system_clock::time_point& stateTime) = 0;
};

// A stored file group, followed through its saves: another program (the office's) may have it open
// and save it at any time. A copy is taken only while no save is under way (no commit record) and
// only when no file of the group changed while it was copied. The group itself is only read.
class StoredGroupSource : public RegattaSource {
public:
    explicit StoredGroupSource(std::string mainFile);
    bool changed() override;
    bool copyInto(const std::string& base, std::chrono::system_clock::time_point& stateTime) override;
    const std::string& mainFile() const { return mainFile_; }

private:
    // A stored file as last seen: size (-1 when missing), modification time and which file it is (a
    // save puts new files in place: their identity changes also where size and time stay).
    struct FileStamp {
        std::int64_t size = -1, time = -1;
        std::uint64_t identity = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct Stamp {
        std::vector<FileStamp> files;
        bool commitRecord = false;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const;
    std::vector<std::string> storedFiles() const;

    std::string mainFile_, base_;
    Stamp copied_;
    bool everCopied_ = false;
};

// The regatta open in the desktop program: its working tables, copied between two of the
// operator's actions (every posted record is in them then). Changes are noticed on the tables.
class WorkingTablesSource : public RegattaSource {
public:
    explicit WorkingTablesSource(store::DataModule& dm);
    bool available() override;
    bool changed() override;
    bool copyInto(const std::string& base, std::chrono::system_clock::time_point& stateTime) override;

private:
    store::DataModule& dm_;
    store::TableChangeWatch watch_;
};

} // namespace kw::live
