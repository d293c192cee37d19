#pragma once

#include "exchange/ExchangeOptions.h"
#include "exchange/ExchangeReader.h"
#include "platform/Platform.h"
#include "util/ErrorContext.h"

#include <functional>
#include <string>

namespace kw::store {
class DataModule;
class RegattaFileGroup;
} // namespace kw::store

namespace kw::exchange {

// The main menu's "Dateigruppe von CSV-Datei importieren...": adds the records of a regatta exchange
// file to the open regatta, which the operator then saves under a new name. One object lives for the
// run of the program, so that the folder chosen last is where the open dialog starts next time.
//
// The records are stored as one bulk update of the data module: while it runs,
// DataModule::inBulk() is true, which is how the record rules and the entry checks know that an
// import is running; they store the records without the checks of typed input.
class RegattaCsvImport {
public:
    // rebuildClassParams rebuilds the class parameters from the class table; it runs before the
    // first entry is stored, so that the entry rules know the imported classes.
    RegattaCsvImport(store::DataModule& dataModule, store::RegattaFileGroup& files,
                     platform::Platform& platform, util::ErrorContext& errors,
                     std::function<void()> rebuildClassParams, ExchangeOptions options = {});

    // The menu command: asks for the file and imports it. True when every line was imported.
    bool run();

    // Imports the file at this path: the success message when every line was imported; otherwise
    // the warning of a missing file or the error-number box of the failing section.
    bool importFrom(const std::string& path);

    // How the last import ended (line and detail of a failure, for a diagnostic beside the box).
    const ReadOutcome& lastOutcome() const { return outcome_; }
    const std::string& lastFolder() const { return lastFolder_; }

private:
    bool readFile(const std::string& path, std::string& bytes);
    bool storeRecords(const std::string& bytes);

    store::DataModule& dm_;
    store::RegattaFileGroup& files_;
    platform::Platform& platform_;
    util::ErrorContext& errors_;
    std::function<void()> rebuildClassParams_;
    ExchangeOptions options_;
    std::string lastFolder_;
    ReadOutcome outcome_;
};

} // namespace kw::exchange
