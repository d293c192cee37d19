#include "shell/Program.h"

#include "lists/Timestamp.h"
#include "platform/Platform.h"
#include "shell/Settings.h"
#include "store/View.h"
#include "util/DecimalText.h"
#include "util/IniFile.h"
#include "util/FilePaths.h"

#include <filesystem>

namespace kw::shell {

Program::Program(platform::Platform& platform, Settings& settings, store::WriteSafety safety)
    : platform_(platform), settings_(settings), data_(safety),
      files_(data_, classParams_, platform_, errors_, copier_), mainForm_(platform_, settings_, *this),
      options_(platform_, settings_, data_, errors_),
      rules_(data_, classParams_, platform_.messages, errors_), csvExport_(data_, files_, platform_, errors_),
      csvImport_(data_, files_, rules_.state(), platform_, errors_,
                 [this] { rules_.classParamsRebuild().rebuild(); }),
      groupsAndFinals_(data_, classParams_), groupFinal_(groupsAndFinals_, platform_.messages),
      engine_(data_, classParams_, platform_, errors_, groupFinal_,
              scoring::EngineOptions{1.0f, [this] { return currentFactor(); }}),
      registrations_(data_, classParams_, rules_, platform_, errors_, settings_) {
    plugInFileCommands();
    plugInOptions();
    plugInRules();
    plugInCsvCommands();
    plugInEngine();
    plugInGroupsAndFinals();
    plugInRegattaFolder();
    registrations_.plugIn(mainForm_, {});
    registrations_.run().beforeImport = [this] { return files_.postAll(); };
    files_.links().stateChanged = [this] { regattaStateChanged(); };
    regattaStateChanged();
}

bool Program::closeRegatta() {
    if (!files_.isOpen()) return false;
    files_.closeRegatta();
    return files_.isOpen();
}

void Program::plugInFileCommands() {
    mainForm_.setOperation("ActNeu", [this] { files_.newRegatta(); });
    mainForm_.setOperation("ActOeffnen", [this] { files_.openRegatta(); });
    mainForm_.setOperation("ActSchliessen", [this] { files_.closeRegatta(); });
    mainForm_.setOperation("ActSpeichern", [this] { files_.save(); });
    mainForm_.setOperation("ActSpeichernUnter", [this] { files_.saveAs(); });
    mainForm_.setOperation("ActDatenKopieren", [this] { files_.copyRegattaFiles(); });
    mainForm_.setOperation("ActDateiLoeschen", [this] { files_.deleteRegattaFiles(); });
    // A regatta the operator cannot write where it lies (the example data of an installation) is
    // worked on in a copy in the user's own folders.
    files_.links().writeProtectedCopyFolder = [this] {
        return settings_.folders().copiesFolder() + kWriteProtectedCopies;
    };
}

// The options dialog opens on the page its command names (the desktop program shows its window
// instead); a new regatta takes its options from the settings, an opened one applies its own.
void Program::plugInOptions() {
    mainForm_.setOptionsDialog([this](const std::string& page) { options_.open(page); });
    files_.links().fillNewRegatta = [this](store::View& regatta) { options_.fillFromDefaults(regatta); };
    files_.links().applyRegattaSettings = [this] { options_.applyRegattaOptions(); };
    const auto reset = files_.links().resetWorkingState;
    files_.links().resetWorkingState = [this, reset] {
        options_.resetForRegatta();
        if (reset) reset();
    };
    options_.links().flagRegattaPostChanged = [this] { files_.markChanged(); };
}

// Every store and delete passes the record rules; they mark the regatta changed, learn of the first
// post of a new regatta, create the crew table when a class needs it and forget what they remembered
// when the regatta closes.
void Program::plugInRules() {
    rules_.links().markChanged = [this] { files_.markChanged(); };
    rules_.links().takeNewRegattaPost = [this] { return files_.takeNewRegattaPost(); };
    rules_.classParamsRebuild().links().createCrewTable = [this] { return files_.createCrewTable(); };
    const auto closed = files_.links().regattaClosed;
    files_.links().regattaClosed = [this, closed] {
        rules_.regattaClosed();
        if (closed) closed();
    };
    rules_.install();
}

// The regatta exchange file: both commands need an open regatta; their dialogs start in the folders
// used last, which the settings keep.
void Program::plugInCsvCommands() {
    mainForm_.setOperation("ActCsvExport", [this] { csvExport_.run(); });
    mainForm_.setOperation("ActCsvImport", [this] { csvImport_.run(); });
    csvExport_.setLastFolder(settings_.values().folder("CSVExportDatei"));
    csvImport_.setLastFolder(settings_.values().folder("CSVImportDatei"));
    settings_.addExitStep([this](ProgramSettings& values) {
        values.Verzeichnis["CSVExportDatei"] = csvExport_.lastFolder();
        values.Verzeichnis["CSVImportDatei"] = csvImport_.lastFolder();
    });
}

// A scoring run marks the regatta changed; the working model goes with the regatta.
void Program::plugInEngine() {
    engine_.setChangedHandler([this] { files_.markChanged(); });
    const auto closed = files_.links().regattaClosed;
    files_.links().regattaClosed = [this, closed] {
        engine_.abort();
        if (closed) closed();
    };
}

// Group formation and final planning keep their settings with the regatta; the qualifying class of
// a final is kept in the settings. A boat switched to an earlier group assignment returns to its
// present group before the regatta is saved or closed.
void Program::plugInGroupsAndFinals() {
    groups::GroupsAndFinals::Links& links = groupsAndFinals_.links();
    links.markChanged = [this] { files_.markChanged(); };
    links.rebuildClassParams = [this] { rules_.classParamsRebuild().rebuild(); };
    links.storeQualifyingClass = [this](int classNo) {
        settings_.values().QualiPKl = classNo;
        util::IniFile ini = util::IniFile::load(settings_.folders().settingsIniFile);
        ini.writeInteger("MO-Finale", "QualiPKl", classNo);
        ini.save(settings_.folders().settingsIniFile);
    };
    rules_.classParamsRebuild().links().finalClasses = [this] {
        return groupsAndFinals_.finalClassNumbers();
    };
    const auto apply = files_.links().applyRegattaSettings;
    files_.links().applyRegattaSettings = [this, apply] {
        if (apply) apply();
        groupsAndFinals_.regattaOpened(settings_.values().QualiPKl);
    };
    files_.links().undoGroupAssignment = [this] {
        if (files_.isOpen()) groupsAndFinals_.undoTemporaryAssignment();
    };
    const auto closed = files_.links().regattaClosed;
    files_.links().regattaClosed = [this, closed] {
        groupsAndFinals_.regattaClosed();
        if (closed) closed();
    };
}

lists::FrameData Program::listFrame() {
    lists::FrameData frame;
    frame.readRegatta(data_.table(store::TableId::Regatta));
    const std::string& ini = settings_.folders().settingsIniFile;
    if (!ini.empty()) frame.readSettings(util::IniFile::load(ini));
    frame.timestamp = lists::timestampText(platform_.clock.now());
    return frame;
}

// The current factor of the settings ("0,75" to "1,00"); 1 when none is set or it cannot be read.
float Program::currentFactor() const {
    const std::string& text = settings_.values().StromFaktor;
    std::optional<float> factor = util::parseDecimalFloat(text);
    if (!factor) factor = util::parseDecimalFloat(text, '.');
    return factor.value_or(1.0f);
}

// The open and save dialogs of regattas start in the folder used last ("DatenLesen"), also in the
// next run of the program; on a fresh installation, where none is stored yet, in the example-data
// folder beside the program.
void Program::plugInRegattaFolder() {
    std::string folder = settings_.values().folder("DatenLesen");
    std::error_code ec;
    const std::string& examples = settings_.folders().exampleDataFolder;
    if (folder.empty() && !examples.empty() && std::filesystem::is_directory(util::pathOf(examples), ec)) folder = examples;
    if (!folder.empty()) files_.setRegattaFolder(folder);
    settings_.addExitStep(
        [this](ProgramSettings& values) { values.Verzeichnis["DatenLesen"] = files_.regattaFolder(); });
}

// Save is offered only while the open regatta has unsaved changes; everything else that needs a
// regatta follows the open state.
void Program::regattaStateChanged() {
    mainForm_.setCommandAllowed("ActSpeichern", files_.isOpen() && files_.isChanged());
    mainForm_.regattaOpenChanged();
}

} // namespace kw::shell
