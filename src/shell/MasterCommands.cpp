/*
 * Registers the master-data operations with the main form by action name and sends each page's
 * reports about allowed commands back to those actions. connectMasterSettings fills the master
 * files' names and folders from the settings and falls back to copying example files when no file
 * was chosen. It also registers an exit step that writes the names back. Every lambda holds
 * master, pages and mainForm by reference, so these objects must live as long as the main form
 * keeps the operations. connectMasterCommands also calls each page's updateCommands once the
 * page's handler is set.
 */
#include "shell/MasterCommands.h"

#include "masterdata/MasterData.h"
#include "shell/FolderPath.h"
#include "shell/ProgramFolders.h"
#include "shell/Settings.h"
#include "shell/TMainForm.h"
#include "util/IniFile.h"

namespace kw::shell {

using masterdata::MasterData;
using masterdata::MasterKind;
using masterdata::MasterSheet;
using masterdata::TDlgStaCol;

namespace {

// Action names are the prefix plus a fixed suffix, for example "ActClub" becomes "ActClubNeu".
// New, Open and Save As capture the kind when they are connected, while Export reads page.kind()
// each time it runs.
void connectFileCommands(MasterData& master, TMainForm& mainForm, MasterSheet& page, const char* prefix) {
    const std::string p = prefix;
    const MasterKind kind = page.kind();
    mainForm.setOperation(p + "Neu", [&master, kind] { master.files.newFile(kind); });
    mainForm.setOperation(p + "Oeffnen", [&master, kind] { master.files.open(kind); });
    mainForm.setOperation(p + "SpeichernUnter", [&master, kind] { master.files.saveAs(kind); });
    mainForm.setOperation(p + "Export",
                          [&master, &page] { master.files.exportSpreadsheet(page.kind(), page.grid); });
    mainForm.setOperation(p + "Editieren", [&page] { page.setMode(MasterSheet::Mode::Edit); });
    mainForm.setOperation(p + "Suchen", [&page] { page.setMode(MasterSheet::Mode::Search); });
    mainForm.setOperation(p + "MarkierteLoeschen", [&page] { page.deleteMarked(); });
    // The prefix is copied into the handler because `p` is a local. An unknown report keyword
    // changes nothing.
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
    // Called after the handler is assigned, so any report it triggers reaches the new handler.
    page.updateCommands();
}

// The same wiring for the Stamm page, with fixed action names and calls on master.stamm. New,
// Delete and Export have Stamm-specific calls.
void connectStammCommands(MasterData& master, TMainForm& mainForm) {
    mainForm.setOperation("ActStammNeu", [&master] { master.files.newStamm(); });
    mainForm.setOperation("ActStammOeffnen", [&master] { master.files.open(MasterKind::Stamm); });
    mainForm.setOperation("ActStammSpeichernUnter", [&master] { master.files.saveAs(MasterKind::Stamm); });
    mainForm.setOperation("ActStammLoeschen", [&master] { master.files.deleteStamm(); });
    mainForm.setOperation("ActStammEditieren", [&master] { master.stamm.setMode(MasterSheet::Mode::Edit); });
    mainForm.setOperation("ActStammSuchen", [&master] { master.stamm.setMode(MasterSheet::Mode::Search); });
    mainForm.setOperation("ActStammMarkierteLoeschen", [&master] { master.stamm.deleteMarked(); });
    mainForm.setOperation("ActStammExport", [&master] { master.files.exportStamm(master.stamm.grid); });
    mainForm.setOperation("ActStammGitterSpalten", [&master] { master.stammColumns.execute(); });
    mainForm.setOperation("ActStammGitterSpeichern", [&master] {
        // Saves and restores under the section "StammTemp" of the grid-view ini. The condition
        // below tests the same name, so the names must stay in step.
        TDlgStaCol::saveLayout(master.stamm.grid, master.gridViewIni(), "StammTemp");
    });
    mainForm.setOperation("ActStammGitterStandard", [&master] {
        TDlgStaCol::restoreLayout(master.stamm.grid, master.gridViewIni(), "StammTemp");
    });
    mainForm.setOperation("ActSeglerGitterSpalten", [&master] { master.entryColumns.execute(); });
    mainForm.setOperation("ActSeglerGitterSpeichern", [&master] {
        // The entry grid of the Stamm page has its own section, "StaSeTemp", so the two layouts
        // never overwrite each other.
        TDlgStaCol::saveLayout(master.stamm.tvStaSegler, master.gridViewIni(), "StaSeTemp");
    });
    mainForm.setOperation("ActSeglerGitterStandard", [&master] {
        TDlgStaCol::restoreLayout(master.stamm.tvStaSegler, master.gridViewIni(), "StaSeTemp");
    });
    // A standard layout can be restored once one has been saved.
    const auto standardSaved = [&master](const char* name) {
        // The ini file is loaded again each time the condition is evaluated, so a layout saved
        // earlier in the session enables the restore command. The name pointer is kept; both
        // callers pass string literals.
        return [&master, name] { return util::IniFile::load(master.gridViewIni()).hasSection(name); };
    };
    mainForm.setCommandCondition("ActStammGitterStandard", standardSaved("StammTemp"));
    mainForm.setCommandCondition("ActSeglerGitterStandard", standardSaved("StaSeTemp"));
    mainForm.setOperation("ActSeglerNachStamm", [&master] { master.entriesToStamm(); });
    mainForm.setOperation("ActStammNachSegler", [&master] { master.stammToEntries(); });
    master.stamm.OnCommandAllowed = [&mainForm](const std::string& what, bool allowed) {
        if (what == "file") {
            // A "file" report switches three commands together: Save As and the two transfers
            // between entries and Stamm.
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
    master.stamm.updateCommands();
}

} // namespace

void connectMasterCommands(MasterData& master, TMainForm& mainForm) {
    connectStammCommands(master, mainForm);
    // The club and boat pages share the generic wiring and differ only in their action-name
    // prefix.
    connectFileCommands(master, mainForm, master.clubPage, "ActClub");
    connectFileCommands(master, mainForm, master.boatPage, "ActBoot");
    mainForm.setOperation("ActMarkierteSeglerLoeschen", [&master] { master.deleteMarkedEntries(); });
    mainForm.setOperation("ActAlleSeglerLoeschen", [&master] { master.deleteAllEntries(); });
}

void connectMasterSettings(MasterData& master, Settings& settings) {
    const ProgramSettings& values = settings.values();
    const ProgramFolders& folders = settings.folders();
    // Never any file chosen (a program folder without installation): the files an installation
    // brings along, taken from the example data into the settings folder (installed: the user's
    // data folder).
    const auto fileOf = [&](const char* key, const char* installed) {
        // A folder value already set for the key wins over any copy.
        const std::string chosen = values.folder(key);
        if (!chosen.empty()) return chosen;
        const std::string target = folders.copiesFolder() + installed;
        // The example data the file dialogs start in, else the example data of the installation.
        std::string example = folders.exampleDataFolder + installed;
        if (!master.copier.exists(example))
            example = folder_path::withSeparator(folders.shippedFolder() + kExampleDataFolder) + installed;
        // A copy is made only when the target is missing, so a file the user already has is never
        // overwritten.
        if (!master.copier.exists(target) && master.copier.exists(example))
            master.copier.copy(example, target);
        // An empty name results when neither a copy nor the example exists.
        return master.copier.exists(target) ? target : std::string();
    };
    master.files.setFileName(MasterKind::Clubs, fileOf("ClubLesen", kShippedClubFile));
    master.files.setFileName(MasterKind::Boote, fileOf("BootLesen", kShippedBoatFile));
    master.files.setSettingsFolder(settings.folders().settingsFolder);
    for (const char* key : {"StammLesen", "StammSpeichern", "StammLoeschen", "StammExport"})
        master.files.stammFolders()[key] = values.folder(key);
    master.setGridViewIni(settings.folders().settingsFolder + kGridViewFile);
    settings.addExitStep([&master](ProgramSettings& out) {
        // The files are closed before their names are read back for the settings.
        master.files.closeAll();
        out.Verzeichnis["ClubLesen"] = master.files.fileName(MasterKind::Clubs);
        out.Verzeichnis["BootLesen"] = master.files.fileName(MasterKind::Boote);
        // The club and boat names are written even when empty, but a Stamm folder only when set,
        // so an empty folder keeps its earlier setting.
        for (const auto& [key, folder] : master.files.stammFolders())
            if (!folder.empty()) out.Verzeichnis[key] = folder;
    });
}

} // namespace kw::shell
