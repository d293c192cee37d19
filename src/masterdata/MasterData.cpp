#include "masterdata/MasterData.h"

#include "entry/EntryLinks.h"
#include "entry/TSheetSegler.h"
#include "platform/Platform.h"
#include "shell/ProgramFolders.h"
#include "shell/Settings.h"
#include "shell/TMainForm.h"
#include "store/FileGroupHooks.h"
#include "store/RecordRules.h"
#include "util/IniFile.h"

namespace kw::masterdata {

namespace {
std::vector<std::string> optionalFields(bool withRegatta) {
    std::vector<std::string> fields;
    for (const OptionalColumn& c : stammOptionalColumns())
        if (withRegatta || !c.regattaColumn) fields.push_back(c.field);
    return fields;
}
} // namespace

MasterData::MasterData(store::DataModule& dm, platform::Platform& platform, util::ErrorContext& errors,
                       store::RecordRules& rules)
    : files(dm, platform, errors, copier), clubs(dm), boats(dm, platform.messages, errors),
      dialogClub(dm, platform.messages, errors, targets), clubSearch(dm, dialogClub, targets),
      dialogBoot(dm, platform.messages, errors, targets), boatSearch(dm, boats, dialogBoot, targets),
      address(dm.view(store::ViewId::Segler), platform.messages),
      lookups(clubs, boats, clubSearch, boatSearch, address), transfers(dm, rules, platform.messages, errors),
      stamm(dm, files, platform.messages), clubPage(dm, files, platform.messages),
      boatPage(dm, files, platform.messages),
      stammColumns("TDlgStaCol", "Stamm-Datenbank...", stamm.grid, optionalFields(true)),
      entryColumns("TDlgStaSeCol", "Aktuelle Segler-Datei", stamm.tvStaSegler, optionalFields(false)),
      platform_(platform), rules_(rules) {
    files.OnFileChanged = [this](MasterKind kind) {
        MasterSheet* pages[3] = {&stamm, &clubPage, &boatPage};
        pages[static_cast<int>(kind)]->fileChanged();
    };
}

void MasterData::attachEntryPage(entry::TSheetSegler& page, entry::EntryLinks& links) {
    entryPage_ = &page;
    links_ = &links;
    lookups.setEntryPage(&page);
    targets.club = [&page](int person, const std::string& club, const std::string& number) {
        page.takeClubChoice(person, club, number);
    };
    targets.boat = [&page](const std::string& type, const std::string& yardstick) {
        page.takeBoatChoice(type, yardstick);
    };
    targets.focusAfterClub = [&page](int person) { page.focusAfterClub(person); };
}

void MasterData::connect(store::FileGroupHooks& hooks) {
    const auto before = hooks.reopenMasterFiles;
    hooks.reopenMasterFiles = [this, before] {
        if (before) before();
        files.reopen(MasterKind::Clubs);
        files.reopen(MasterKind::Boote);
    };
}

void MasterData::connect(shell::Settings& settings) {
    const shell::ProgramSettings& values = settings.values();
    const shell::ProgramFolders& folders = settings.folders();
    // Never any file chosen (a program folder without installation): the files an installation
    // brings along, taken from the example data into the settings folder.
    const auto fileOf = [&](const char* key, const char* installed) {
        const std::string chosen = values.folder(key);
        if (!chosen.empty()) return chosen;
        const std::string target = folders.settingsFolder + installed;
        const std::string example = folders.exampleDataFolder + installed;
        if (!copier.exists(target) && copier.exists(example)) copier.copy(example, target);
        return copier.exists(target) ? target : std::string();
    };
    files.setFileName(MasterKind::Clubs, fileOf("ClubLesen", "Clubs-4_2014.db"));
    files.setFileName(MasterKind::Boote, fileOf("BootLesen", "Boote-4_2014.db"));
    files.setSettingsFolder(settings.folders().settingsFolder);
    for (const char* key : {"StammLesen", "StammSpeichern", "StammLoeschen", "StammExport"})
        files.stammFolders()[key] = values.folder(key);
    gridViewIni_ = settings.folders().settingsFolder + shell::kGridViewFile;
    settings.addExitStep([this](shell::ProgramSettings& out) {
        files.closeAll();
        out.Verzeichnis["ClubLesen"] = files.fileName(MasterKind::Clubs);
        out.Verzeichnis["BootLesen"] = files.fileName(MasterKind::Boote);
        for (const auto& [key, folder] : files.stammFolders())
            if (!folder.empty()) out.Verzeichnis[key] = folder;
    });
}

void MasterData::connectFileCommands(shell::TMainForm& mainForm, MasterSheet& page, const char* prefix) {
    const std::string p = prefix;
    const MasterKind kind = page.kind();
    mainForm.setOperation(p + "Neu", [this, kind] { files.newFile(kind); });
    mainForm.setOperation(p + "Oeffnen", [this, kind] { files.open(kind); });
    mainForm.setOperation(p + "SpeichernUnter", [this, kind] { files.saveAs(kind); });
    mainForm.setOperation(p + "Export", [this, &page] { files.exportSpreadsheet(page.kind(), page.grid); });
    mainForm.setOperation(p + "Editieren", [&page] { page.setMode(MasterSheet::Mode::Edit); });
    mainForm.setOperation(p + "Suchen", [&page] { page.setMode(MasterSheet::Mode::Search); });
    mainForm.setOperation(p + "MarkierteLoeschen", [&page] { page.deleteMarked(); });
    page.OnCommandAllowed = [&mainForm, p](const std::string& what, bool allowed) {
        if (what == "file") {
            mainForm.setCommandAllowed(p + "SpeichernUnter", allowed);
        } else if (what == "rows") {
            mainForm.setCommandAllowed(p + "Export", allowed);
        } else if (what == "edit") {
            mainForm.setCommandAllowed(p + "Editieren", allowed);
        } else if (what == "search") {
            mainForm.setCommandAllowed(p + "Suchen", allowed);
        } else if (what == "delete") {
            mainForm.setCommandAllowed(p + "MarkierteLoeschen", allowed);
        }
    };
    page.updateCommands();
}

void MasterData::connectStammCommands(shell::TMainForm& mainForm) {
    mainForm.setOperation("ActStammNeu", [this] { files.newStamm(); });
    mainForm.setOperation("ActStammOeffnen", [this] { files.open(MasterKind::Stamm); });
    mainForm.setOperation("ActStammSpeichernUnter", [this] { files.saveAs(MasterKind::Stamm); });
    mainForm.setOperation("ActStammLoeschen", [this] { files.deleteStamm(); });
    mainForm.setOperation("ActStammEditieren", [this] { stamm.setMode(MasterSheet::Mode::Edit); });
    mainForm.setOperation("ActStammSuchen", [this] { stamm.setMode(MasterSheet::Mode::Search); });
    mainForm.setOperation("ActStammMarkierteLoeschen", [this] { stamm.deleteMarked(); });
    mainForm.setOperation("ActStammExport", [this] { files.exportStamm(stamm.grid); });
    mainForm.setOperation("ActStammGitterSpalten", [this] { stammColumns.execute(); });
    mainForm.setOperation("ActStammGitterSpeichern",
                          [this] { TDlgStaCol::saveLayout(stamm.grid, gridViewIni_, "StammTemp"); });
    mainForm.setOperation("ActStammGitterStandard",
                          [this] { TDlgStaCol::restoreLayout(stamm.grid, gridViewIni_, "StammTemp"); });
    mainForm.setOperation("ActSeglerGitterSpalten", [this] { entryColumns.execute(); });
    mainForm.setOperation("ActSeglerGitterSpeichern",
                          [this] { TDlgStaCol::saveLayout(stamm.tvStaSegler, gridViewIni_, "StaSeTemp"); });
    mainForm.setOperation("ActSeglerGitterStandard", [this] {
        TDlgStaCol::restoreLayout(stamm.tvStaSegler, gridViewIni_, "StaSeTemp");
    });
    // A standard layout can be restored once one has been saved.
    const auto standardSaved = [this](const char* name) {
        return [this, name] { return util::IniFile::load(gridViewIni_).hasSection(name); };
    };
    mainForm.setCommandCondition("ActStammGitterStandard", standardSaved("StammTemp"));
    mainForm.setCommandCondition("ActSeglerGitterStandard", standardSaved("StaSeTemp"));
    mainForm.setOperation("ActSeglerNachStamm", [this] { entriesToStamm(); });
    mainForm.setOperation("ActStammNachSegler", [this] { stammToEntries(); });
    stamm.OnCommandAllowed = [&mainForm](const std::string& what, bool allowed) {
        if (what == "file") {
            for (const char* c : {"ActStammSpeichernUnter", "ActSeglerNachStamm", "ActStammNachSegler"})
                mainForm.setCommandAllowed(c, allowed);
        } else if (what == "rows") {
            mainForm.setCommandAllowed("ActStammExport", allowed);
        } else if (what == "edit") {
            mainForm.setCommandAllowed("ActStammEditieren", allowed);
        } else if (what == "search") {
            mainForm.setCommandAllowed("ActStammSuchen", allowed);
        } else if (what == "delete") {
            mainForm.setCommandAllowed("ActStammMarkierteLoeschen", allowed);
        }
    };
    stamm.updateCommands();
}

void MasterData::connect(shell::TMainForm& mainForm) {
    connectStammCommands(mainForm);
    connectFileCommands(mainForm, clubPage, "ActClub");
    connectFileCommands(mainForm, boatPage, "ActBoot");
    mainForm.setOperation("ActMarkierteSeglerLoeschen", [this] { deleteMarkedEntries(); });
    mainForm.setOperation("ActAlleSeglerLoeschen", [this] { deleteAllEntries(); });
}

std::string MasterData::oneOrAllQuestion(int shown) {
    return "Es ist nur ein Segler markiert, angezeigt werden " + std::to_string(shown) + " Segler." + "\r\r" +
           "Ja: nur den markierten Segler übernehmen" + "\r" + "Nein: alle " + std::to_string(shown) +
           " angezeigten Segler übernehmen" + "\r" + "Abbrechen: nichts übernehmen";
}

std::string MasterData::transferReport(const MasterTransfers::Count& count) {
    return std::to_string(count.taken) + " Segler übernommen, davon " + std::to_string(count.updated) +
           " aktualisiert";
}

std::vector<int> MasterData::rowsToTransfer(std::vector<int> marked, const page::DataGrid& grid) {
    const int shown = grid.rowCount();
    if (marked.size() != 1 || shown < 2) return marked;
    const platform::Answer answer =
        platform_.messages.confirm(oneOrAllQuestion(shown), platform::Buttons::YesNoCancel);
    if (answer == platform::Answer::Cancel) return {};
    if (answer == platform::Answer::Yes) return marked;
    std::vector<int> all;
    for (int row = 0; row < shown; ++row)
        if (const int r = grid.viewRowOf(row); r >= 0) all.push_back(r);
    return all;
}

int MasterData::reportTransfer(const MasterTransfers::Count& count) {
    platform_.messages.information(transferReport(count));
    return count.taken;
}

int MasterData::stammToEntries() {
    if (!transfers.available()) return 0;
    const std::vector<int> rows = rowsToTransfer(stamm.markedViewRows(), stamm.grid);
    if (rows.empty()) return 0;
    return reportTransfer(transfers.stammRowsToEntries(rows));
}

int MasterData::entriesToStamm() {
    if (!transfers.available()) return 0;
    const std::vector<int> rows = rowsToTransfer(stamm.markedEntryRows(), stamm.tvStaSegler);
    if (rows.empty()) return 0;
    return reportTransfer(transfers.entryRowsToStamm(rows));
}

bool MasterData::deleteMarkedEntries() {
    if (!entryPage_) return false;
    entry::TSheetSegler& page = *entryPage_;
    store::View& segler = page.segler();
    if (!segler.isOpen() || segler.isEmpty()) return false;
    if (segler.isEditing() && !segler.post()) return false;
    std::vector<int> rows;
    if (page.mode() == entry::TSheetSegler::Mode::Multiple) {
        for (int shown : page.tvSegler.selectedRows())
            if (const int r = page.tvSegler.viewRowOf(shown); r >= 0) rows.push_back(r);
    } else {
        rows.push_back(segler.rowNumber());
    }
    if (rows.empty()) return false;
    if (platform_.messages.confirm("Möchten Sie die markierten Datensätze löschen ?") !=
        platform::Answer::Yes)
        return false;
    {
        store::ScopedSwitch several(rules_.state().multipleSelectionDelete);
        deleteViewRows(segler, rows);
    }
    if (links_) links_->renumber(segler, true);
    page.tvSegler.setSelectedRows({});
    page.tvSeglerSelectionChange();
    return true;
}

bool MasterData::deleteAllEntries() {
    if (!entryPage_) return false;
    entry::TSheetSegler& page = *entryPage_;
    store::View& segler = page.segler();
    if (!segler.isOpen()) return false;
    if (platform_.messages.show(platform::MsgKind::Warning,
                                "Wollen Sie wirklich alle Segler der ausgewählten Klasse(n) löschen ? ",
                                platform::Buttons::YesNo) != platform::Answer::Yes)
        return false;
    if (segler.isEditing()) segler.cancel();
    std::vector<int> rows;
    for (int r = 0; r < segler.recordCount(); ++r)
        rows.push_back(r);
    {
        store::ScopedSwitch several(rules_.state().multipleSelectionDelete);
        deleteViewRows(segler, rows);
    }
    page.setMode(entry::TSheetSegler::Mode::Single);
    return true;
}

} // namespace kw::masterdata
