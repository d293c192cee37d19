#include "cli/ImportCsvVerb.h"

#include "cli/CliSession.h"
#include "cli/TempFolder.h"
#include "cli/VerbArguments.h"
#include "exchange/RegattaCsvImport.h"
#include "util/TextCase.h"

#include <filesystem>

namespace kw::cli {

namespace {

constexpr std::string_view kVerb = "import-csv";

bool hasGroupExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    return util::equalsIgnoringCase(extension, ".r47");
}

int importInto(CliSession& session, const std::string& csv, const std::string& group, Streams& streams) {
    if (!session.files.newRegatta()) return kExitFailed;
    exchange::RegattaCsvImport import(session.dm, session.files, session.rules.state(), session.platform,
                                      session.errors,
                                      [&session] { session.rules.classParamsRebuild().rebuild(); });
    if (!import.importFrom(csv)) {
        const exchange::ReadOutcome& outcome = import.lastOutcome();
        if (outcome.errorNumber != 0)
            streams.err << "kielwasser-cli " << kVerb << ": " << csv << ": " << outcome.detail << "\n";
        session.discardRegatta();
        return kExitFailed;
    }
    session.dialogs.preset(group);
    if (!session.files.saveAs()) {
        session.discardRegatta();
        return kExitFailed;
    }
    return session.files.closeRegatta() ? kExitDone : kExitFailed;
}

} // namespace

int runImportCsv(const std::vector<std::string>& args, Streams& streams) {
    VerbArguments parsed = VerbArguments::parse(args, {"--force"});
    if (!parsed.unknownOption.empty())
        return usageError(streams, kVerb, "unknown option " + parsed.unknownOption);
    if (parsed.positional.size() != 2)
        return usageError(streams, kVerb, "expects EXCHANGE.csv and GROUP.r47");
    const std::string& csv = parsed.positional[0];
    std::string group = std::filesystem::absolute(parsed.positional[1]).string();
    if (!hasGroupExtension(group))
        return usageError(streams, kVerb, "the file group must end with .r47: " + group);
    std::error_code ec;
    if (std::filesystem::exists(group, ec) && !parsed.has("--force")) {
        streams.err << "kielwasser-cli " << kVerb << ": " << group
                    << " exists; it is replaced only with --force\n";
        return kExitFailed;
    }
    TempFolder work;
    if (!work.created()) {
        streams.err << "kielwasser-cli " << kVerb << ": no temporary folder for the new regatta\n";
        return kExitFailed;
    }
    CliSession session(streams.err);
    session.files.setRegattaFolder(work.path());
    return importInto(session, csv, group, streams);
}

} // namespace kw::cli
