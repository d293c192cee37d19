/*
 * Drives a registration import as the operator sees it. It finds the map file of a variant in the
 * settings folder and creates or restores it when it is missing, asks for a CSV file through the
 * platform's open dialog, reads the file whole as bytes and hands them, with the map and options,
 * to RegistrationImport. Once the chosen path is a regular file, the error context is set to
 * kRegistrationStarted before reading, and every later return path resets it. The result, protocol
 * and protocol time are members that each importFile call clears and refills; report() and the
 * callbacks read them afterwards.
 */
#include "exchange/RegistrationRun.h"

#include "platform/Platform.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/OperationMark.h"
#include "store/TableRows.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"
#include "util/FileFailure.h"
#include "util/FilePaths.h"
#include "util/IniFile.h"
#include "util/Padding.h"
#include "util/TextBytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kw::exchange {

namespace fs = std::filesystem;

namespace {

// Joins through path objects and converts back to text, so the separator follows the platform's
// path rules rather than plain string concatenation.
std::string inFolder(const std::string& folder, const std::string& name) {
    return util::textOf(util::pathOf(folder) / util::pathOf(name));
}

} // namespace

RegistrationRun::RegistrationRun(store::DataModule& dm, store::ClassParams& params, store::RecordRules& rules,
                                 platform::Platform& platform, util::ErrorContext& errors,
                                 std::string settingsFolder, std::string programFolder)
    : dm_(dm), params_(params), rules_(rules), platform_(platform), errors_(errors),
      settingsFolder_(std::move(settingsFolder)), programFolder_(std::move(programFolder)) {}

std::string RegistrationRun::mapPath(RegistrationVariant variant) const {
    // Every variant other than General gets kRaceOfficeMap.
    return inFolder(settingsFolder_, variant == RegistrationVariant::General ? kGeneralMap : kRaceOfficeMap);
}

// Returns true at once when the map exists. Otherwise it warns and returns whether saving the
// default general map succeeded, so editGeneralMap opens the editor only on a file that is there.
// An error while checking leaves fs::exists false through ec and counts as missing.
bool RegistrationRun::createGeneralMapIfMissing() {
    const std::string path = mapPath(RegistrationVariant::General);
    std::error_code ec;
    if (fs::exists(util::pathOf(path), ec)) return true;
    platform_.messages.warning("Die Ini-Datei zum Import der Meldedaten\r\r\"" + path + "\"" + "\r\r" +
                               "wurde nicht gefunden." + "\r" + "Es wird eine neue Ini-Datei angelegt.");
    return RegistrationMap::defaultGeneralFile().save(path);
}

RegistrationMap RegistrationRun::loadMap(RegistrationVariant variant) {
    const std::string path = mapPath(variant);
    std::error_code ec;
    if (variant == RegistrationVariant::General) {
        // Its result is not needed here: the existence check at the end decides for both variants.
        createGeneralMapIfMissing();
    } else if (!fs::exists(util::pathOf(path), ec)) {
        platform_.messages.warning(
            "Die Ini-Datei für den Import der RaceOffice-Meldedaten\r\"" + path + "\"\r" +
            "wurde nicht gefunden!\r" +
            "Es wird deshalb eine Ini-Datei mit gleichem Inhalt aus einem Back-Up erstellt.");
        // The back-up is looked for in the settings folder first; the program folder is used only
        // when it is set, the settings folder lacks the back-up, and the program folder holds one.
        std::string backup = inFolder(settingsFolder_, kRaceOfficeBackup);
        // An installation whose settings live apart from the program finds the shipped back-up there.
        if (!fs::exists(util::pathOf(backup), ec) && !programFolder_.empty() &&
            fs::exists(util::pathOf(inFolder(programFolder_, kRaceOfficeBackup)), ec))
            backup = inFolder(programFolder_, kRaceOfficeBackup);
        // Only a missing back-up gets a second warning; if the copy itself fails, the map stays
        // missing and the check below yields an empty map.
        if (fs::exists(util::pathOf(backup), ec))
            util::copyFile(backup, path, true, ec);
        else
            platform_.messages.warning("Die Back-Up-Datei\r\"" + backup + "\"\r" +
                                       "wurde auch nicht gefunden!");
    }
    // A map that still does not exist, whichever the variant, gives a default-constructed map
    // instead of a load attempt.
    if (!fs::exists(util::pathOf(path), ec)) return {};
    return RegistrationMap::fromIni(util::IniFile::load(path));
}

void RegistrationRun::editGeneralMap() {
    if (createGeneralMapIfMissing())
        platform_.desktop.openInTextEditor(mapPath(RegistrationVariant::General));
}

RegistrationOutcome RegistrationRun::run(const RegistrationMap& map, const RegistrationOptions& options) {
    // Without an open Segler view there is nowhere to write entries, so neither the callback nor
    // the dialog runs.
    if (!dm_.view(store::ViewId::Segler).isOpen()) return RegistrationOutcome::Cancelled;
    // An unset callback lets the import go on; a set one that returns false cancels before the
    // dialog.
    if (beforeImport && !beforeImport()) return RegistrationOutcome::Cancelled;
    platform::FileDialogRequest request;
    request.title = kOpenTitle;
    request.filter = kOpenFilter;
    request.defaultExtension = "csv";
    request.startFolder = lastFolder_;
    const std::optional<std::string> chosen = platform_.files.openFile(request);
    if (!chosen) return RegistrationOutcome::Cancelled;
    return importFile(*chosen, map, options);
}

RegistrationOutcome RegistrationRun::importFile(const std::string& path, const RegistrationMap& map,
                                                const RegistrationOptions& options) {
    // Checked again because importFile can be called directly, without run().
    if (!dm_.view(store::ViewId::Segler).isOpen()) return RegistrationOutcome::Cancelled;
    std::error_code ec;
    // With ec, an error yields a status that is neither a directory nor existing, so the message
    // below reads "not found".
    const fs::file_status status = fs::status(util::pathOf(path), ec);
    // The warning names the case: a directory, an existing entry that is no regular file, or
    // nothing at the path.
    if (!fs::is_regular_file(status)) {
        platform_.messages.warning("Die CSV-Datei mit den Meldedaten\r" + path + "\r" +
                                   (fs::is_directory(status) ? "ist keine Datei, sondern ein Ordner!"
                                    : fs::exists(status)     ? "ist keine gewöhnliche Datei!"
                                                             : "wurde nicht gefunden!"));
        return RegistrationOutcome::NotRead;
    }
    // Remembered before reading, so even an unreadable or non-text file moves the dialog's start
    // folder.
    lastFolder_ = util::folderOf(path);
    // Cleared only here: the earlier returns keep the protocol and result of the previous import.
    protocol_.clear();
    result_ = RegistrationResult{};
    const platform::DateTime now = platform_.clock.now();
    // Day, month, hour and minute are padded to two digits and the year is written as it is; two
    // blanks separate date and time.
    protocolTime_ = util::zeroPadded(now.day, 2) + "." + util::zeroPadded(now.month, 2) + "." +
                    std::to_string(now.year) + "  " + util::zeroPadded(now.hour, 2) + ":" +
                    util::zeroPadded(now.minute, 2);
    // A failure while reading, or one the import reports with this same number, is shown as the
    // started-number message.
    errors_.set(kRegistrationStarted);
    std::string bytes;
    {
        // Binary mode keeps the bytes exactly, without newline translation; decoding is left to
        // the import and its map.
        std::ifstream in(util::pathOf(path), std::ios::binary);
        if (in.is_open()) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Reading to the end sets eof and fail as a matter of course, so only bad() or a file that
        // did not open counts as unreadable.
        if (!in.is_open() || in.bad()) {
            platform_.messages.error(openInExcelMessage());
            errors_.reset();
            return RegistrationOutcome::NotRead;
        }
    }
    if (util::isPlainlyNotText(bytes)) {
        errors_.reset();
        platform_.messages.warning("Die Datei\r" + path + "\r" +
                                   "ist keine CSV-Datei mit Meldedaten (keine Textdatei)!");
        return RegistrationOutcome::NotRead;
    }
    // The caller's options are copied, and the club-number choice always comes from the regatta
    // record, overriding what was passed.
    RegistrationOptions effective = options;
    effective.suppressClubNumbers = suppressClubNumbers();
    // The operation mark lives until the function returns, so it spans both the import and the
    // reporting.
    store::OperationMark operation(dm_, "Meldedaten-Import");
    {
        // The busy scope closes before any message box, so the indicator is gone while the
        // operator reads the messages.
        platform::BusyScope busy(platform_.desktop);
        // An unset clubs callback and one that returns null both pass nullptr, and the import then
        // looks nothing up.
        result_ = RegistrationImport(dm_, params_, rules_)
                      .run(bytes, map, effective, clubs ? clubs() : nullptr, protocol_);
    }
    // Called even after a failure, because lines written before the failure stay imported.
    if (entriesChanged) entriesChanged();
    if (result_.failed) {
        // A failure carrying the started number shows the same message as an unreadable file. Any
        // other number goes through the error-number box first and is then followed by the
        // not-imported message with its reason.
        if (result_.errorNumber == kRegistrationStarted) {
            errors_.reset();
            platform_.messages.error(openInExcelMessage());
        } else {
            errors_.set(result_.errorNumber);
            util::showErrorNumberBox(platform_.messages, errors_);
            errors_.reset();
            platform_.messages.error(notImportedMessage(result_.failure));
        }
    } else {
        errors_.reset();
    }
    report(path);
    return result_.failed ? RegistrationOutcome::Failed : RegistrationOutcome::Imported;
}

void RegistrationRun::report(const std::string& path) {
    // A failed run has imported nothing: its messages said so.
    if (result_.failed) return;
    // With nothing imported and no failure, the operator learns only that the file held no
    // registration data.
    if (result_.imported == 0) {
        if (!result_.failed)
            platform_.messages.information("In der CSV-Datei\r" + path + "\r" +
                                           "wurden keine Meldedaten gefunden.");
        return;
    }
    // A protocol with lines switches the summary to the hint about discrepancies and opens the
    // protocol window when showProtocol is set.
    const bool withProtocol = !protocol_.empty();
    platform_.messages.information(summary(result_.imported, withProtocol));
    if (withProtocol && showProtocol) showProtocol();
}

// The "DSV" flag of the first regatta record decides; a closed table or a table without records
// gives false.
bool RegistrationRun::suppressClubNumbers() const {
    store::TableRows regatta(dm_.table(store::TableId::Regatta));
    if (!regatta.isOpen()) return false;
    const auto first = regatta.firstId();
    return first && regatta.flag(*first, "DSV");
}

// Example: count 1 gives "von  1  Boot  erfolgreich importiert!" and count 3 gives "3  Booten";
// with protocol lines "importiert!" is followed by the discrepancy line. The closing hint about
// class assignment is always appended.
std::string RegistrationRun::summary(int count, bool withProtocol) {
    const std::string unit = count == 1 ? "  Boot" : "  Booten";
    std::string text = "Es wurden die Meldedaten von  " + std::to_string(count) + unit;
    if (withProtocol)
        text +=
            std::string("  importiert!") + "\r" +
            "Es wurden aber Unstimmigkeiten bei den importierten Daten festgestellt (s. Fehlerprotokoll)!";
    else
        text += "  erfolgreich importiert!";
    return text + "\r\r" + "Wenn die Nummer der Primärklasse  n i c h t  importiert wurde, dann müssen " +
           "\r" + "die importierten Boote noch den Wertungsklassen zugeordnet werden." + "\r" +
           "In der Funktion Segler wählen Sie bitte \"A\" für \"Alle Klassen\" und ordnen Sie" + "\r" +
           "die Boote in der Spalte \"P\" den entsprechenden Klassen zu.";
}

// The failure text is turned into a readable reason by util::fileFailureReason and put on its own
// line.
std::string RegistrationRun::notImportedMessage(const std::string& failure) {
    return std::string("Die Meldedaten wurden  n i c h t  importiert; die Einträge sind unverändert.") +
           "\r" + util::fileFailureReason(failure);
}

std::string RegistrationRun::openInExcelMessage() {
    // The message shows the started number, the same one importFile sets before reading.
    return "Fehler-Nr.:  " + std::to_string(kRegistrationStarted) + "\r" +
           "In der Kielwasser-Anwendung ist ein Fehler aufgetreten!" + "\r\r" +
           "Eine mögliche Ursache für diesen Fehler:" + "\r" +
           "Während des Imports ist die CSV-Datei in Excel geöffnet." + "\r" +
           "Bitte schliessen Sie die CSV-Datei in Excel, und starten Sie dann den Import erneut.";
}

} // namespace kw::exchange
