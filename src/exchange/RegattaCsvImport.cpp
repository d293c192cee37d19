#include "exchange/RegattaCsvImport.h"

#include "exchange/ExchangeMessages.h"
#include "exchange/StoreExchangeTarget.h"
#include "platform/Platform.h"
#include "store/DataModule.h"
#include "store/EntryCount.h"
#include "store/RegattaFileGroup.h"
#include "store/RuleState.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"
#include "util/FilePaths.h"

#include <filesystem>

namespace kw::exchange {

RegattaCsvImport::RegattaCsvImport(store::DataModule& dataModule, store::RegattaFileGroup& files,
                                   store::RuleState& ruleState, platform::Platform& platform,
                                   util::ErrorContext& errors, std::function<void()> rebuildClassParams,
                                   ExchangeOptions options)
    : dm_(dataModule), files_(files), ruleState_(ruleState), platform_(platform), errors_(errors),
      rebuildClassParams_(std::move(rebuildClassParams)), options_(options) {}

bool RegattaCsvImport::run() {
    if (!files_.isOpen()) return false;
    if (files_.links().undoGroupAssignment) files_.links().undoGroupAssignment();
    // The import moves the views it stores through; a record still being typed is stored first.
    if (!files_.postAll()) return false;
    platform::FileDialogRequest request;
    request.title = kImportDialogTitle;
    request.filter = kCsvFilter;
    request.defaultExtension = "csv";
    request.startFolder = lastFolder_.empty() ? files_.regattaFolder() : lastFolder_;
    std::optional<std::string> chosen = platform_.files.openFile(request);
    if (!chosen) return false;
    return importFrom(*chosen);
}

bool RegattaCsvImport::importFrom(const std::string& path) {
    outcome_ = ReadOutcome{};
    std::error_code ec;
    const auto status = std::filesystem::status(util::pathOf(path), ec);
    if (!std::filesystem::is_regular_file(status)) {
        const bool exists = std::filesystem::exists(status);
        const bool folder = std::filesystem::is_directory(status);
        platform_.messages.warning(std::string(kImportNotFoundStart) + path + "\r" +
                                   (folder   ? kImportNotAFileEnd
                                    : exists ? kImportNotPlainFileEnd
                                             : kImportNotFoundEnd));
        outcome_.detail = folder ? "a folder, not a file" : exists ? "not a plain file" : "file not found";
        return false;
    }
    lastFolder_ = util::folderOf(path);
    platform::BusyScope busy(platform_.desktop);
    errors_.set(kImportErrorNumber);
    // The file is held in pieces, each freed as soon as its records are stored.
    std::vector<std::string> pieces;
    if (!readFile(path, pieces) || !storeRecords(std::move(pieces))) {
        util::showErrorNumberBox(platform_.messages, errors_);
        platform_.messages.error(std::string(kImportNothingImported) + outcome_.message);
        return false;
    }
    errors_.reset();
    platform_.messages.information(kImportSucceeded);
    return true;
}

// The classes' entry counts follow the entries just stored (the file's counts may be stale, and the
// record rules leave them alone while the import runs); the class parameters take them at once.
void RegattaCsvImport::countEntries() {
    store::recountEntries(dm_, nullptr);
    if (rebuildClassParams_) rebuildClassParams_();
}

bool RegattaCsvImport::readFile(const std::string& path, std::vector<std::string>& pieces) {
    if (readExchangePieces(path, pieces)) return true;
    outcome_ = ReadOutcome{false, kImportErrorNumber, 0, "the file cannot be read", 0, kImportUnreadable};
    return false;
}

// All or nothing: when a record is refused, the records stored before it are taken out again (the
// bulk transaction is undone in the files and in memory) and the class parameters are rebuilt from the
// classes that remain.
bool RegattaCsvImport::storeRecords(std::vector<std::string>&& pieces) {
    const bool wasChanged = files_.isChanged();
    bool undone = false;
    try {
        store::ScopedSwitch importing(ruleState_.importRunning);
        store::BulkUpdate bulk(dm_);
        {
            StoreExchangeTarget target(dm_, rebuildClassParams_);
            outcome_ = ExchangeReader(ValueCodec(options_.decimalSeparator)).read(std::move(pieces), target);
        }
        if (outcome_.completed) {
            countEntries();
            bulk.commit();
        } else {
            undone = true;
            bulk.rollback();
        }
    } catch (const std::exception& e) {
        outcome_ = ReadOutcome{false, kImportErrorNumber, 0, e.what(), outcome_.records, kImportNotWritten};
    }
    if (outcome_.completed) {
        if (outcome_.records > 0) files_.markChanged();
        return true;
    }
    if (undone) {
        if (rebuildClassParams_) rebuildClassParams_();
        if (!wasChanged) files_.markUnchanged();
    }
    errors_.set(outcome_.errorNumber);
    return false;
}

} // namespace kw::exchange
