#include "cli/ExportCsvVerb.h"

#include "cli/CliSession.h"
#include "cli/VerbArguments.h"
#include "exchange/RegattaCsvExport.h"

#include <filesystem>

namespace kw::cli {

namespace {
constexpr std::string_view kVerb = "export-csv";
}

int runExportCsv(const std::vector<std::string>& args, Streams& streams) {
    VerbArguments parsed = VerbArguments::parse(args, {});
    if (!parsed.unknownOption.empty())
        return usageError(streams, kVerb, "unknown option " + parsed.unknownOption);
    if (parsed.positional.size() != 2)
        return usageError(streams, kVerb, "expects GROUP.r47 and EXCHANGE.csv");
    CliSession session(streams.err);
    session.dialogs.preset(std::filesystem::absolute(parsed.positional[0]).string());
    if (!session.files.openRegatta()) return kExitFailed;
    exchange::RegattaCsvExport exporter(session.dm, session.files, session.platform, session.errors);
    bool written = exporter.exportTo(parsed.positional[1]);
    // Exporting reads the regatta only; nothing goes back into the group.
    session.discardRegatta();
    return written ? kExitDone : kExitFailed;
}

} // namespace kw::cli
