/*
 * Carries out the new, open, reopen, save-as, delete, close and export commands on the three
 * master files. Each kind lives in one data-module table with its view and, for some kinds, a
 * lookup view. A command that replaces an open file first posts the record being edited and keeps
 * the previous path. On failure it closes the views and calls reopenPrevious, so the earlier file
 * comes back. names_ holds the current name per kind, and every successful open or close ends in
 * changed, which calls OnFileChanged so the page can show its caption and rows.
 */
#include "masterdata/MasterFiles.h"

#include "masterdata/GridExport.h"
#include "masterdata/MasterFormat.h"
#include "masterdata/MasterMessages.h"
#include "platform/Platform.h"
#include "store/DataModule.h"
#include "store/FileCopier.h"
#include "store/TableFile.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"
#include "util/FilePaths.h"

#include <atomic>
#include <filesystem>

namespace fs = std::filesystem;

namespace kw::masterdata {

namespace msg = master_messages;
using platform::Answer;
using platform::Buttons;
using platform::MsgKind;

namespace {

// Appends ".kwnew" and a counter that rises with every call during the run, so "x.db" gives
// "x.db.kwnew0", then "x.db.kwnew1"; the atomic counter keeps two calls from getting the same
// number.
std::string temporaryNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return target + ".kwnew" + std::to_string(counter++);
}

const char* kExportTitle = "Segler-Stammdaten exportieren als Text-, Excel- oder HTML-Datei ... ";
const char* kExportFilter =
    "Text-Dateien (*.txt)|*.txt|Excel-Tabellen (*.xlsx)|*.xlsx|HTML-Dateien (*.htm)|*.htm";
// Error numbers given to the error context when the delete or export file dialog throws.
constexpr int kDeleteNumbers[2] = {761, 762};
constexpr int kExportNumber = 770;

} // namespace

// Empty names never match. When both files exist the file system decides, so two spellings of one
// file match; otherwise the names are compared after lexical normalisation, so "a/./b.db" and
// "a/b.db" match. An error from equivalent counts as no match.
bool sameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    const fs::path pa = util::pathOf(a), pb = util::pathOf(b);
    if (fs::exists(pa, ec) && fs::exists(pb, ec)) return fs::equivalent(pa, pb, ec);
    return pa.lexically_normal() == pb.lexically_normal();
}

MasterFiles::MasterFiles(store::DataModule& dm, platform::Platform& platform, util::ErrorContext& errors,
                         store::FileCopier& copier)
    : dm_(dm), platform_(platform), errors_(errors), copier_(copier) {}

bool MasterFiles::isOpen(MasterKind kind) const {
    return dm_.table(infoOf(kind).table).isOpen();
}

// For example a base caption followed by "  -  [C:\data\clubs.db]" while that file is open, the
// bare base caption once it is closed.
std::string MasterFiles::caption(MasterKind kind) const {
    const std::string base = infoOf(kind).pageCaption;
    return isOpen(kind) ? base + "  -  [" + fileName(kind) + "]" : base;
}

// For the sailor master a folder remembered under the dialog's key wins. Any other kind, a key
// with no entry or an empty entry falls back to the folder of the current file name, which may be
// a file that is no longer open.
std::string MasterFiles::folderFor(MasterKind kind, const char* stammKey) const {
    if (kind == MasterKind::Stamm) {
        const auto it = stammFolders_.find(stammKey);
        if (it != stammFolders_.end() && !it->second.empty()) return it->second;
    }
    return util::folderWithSeparatorOf(fileName(kind));
}

// Only the sailor master remembers folders here: a successful open or save as points both the read
// and the save key at the file's folder. The delete and export keys are set by their own commands.
void MasterFiles::rememberFolder(MasterKind kind, const std::string& path) {
    if (kind != MasterKind::Stamm) return;
    for (const char* key : {"StammLesen", "StammSpeichern"})
        stammFolders_[key] = util::folderWithSeparatorOf(path);
}

bool MasterFiles::askYesNo(const std::string& text) {
    return platform_.messages.show(MsgKind::Warning, text, Buttons::YesNo) == Answer::Yes;
}

// A record being edited on the page is stored before its file is closed; when its rules refuse it,
// the command stops and the operator corrects the record first.
bool MasterFiles::postView(MasterKind kind) {
    store::View& v = dm_.view(infoOf(kind).view);
    // A closed view or one not in edit has nothing to store, which counts as success.
    if (!v.isOpen() || !v.isEditing()) return true;
    try {
        return v.post();
    } catch (const store::StoreError& e) {
        platform_.messages.error(e.what());
        return false;
    }
}

void MasterFiles::openViews(MasterKind kind) {
    const MasterKindInfo& info = infoOf(kind);
    // The main view starts on its first record; the lookup view, when the kind has one, is opened
    // unfiltered so it sees every record.
    store::View& v = dm_.view(info.view);
    v.open();
    v.first();
    if (info.lookupView) {
        store::View& lookup = dm_.view(*info.lookupView);
        lookup.setFiltered(false);
        lookup.open();
    }
}

void MasterFiles::closeViews(MasterKind kind) {
    const MasterKindInfo& info = infoOf(kind);
    // The views are closed before the table they read from.
    dm_.view(info.view).close();
    if (info.lookupView) dm_.view(*info.lookupView).close();
    dm_.table(info.table).close();
}

void MasterFiles::changed(MasterKind kind) {
    if (OnFileChanged) OnFileChanged(kind);
}

void MasterFiles::close(MasterKind kind) {
    // Closing a kind that is not open does nothing and sends no change notice.
    if (!isOpen(kind)) return;
    store::View& v = dm_.view(infoOf(kind).view);
    // An edit in progress is discarded, not stored; callers that want it kept call postView first.
    if (v.isOpen() && v.isEditing()) v.cancel();
    closeViews(kind);
    changed(kind);
}

void MasterFiles::closeAll() {
    for (MasterKind kind : {MasterKind::Stamm, MasterKind::Clubs, MasterKind::Boote}) {
        // A refused post does not stop the close, so the refused edit is then dropped by close.
        postView(kind);
        close(kind);
    }
}

void MasterFiles::reopenPrevious(MasterKind kind, const std::string& previous) {
    // Brings back the file that was open before a failed replace. It does nothing without a
    // previous path, when the kind is open again, or when that file has gone. If the file cannot
    // be opened either, the views are closed and the kind stays closed; the change notice goes out
    // in both cases.
    if (previous.empty() || isOpen(kind) || !util::fileExists(previous)) return;
    try {
        dm_.table(infoOf(kind).table).open(previous);
        openViews(kind);
        names_[index(kind)] = previous;
    } catch (const store::StoreError&) {
        closeViews(kind);
    }
    changed(kind);
}

// ---- open

bool MasterFiles::openFile(MasterKind kind, const std::string& path, bool automatic) {
    const MasterKindInfo& info = infoOf(kind);
    // The two numbers tell the failure message which step failed: closeNumber while the old file
    // is being closed, openNumber once the new one is being opened. The automatic reopen uses its
    // own pair.
    const int closeNumber = automatic ? info.reopenNumbers[0] : info.openNumbers[1];
    const int openNumber = automatic ? info.reopenNumbers[1] : info.openNumbers[2];
    // The file already open is not reopened: its edit is posted, the view is re-read and the given
    // spelling of the name becomes current.
    if (isOpen(kind) && sameFile(dm_.table(info.table).path(), path)) {
        if (!postView(kind)) return false;
        dm_.view(info.view).refresh();
        names_[index(kind)] = path;
        changed(kind);
        return true;
    }
    // The file is tested before anything is closed, so a wrong or unreadable file leaves the open
    // one as it is.
    switch (checkMasterFile(path, kind)) {
    case FileVerdict::WrongKind:
        platform_.messages.error(msg::wrongFormat(kind, path, automatic));
        return false;
    case FileVerdict::Unreadable:
        platform_.messages.error(msg::openFailed(kind, openNumber, path, automatic));
        return false;
    case FileVerdict::Fits:
        break;
    }
    if (!postView(kind)) return false;
    // Taken before the close so that a failed open can bring this file back.
    const std::string previous = isOpen(kind) ? dm_.table(info.table).path() : std::string();
    int step = closeNumber;
    try {
        if (isOpen(kind)) closeViews(kind);
        step = openNumber;
        dm_.table(info.table).open(path);
        openViews(kind);
    } catch (const std::exception&) {
        closeViews(kind);
        platform_.messages.error(msg::openFailed(kind, step, path, automatic));
        reopenPrevious(kind, previous);
        return false;
    }
    // Only a successful open updates the name and the remembered folders.
    names_[index(kind)] = path;
    rememberFolder(kind, path);
    changed(kind);
    return true;
}

bool MasterFiles::open(MasterKind kind) {
    const MasterKindInfo& info = infoOf(kind);
    std::optional<std::string> chosen;
    try {
        // The dialog starts in the sailor master's read folder, or in the current file's folder
        // for the other kinds. A dialog that throws is reported with the first open number; a
        // cancelled dialog returns false without a message.
        chosen =
            platform_.files.openFile({info.openTitle, info.filter, folderFor(kind, "StammLesen"), "", "db"});
    } catch (const std::exception&) {
        platform_.messages.error(msg::openFailed(kind, info.openNumbers[0], "", false, true));
        return false;
    }
    if (!chosen) return false;
    if (!util::fileExists(*chosen)) {
        // The warning appears only while the kind's page is shown, and never while isPageShown is
        // unset.
        if (isPageShown && isPageShown(kind)) platform_.messages.warning(msg::notFound(kind, *chosen, false));
        return false;
    }
    return openFile(kind, *chosen, false);
}

bool MasterFiles::reopen(MasterKind kind) {
    // The remembered name is used without a dialog. An empty name or a missing file gives a
    // warning and changes nothing; openFile then runs with automatic set.
    const std::string& name = fileName(kind);
    if (name.empty()) {
        platform_.messages.warning(msg::noFileRemembered(kind));
        return false;
    }
    if (!util::fileExists(name)) {
        platform_.messages.warning(msg::notFound(kind, name, true));
        return false;
    }
    return openFile(kind, name, true);
}

// ---- new

void MasterFiles::createEmptyFile(MasterKind kind, const std::string& path) {
    // The empty table is made under a temporary name and renamed over path only once complete. An
    // existing file of that name is therefore replaced only by a finished file, and the target's
    // side files are removed just before the rename.
    const std::string temporary = temporaryNameFor(path);
    try {
        store::TableFile file(store::layoutOf(infoOf(kind).table));
        file.create(temporary);
        file.close();
        store::TableFile::removeSideFiles(path);
        fs::rename(util::pathOf(temporary), util::pathOf(path));
    } catch (const std::exception& e) {
        // On failure the temporary file and its side files are removed, and the error is rethrown
        // as a StoreError with the same text.
        std::error_code ec;
        fs::remove(util::pathOf(temporary), ec);
        store::TableFile::removeSideFiles(temporary);
        throw store::StoreError(e.what());
    }
}

bool MasterFiles::replaceByNewFile(MasterKind kind, const std::string& path) {
    if (!postView(kind)) return false;
    const std::string previous = isOpen(kind) ? dm_.table(infoOf(kind).table).path() : std::string();
    // The old file is closed before the new one is created, because the operator may have chosen
    // the open file's own name.
    close(kind);
    try {
        createEmptyFile(kind, path);
        dm_.table(infoOf(kind).table).open(path);
        openViews(kind);
    } catch (const std::exception&) {
        closeViews(kind);
        platform_.messages.warning(msg::newFileFailed(kind, path));
        reopenPrevious(kind, previous);
        return false;
    }
    names_[index(kind)] = path;
    changed(kind);
    return true;
}

bool MasterFiles::newFile(MasterKind kind) {
    const MasterKindInfo& info = infoOf(kind);
    // The dialog starts in the current file's folder (the empty key), and overwriting an existing
    // file needs the operator's yes.
    platform::FileDialogRequest request{info.newTitle, info.filter, folderFor(kind, ""), "", "db", false};
    const auto chosen = platform_.files.saveFile(request);
    if (!chosen) return false;
    if (util::fileExists(*chosen) && !askYesNo(msg::fileExists(*chosen))) return false;
    return replaceByNewFile(kind, *chosen);
}

bool MasterFiles::newStamm() {
    constexpr MasterKind kind = MasterKind::Stamm;
    // The current sailor master is closed first. The new file is made in its folder, or in the
    // settings folder when no name is current.
    if (!postView(kind)) return false;
    close(kind);
    const std::string previous = fileName(kind);
    std::string folder = previous.empty() ? settingsFolder_ : util::folderWithSeparatorOf(previous);
    std::string path;
    // Counts up from 1 to the first free name: with Unbenannt1.db and Unbenannt2.db present, the
    // new file is Unbenannt3.db.
    for (int n = 1;; ++n) {
        path = folder + "Unbenannt" + std::to_string(n) + ".db";
        if (!util::fileExists(path)) break;
    }
    try {
        // The data module's table creates the file itself, then the views are opened on it.
        dm_.table(store::TableId::Stamm).create(path);
        openViews(kind);
    } catch (const std::exception&) {
        closeViews(kind);
        platform_.messages.error(msg::newFileFailed(kind, path));
        std::error_code ec;
        fs::remove(util::pathOf(path), ec);
        changed(kind);
        return false;
    }
    names_[index(kind)] = path;
    changed(kind);
    // The operator now names the file in the save dialog with the generated name preset.
    // saveAsNamed copies it to the chosen name and removes the generated file.
    if (saveAsNamed(kind, path)) return true;
    // Not named: the new file goes again and the name before it is current.
    if (util::fileExists(path) && sameFile(fileName(kind), path)) {
        close(kind);
        copier_.remove(path);
        names_[index(kind)] = previous;
        changed(kind);
    }
    return false;
}

// ---- save as

bool MasterFiles::saveAs(MasterKind kind) {
    if (!isOpen(kind)) return false;
    // The empty preset suggests no name, and no file is removed afterwards.
    return saveAsNamed(kind, "");
}

bool MasterFiles::saveAsNamed(MasterKind kind, const std::string& preset) {
    const MasterKindInfo& info = infoOf(kind);
    const bool named = !preset.empty();
    // Starts in the sailor master's save folder and suggests the preset's file name, for example
    // "Unbenannt3.db" from newStamm.
    platform::FileDialogRequest request{info.saveAsTitle,
                                        info.filter,
                                        folderFor(kind, "StammSpeichern"),
                                        named ? util::textOf(util::pathOf(preset).filename()) : std::string(),
                                        "db",
                                        false};
    std::optional<std::string> chosen;
    try {
        chosen = platform_.files.saveFile(request);
    } catch (const std::exception&) {
        // A dialog that throws is reported by error number for the sailor master and by a warning
        // for the other kinds.
        if (kind == MasterKind::Stamm) {
            errors_.set(info.saveAsNumbers[0]);
            util::showErrorNumberBox(platform_.messages, errors_);
        } else {
            platform_.messages.warning(msg::saveAsFailed(kind));
        }
        return false;
    }
    if (!chosen) return false;
    // Choosing the preset file itself is not an overwrite, so keeping newStamm's generated name
    // asks no question.
    if (util::fileExists(*chosen) && !(named && sameFile(*chosen, preset))) {
        const std::string question =
            kind == MasterKind::Stamm ? msg::stammFileExists() : msg::fileExists(*chosen);
        if (!askYesNo(question)) return false;
    }
    // The edit is posted only after every question, so a cancel leaves the record in edit.
    if (!postView(kind)) return false;
    return copyAndOpen(kind, fileName(kind), *chosen, preset);
}

bool MasterFiles::copyAndOpen(MasterKind kind, const std::string& from, const std::string& to,
                              const std::string& preset) {
    const MasterKindInfo& info = infoOf(kind);
    // step moves from the closing number to the copying number, so the error number tells whether
    // the close or the copy and open failed.
    int step = info.saveAsNumbers[1];
    bool ok = true;
    try {
        close(kind);
        step = info.saveAsNumbers[2];
        // Nothing is copied when the source is gone or source and target are one file; the target
        // is then just opened. The target's old side files are removed before a copy.
        if (util::fileExists(from) && !sameFile(from, to)) {
            store::TableFile::removeSideFiles(to);
            ok = copier_.copy(from, to);
        }
        if (ok) {
            dm_.table(info.table).open(to);
            openViews(kind);
        }
    } catch (const std::exception&) {
        ok = false;
    }
    // On failure the source file is reopened, so the kind returns to the file it had before.
    if (!ok) {
        closeViews(kind);
        if (kind == MasterKind::Stamm) {
            errors_.set(step);
            util::showErrorNumberBox(platform_.messages, errors_);
        } else {
            platform_.messages.warning(msg::saveAsFailed(kind));
        }
        reopenPrevious(kind, from);
        return false;
    }
    // The preset file, newStamm's generated one, is removed once the copy under the new name is
    // open, unless the operator kept that name.
    if (!preset.empty() && !sameFile(preset, to)) copier_.remove(preset);
    names_[index(kind)] = to;
    rememberFolder(kind, to);
    changed(kind);
    return true;
}

// ---- delete

bool MasterFiles::deleteStamm() {
    const MasterKindInfo& info = infoOf(MasterKind::Stamm);
    std::optional<std::string> chosen;
    try {
        // The file to delete is picked in an open dialog that starts in the delete folder.
        chosen = platform_.files.openFile({"Segler-Stammdatei löschen...", info.filter,
                                           folderFor(MasterKind::Stamm, "StammLoeschen"), "", "db"});
    } catch (const std::exception&) {
        errors_.set(kDeleteNumbers[0]);
        util::showErrorNumberBox(platform_.messages, errors_);
        return false;
    }
    if (!chosen) return false;
    if (!askYesNo(msg::deleteQuestion(*chosen))) return false;
    // Remembered after the yes, so the folder is kept even when the delete then fails.
    stammFolders_["StammLoeschen"] = util::folderWithSeparatorOf(*chosen);
    // When the chosen file is the open sailor master it is closed before it is removed.
    if (isOpen(MasterKind::Stamm) && sameFile(dm_.table(info.table).path(), *chosen))
        close(MasterKind::Stamm);
    if (!util::fileExists(*chosen)) {
        platform_.messages.warning(msg::deleteNotFound(*chosen));
        return false;
    }
    // The side files go first, then the file itself; the result is whether the copier removed it.
    store::TableFile::removeSideFiles(*chosen);
    if (!copier_.remove(*chosen)) {
        platform_.messages.warning(msg::deleteFailed(*chosen));
        return false;
    }
    return true;
}

// ---- exports

bool MasterFiles::exportStamm(const page::DataGrid& grid) {
    std::optional<std::string> chosen;
    try {
        chosen = platform_.files.saveFile(
            {kExportTitle, kExportFilter, folderFor(MasterKind::Stamm, "StammExport"), "", "txt", false});
    } catch (const std::exception&) {
        errors_.set(kExportNumber);
        util::showErrorNumberBox(platform_.messages, errors_);
        return false;
    }
    if (!chosen) return false;
    std::string path = *chosen;
    // A spreadsheet is written in the Office Open XML format, which needs its own extension.
    if (util::pathOf(path).extension() == ".xls" || util::pathOf(path).extension() == ".XLS") path += "x";
    if (util::fileExists(path) && !askYesNo(msg::stammFileExists())) return false;
    // Cancel stops the export; otherwise the answer No passes true as GridContents::of's second
    // argument.
    const Answer rows = platform_.messages.confirm(msg::exportRowsQuestion(), Buttons::YesNoCancel);
    if (rows == Answer::Cancel) return false;
    // Remembered before writing, so the folder is kept even when the write fails.
    stammFolders_["StammExport"] = util::folderWithSeparatorOf(path);
    GridExport exporter;
    if (!exporter.write(GridContents::of(grid, rows == Answer::No), path, GridExport::formatOf(path))) {
        platform_.messages.error(msg::exportFailed(path, exporter.error()));
        return false;
    }
    return true;
}

bool MasterFiles::exportSpreadsheet(MasterKind kind, const page::DataGrid& grid) {
    if (!isOpen(kind)) return false;
    // The target is the current file's name with ".xlsx": "clubs.db" gives "clubs.xlsx", in the
    // same folder.
    const std::string path = util::textOf(util::pathOf(fileName(kind)).replace_extension(".xlsx"));
    if (util::fileExists(path) && !askYesNo(msg::spreadsheetExists(path))) return false;
    GridExport exporter;
    if (!exporter.write(GridContents::of(grid), path, GridExport::Format::Spreadsheet)) {
        platform_.messages.error(msg::exportFailed(path, exporter.error()));
        return false;
    }
    platform_.messages.information(msg::spreadsheetWritten(kind, path));
    return true;
}

} // namespace kw::masterdata
