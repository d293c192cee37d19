#pragma once

// The registration import as the main window starts it, in its two variants: the general import
// with the map "MeldeDaten.ini" (editable, UTF-8 option) and the import of the online registration
// service RaceOffice with the map "MeldeDatenRaceOffice.ini" (fixed, always Windows-1252). Both map
// files live in the settings folder. This class finds or creates the map, asks for the registration
// file, reads it, runs the import and tells the operator how it went; the dialog TMeldeImp and the
// command-line tool drive it.

#include "exchange/RegistrationImport.h"
#include "exchange/RegistrationMap.h"
#include "exchange/RegistrationProtocol.h"

#include <functional>
#include <string>

namespace kw::platform {
struct Platform;
}
namespace kw::store {
class ClassParams;
class DataModule;
class RecordRules;
} // namespace kw::store
namespace kw::util {
class ErrorContext;
}

namespace kw::masterdata {
class ClubDirectory;
}

namespace kw::exchange {

enum class RegistrationVariant { General, RaceOffice };

// What became of an import.
enum class RegistrationOutcome {
    Cancelled, // no file chosen, or no regatta open
    NotRead,   // the file is missing, unreadable or no text: nothing was imported
    Imported,  // the file was read and imported (with or without protocol lines)
    Failed,    // the table store failed during the run; lines before the failure stay imported
};

class RegistrationRun {
public:
    static constexpr const char* kGeneralMap = "MeldeDaten.ini";
    static constexpr const char* kRaceOfficeMap = "MeldeDatenRaceOffice.ini";
    static constexpr const char* kRaceOfficeBackup = "MeldeDatenRaceOfficeBU.ini";
    static constexpr const char* kOpenTitle = "CSV-Datei mit Meldedaten öffnen...";
    static constexpr const char* kOpenFilter = "Meldedaten (*.csv)|*.csv";

    RegistrationRun(store::DataModule& dm, store::ClassParams& params, store::RecordRules& rules,
                    platform::Platform& platform, util::ErrorContext& errors, std::string settingsFolder,
                    std::string programFolder = {});

    // The open club file, or null when none is open; unset: no club file.
    std::function<const masterdata::ClubDirectory*()> clubs;
    // Runs before the file is asked for: a record still being typed is stored first; false cancels.
    std::function<bool()> beforeImport;
    // The entries have changed: the entries page shows them anew.
    std::function<void()> entriesChanged;
    // The protocol has lines to show: the protocol window opens.
    std::function<void()> showProtocol;

    std::string mapPath(RegistrationVariant variant) const;
    // The map of a variant as the dialog starts: the general map is created (with a warning) when it
    // is missing; the RaceOffice map is copied from its back-up when it is missing (warnings when
    // either is missing). An empty map when none can be read.
    RegistrationMap loadMap(RegistrationVariant variant);
    // "Ini-Datei": creates the general map when it is missing and opens it in the text editor.
    void editGeneralMap();

    // "Weiter": asks for the registration file and imports it.
    RegistrationOutcome run(const RegistrationMap& map, const RegistrationOptions& options);
    // Imports the file at this path, with the messages of the import.
    RegistrationOutcome importFile(const std::string& path, const RegistrationMap& map,
                                   const RegistrationOptions& options);

    const RegistrationProtocol& protocol() const { return protocol_; }
    const RegistrationResult& lastResult() const { return result_; }
    // "dd.mm.yyyy  hh:mm" of the last import's start.
    const std::string& protocolTime() const { return protocolTime_; }

    // The folder the open dialog starts in: the folder of the file chosen last ("MeldeCSVDatei").
    const std::string& lastFolder() const { return lastFolder_; }
    void setLastFolder(const std::string& folder) { lastFolder_ = folder; }

    // The closing information text for a number of imported lines, with or without the hint to the
    // protocol.
    static std::string summary(int count, bool withProtocol);
    static std::string openInExcelMessage();
    // After the error-number box of a run that failed while the entries were written: nothing was
    // imported, and why (a full disk).
    static std::string notImportedMessage(const std::string& failure);

private:
    bool createGeneralMapIfMissing();
    bool suppressClubNumbers() const;
    void report(const std::string& path);

    store::DataModule& dm_;
    store::ClassParams& params_;
    store::RecordRules& rules_;
    platform::Platform& platform_;
    util::ErrorContext& errors_;
    std::string settingsFolder_;
    std::string programFolder_;
    std::string lastFolder_;
    RegistrationProtocol protocol_;
    RegistrationResult result_;
    std::string protocolTime_;
};

} // namespace kw::exchange
