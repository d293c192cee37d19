/*
 * Runs export-csv. It refuses any unknown option or a positional count other than two, then opens
 * the group in a CliSession that keeps nothing. A RegattaCsvExport built on the session's data
 * module writes the exchange file, and its success decides the exit status.
 */
#include "cli/ExportCsvVerb.h"

#include "cli/CliSession.h"
#include "cli/VerbArguments.h"
#include "exchange/RegattaCsvExport.h"
#include "util/FilePaths.h"

#include <filesystem>

namespace kw::cli {

namespace {
constexpr std::string_view kVerb = "export-csv";
}

int runExportCsv(const std::vector<std::string>& args, Streams& streams) {
    VerbArguments parsed = VerbArguments::parse(args, {});
    if (!parsed.unknownOption.empty())
        return usageError(streams, kVerb, "unknown option " + parsed.unknownOption);
    // The group path is made absolute before the session opens it, while the CSV path goes to
    // exportTo as given.
    if (parsed.positional.size() != 2)
        return usageError(streams, kVerb, "expects GROUP.r47 and EXCHANGE.csv");
    CliSession session(streams.err);
    // Exporting reads the regatta only; nothing goes back into the group.
    return session.run(
        util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[0]))), CliSession::Keep::Nothing, [&] {
            exchange::RegattaCsvExport exporter(session.dm, session.files, session.platform, session.errors);
            return exporter.exportTo(parsed.positional[1]) ? kExitDone : kExitFailed;
        });
}

} // namespace kw::cli
