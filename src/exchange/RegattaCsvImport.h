#pragma once

#include "exchange/ExchangeOptions.h"
#include "exchange/ExchangeReader.h"

#include <functional>
#include <string>
#include <vector>

namespace kw::platform {
struct Platform;
}
namespace kw::util {
class ErrorContext;
}
namespace kw::store {
class DataModule;
class RegattaFileGroup;
struct RuleState;
} // namespace kw::store

namespace kw::exchange {

// The main menu's "Dateigruppe von CSV-Datei importieren...": adds the records of a regatta exchange
// file to the open regatta, which the operator then saves under a new name. One object lives for the
// run of the program, so that the folder chosen last is where the open dialog starts next time.
//
// While the records are stored, the import-running switch of the record rules is on (the rules and
// the entry checks skip their checks of typed input and keep only the follow-up rows, such as the
// extra-crew record of every new entry), and the records go into the tables as one bulk update.
class RegattaCsvImport {
public:
    // rebuildClassParams rebuilds the class parameters from the class table; it runs before the
    // first entry is stored, so that the entry rules know the imported classes.
    // ruleState: the switches of the record rules, whose import-running switch is on while the
    // records are stored.
    RegattaCsvImport(store::DataModule& dataModule, store::RegattaFileGroup& files,
                     store::RuleState& ruleState, platform::Platform& platform, util::ErrorContext& errors,
                     std::function<void()> rebuildClassParams, ExchangeOptions options = {});

    // The menu command: asks for the file and imports it. True when every line was imported.
    bool run();

    // Imports the file at this path: the success message when every line was imported; otherwise
    // the warning of a missing file or the error-number box of the failing section.
    bool importFrom(const std::string& path);

    // How the last import ended (line and detail of a failure, for a diagnostic beside the box).
    const ReadOutcome& lastOutcome() const { return outcome_; }
    // The folder the file dialog starts in; the last folder chosen, which the settings keep
    // ("CSVExportDatei" and "CSVImportDatei" of "Verzeichnis").
    const std::string& lastFolder() const { return lastFolder_; }
    void setLastFolder(const std::string& folder) { lastFolder_ = folder; }

private:
    bool readFile(const std::string& path, std::vector<std::string>& pieces);
    bool storeRecords(std::vector<std::string>&& pieces);
    void countEntries();

    store::DataModule& dm_;
    store::RegattaFileGroup& files_;
    store::RuleState& ruleState_;
    platform::Platform& platform_;
    util::ErrorContext& errors_;
    std::function<void()> rebuildClassParams_;
    ExchangeOptions options_;
    std::string lastFolder_;
    ReadOutcome outcome_;
};

} // namespace kw::exchange
