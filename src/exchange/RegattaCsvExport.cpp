/*
 * Runs the export menu command: it stores pending edits of the open file group, asks for a file
 * name in the save dialog, versions that name and writes the data module's records through
 * ExchangeWriter. The error context carries the export error number while writing and is reset
 * only on full success, so a failure shows the number of the failing section before the
 * export-failed message.
 */
#include "exchange/RegattaCsvExport.h"

#include "exchange/ExchangeFileName.h"
#include "exchange/ExchangeMessages.h"
#include "exchange/ExchangeWriter.h"
#include "exchange/StoreExchangeSource.h"
#include "platform/Platform.h"
#include "store/DataModule.h"
#include "store/RegattaFileGroup.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"
#include "util/FilePaths.h"

#include <filesystem>
#include <fstream>

namespace kw::exchange {

RegattaCsvExport::RegattaCsvExport(store::DataModule& dataModule, store::RegattaFileGroup& files,
                                   platform::Platform& platform, util::ErrorContext& errors,
                                   ExchangeOptions options)
    : dm_(dataModule), files_(files), platform_(platform), errors_(errors), options_(options) {}

bool RegattaCsvExport::run() {
    if (!files_.isOpen()) return false;
    // The link is optional and only called when set.
    if (files_.links().undoGroupAssignment) files_.links().undoGroupAssignment();
    // What is typed but not yet stored belongs to the regatta that is exported.
    if (!files_.postAll()) return false;
    platform::FileDialogRequest request;
    request.title = kExportDialogTitle;
    request.filter = kCsvFilter;
    request.defaultExtension = "csv";
    request.startFolder = lastFolder_.empty() ? files_.regattaFolder() : lastFolder_;
    request.fileName = proposedExchangeName(files_.mainName());
    // The dialog cannot confirm overwriting because the versioned name differs from the chosen
    // one; exportTo asks instead.
    request.confirmOverwrite = false; // the name gets its version first; the export asks itself
    std::optional<std::string> chosen = platform_.files.saveFile(request);
    if (!chosen) return false;
    return exportTo(versionedExchangeName(*chosen));
}

bool RegattaCsvExport::exportTo(const std::string& path) {
    std::error_code ec;
    // With the error_code form a failing check counts as absent, so no question is asked and the
    // file is truncated.
    if (std::filesystem::exists(util::pathOf(path), ec) &&
        platform_.messages.show(platform::MsgKind::Warning, kOverwriteQuestion, platform::Buttons::YesNo) !=
            platform::Answer::Yes)
        return false;
    // Remembered before the file is opened, so the folder is kept even when creating the file
    // fails.
    lastFolder_ = util::folderOf(path);
    std::ofstream out(util::pathOf(path), std::ios::binary | std::ios::trunc);
    if (!out) {
        platform_.messages.error(kExportCreateError);
        return false;
    }
    errors_.set(kExportErrorNumber);
    StoreExchangeSource source(dm_);
    WriteOutcome outcome = ExchangeWriter(ValueCodec(options_.decimalSeparator)).write(source, out);
    out.close();
    // The stream is checked after close too: bytes that fail to reach the file count as failure
    // even when the writer completed, reported with the general export error number.
    if (outcome.completed && out) {
        errors_.reset();
        return true;
    }
    errors_.set(outcome.completed ? kExportErrorNumber : outcome.errorNumber);
    util::showErrorNumberBox(platform_.messages, errors_);
    platform_.messages.error(kExportFailed);
    return false;
}

} // namespace kw::exchange
