#pragma once

#include "exchange/RegistrationRun.h"
#include "masterdata/ClubLookup.h"
#include "shell/TMeldeImp.h"
#include "shell/TMeldeImpProt.h"

#include <functional>

namespace kw::store {
class ClassParams;
class DataModule;
class RecordRules;
} // namespace kw::store

namespace kw::shell {

class Settings;
class TMainForm;

// The registration import as the main window offers it: "&Meldedaten importieren..." and
// "RaceOffice-Meldedaten importieren..." open the import dialog in their variant, "Meldedaten
// &Ini-Datei..." opens the general map in the text editor. The import checks club numbers against
// the club file while one is open, and shows its protocol window when it has something to say.
class RegistrationCommands {
public:
    RegistrationCommands(store::DataModule& dm, store::ClassParams& params, store::RecordRules& rules,
                         platform::Platform& platform, util::ErrorContext& errors, Settings& settings);

    // Puts the three commands into the main window; `entriesChanged` shows the entries anew.
    void plugIn(TMainForm& mainForm, std::function<void()> entriesChanged);

    exchange::RegistrationRun& run() { return run_; }
    TMeldeImp& dialog() { return dialog_; }
    TMeldeImpProt& protocolWindow() { return protocolWindow_; }

private:
    masterdata::ClubLookup clubLookup_;
    exchange::RegistrationRun run_;
    TMeldeImp dialog_;
    TMeldeImpProt protocolWindow_;
};

} // namespace kw::shell
