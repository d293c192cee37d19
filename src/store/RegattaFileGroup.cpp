#include "store/RegattaFileGroup.h"

#include "store/EntryCount.h"
#include "store/NamedFilters.h"
#include "util/ErrorNumberBox.h"

#include <filesystem>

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

std::string fileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

std::string folderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

std::string comparable(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    return upperAscii(ec ? path : p.string());
}

std::string openErrorText(const std::string& file) {
    return "Beim Öffnen der Datei \"" + file + "\"" + "\r" + "ist ein Fehler aufgetreten!";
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
    : dm_(dm), params_(params), platform_(platform), errors_(errors), files_(files) {
    std::error_code ec;
    folder_ = fs::current_path(ec).string();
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
    if (hooks_.stateChanged) hooks_.stateChanged();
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

bool RegattaFileGroup::openWorkingTables() {
    platform::BusyScope busy(platform_.desktop);
    struct Step {
        TableId table;
        std::vector<ViewId> views;
    };
    std::vector<Step> steps{{TableId::Regatta, {ViewId::Regatta}},
                            {TableId::Klassen, {ViewId::Klassen, ViewId::Klass}},
                            {TableId::Segler,
                             {ViewId::Segler, ViewId::Seg, ViewId::SeGr, ViewId::SeMei, ViewId::SeSta,
                              ViewId::SegZE, ViewId::SegDr}}};
    if (hasCrewTable()) steps.push_back({TableId::Crew, {ViewId::Crew}});
    steps.push_back({TableId::Ergeb, {ViewId::Ergeb, ViewId::ErgDr}});
    steps.push_back({TableId::Wf, {ViewId::Wf}});
    for (const Step& step : steps) {
        std::string file = files_.resolve(workingName(step.table));
        try {
            dm_.table(step.table).open(file);
            for (ViewId v : step.views)
                dm_.view(v).open();
        } catch (const std::exception&) {
            errorFile_ = step.table == TableId::Regatta ? mainName_ : workingName(step.table);
            return false;
        }
    }
    return true;
}

bool RegattaFileGroup::createWorkingTables() {
    std::vector<std::pair<TableId, std::vector<ViewId>>> steps{
        {TableId::Regatta, {ViewId::Regatta}},
        {TableId::Klassen, {ViewId::Klassen, ViewId::Klass}},
        {TableId::Segler,
         {ViewId::Segler, ViewId::Seg, ViewId::SeGr, ViewId::SeMei, ViewId::SeSta, ViewId::SegZE,
          ViewId::SegDr}},
        {TableId::Ergeb, {ViewId::Ergeb, ViewId::ErgDr}},
        {TableId::Wf, {ViewId::Wf}},
        {TableId::Crew, {ViewId::Crew}}};
    for (const auto& [table, views] : steps) {
        try {
            dm_.table(table).create(workingName(table));
            for (ViewId v : views)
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
    for (TableId t : kRegattaTables) {
        std::string file = files_.resolve(workingName(t));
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
    if (hooks_.regattaClosed) hooks_.regattaClosed();
    if (hooks_.resetWorkingState) hooks_.resetWorkingState();
    params_.resetAll();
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
    resetState();
    notify();
    return false;
}

// --- commands

bool RegattaFileGroup::newRegatta() {
    if (hooks_.undoGroupAssignment) hooks_.undoGroupAssignment();
    if (!closeRegatta()) return false;
    untitled_ = true;
    savedName_.clear();
    setBase((fs::path(folder_) / "Unbenannt").string(), false);
    mainName_ = workingName(TableId::Regatta);
    params_.resetAll();
    if (hooks_.resetWorkingState) hooks_.resetWorkingState();
    changed_ = false;
    errorFile_.clear();
    open_ = true;
    bool ok = createWorkingTables();
    if (hooks_.reopenMasterFiles) hooks_.reopenMasterFiles();
    if (!ok) {
        platform_.messages.warning("Beim Erzeugen der neuen Datei \"" + errorFile_ + "\"" + "\r" +
                                   "ist ein Fehler aufgetreten!");
        return closeFully();
    }
    View& regatta = dm_.view(ViewId::Regatta);
    newRegattaPost_ = true;
    regatta.edit();
    if (hooks_.fillNewRegatta) hooks_.fillNewRegatta(regatta);
    regatta.post();
    prepareViews();
    if (hooks_.prepareEntryWindow) hooks_.prepareEntryWindow();
    title_ = "Unbenannt.r47";
    notify();
    return true;
}

bool RegattaFileGroup::openRegatta() {
    if (hooks_.undoGroupAssignment) hooks_.undoGroupAssignment();
    auto chosen = platform_.files.openFile(dialog("Datei-Gruppe öffnen...", ""));
    if (!chosen) {
        errorFile_ = "Abbruch";
        return false;
    }
    if (!closeRegatta()) return false;
    folder_ = folderOf(*chosen);
    std::string base = withoutExtension(*chosen);
    for (TableId t : kRequired) {
        std::string stored = storedName(base, t);
        if (!files_.exists(files_.resolve(stored))) {
            platform_.messages.warning("Die Datei  \"" + stored + "\"" + "\r" + "wurde nicht gefunden!");
            return false;
        }
    }
    mainName_ = *chosen;
    setBase(base, false);
    untitled_ = false;
    errorFile_.clear();
    open_ = true;
    bool ok = copyGroup(storedFiles(mainName_), workingFiles(), false) && openWorkingTables();
    if (hooks_.reopenMasterFiles) hooks_.reopenMasterFiles();
    if (!ok) {
        openFailed(errorFile_);
        return closeFully();
    }
    title_ = mainName_;
    savedName_ = mainName_;
    View& regatta = dm_.view(ViewId::Regatta);
    if (!regatta.isEmpty() && regatta.isNull("Sprache") && regatta.edit()) {
        regatta.setText("Sprache", "Deutsch");
        regatta.post();
    }
    changed_ = false;
    if (hooks_.applyRegattaSettings) hooks_.applyRegattaSettings();
    prepareViews();
    if (hooks_.prepareEntryWindow) hooks_.prepareEntryWindow();
    notify();
    return true;
}

bool RegattaFileGroup::save() {
    if (!open_) return false;
    if (hooks_.undoGroupAssignment) hooks_.undoGroupAssignment();
    if (!postAll()) return false;
    if (fileNameOf(base_) == "Unbenannt") return saveAs();
    return coreSave(false);
}

bool RegattaFileGroup::saveAs() {
    if (!open_) return false;
    if (hooks_.undoGroupAssignment) hooks_.undoGroupAssignment();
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
    std::string oldSaved = savedName_, oldMain = mainName_, oldFolder = folder_;
    savedName_ = *chosen;
    mainName_ = *chosen;
    folder_ = folderOf(*chosen);
    if (!coreSave(true)) {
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

// Copies the working tables over the stored files of the saved name. A copy that fails leaves
// its stored file as it was and is reported.
bool RegattaFileGroup::saveToStoredFiles() {
    if (!copyGroup(workingFiles(), storedFiles(savedName_), false)) {
        saveFailed(errorFile_);
        return false;
    }
    return true;
}

// Save without renaming: the working tables stay open and are copied over the stored files as they
// are. A copy that fails leaves its stored file as it was and is reported.
bool RegattaFileGroup::saveOpenTables() {
    GroupFiles from = workingFiles(), to = storedFiles(savedName_);
    for (TableId t : kRegattaTables) {
        Table& table = dm_.table(t);
        if (!table.isOpen()) continue;
        std::string target = files_.resolve(to.file(t));
        table.prepareFileCopy();
        if (!files_.copy(files_.resolve(from.file(t)), target)) {
            errorFile_ = target;
            saveFailed(target);
            return false;
        }
    }
    return true;
}

// Save as: the tables close, the working tables are copied to the stored files of the new name,
// and the new stored files become the new working tables.
bool RegattaFileGroup::saveRenamed() {
    bool hadCrew = hasCrewTable();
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
    // A stored C file left at the new name by another group does not belong to this regatta.
    std::string staleCrew = files_.resolve(storedName(newBase, TableId::Crew));
    if (!hadCrew && files_.exists(staleCrew)) files_.remove(staleCrew);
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
    if (hooks_.rememberEntryWindow) hooks_.rememberEntryWindow();
    SuspendedViews suspended(
        {&dm_.view(ViewId::Klassen), &dm_.view(ViewId::Segler), &dm_.view(ViewId::SegZE)});
    if (!postAll()) return false;
    if (!(rename ? saveRenamed() : saveOpenTables())) return false;
    if (hooks_.restoreEntryWindow) hooks_.restoreEntryWindow();
    title_ = mainName_;
    changed_ = false;
    notify();
    return true;
}

// The unsaved-changes prompt of a close; true when the close may go on (saved, or not wanted).
bool RegattaFileGroup::settleChangesBeforeClose() {
    std::string name = savedName_.empty() ? "Unbenannt.R47" : fileNameOf(savedName_);
    Answer answer = platform_.messages.show(
        MsgKind::Confirmation, "Daten in  '" + name + "'  geändert und  n i c h t  gesichert!   Sichern?",
        Buttons::YesNoCancel);
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::No) {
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
    if (hooks_.undoGroupAssignment) hooks_.undoGroupAssignment();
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
    if (changed_ && !settleChangesBeforeClose()) return false;
    closeAllTables();
    deleteWorkingTables();
    std::string storedCrew = files_.resolve(storedName(base_, TableId::Crew));
    if (crewSize < 4 && crewEmpty && files_.exists(storedCrew)) files_.remove(storedCrew);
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
    if (!copyGroup(from, storedFiles(target), true)) throw StoreError("Copy failed: " + errorFile_);
    return true;
}

bool RegattaFileGroup::chooseCopyFiles(std::string& source, std::string& target) {
    auto request = dialog("Welche Datei-Gruppe soll kopiert/gesichert werden?", "");
    if (!copySourceFolder_.empty()) request.startFolder = copySourceFolder_;
    auto chosenSource = platform_.files.openFile(request);
    if (!chosenSource || !files_.exists(*chosenSource)) return false;
    source = *chosenSource;
    copySourceFolder_ = folderOf(source);
    if (isOpenGroup(source)) {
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
    return !files_.exists(files_.resolve(target)) ||
           platform_.messages.show(MsgKind::Warning, kOverwrite, Buttons::YesNo) == Answer::Yes;
}

} // namespace kw::store
