/*
 * Parses the serve verb's arguments and checks the port, the group file and the settings file. It
 * then builds a live site over the stored group and takes a first copy of it. Finally it hands the
 * site to the HTTP transport and returns that transport's exit code. Each refusal writes to
 * standard error and returns before anything is served.
 */
#include "cli/ServeVerb.h"

#include "cli/VerbArguments.h"
#include "live/LiveSite.h"
#include "live/RegattaSource.h"
#include "live/Transport.h"
#include "util/IniFile.h"
#include "util/FilePaths.h"

#include <filesystem>

namespace kw::cli {

namespace {

constexpr std::string_view kVerb = "serve";

} // namespace

int runServe(const std::vector<std::string>& args, Streams& streams) {
    const VerbArguments parsed = VerbArguments::parse(args, {}, {"--port", "--bind", "--settings"});
    if (!parsed.unknownOption.empty())
        return usageError(streams, kVerb, "unknown option " + parsed.unknownOption);
    if (!parsed.missingValue.empty())
        return usageError(streams, kVerb, parsed.missingValue + " needs a value");
    if (parsed.positional.size() != 1) return usageError(streams, kVerb, "expects GROUP.r47");
    live::ServeOptions options;
    if (parsed.has("--port")) {
        const std::string port = parsed.value("--port");
        int value = 0;
        // Digits build the number. A non-digit, or any digit once the value reaches 100000, sets
        // 100000, which then stays. So "8080" gives 8080, while "80a" and "9999999" give 100000
        // and are refused, as is "0".
        for (char ch : port)
            value = ch >= '0' && ch <= '9' && value < 100000 ? value * 10 + (ch - '0') : 100000;
        if (port.empty() || value < 1 || value > 65535)
            return usageError(streams, kVerb, "--port takes a port number from 1 to 65535");
        options.port = value;
    }
    if (parsed.has("--bind")) options.address = parsed.value("--bind");

    namespace fs = std::filesystem;
    // The group is made absolute, so the messages and the live source name the full path.
    const std::string group = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[0])));
    std::error_code ec;
    if (!fs::is_regular_file(group, ec)) {
        streams.err << "kielwasser-cli " << kVerb << ": " << group << " is no regatta file group\n";
        return kExitFailed;
    }
    // The HTTP transport: the one the program put in, or else the results server plug-in.
    const live::ServeFunction& serve = live::serveFunction();
    // The plug-in is looked up only when no serve function was put in; when it is missing too, the
    // verb ends here.
    live::ResultsServer* server = serve ? nullptr : resultsServerFor(kVerb, streams);
    if (!serve && !server) return kExitFailed;
    live::StoredGroupSource source(group);
    live::LiveSite site(source);
    const std::string settings = parsed.value("--settings");
    if (!settings.empty()) {
        if (!fs::is_regular_file(settings, ec)) {
            streams.err << "kielwasser-cli " << kVerb << ": the settings file " << settings
                        << " is not there\n";
            return kExitFailed;
        }
        const util::IniFile ini = util::IniFile::load(settings);
        // The lambda holds its own copy of the INI, so it stays valid after `ini` leaves this
        // block, for as long as the site keeps the lambda.
        site.frameSettings = [ini](lists::FrameData& frame) { frame.readSettings(ini); };
    }
    // The first copy is taken now, so that a group that cannot be read is reported at once.
    site.follow();
    // No copy after the first follow means the group could not be read. An empty problem text is
    // reported as a possible save in progress.
    if (site.copies() == 0) {
        streams.err << "kielwasser-cli " << kVerb << ": " << group << " cannot be read"
                    << (site.problem().empty() ? " (a save is under way?)" : ":\n" + site.problem()) << "\n";
        return kExitFailed;
    }
    // A serve function that was put in takes precedence over the plug-in.
    return serve ? serve(site, options, streams.out, streams.err)
                 : server->serveUntilInterrupted(site, options, streams.out, streams.err);
}

} // namespace kw::cli
