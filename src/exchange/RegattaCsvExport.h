#pragma once

#include "exchange/ExchangeOptions.h"

#include <string>

namespace kw::platform {
struct Platform;
}
namespace kw::util {
class ErrorContext;
}
namespace kw::store {
class DataModule;
class RegattaFileGroup;
} // namespace kw::store

namespace kw::exchange {

// The main menu's "Dateigruppe als CSV-Datei exportieren...": writes the open regatta to a regatta
// exchange file. One object lives for the run of the program, so that the folder chosen last is where
// the save dialog starts next time.
class RegattaCsvExport {
public:
    RegattaCsvExport(store::DataModule& dataModule, store::RegattaFileGroup& files,
                     platform::Platform& platform, util::ErrorContext& errors, ExchangeOptions options = {});

    // The menu command: proposes the regatta's name with ".csv", asks for the file and writes it
    // with "_V4.7" before ".csv". True when the file was written completely; false when cancelled,
    // refused or failed (the messages have been shown).
    bool run();

    // Writes the exchange file to exactly this path: asks before replacing an existing file, then
    // writes every section. True when the file was written completely.
    bool exportTo(const std::string& path);

    // The folder the file dialog starts in; the last folder chosen, which the settings keep
    // ("CSVExportDatei" and "CSVImportDatei" of "Verzeichnis").
    const std::string& lastFolder() const { return lastFolder_; }
    void setLastFolder(const std::string& folder) { lastFolder_ = folder; }

private:
    store::DataModule& dm_;
    store::RegattaFileGroup& files_;
    platform::Platform& platform_;
    util::ErrorContext& errors_;
    ExchangeOptions options_;
    std::string lastFolder_;
};

} // namespace kw::exchange
