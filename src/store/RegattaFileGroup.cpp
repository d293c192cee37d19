#include "store/RegattaFileGroup.h"

#include "platform/Platform.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryCount.h"
#include "store/GroupCommit.h"
#include "store/LeftWork.h"
#include "store/NamedFilters.h"
#include "store/OperationMark.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"
#include "util/FilePaths.h"
#include "util/Padding.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace kw::store {

using platform::Answer;
using platform::Buttons;
using platform::MsgKind;

namespace {
const char* const kFilter = "Regatta-Daten (*.r47)|*.r47";
const char* const kOverwrite = "Eine Datei mit diesem Namen existiert bereits!  Überschreiben?";

constexpr std::array<TableId, 5> kRequired{TableId::Regatta, TableId::Klassen, TableId::Segler,
                                           TableId::Ergeb, TableId::Wf};

std::string withoutExtension(const std::string& mainFile) {
    return mainFile.size() >= 4 ? mainFile.substr(0, mainFile.size() - 4) : std::string();
}

using util::fileNameOf;
using util::folderOf;

std::string comparable(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(util::pathOf(path), ec);
    return upperAscii(ec ? path : util::textOf(p));
}

// The refusal of a group another running program has open; `notYet` is what cannot be done with it
// until it is closed there.
std::string lockedRefusal(const std::string& mainFile, const LockInfo& lock, const std::string& notYet) {
    std::string text = "Die Regatta \"" + fileNameOf(mainFile) + "\" ist bereits geöffnet:\r" +
                       "auf dem Rechner \"" + lock.machine + "\"";
    if (lock.hasOpened)
        text += " seit dem " + messageDate(lock.opened) + " um " + messageClock(lock.opened) + " Uhr";
    return text + ".\rSie kann erst " + notYet + " werden, wenn sie dort geschlossen wurde.";
}

std::string readLockFile(const std::string& base) {
    std::ifstream in(util::pathOf(GroupLock::fileName(base)), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeLockFile(const std::string& base, const std::string& text) {
    std::ofstream(util::pathOf(GroupLock::fileName(base)), std::ios::binary) << text;
}

std::string openErrorText(const std::string& file) {
    return "Beim Öffnen der Datei \"" + file + "\"" + "\r" + "ist ein Fehler aufgetreten!";
}

// What is wrong with a stored table file that did not open, from the error of the table store.
std::string tableProblem(const std::string& what, const std::string& tableName) {
    if (what.find("not a database") != std::string::npos)
        return "Sie ist keine Tabellendatei (keine SQLite-Datenbank).";
    if (what.find("malformed") != std::string::npos || what.find("corrupt") != std::string::npos)
        return "Sie ist beschädigt.";
    if (what.find("Not a table") != std::string::npos || what.find("Field ") != std::string::npos ||
        what.find("More fields") != std::string::npos)
        return "Sie enthält nicht die Tabelle \"" + tableName + "\" (falsche Tabelle).";
    return "Sie kann nicht gelesen werden.";
}

// A working copy that the disk does not let SQLite write (no room, no write permission, an I/O error):
// not a fault of the stored file.
bool isWriteFailure(const std::string& what) {
    for (const char* text : {"disk I/O error", "database or disk is full", "readonly database"})
        if (what.find(text) != std::string::npos) return true;
    return false;
}

std::string workingCopyProblem(const std::string& folder) {
    return "Im Ordner \"" + folder +
           "\" kann keine Arbeitskopie angelegt werden\r"
           "(Datenträger voll oder schreibgeschützt).";
}

// Display updates of a few views stay suspended for the life of the object.
class SuspendedViews {
public:
    explicit SuspendedViews(std::vector<View*> views) : views_(std::move(views)) {
        for (View* v : views_)
            v->disableControls();
    }
    ~SuspendedViews() {
        for (View* v : views_)
            v->enableControls();
    }
    SuspendedViews(const SuspendedViews&) = delete;
    SuspendedViews& operator=(const SuspendedViews&) = delete;

private:
    std::vector<View*> views_;
};
} // namespace

RegattaFileGroup::RegattaFileGroup(DataModule& dm, ClassParams& params, platform::Platform& platform,
                                   util::ErrorContext& errors, FileCopier& files)
    : dm_(dm), params_(params), platform_(platform), errors_(errors), files_(files),
      lock_(platform::systemProcesses(), platform.clock), leftWork_(files, platform, links_) {
    std::error_code ec;
    folder_ = util::textOf(fs::current_path(ec));
}

// --- names and state

std::string RegattaFileGroup::storedName(const std::string& base, TableId id) {
    return base + "." + fileLetter(id) + "47";
}

std::string RegattaFileGroup::workingName(TableId id) const {
    return base_ + fileLetter(id) + (upperSuffix_ ? ".DB" : ".db");
}

void RegattaFileGroup::setBase(const std::string& base, bool upperSuffix) {
    base_ = base;
    upperSuffix_ = upperSuffix;
}

void RegattaFileGroup::notify() {
    if (links_.stateChanged) links_.stateChanged();
}

void RegattaFileGroup::markChanged() {
    if (changed_) return;
    changed_ = true;
    notify();
}

void RegattaFileGroup::markUnchanged() {
    if (!changed_) return;
    changed_ = false;
    notify();
}

bool RegattaFileGroup::takeNewRegattaPost() {
    bool pending = newRegattaPost_;
    newRegattaPost_ = false;
    return pending;
}

bool RegattaFileGroup::hasCrewTable() const {
    return !base_.empty() && files_.exists(files_.resolve(workingName(TableId::Crew)));
}

bool RegattaFileGroup::isOpenGroup(const std::string& mainFile) const {
    if (!open_) return false;
    std::string chosen = comparable(mainFile);
    return chosen == comparable(storedName(base_, TableId::Regatta)) || chosen == comparable(mainName_);
}

platform::FileDialogRequest RegattaFileGroup::dialog(const std::string& title,
                                                     const std::string& fileName) const {
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = kFilter;
    request.startFolder = folder_;
    request.fileName = fileName;
    request.defaultExtension = "r47";
    request.confirmOverwrite = false;
    return request;
}

void RegattaFileGroup::openFailed(const std::string& file) {
    platform_.messages.warning(openErrorText(file));
}

void RegattaFileGroup::saveFailed(const std::string& file) {
    platform_.messages.error("Beim Speichern der Datei \"" + file + "\"" + "\r" +
                             "ist ein Fehler aufgetreten!" + "\r" + "Die Daten sind  n i c h t  gesichert.");
}

// --- tables

bool RegattaFileGroup::postAll() {
    if (open_ && links_.takePendingEdits) links_.takePendingEdits();
    auto postIfEditing = [&](ViewId id) {
        View& v = dm_.view(id);
        return !v.isEditing() || v.post();
    };
    for (ViewId id :
         {ViewId::Regatta, ViewId::Segler, ViewId::Seg, ViewId::SeGr, ViewId::SeMei, ViewId::SeSta})
        if (!postIfEditing(id)) return false;
    if (changed_) recountEntries(dm_, &params_);
    for (ViewId id : {ViewId::Klassen, ViewId::Ergeb, ViewId::Wf, ViewId::Crew})
        if (!postIfEditing(id)) return false;
    // The other views of the regatta tables too, so that nothing typed is dropped when the tables close.
    for (ViewId id :
         {ViewId::Klass, ViewId::KlassDr, ViewId::SegZE, ViewId::SegDr, ViewId::ErgDr, ViewId::WfDr})
        if (!postIfEditing(id)) return false;
    return true;
}

void RegattaFileGroup::closeAllTables() {
    forgetStoredState();
    for (TableId t : kRegattaTables) {
        for (View* v : dm_.viewsOf(t)) {
            v->cancel();
            if (dm_.table(t).isOpen()) v->setIndex("");
            v->close();
        }
        Table& table = dm_.table(t);
        if (table.isOpen()) table.deletePrimaryIndex();
        table.close();
    }
}

namespace {

// The views that open with a regatta table.
std::vector<ViewId> viewsOpenedWith(TableId table) {
    switch (table) {
    case TableId::Regatta:
        return {ViewId::Regatta};
    case TableId::Klassen:
        return {ViewId::Klassen, ViewId::Klass};
    case TableId::Segler:
        return {ViewId::Segler, ViewId::Seg,   ViewId::SeGr, ViewId::SeMei,
                ViewId::SeSta,  ViewId::SegZE, ViewId::SegDr};
    case TableId::Ergeb:
        return {ViewId::Ergeb, ViewId::ErgDr};
    case TableId::Wf:
        return {ViewId::Wf};
    case TableId::Crew:
        return {ViewId::Crew};
    default:
        return {};
    }
}

} // namespace

bool RegattaFileGroup::openWorkingTables() {
    platform::BusyScope busy(platform_.desktop);
    std::vector<TableId> tables{TableId::Regatta, TableId::Klassen, TableId::Segler};
    if (hasCrewTable()) tables.push_back(TableId::Crew);
    tables.push_back(TableId::Ergeb);
    tables.push_back(TableId::Wf);
    for (TableId table : tables)
        if (!openWorkingTable(table)) return false;
    return true;
}

bool RegattaFileGroup::openWorkingTable(TableId table) {
    std::string file = files_.resolve(workingName(table));
    try {
        dm_.table(table).open(file);
        for (ViewId v : viewsOpenedWith(table))
            dm_.view(v).open();
    } catch (const std::exception& e) {
        tableFailed(table, e);
        return false;
    }
    return true;
}

// The operator knows the stored file, of which the working table is a copy.
void RegattaFileGroup::tableFailed(TableId table, const std::exception& e) {
    errorFile_ = table == TableId::Regatta ? mainName_ : storedName(base_, table);
    errorProblem_ = isWriteFailure(e.what()) ? workingCopyProblem(folderOf(errorFile_))
                                             : tableProblem(e.what(), dm_.table(table).name());
}

// A stored file of the group to be opened: missing, a folder, a device or not readable is said so
// under the name the operator gave (false after the message).
bool RegattaFileGroup::storedFileReadable(const std::string& stored) {
    std::error_code ec;
    const fs::file_status status = fs::status(util::pathOf(files_.resolve(stored)), ec);
    std::string problem;
    if (!fs::exists(status))
        problem = "wurde nicht gefunden!";
    else if (fs::is_directory(status))
        problem = "ist keine Datei, sondern ein Ordner!";
    else if (!fs::is_regular_file(status))
        problem = "ist keine gewöhnliche Datei!";
    else if (!files_.readable(files_.resolve(stored)))
        problem = "kann nicht gelesen werden (keine Leseberechtigung)!";
    if (problem.empty()) return true;
    platform_.messages.warning("Die Datei  \"" + stored + "\"" + "\r" + problem);
    return false;
}

// The open failed: either a working copy could not be written beside the group, or a stored file
// is not a table of the group (errorFile_ and errorProblem_ say which and why).
void RegattaFileGroup::reportOpenFailure(bool copied) {
    std::string problem = copied ? errorProblem_ : workingCopyProblem(folderOf(errorFile_));
    if (!copied) {
        // Name the stored file whose working copy failed.
        for (TableId t : kRegattaTables)
            if (comparable(files_.resolve(workingName(t))) == comparable(errorFile_))
                errorFile_ = t == TableId::Regatta ? mainName_ : storedName(base_, t);
    }
    platform_.messages.warning(openErrorText(errorFile_) + (problem.empty() ? "" : "\r" + problem));
    errorProblem_.clear();
}

// The extra-crew file is optional, but a regatta with classes of four or more has its crew members 4
// to 6 there: a missing one is reported, not passed over.
void RegattaFileGroup::reportMissingCrewFile() {
    if (hasCrewTable() || largestCrewSize() < 4) return;
    platform_.messages.warning("Die Datei  \"" + storedName(base_, TableId::Crew) + "\"" + "\r" +
                               "wurde nicht gefunden!\r"
                               "Die Namen der Mannschaftsmitglieder 4 bis 6 fehlen.");
}

bool RegattaFileGroup::createWorkingTables() {
    for (TableId table : kRegattaTables) {
        try {
            dm_.table(table).create(workingName(table));
            for (ViewId v : viewsOpenedWith(table))
                dm_.view(v).open();
        } catch (const std::exception&) {
            errorFile_ = workingName(table);
            return false;
        }
    }
    return true;
}

bool RegattaFileGroup::createCrewTable() {
    if (!open_) return false;
    if (hasCrewTable()) return true;
    try {
        dm_.table(TableId::Crew).create(workingName(TableId::Crew));
        dm_.view(ViewId::Crew).open();
        return true;
    } catch (const std::exception&) {
        dm_.table(TableId::Crew).close();
        files_.remove(workingName(TableId::Crew));
        platform_.messages.warning("Beim Erzeugen der neuen Datei \"" + workingName(TableId::Crew) + "\"" +
                                   "\r" + "ist ein Fehler aufgetreten!");
        return false;
    }
}

void RegattaFileGroup::deleteWorkingTables() {
    deleteWorkingTables(workingFiles());
}

void RegattaFileGroup::deleteWorkingTables(const GroupFiles& working) {
    for (TableId t : kRegattaTables) {
        std::string file = files_.resolve(working.file(t));
        if (files_.exists(file)) files_.remove(file);
        TableFile::removeSideFiles(file);
    }
}

bool RegattaFileGroup::crewIsEmpty() const {
    if (!hasCrewTable()) return false;
    const Table& crew = dm_.table(TableId::Crew);
    if (!crew.isOpen()) return true;
    for (RecordId id : crew.ordered("").ids()) {
        const Record& r = crew.record(id);
        for (std::size_t f = 1; f < r.size(); ++f)
            if (!isNull(r[f])) return false;
    }
    return true;
}

int RegattaFileGroup::largestCrewSize() const {
    const Table& klassen = dm_.table(TableId::Klassen);
    if (!klassen.isOpen()) return 0;
    int field = klassen.layout().requireField("Msch_St"), largest = 0;
    for (RecordId id : klassen.ordered("").ids())
        largest = std::max(largest, valueInt(klassen.record(id)[static_cast<std::size_t>(field)]));
    return largest;
}

// After new and open: the views in place, every class not scored yet, then the entry window.
void RegattaFileGroup::prepareEntryWindow() {
    prepareViews();
    params_.clearScoredFlags();
    if (links_.prepareEntryWindow) links_.prepareEntryWindow();
}

void RegattaFileGroup::prepareViews() {
    for (ViewId id : {ViewId::Klassen, ViewId::Klass, ViewId::KlassDr})
        dm_.view(id).setIndex("");
    for (ViewId id : {ViewId::Segler, ViewId::Seg}) {
        dm_.view(id).setFilter(classFilter(16));
        dm_.view(id).setFiltered(true);
    }
    dm_.view(ViewId::Wf).setFilter(protocolClassFilter(16));
    dm_.view(ViewId::Wf).setFiltered(true);
}

// Copies the six tables of a group (the C table only when its source exists). A side of the copy is
// either the working tables of a base or the stored files (main file and base + ".K47" ...).
bool RegattaFileGroup::copyGroup(const GroupFiles& from, const GroupFiles& to, bool keepTime) {
    for (TableId t : kRegattaTables) {
        std::string source = files_.resolve(from.file(t));
        if (t == TableId::Crew && !files_.exists(source)) continue;
        std::string target = files_.resolve(to.file(t));
        if (to.working) TableFile::removeSideFiles(target);
        if (!files_.copy(source, target, keepTime, !to.working)) {
            errorFile_ = target;
            return false;
        }
    }
    return true;
}

// Writes the tables of `from` over the stored group of `mainFile` in one step that a crash cannot
// split (GroupCommit). With openTables the working tables are open and each is made complete in its
// file for the copy. With dropStaleCrew a stored C file of the target goes when `from` has no C table.
bool RegattaFileGroup::storeGroup(const GroupFiles& from, const std::string& mainFile, bool keepTime,
                                  bool openTables, bool dropStaleCrew) {
    GroupFiles to = storedFiles(mainFile);
    GroupCommit commit(files_, to.base);
    bool anything = false;
    for (TableId t : kRegattaTables) {
        std::string source = files_.resolve(from.file(t));
        std::string target = files_.resolve(to.file(t));
        if (t == TableId::Crew && !files_.exists(source)) {
            if (dropStaleCrew && files_.exists(target)) {
                commit.removeAlso(target);
                anything = true;
            }
            continue;
        }
        if (openTables && writtenOnly_ && sameAsStored(t, target)) continue;
        anything = true;
        Table& table = dm_.table(t);
        bool settle = openTables && table.isOpen();
        bool ok = false;
        try {
            if (settle) table.prepareFileCopy();
            ok = commit.stage(source, target, keepTime);
            if (settle) table.fileCopied();
        } catch (const std::exception&) {
            ok = false;
        }
        if (!ok) {
            errorFile_ = target;
            return false;
        }
    }
    // Nothing to switch: every stored file already holds what it should.
    if (!anything) return true;
    if (!commit.commit()) {
        errorFile_ = to.mainFile;
        return false;
    }
    return true;
}

bool RegattaFileGroup::sameAsStored(TableId t, const std::string& target) const {
    const std::optional<std::uint64_t>& at = storedAt_.at(static_cast<std::size_t>(t));
    const Table& table = dm_.table(t);
    return at && table.isOpen() && *at == table.writeCount() && files_.exists(target);
}

// The open working tables hold what the stored files hold (just opened from them, or just saved).
void RegattaFileGroup::rememberStoredState() {
    for (TableId t : kRegattaTables) {
        const Table& table = dm_.table(t);
        storedAt_.at(static_cast<std::size_t>(t)) =
            table.isOpen() ? std::optional<std::uint64_t>(table.writeCount()) : std::nullopt;
    }
}

void RegattaFileGroup::forgetStoredState() {
    storedAt_.fill(std::nullopt);
}

RegattaFileGroup::GroupFiles RegattaFileGroup::workingFiles() const {
    return {base_, "", true, upperSuffix_};
}

RegattaFileGroup::GroupFiles RegattaFileGroup::storedFiles(const std::string& mainFile) {
    return {withoutExtension(mainFile), mainFile, false, false};
}

std::string RegattaFileGroup::GroupFiles::file(TableId t) const {
    if (working) return base + fileLetter(t) + (upperSuffix ? ".DB" : ".db");
    return t == TableId::Regatta ? mainFile : storedName(base, t);
}

void RegattaFileGroup::resetState() {
    if (links_.regattaClosed) links_.regattaClosed();
    if (links_.resetWorkingState) links_.resetWorkingState();
    params_.resetAll();
    forgetStoredState();
    open_ = false;
    untitled_ = false;
    newRegattaPost_ = false;
    base_.clear();
    mainName_.clear();
    savedName_.clear();
    title_.clear();
    changed_ = false;
}

// Closes the tables, deletes the working tables and forgets the regatta, without asking anything;
// after a failed command, so that no half-open regatta remains.
bool RegattaFileGroup::closeFully() {
    closeAllTables();
    deleteWorkingTables();
    lock_.release();
    resetState();
    notify();
    return false;
}

void RegattaFileGroup::discard() {
    if (!open_) return;
    forgetStoredState();
    for (TableId t : kRegattaTables) {
        for (View* v : dm_.viewsOf(t)) {
            try {
                v->cancel();
                v->close();
            } catch (const std::exception&) {
                // The view goes with its table.
            }
        }
        try {
            dm_.table(t).close();
        } catch (const std::exception&) {
            // A table whose last write failed is dropped with its working file below.
        }
    }
    deleteWorkingTables();
    lock_.release();
    resetState();
    notify();
}

// --- commands

bool RegattaFileGroup::newRegatta() {
    if (links_.undoGroupAssignment) links_.undoGroupAssignment();
    if (!closeRegatta()) return false;
    std::string base = util::textOf(util::pathOf(folder_) / "Unbenannt");
    if (!takeLock(base + ".r47", base, lock_)) return false;
    untitled_ = true;
    savedName_.clear();
    setBase(base, false);
    mainName_ = workingName(TableId::Regatta);
    params_.resetAll();
    if (links_.resetWorkingState) links_.resetWorkingState();
    changed_ = false;
    errorFile_.clear();
    open_ = true;
    bool ok = createWorkingTables();
    if (links_.reopenMasterFiles) links_.reopenMasterFiles();
    if (!ok) {
        platform_.messages.warning("Beim Erzeugen der neuen Datei \"" + errorFile_ + "\"" + "\r" +
                                   "ist ein Fehler aufgetreten!");
        return closeFully();
    }
    View& regatta = dm_.view(ViewId::Regatta);
    newRegattaPost_ = true;
    regatta.edit();
    if (links_.fillNewRegatta) links_.fillNewRegatta(regatta);
    regatta.post();
    prepareEntryWindow();
    title_ = "Unbenannt.r47";
    notify();
    return true;
}

bool RegattaFileGroup::openRegatta() {
    if (links_.undoGroupAssignment) links_.undoGroupAssignment();
    auto chosen = platform_.files.openFile(dialog("Datei-Gruppe öffnen...", ""));
    if (!chosen) {
        errorFile_ = "Abbruch";
        return false;
    }
    return openChosen(*chosen);
}

bool RegattaFileGroup::openRegattaFile(const std::string& mainFile) {
    if (links_.undoGroupAssignment) links_.undoGroupAssignment();
    return openChosen(mainFile);
}

// A group in a folder this program cannot write is copied first (links_.writeProtectedCopyFolder),
// under a name no file of the copy folder has yet, so that an earlier copy with the operator's work
// stays; mainFile becomes the copy's main file. False (after the message) when the copy failed.
bool RegattaFileGroup::copyIfWriteProtected(std::string& mainFile) {
    if (!links_.writeProtectedCopyFolder) return true;
    const std::string folder = folderOf(mainFile);
    if (files_.canWriteIn(folder)) return true;
    const std::string copies = links_.writeProtectedCopyFolder();
    if (copies.empty()) return true;
    const std::string base = withoutExtension(mainFile);
    for (TableId t : kRequired)
        if (!storedFileReadable(t == TableId::Regatta ? mainFile : storedName(base, t))) return false;
    std::error_code ec;
    fs::create_directories(copies, ec);
    const std::string name = fileNameOf(base);
    const auto taken = [this](const std::string& candidate) {
        for (TableId t : kRegattaTables)
            if (files_.exists(files_.resolve(storedName(candidate, t)))) return true;
        return files_.exists(files_.resolve(candidate + ".r47"));
    };
    std::string target = copies + name;
    for (int n = 2; taken(target); ++n)
        target = copies + name + " (" + std::to_string(n) + ")";
    const std::string copyMain = target + ".r47";
    if (!copyGroup(storedFiles(mainFile), storedFiles(copyMain), true)) {
        platform_.messages.warning("Die Regatta \"" + mainFile + "\"\rliegt in einem schreibgeschützten Ordner "
                                   "und konnte nicht nach\r\"" + copies + "\"\rkopiert werden (" +
                                   (files_.lastError().empty() ? std::string("Datenträger voll?")
                                                               : files_.lastError()) + ").");
        for (TableId t : kRegattaTables)
            files_.remove(storedName(target, t));
        files_.remove(copyMain);
        return false;
    }
    platform_.messages.information("Im Ordner\r\"" + folder + "\"\rkann Kielwasser nicht schreiben.\r\r"
                                   "Die Regatta wird aus einer Kopie geöffnet:\r\"" + copyMain +
                                   "\"\rÄnderungen werden in dieser Kopie gespeichert.");
    mainFile = copyMain;
    return true;
}

bool RegattaFileGroup::openChosen(std::string chosen) {
    if (!closeRegatta()) return false;
    if (!copyIfWriteProtected(chosen)) return false;
    folder_ = folderOf(chosen);
    std::string base = withoutExtension(chosen);
    // The lock of a program that died (or of another computer, taken over) stays if nothing opens.
    const std::string deadLock = readLockFile(base);
    if (!lockGroup(chosen, base, lock_, true)) return false;
    // A save that a crash interrupted is finished or undone before the stored files are looked at.
    GroupCommit::finishInterrupted(base);
    for (TableId t : kRequired) {
        if (!storedFileReadable(t == TableId::Regatta ? chosen : storedName(base, t))) {
            lock_.release();
            return false;
        }
    }
    const LeftWorkDialogue::Choice left = leftWork_.settle(chosen, base);
    if (left == LeftWorkDialogue::Choice::Cancel) {
        lock_.release();
        if (!deadLock.empty()) writeLockFile(base, deadLock);
        return false;
    }
    bool recover = left == LeftWorkDialogue::Choice::Recover;
    mainName_ = chosen;
    setBase(base, false);
    untitled_ = false;
    errorFile_.clear();
    open_ = true;
    bool copied = recover || copyGroup(storedFiles(mainName_), workingFiles(), false);
    bool ok = copied && openWorkingTables();
    if (links_.reopenMasterFiles) links_.reopenMasterFiles();
    if (!ok) {
        reportOpenFailure(copied);
        return recover ? recoveryFailed(base) : closeFully();
    }
    // Tables copied from the stored files hold what those hold; recovered ones do not.
    if (!recover) rememberStoredState();
    reportMissingCrewFile();
    title_ = mainName_;
    savedName_ = mainName_;
    View& regatta = dm_.view(ViewId::Regatta);
    if (!regatta.isEmpty() && regatta.isNull("Sprache") && regatta.edit()) {
        regatta.setText("Sprache", "Deutsch");
        regatta.post();
    }
    // Recovered tables are not saved yet: the stored files stay as they were until the next save.
    changed_ = recover;
    if (links_.applyRegattaSettings) links_.applyRegattaSettings();
    prepareEntryWindow();
    notify();
    return true;
}

// Recovered tables that passed their checks but still could not be opened are kept aside, not
// deleted with the rest of the half-open regatta.
bool RegattaFileGroup::recoveryFailed(const std::string& base) {
    closeAllTables();
    LeftWork left = LeftWork::find(files_, base);
    std::string folder = LeftWork::asideFolder(base, platform_.clock.now());
    if (left.keepAside(folder))
        platform_.messages.information("Die wiederhergestellten Daten wurden im Ordner\r\"" + folder +
                                       "\"\raufbewahrt.");
    lock_.release();
    resetState();
    notify();
    return false;
}

// --- locks and what a program that died left behind

std::optional<LockInfo> RegattaFileGroup::lockedElsewhere(const std::string& mainFile) const {
    return lock_.heldElsewhere(withoutExtension(mainFile));
}

bool RegattaFileGroup::hasLeftWork(const std::string& mainFile) const {
    return !LeftWork::find(files_, withoutExtension(mainFile)).empty();
}

std::string RegattaFileGroup::lockedText(const std::string& mainFile, const LockInfo& lock) {
    return lockedRefusal(mainFile, lock, "hier geöffnet");
}

std::string RegattaFileGroup::takeOverText(const std::string& mainFile, const LockInfo& lock) {
    std::string text =
        "Die Regatta \"" + fileNameOf(mainFile) + "\" ist auf dem Rechner \"" + lock.machine + "\" geöffnet";
    if (lock.hasOpened)
        text += " (seit dem " + messageDate(lock.opened) + " um " + messageClock(lock.opened) + " Uhr)";
    return text + ".\r\rÖffnen Sie sie hier nur, wenn sie auf jenem Rechner  n i c h t  mehr benutzt wird\r"
                  "(er ist abgestürzt oder ausgeschaltet, oder Kielwasser wurde dort beendet).\r"
                  "Arbeiten beide Rechner an derselben Regatta, gehen Daten verloren!\r\r"
                  "Trotzdem öffnen: die Sperre jenes Rechners aufheben und die Regatta hier öffnen.";
}

// Takes the lock of the group for this program; false (after the message) when another running
// program holds it. A lock of another computer is taken over when the operator confirms that the
// computer no longer uses the regatta (mayTakeOver: open only). A lock file that cannot be written
// at all does not stop the command: the working tables beside it cannot be written either, and
// that is reported by the step that needs them.
bool RegattaFileGroup::lockGroup(const std::string& mainFile, const std::string& base, GroupLock& lock,
                                 bool mayTakeOver) {
    LockAttempt got = lock.tryAcquire(base);
    if (got.outcome == LockOutcome::HeldElsewhere && mayTakeOver && links_.takeOverLock &&
        links_.takeOverLock(mainFile, takeOverText(mainFile, got.holder)))
        got = lock.tryAcquire(base, true);
    if (got.outcome == LockOutcome::HeldHere || got.outcome == LockOutcome::HeldElsewhere) {
        platform_.messages.warning(lockedText(mainFile, got.holder));
        return false;
    }
    return true;
}

// True (after the message) when another running program has the group open.
bool RegattaFileGroup::refuseIfLocked(const std::string& mainFile, const std::string& base) {
    std::optional<LockInfo> other = lock_.heldElsewhere(base);
    if (!other) return false;
    platform_.messages.warning(lockedText(mainFile, *other));
    return true;
}

// Takes the lock of a group this program is about to create working tables for (new, save as);
// working tables a program that died left there are kept aside first. False (after the message) when
// another running program has the group open or the left tables cannot be moved.
bool RegattaFileGroup::takeLock(const std::string& mainFile, const std::string& base, GroupLock& lock) {
    if (!lockGroup(mainFile, base, lock, false)) return false;
    if (leftWork_.keepAsideForeignWork(base)) return true;
    lock.release();
    return false;
}

bool RegattaFileGroup::save() {
    if (!open_) return false;
    if (links_.undoGroupAssignment) links_.undoGroupAssignment();
    if (!postAll()) return false;
    if (fileNameOf(base_) == "Unbenannt") return saveAs();
    return coreSave(false);
}

bool RegattaFileGroup::saveAs() {
    if (!open_) return false;
    if (links_.undoGroupAssignment) links_.undoGroupAssignment();
    closeMustStop_ = false;
    auto chosen =
        platform_.files.saveFile(dialog("Datei-Gruppe Speichern unter...", untitled_ ? "" : mainName_));
    if (!chosen) return false;
#ifdef _WIN32
    if (!chosen->empty() && (chosen->front() == 'A' || chosen->front() == 'a')) {
        platform_.messages.error(
            "Das Speichern der Dateigruppe mit \"Speichern unter..\" auf ein\rDiskettenlaufwerk ist nicht "
            "möglich!\r\rBitte schließen Sie die Dateigruppe in Kielwasser, und kopieren Sie\rdann die "
            "Dateigruppe "
            "(5 oder 6 Dateien) mit dem Explorer auf die Diskette.");
        return false;
    }
#endif
    if (files_.exists(files_.resolve(*chosen)) &&
        platform_.messages.show(MsgKind::Warning, kOverwrite, Buttons::YesNo) != Answer::Yes) {
        if (untitled_) closeMustStop_ = true;
        return false;
    }
    // The new name is locked before anything is written there; the old name's lock goes with a
    // successful save.
    std::string newBase = withoutExtension(*chosen);
    GroupLock newLock(platform::systemProcesses(), platform_.clock);
    newLock.setProcesses(lock_.processes());
    bool sameGroup = comparable(newBase) == comparable(base_);
    if (!sameGroup && !takeLock(*chosen, newBase, newLock)) return false;
    std::string oldSaved = savedName_, oldMain = mainName_, oldFolder = folder_;
    savedName_ = *chosen;
    mainName_ = *chosen;
    folder_ = folderOf(*chosen);
    if (!sameGroup) GroupCommit::finishInterrupted(newBase);
    bool saved = coreSave(true);
    if (saved && !sameGroup) lock_.adopt(newLock);
    if (!saved) {
        newLock.release();
        if (open_ && base_ != withoutExtension(savedName_)) {
            // The copies failed: the regatta stays where it was.
            savedName_ = oldSaved;
            mainName_ = oldMain;
            folder_ = oldFolder;
        }
        return false;
    }
    untitled_ = false;
    notify();
    return true;
}

// Copies the working tables over the stored files of the saved name, all in one step. A copy that
// fails leaves every stored file as it was and is reported. A stored C file left at that name by
// another group does not belong to this regatta and goes when it has no C table.
bool RegattaFileGroup::saveToStoredFiles() {
    if (!storeGroup(workingFiles(), savedName_, false, false, true)) {
        saveFailed(errorFile_);
        return false;
    }
    return true;
}

// Save without renaming: the working tables stay open and are copied over the stored files as they
// are. A copy that fails leaves every stored file as it was and is reported.
bool RegattaFileGroup::saveOpenTables() {
    if (!storeGroup(workingFiles(), savedName_, false, true, false)) {
        saveFailed(errorFile_);
        return false;
    }
    rememberStoredState();
    return true;
}

// Save as: the working tables are copied to the stored files of the new name, and copies of those
// become the working tables of the new name. The tables stay open through it: each goes on in its
// new working file, which holds what the table holds, so that no record is read again and every
// view keeps its place.
bool RegattaFileGroup::saveRenamed() {
    const GroupFiles oldWorking = workingFiles();
    const GroupFiles newWorking{withoutExtension(savedName_), "", true, true};
    for (TableId t : kRegattaTables)
        if (comparable(files_.resolve(oldWorking.file(t))) == comparable(files_.resolve(newWorking.file(t))))
            return saveRenamedReopening();
    errorFile_.clear();
    // Nothing of the new name is stored yet: every table is copied.
    forgetStoredState();
    if (!storeGroup(oldWorking, savedName_, false, true, true)) {
        saveFailed(errorFile_);
        return false;
    }
    mainName_ = savedName_;
    setBase(newWorking.base, true);
    bool switched = copyGroup(storedFiles(savedName_), newWorking, false);
    for (TableId t : kRegattaTables) {
        if (!switched) break;
        Table& table = dm_.table(t);
        const std::string file = files_.resolve(newWorking.file(t));
        if (!table.isOpen()) {
            // A table without a working file before has none now either; one that has is opened.
            if (files_.exists(file)) switched = openWorkingTable(t);
            continue;
        }
        try {
            table.switchFile(file);
        } catch (const std::exception& e) {
            tableFailed(t, e);
            switched = false;
        }
    }
    if (!switched) {
        closeAllTables();
        deleteWorkingTables(oldWorking);
        openFailed(errorFile_);
        return closeFully();
    }
    deleteWorkingTables(oldWorking);
    rememberStoredState();
    return true;
}

// Save as onto the working files the group already has (the same name): the tables close, the
// working tables are copied to the stored files, and the stored files become the working tables.
bool RegattaFileGroup::saveRenamedReopening() {
    closeAllTables();
    errorFile_.clear();
    if (!saveToStoredFiles()) {
        if (!openWorkingTables()) {
            openFailed(errorFile_);
            return closeFully();
        }
        return false;
    }
    std::string newBase = withoutExtension(savedName_);
    mainName_ = savedName_;
    deleteWorkingTables();
    setBase(newBase, true);
    if (!copyGroup(storedFiles(savedName_), workingFiles(), false) || !openWorkingTables()) {
        openFailed(errorFile_);
        return closeFully();
    }
    return true;
}

bool RegattaFileGroup::coreSave(bool rename) {
    if (links_.rememberEntryWindow) links_.rememberEntryWindow();
    SuspendedViews suspended(
        {&dm_.view(ViewId::Klassen), &dm_.view(ViewId::Segler), &dm_.view(ViewId::SegZE)});
    if (!postAll()) return false;
    if (!(rename ? saveRenamed() : saveOpenTables())) return false;
    if (links_.restoreEntryWindow) links_.restoreEntryWindow();
    title_ = mainName_;
    changed_ = false;
    notify();
    return true;
}

// The unsaved-changes prompt of a close; true when the close may go on (saved, or not wanted).
bool RegattaFileGroup::settleChangesBeforeClose(bool& thrownAway) {
    std::string name = savedName_.empty() ? "Unbenannt.R47" : fileNameOf(savedName_);
    Answer answer = platform_.messages.show(
        MsgKind::Confirmation, "Daten in  '" + name + "'  geändert und  n i c h t  gesichert!   Sichern?",
        Buttons::YesNoCancel);
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::No) {
        thrownAway = true;
        untitled_ = false;
    } else if (untitled_) {
        if (!saveAs()) return false;
    } else {
        closeAllTables();
        if (!saveToStoredFiles()) {
            // Nothing is lost: the working tables are opened again and the regatta stays open.
            if (!openWorkingTables()) {
                openFailed(errorFile_);
                closeFully();
            }
            return false;
        }
    }
    changed_ = false;
    return true;
}

bool RegattaFileGroup::closeRegatta() {
    if (links_.undoGroupAssignment) links_.undoGroupAssignment();
    closeMustStop_ = false;
    if (!open_) {
        resetState();
        notify();
        return true;
    }
    if (!postAll()) return false;
    // Looked at after the posts, so that a crew member just typed counts.
    bool crewEmpty = crewIsEmpty();
    int crewSize = largestCrewSize();
    bool thrownAway = false;
    if (changed_ && !settleChangesBeforeClose(thrownAway)) return false;
    closeAllTables();
    deleteWorkingTables();
    // An empty crew file is dropped only with a session that was kept: after "Nein" the stored group
    // stays exactly as it was saved last.
    std::string storedCrew = files_.resolve(storedName(base_, TableId::Crew));
    if (!thrownAway && crewSize < 4 && crewEmpty && files_.exists(storedCrew)) files_.remove(storedCrew);
    lock_.release();
    resetState();
    notify();
    return true;
}

bool RegattaFileGroup::deleteRegattaFiles() {
    auto chosen = platform_.files.openFile(dialog("Datei-Gruppe löschen...", ""));
    if (!chosen) return false;
    if (isOpenGroup(*chosen)) {
        platform_.messages.error(
            "Die zu löschende Regatta-Datei ist geöffnet!\rBitte schliessen Sie die Datei und "
            "wiederholen Sie dann den Löschvorgang.");
        return false;
    }
    if (!files_.exists(*chosen)) return false;
    if (refuseIfLocked(*chosen, withoutExtension(*chosen))) return false;
    if (platform_.messages.show(MsgKind::Warning,
                                "Wollen Sie die Datei \"" + *chosen + "\" wirklich löschen?",
                                Buttons::YesNo) != Answer::Yes)
        return false;
    files_.remove(*chosen);
    std::string base = withoutExtension(*chosen);
    for (TableId t : kRegattaTables) {
        if (t == TableId::Regatta) continue;
        std::string stored = files_.resolve(storedName(base, t));
        if (files_.exists(stored)) files_.remove(stored);
    }
    return true;
}

bool RegattaFileGroup::copyRegattaFiles() {
    bool done = false;
    util::runGuarded(errors_, platform_.messages, [&] { done = copyRegattaFilesGuarded(); });
    return done;
}

bool RegattaFileGroup::copyRegattaFilesGuarded() {
    std::string source, target;
    {
        util::ErrorContext::Step step(errors_, 621);
        if (!chooseCopyFiles(source, target)) return false;
    }
    util::ErrorContext::Step step(errors_, 622);
    // Every file is checked before the first one is copied, so that a missing one leaves the
    // target exactly as it was.
    GroupFiles from = storedFiles(source);
    for (TableId t : kRequired) {
        if (!files_.exists(files_.resolve(from.file(t)))) {
            platform_.messages.error("Die zu kopierende Datei \r" + from.file(t) + "\r" +
                                     "wurde nicht gefunden!");
            return false;
        }
    }
    if (!storeGroup(from, target, true, false, false)) throw StoreError("Copy failed: " + errorFile_);
    if (isOpenGroup(source) && changed_) platform_.messages.information(kCopyOfSavedState);
    return true;
}

bool RegattaFileGroup::chooseCopyFiles(std::string& source, std::string& target) {
    auto request = dialog("Welche Datei-Gruppe soll kopiert/gesichert werden?", "");
    if (!copySourceFolder_.empty()) request.startFolder = copySourceFolder_;
    auto chosenSource = platform_.files.openFile(request);
    if (!chosenSource || !files_.exists(*chosenSource)) return false;
    source = *chosenSource;
    copySourceFolder_ = folderOf(source);
    // A group another running program has open may be saved while it is copied: its stored files are
    // copied only while no other program has it open. The group open here is not saved during the
    // copy, so its stored files (the last saved state) are copied as they are.
    if (lock_.heldElsewhere(withoutExtension(source))) {
        platform_.messages.error("Die zu kopierende Datei-Gruppe ist geöffnet!\rBitte schliessen Sie die "
                                 "Datei-Grupe in Kielwasser und wiederholen Sie dann den Kopiervorgang.");
        return false;
    }
    request = dialog("Pfad/Dateiname der kopierten/gesicherten Datei-Gruppe?", fileNameOf(source));
    request.startFolder = copyTargetFolder_.empty() ? copySourceFolder_ : copyTargetFolder_;
    auto chosenTarget = platform_.files.saveFile(request);
    if (!chosenTarget) return false;
    target = *chosenTarget;
    copyTargetFolder_ = folderOf(target);
    if (comparable(source) == comparable(target)) {
        platform_.messages.error(
            "Die Datei  " + source + "\r" +
            "kann nicht unter gleichem Namen in das gleiche Verzeichnis kopiert werden!" + "\r" +
            "Quell-Datei und Ziel-Datei sind gleich!");
        return false;
    }
    // Nor the group open here: its working tables and its next save would no longer belong together.
    if (isOpenGroup(target)) {
        platform_.messages.error("Die Datei-Gruppe \"" + target +
                                 "\" ist in Kielwasser geöffnet und kann nicht überschrieben werden!\r"
                                 "Bitte schliessen Sie die Datei-Gruppe in Kielwasser und wiederholen Sie "
                                 "dann den Kopiervorgang.");
        return false;
    }
    // A group another running program has open is not written over under it.
    if (auto other = lock_.heldElsewhere(withoutExtension(target))) {
        platform_.messages.warning(lockedRefusal(target, *other, "überschrieben"));
        return false;
    }
    return !files_.exists(files_.resolve(target)) ||
           platform_.messages.show(MsgKind::Warning, kOverwrite, Buttons::YesNo) == Answer::Yes;
}

} // namespace kw::store
