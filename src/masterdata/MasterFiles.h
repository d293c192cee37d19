#pragma once

#include "masterdata/MasterKind.h"

#include <array>
#include <functional>
#include <map>
#include <string>

namespace kw::page {
class DataGrid;
}
namespace kw::platform {
struct Platform;
}
namespace kw::store {
class FileCopier;
}
namespace kw::util {
class ErrorContext;
}

namespace kw::masterdata {

// The commands on the three master files: new, open (with the format test), automatic reopen of the
// club and boat-type files, save as, delete (sailor master), close and the exports. At most one file
// of each kind is open; it lives in the data module's table of that kind and its views.
//
// A file that fails the format test or cannot be read is reported and left untouched, and the file
// of that kind that was open before stays open. Every file written over an existing one is written
// under a temporary name in the same folder and renamed into place.
//
//   MasterFiles files(dm, platform, errors, copier);
//   files.setFileName(MasterKind::Clubs, settings.folder("ClubLesen"));
//   files.reopen(MasterKind::Clubs);    // after a regatta was opened
class MasterFiles {
public:
    MasterFiles(store::DataModule& dm, platform::Platform& platform, util::ErrorContext& errors,
                store::FileCopier& copier);

    // --- names and folders
    // The current file of a kind: the file open, or the one named last (it may be missing).
    const std::string& fileName(MasterKind kind) const { return names_[index(kind)]; }
    void setFileName(MasterKind kind, const std::string& name) { names_[index(kind)] = name; }
    bool isOpen(MasterKind kind) const;
    // The caption of the kind's page: with the file name while a file is open.
    std::string caption(MasterKind kind) const;
    // New sailor masters are made in the folder of the current one, else in this folder.
    void setSettingsFolder(const std::string& folder) { settingsFolder_ = folder; }
    // The folders the sailor master's dialogs start in, by their keys in section "Verzeichnis":
    // "StammLesen", "StammSpeichern", "StammLoeschen", "StammExport".
    std::map<std::string, std::string>& stammFolders() { return stammFolders_; }

    // --- commands (each returns true when it did what was asked)
    bool newFile(MasterKind kind); // clubs and boat types: named at once in the save dialog
    bool newStamm();               // "Unbenannt<n>.db", then named in the save dialog
    bool open(MasterKind kind);    // with the open dialog
    bool reopen(MasterKind kind);  // the current club or boat-type file, without dialog
    bool saveAs(MasterKind kind);
    bool deleteStamm();
    // The sailor master grid as shown to a text, spreadsheet or HTML file chosen by the operator.
    bool exportStamm(const page::DataGrid& grid);
    // The club or boat-type grid as shown to a spreadsheet beside the file (".xlsx").
    bool exportSpreadsheet(MasterKind kind, const page::DataGrid& grid);
    void close(MasterKind kind);
    void closeAll();

    // Opens a file without dialog (also what open and save as end with); `automatic` for the reopen.
    bool openFile(MasterKind kind, const std::string& path, bool automatic = false);
    // Creates an empty file of a kind (replacing one of that name through a temporary file); the
    // file is not opened. Throws StoreError on failure.
    static void createEmptyFile(MasterKind kind, const std::string& path);

    // Whether the page of a kind is shown (the not-found warning of open is shown only then).
    std::function<bool(MasterKind)> isPageShown;
    // A file of the kind was opened or closed: the page shows its caption and rows.
    std::function<void(MasterKind)> OnFileChanged;

private:
    static std::size_t index(MasterKind kind) { return static_cast<std::size_t>(kind); }
    std::string folderFor(MasterKind kind, const char* stammKey) const;
    void rememberFolder(MasterKind kind, const std::string& path);
    bool postView(MasterKind kind);
    void openViews(MasterKind kind);
    void closeViews(MasterKind kind);
    void changed(MasterKind kind);
    bool replaceByNewFile(MasterKind kind, const std::string& path);
    bool copyAndOpen(MasterKind kind, const std::string& from, const std::string& to,
                     const std::string& preset);
    void reopenPrevious(MasterKind kind, const std::string& previous);
    bool saveAsNamed(MasterKind kind, const std::string& preset);
    bool askYesNo(const std::string& text);

    store::DataModule& dm_;
    platform::Platform& platform_;
    util::ErrorContext& errors_;
    store::FileCopier& copier_;
    std::array<std::string, 3> names_;
    std::string settingsFolder_;
    std::map<std::string, std::string> stammFolders_;
};

// Two names of the same file.
bool sameFile(const std::string& a, const std::string& b);

} // namespace kw::masterdata
