/*
 * Runs the import-master and export-master verbs. Import reads and checks the text file, creates
 * an empty master file under the name target plus ".kwimport", opens it through MasterData and
 * stores the records in one bulk transaction. It then closes the file and renames it over the
 * target. TemporaryFile removes the half-made file on every earlier return or exception. Export
 * finds which master kind the file fits, opens it and writes that kind's sheet grid in the format
 * the output name selects.
 */
#include "cli/MasterVerbs.h"

#include "cli/CliSession.h"
#include "cli/VerbArguments.h"
#include "masterdata/GridExport.h"
#include "masterdata/MasterData.h"
#include "masterdata/MasterFormat.h"
#include "masterdata/MasterTextImport.h"
#include "store/TableFile.h"
#include "util/FileFailure.h"
#include "util/TextBytes.h"
#include "util/FilePaths.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace kw::cli {

namespace fs = std::filesystem;
using masterdata::MasterKind;

namespace {
constexpr std::string_view kImport = "import-master";
constexpr std::string_view kExport = "export-master";
} // namespace

namespace {

// The text file of import-master: a plain file that is text. On refusal the message is written and
// nullopt returned.
std::optional<std::string> readMasterText(const std::string& source, MasterKind kind, Streams& streams) {
    // The error_code keeps fs::status from throwing. A missing path is neither a directory nor
    // existing, so it reaches the open below, which fails and gives the read error.
    std::error_code ec;
    const fs::file_status status = fs::status(util::pathOf(source), ec);
    if (fs::is_directory(status)) {
        streams.err << "Error: Die Datei  \"" << source << "\"\nist keine Datei, sondern ein Ordner!\n";
        return std::nullopt;
    }
    // An existing path that is no regular file, such as a device, is refused before any byte is
    // read.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        streams.err << "Error: Die Datei  \"" << source << "\"\nist keine gewöhnliche Datei!\n";
        return std::nullopt;
    }
    std::ifstream in(source, std::ios::binary);
    std::string bytes;
    // Binary mode keeps the bytes as stored. When the open fails, nothing is assigned and the
    // is_open test below reports it.
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        streams.err << "Error: the file \"" << source << "\" cannot be read\n";
        return std::nullopt;
    }
    // The refusal names the kind asked for, so the same file gets a club or boat wording depending
    // on the first argument.
    if (util::isPlainlyNotText(bytes)) {
        streams.err << "Error: Die Datei  \"" << source << "\"\nist keine Textdatei mit "
                    << (kind == MasterKind::Clubs ? "Club-Daten" : "Boote-Daten") << "!\n";
        return std::nullopt;
    }
    return bytes;
}

// The file a verb fills under a temporary name goes, with the side files of its table, unless it was
// moved into place.
struct TemporaryFile {
    // The path is the temporary name, not the target, so the destructor can never delete an
    // existing target file.
    std::string path;
    bool moved = false;
    ~TemporaryFile() {
        // moved is set only after the rename succeeded; every other way out of runImportMaster
        // removes the file and its table's side files.
        if (moved) return;
        std::error_code ec;
        fs::remove(path, ec);
        store::TableFile::removeSideFiles(path);
    }
};

// Always returns kExitFailed, so callers return its result directly; fileFailureReason turns the
// raw failure text into the printed reason.
int masterNotWritten(const std::string& target, const std::string& what, Streams& streams) {
    streams.err << "Error: Die Datei  \"" << target << "\"\nwurde  n i c h t  geschrieben.\n"
                << util::fileFailureReason(what) << "\n";
    return kExitFailed;
}

} // namespace

int runImportMaster(const std::vector<std::string>& args, Streams& streams) {
    VerbArguments parsed = VerbArguments::parse(args, {"--force"});
    if (!parsed.unknownOption.empty())
        return usageError(streams, kImport, "unknown option " + parsed.unknownOption);
    if (parsed.positional.size() != 3)
        return usageError(streams, kImport, "expects a kind, FILE.tsv and MASTER.db");
    const std::string& kindName = parsed.positional[0];
    if (kindName != "clubs" && kindName != "boats")
        return usageError(streams, kImport, "the kind is \"clubs\" or \"boats\"");
    const MasterKind kind = kindName == "clubs" ? MasterKind::Clubs : MasterKind::Boote;
    // Made absolute so each message names the full path.
    const std::string target = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[2])));
    // The source is read and checked before the target, so a bad text file is reported even when
    // the target is also refused.
    const std::optional<std::string> text = readMasterText(parsed.positional[1], kind, streams);
    if (!text) return kExitFailed;
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
        streams.err << "Error: Die Datei  \"" << target << "\"\nist keine Datei, sondern ein Ordner!\n";
        return kExitFailed;
    }
    // Without --force an existing target is refused; with it, the final rename replaces it.
    if (fs::exists(util::pathOf(target), ec) && !parsed.has("--force")) {
        streams.err << "Error: \"" << target << "\" exists; --force replaces it\n";
        return kExitFailed;
    }
    // The file is filled under a temporary name and renamed into place when it is complete; the
    // messages of a failure name the file asked for, never the temporary one. (It goes after the
    // session has closed it.)
    TemporaryFile temporary{target + ".kwimport"};
    // The new file is complete on the disk before it replaces the old one.
    CliSession session(streams.err, store::WriteSafety::Durable);
    session.rules.install();
    masterdata::MasterData master(session.dm, session.platform, session.errors, session.rules);
    // Fetched outside the try so the catch can still abandon the bulk transaction.
    store::Table& table = session.dm.table(masterdata::infoOf(kind).table);
    // Tracks whether abandonBulk is owed; it is cleared before endBulk, so a throwing endBulk is
    // not followed by abandonBulk.
    bool inBulk = false;
    masterdata::MasterTextImport::Outcome outcome;
    try {
        masterdata::MasterFiles::createEmptyFile(kind, temporary.path);
        // Errors and warnings raised while opening are held and then dropped; a failed open is
        // reported only by masterNotWritten, naming the target.
        session.messages.hold(platform::MsgKind::Error);
        session.messages.hold(platform::MsgKind::Warning);
        const bool opened = master.files.openFile(kind, temporary.path);
        session.messages.dropHeld();
        // Returning here lets TemporaryFile remove the new empty file.
        if (!opened) return masterNotWritten(target, "unable to open", streams);
        store::View& view = session.dm.view(masterdata::infoOf(kind).view);
        // One transaction for the whole file; the record rules still check every record.
        std::istringstream in(*text);
        table.beginBulk();
        inBulk = true;
        outcome = kind == MasterKind::Clubs ? masterdata::MasterTextImport::importClubs(in, view)
                                            : masterdata::MasterTextImport::importBoatTypes(in, view);
        inBulk = false;
        table.endBulk();
        // The file is closed before the rename moves it into place.
        master.files.close(kind);
    } catch (const std::exception& e) {
        // The exception may come from openFile while messages are still held, so they are dropped
        // here too.
        session.messages.dropHeld();
        // The inner try keeps a failing cleanup from hiding the first exception, whose text is the
        // reported reason.
        try {
            if (inBulk) table.abandonBulk();
            master.files.close(kind);
        } catch (const std::exception&) {
            // The temporary file goes all the same.
        }
        return masterNotWritten(target, e.what(), streams);
    }
    // If the rename fails, the target is untouched and the destructor removes the temporary file.
    fs::rename(temporary.path, target, ec);
    if (ec) return masterNotWritten(target, ec.message(), streams);
    temporary.moved = true;
    // refusedText is appended right after the stored count on the same line.
    streams.out << outcome.stored << " records stored" << outcome.refusedText() << "\n";
    return kExitDone;
}

int runExportMaster(const std::vector<std::string>& args, Streams& streams) {
    VerbArguments parsed = VerbArguments::parse(args, {});
    if (!parsed.unknownOption.empty())
        return usageError(streams, kExport, "unknown option " + parsed.unknownOption);
    if (parsed.positional.size() != 2)
        return usageError(streams, kExport, "expects MASTER.db and an output file");
    const std::string source = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[0])));
    std::optional<MasterKind> kind;
    // All three kinds are tried; a later fitting kind overwrites an earlier one, so if several
    // fit, Stamm wins over Boote and Boote over Clubs.
    for (MasterKind k : {MasterKind::Clubs, MasterKind::Boote, MasterKind::Stamm})
        if (masterdata::checkMasterFile(source, k) == masterdata::FileVerdict::Fits) kind = k;
    if (!kind) {
        streams.err << "Error: \"" << source << "\" is no sailor master, club or boat-type file\n";
        return kExitFailed;
    }
    CliSession session(streams.err);
    session.rules.install();
    masterdata::MasterData master(session.dm, session.platform, session.errors, session.rules);
    // A failed open returns without a message of its own.
    if (!master.files.openFile(*kind, source)) return kExitFailed;
    masterdata::MasterSheet* pages[3] = {&master.stamm, &master.clubPage, &master.boatPage};
    // The sheet is chosen by the kind's integer value as an index into pages, so the array order
    // must match the enum's values.
    const page::DataGrid& grid = pages[static_cast<int>(*kind)]->grid;
    masterdata::GridExport exporter;
    // Unlike the source, the output name is used as given.
    const std::string target = parsed.positional[1];
    const bool written =
        exporter.write(masterdata::GridContents::of(grid), target, masterdata::GridExport::formatOf(target));
    // The file is closed whether or not the export succeeded.
    master.files.close(*kind);
    if (!written) {
        streams.err << "Error: \"" << target << "\" cannot be written: " << exporter.error() << "\n";
        return kExitFailed;
    }
    return kExitDone;
}

} // namespace kw::cli
