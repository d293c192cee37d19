/*
 * Wires the registration import into the main window. The constructor builds the club lookup, the
 * import run, its dialog and the protocol window, and gives the run its callbacks. plugIn then
 * binds the three menu commands to the dialog's two variants and to editing the general map.
 */
#include "shell/RegistrationCommands.h"

#include "shell/Settings.h"
#include "shell/TMainForm.h"

namespace kw::shell {

using exchange::RegistrationVariant;

// Members are built in declaration order, so the club lookup and the run exist before the dialog
// that takes the run is built.
RegistrationCommands::RegistrationCommands(store::DataModule& dm, store::ClassParams& params,
                                           store::RecordRules& rules, platform::Platform& platform,
                                           util::ErrorContext& errors, Settings& settings)
    : clubLookup_(dm),
      run_(dm, params, rules, platform, errors, settings.folders().settingsFolder,
           settings.folders().shippedFolder()),
      dialog_(run_, [&settings] { return settings.values().UTF8CSV; }), protocolWindow_(platform) {
    // The run gets the club directory only while the club file is open; otherwise it gets nullptr.
    run_.clubs = [this]() -> const masterdata::ClubDirectory* {
        return clubLookup_.isOpen() ? &clubLookup_ : nullptr;
    };
    run_.showProtocol = [this] { protocolWindow_.showProtocol(run_.protocol(), run_.protocolTime()); };
    // The run's last folder starts from the "MeldeCSVDatei" entry and is written back there by the
    // exit step.
    run_.setLastFolder(settings.values().folder("MeldeCSVDatei"));
    settings.addExitStep(
        [this](ProgramSettings& values) { values.Verzeichnis["MeldeCSVDatei"] = run_.lastFolder(); });
}

void RegistrationCommands::plugIn(TMainForm& mainForm, std::function<void()> entriesChanged) {
    run_.entriesChanged = std::move(entriesChanged);
    mainForm.setOperation("ActMeldeImport", [this] { dialog_.open(RegistrationVariant::General); });
    mainForm.setOperation("ActRaceOfficeImport", [this] { dialog_.open(RegistrationVariant::RaceOffice); });
    mainForm.setOperation("ActMeldeIni", [this] { run_.editGeneralMap(); });
}

} // namespace kw::shell
