#include "cli/MasterVerbs.h"

#include "cli/CliSession.h"
#include "cli/VerbArguments.h"
#include "masterdata/GridExport.h"
#include "masterdata/MasterData.h"
#include "masterdata/MasterFormat.h"
#include "masterdata/MasterTextImport.h"

#include <filesystem>
#include <fstream>

namespace kw::cli {

namespace fs = std::filesystem;
using masterdata::MasterKind;

namespace {
constexpr std::string_view kImport = "import-master";
constexpr std::string_view kExport = "export-master";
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
    const std::string source = parsed.positional[1];
    const std::string target = fs::absolute(parsed.positional[2]).string();
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        streams.err << "Error: the file \"" << source << "\" cannot be read\n";
        return kExitFailed;
    }
    if (fs::exists(target) && !parsed.has("--force")) {
        streams.err << "Error: \"" << target << "\" exists; --force replaces it\n";
        return kExitFailed;
    }
    CliSession session(streams.err);
    session.rules.install();
    masterdata::MasterData master(session.dm, session.platform, session.errors, session.rules);
    // The file is filled under a temporary name and renamed into place when it is complete.
    const std::string temporary = target + ".kwimport";
    try {
        masterdata::MasterFiles::createEmptyFile(kind, temporary);
    } catch (const std::exception& e) {
        streams.err << "Error: " << e.what() << "\n";
        return kExitFailed;
    }
    if (!master.files.openFile(kind, temporary)) return kExitFailed;
    store::View& view = session.dm.view(masterdata::infoOf(kind).view);
    // One transaction for the whole file; the record rules still check every record.
    store::Table& table = session.dm.table(masterdata::infoOf(kind).table);
    table.beginBulk();
    const auto outcome = kind == MasterKind::Clubs ? masterdata::MasterTextImport::importClubs(in, view)
                                                   : masterdata::MasterTextImport::importBoatTypes(in, view);
    table.endBulk();
    master.files.close(kind);
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        streams.err << "Error: \"" << target << "\" cannot be written\n";
        return kExitFailed;
    }
    streams.out << outcome.stored << " records stored";
    if (outcome.refused)
        streams.out << ", " << outcome.refused << " refused (first " << outcome.firstRefusedLine << ")";
    streams.out << "\n";
    return kExitDone;
}

int runExportMaster(const std::vector<std::string>& args, Streams& streams) {
    VerbArguments parsed = VerbArguments::parse(args, {});
    if (!parsed.unknownOption.empty())
        return usageError(streams, kExport, "unknown option " + parsed.unknownOption);
    if (parsed.positional.size() != 2)
        return usageError(streams, kExport, "expects MASTER.db and an output file");
    const std::string source = fs::absolute(parsed.positional[0]).string();
    std::optional<MasterKind> kind;
    for (MasterKind k : {MasterKind::Clubs, MasterKind::Boote, MasterKind::Stamm})
        if (masterdata::checkMasterFile(source, k) == masterdata::FileVerdict::Fits) kind = k;
    if (!kind) {
        streams.err << "Error: \"" << source << "\" is no sailor master, club or boat-type file\n";
        return kExitFailed;
    }
    CliSession session(streams.err);
    session.rules.install();
    masterdata::MasterData master(session.dm, session.platform, session.errors, session.rules);
    if (!master.files.openFile(*kind, source)) return kExitFailed;
    masterdata::MasterSheet* pages[3] = {&master.stamm, &master.clubPage, &master.boatPage};
    const page::DataGrid& grid = pages[static_cast<int>(*kind)]->grid;
    masterdata::GridExport exporter;
    const std::string target = parsed.positional[1];
    const bool written =
        exporter.write(masterdata::GridContents::of(grid), target, masterdata::GridExport::formatOf(target));
    master.files.close(*kind);
    if (!written) {
        streams.err << "Error: \"" << target << "\" cannot be written: " << exporter.error() << "\n";
        return kExitFailed;
    }
    return kExitDone;
}

} // namespace kw::cli
