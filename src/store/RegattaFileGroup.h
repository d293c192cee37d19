#pragma once

// The regatta file group: the stored files of a regatta (main file B.r47 and B.K47, B.S47, B.E47,
// B.W47, optionally B.C47), the working tables beside them while it is open (B + "R.db" ...), and
// the commands new, open, save, save as, close, delete and copy with their dialogs and messages.
// It also keeps the state of the open regatta and its changed flag.
//
// A save writes the whole group in one step (GroupCommit): after a crash the stored files are all
// old or all new, never a mix. While a regatta is open its lock file (GroupLock) keeps other
// programs out, and working tables left by a program that died are offered for recovery at the next
// open (LeftWork), never dropped silently. A save keeps the working tables open; a save as closes
// them and opens the new working tables. Messages go through platform.messages; what
// belongs to other parts of the program (settings defaults, entry window, class parameters rebuild,
// main-window commands) is asked for through links().
//
//   RegattaFileGroup files(dm, params, platform, errors, copier);
//   files.links().stateChanged = [&] { mainWindow.updateCommands(files.isOpen(), files.isChanged()); };
//   files.openRegatta();                 // dialog, copies, opens, messages
//   files.markChanged();                 // from the record rules
//   if (!files.closeRegatta()) ...       // the operator cancelled: stay open (and do not exit)

#include "store/FileCopier.h"
#include "store/FileGroupLinks.h"
#include "store/GroupLock.h"
#include "store/LeftWorkDialogue.h"
#include "store/TableLayouts.h"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace kw::platform {
struct FileDialogRequest;
struct Platform;
} // namespace kw::platform
namespace kw::util {
class ErrorContext;
}

namespace kw::store {

class ClassParams;
class DataModule;
class LeftWork;

class RegattaFileGroup {
public:
    RegattaFileGroup(DataModule& dm, ClassParams& params, platform::Platform& platform,
                     util::ErrorContext& errors, FileCopier& files);

    FileGroupLinks& links() { return links_; }
    // Tests tell a running program from one that died through their own process table.
    void setProcesses(const platform::Processes& processes) { lock_.setProcesses(processes); }

    // --- commands of the main menu; each returns true when it did what it was asked
    bool newRegatta();
    bool openRegatta();
    // Open without the dialog: the main file named on the desktop program's command line (a double
    // click on a regatta file).
    bool openRegattaFile(const std::string& mainFile);
    bool save();
    bool saveAs();
    // false when the operator cancelled (or a save it asked for did not happen): the regatta stays
    // open and a program exit must not go on.
    bool closeRegatta();
    bool deleteRegattaFiles();
    // Drops the open regatta after a failure that stopped a command half-way (a full disk): no post,
    // no question, no save; every table closed as far as it can be, the working tables removed. The
    // stored files stay as they were.
    void discard();
    bool copyRegattaFiles();
    // Posts every view being edited and recounts the entries per class when the regatta is changed.
    // false when a before-post check refused a record; it then stays in edit.
    bool postAll();
    // The working C table is created for an open regatta that has none (a class got a crew size of
    // 4 or more); the Crew view is opened on it. false (after the message) when it cannot be made.
    bool createCrewTable();
    bool hasCrewTable() const;
    // With `only` a save of the open regatta under its own name stores only the tables written since
    // they were stored or opened last; the stored files of the others already hold what they hold
    // and stay as they are. Without it (the default) every save stores every table.
    void storeWrittenTablesOnly(bool only) { writtenOnly_ = only; }

    // --- state of the open regatta
    bool isOpen() const { return open_; }
    bool isUntitled() const { return untitled_; }
    // After a copy of the group open here while it holds unsaved changes.
    static constexpr const char* kCopyOfSavedState =
        "Die Kopie enthält den zuletzt gespeicherten Stand der Regatta.\rDie noch nicht gespeicherten "
        "Änderungen sind nicht darin; speichern Sie zuerst, wenn sie in die Kopie sollen.";
    bool isChanged() const { return changed_; }
    void markChanged();
    void markUnchanged();
    // Set by new; the record rules take it on the first post of the Regatta record, which then marks
    // the regatta changed.
    bool takeNewRegattaPost();
    const std::string& mainName() const { return mainName_; }
    const std::string& savedName() const { return savedName_; }
    const std::string& baseName() const { return base_; }
    const std::string& errorFile() const { return errorFile_; }
    // The entry window's title: "Unbenannt.r47" for a new regatta, else the main name; empty when closed.
    const std::string& title() const { return title_; }
    // The folder of the regatta opened last (the current directory before any); file dialogs start here.
    const std::string& regattaFolder() const { return folder_; }
    void setRegattaFolder(const std::string& folder) { folder_ = folder; }
    // Set when a save as for an untitled regatta was refused at the overwrite question: a close in
    // progress must not go on.
    bool closeMustStop() const { return closeMustStop_; }

    // --- file names
    // Stored file of a table: base + "." + letter + "47" (the main file for 'R' is the saved name).
    static std::string storedName(const std::string& base, TableId id);
    std::string workingName(TableId id) const;

    // --- what another program left at a group (the command line's recover verb)
    // The lock of a running program other than this one on the group of this main file.
    std::optional<LockInfo> lockedElsewhere(const std::string& mainFile) const;
    // True when the lock names another computer (one whose programs this one cannot see).
    bool isOtherComputer(const LockInfo& lock) const {
        return lock.machine != lock_.processes().machineName();
    }
    // True when working tables are left beside the group (a program ended without closing it).
    bool hasLeftWork(const std::string& mainFile) const;
    // The folder into which the last open kept left working tables aside; empty when none was.
    const std::string& keptAsideFolder() const { return leftWork_.keptAsideFolder(); }
    // The operation (OperationMark) that the program which left them had not finished, undone in the
    // left working tables by the last open; empty when there was none.
    const std::string& droppedOperation() const { return leftWork_.droppedOperation(); }
    // The message that refuses a group another running program has open.
    static std::string lockedText(const std::string& mainFile, const LockInfo& lock);
    // The warning before a lock of another computer is taken over (FileGroupLinks::takeOverLock).
    static std::string takeOverText(const std::string& mainFile, const LockInfo& lock);

private:
    // thrownAway: the operator answered "Nein", the session's changes are dropped.
    bool settleChangesBeforeClose(bool& thrownAway);
    bool closeFully();
    void closeAllTables();
    bool openWorkingTables();
    bool openWorkingTable(TableId table);
    void tableFailed(TableId table, const std::exception& e);
    bool storedFileReadable(const std::string& stored);
    bool openChosen(std::string chosen);
    bool copyIfWriteProtected(std::string& mainFile);
    void reportOpenFailure(bool copied);
    void reportMissingCrewFile();
    bool createWorkingTables();
    struct GroupFiles {
        std::string base, mainFile;
        bool working = false;
        bool upperSuffix = false;
        std::string file(TableId t) const;
    };
    GroupFiles workingFiles() const;
    static GroupFiles storedFiles(const std::string& mainFile);
    bool copyGroup(const GroupFiles& from, const GroupFiles& to, bool keepTime);
    void deleteWorkingTables(const GroupFiles& working);
    bool storeGroup(const GroupFiles& from, const std::string& mainFile, bool keepTime, bool openTables,
                    bool dropStaleCrew);
    // True when the open table t still holds what its stored file `target` holds.
    bool sameAsStored(TableId t, const std::string& target) const;
    void rememberStoredState();
    void forgetStoredState();
    bool refuseIfLocked(const std::string& mainFile, const std::string& base);
    bool lockGroup(const std::string& mainFile, const std::string& base, GroupLock& lock, bool mayTakeOver);
    bool takeLock(const std::string& mainFile, const std::string& base, GroupLock& lock);
    bool recoveryFailed(const std::string& base);
    bool copyRegattaFilesGuarded();
    bool chooseCopyFiles(std::string& source, std::string& target);
    bool coreSave(bool rename);
    bool saveToStoredFiles();
    bool saveOpenTables();
    bool saveRenamed();
    bool saveRenamedReopening();
    void prepareEntryWindow();
    void prepareViews();
    void deleteWorkingTables();
    void resetState();
    bool crewIsEmpty() const;
    int largestCrewSize() const;
    bool isOpenGroup(const std::string& mainFile) const;
    std::string mainFileName(const std::string& base) const;
    void setBase(const std::string& base, bool upperSuffix);
    void notify();
    platform::FileDialogRequest dialog(const std::string& title, const std::string& fileName) const;
    void openFailed(const std::string& file);
    void saveFailed(const std::string& file);

    DataModule& dm_;
    ClassParams& params_;
    platform::Platform& platform_;
    util::ErrorContext& errors_;
    FileCopier& files_;
    FileGroupLinks links_;
    GroupLock lock_;
    LeftWorkDialogue leftWork_;

    bool open_ = false;
    bool untitled_ = false;
    bool changed_ = false;
    bool newRegattaPost_ = false;
    bool closeMustStop_ = false;
    bool upperSuffix_ = false;
    std::string mainName_, savedName_, base_, errorFile_, title_, folder_;
    std::string errorProblem_; // what is wrong with errorFile_, when known
    std::string copySourceFolder_, copyTargetFolder_;
    // Per regatta table: its write count when its working table held what its stored file holds, as
    // after an open from the stored files or a save; none when that is not known.
    std::array<std::optional<std::uint64_t>, kRegattaTables.size()> storedAt_;
    bool writtenOnly_ = false;
};

} // namespace kw::store
