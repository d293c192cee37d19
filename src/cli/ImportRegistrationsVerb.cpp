/*
 * Carries out the import-registrations verb: a column map is chosen, the group is opened, and
 * RegistrationRun imports the registration CSV into it. The map comes from the --map INI file or
 * from the built-in layout. The club file of --clubs, when given, is opened and offered to the
 * run. Information messages are held from the import until the save, released only after a
 * successful save and dropped on any failure. Every path that stops after the group was opened
 * discards the regatta. On success the counts go to standard output and the protocol goes to the
 * --protocol file or to standard error.
 */
#include "cli/ImportRegistrationsVerb.h"

#include "cli/CliSession.h"
#include "cli/VerbArguments.h"
#include "exchange/RegistrationRun.h"
#include "masterdata/ClubLookup.h"
#include "masterdata/MasterFiles.h"
#include "store/DataModule.h"
#include "util/FileFailure.h"
#include "util/IniFile.h"
#include "util/Windows1252.h"
#include "util/FilePaths.h"

#include <filesystem>
#include <fstream>

namespace kw::cli {

namespace {

constexpr std::string_view kVerb = "import-registrations";

// The map of --map, or the built-in layout of the registration service's download.
std::optional<exchange::RegistrationMap> mapOf(const VerbArguments& parsed, Streams& streams) {
    // Without --map the built-in layout is used and nothing is read from disk.
    if (!parsed.has("--map")) return exchange::RegistrationMap::raceOfficeLayout();
    const std::string path = parsed.value("--map");
    std::error_code ec;
    // The error_code form does not throw, so a missing path and a folder both give this message.
    if (!std::filesystem::is_regular_file(path, ec)) {
        streams.err << "kielwasser-cli " << kVerb << ": the column map " << path << " cannot be found\n";
        return std::nullopt;
    }
    exchange::RegistrationMap map = exchange::RegistrationMap::fromIni(util::IniFile::load(path));
    // A map that assigns no column is refused before the group is opened.
    if (map.empty()) {
        streams.err << "kielwasser-cli " << kVerb << ": the column map " << path
                    << " assigns no column (section [" << exchange::RegistrationMap::kSection << "])\n";
        return std::nullopt;
    }
    return map;
}

// The protocol as the protocol window saves it: Windows-1252, CR LF.
bool writeProtocol(const exchange::RegistrationRun& run, const std::string& path, Streams& streams) {
    // Binary mode writes the text's line ends unchanged, and trunc replaces any earlier file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << util::utf8ToWindows1252(run.protocol().printText(run.protocolTime()));
    out.close();
    // The stream state is checked after close, so a failed write or a failed close both count as
    // failure.
    if (out) return true;
    streams.err << "kielwasser-cli " << kVerb << ": the protocol cannot be written to " << path << "\n";
    return false;
}

} // namespace

int runImportRegistrations(const std::vector<std::string>& args, Streams& streams) {
    const VerbArguments parsed = VerbArguments::parse(args, {"--utf8"}, {"--map", "--protocol", "--clubs"});
    if (!parsed.unknownOption.empty())
        return usageError(streams, kVerb, "unknown option " + parsed.unknownOption);
    if (!parsed.missingValue.empty())
        return usageError(streams, kVerb, parsed.missingValue + " needs a value");
    if (parsed.positional.size() != 2) return usageError(streams, kVerb, "expects GROUP.r47 and FILE.csv");
    const std::optional<exchange::RegistrationMap> map = mapOf(parsed, streams);
    if (!map) return kExitFailed;

    CliSession session(streams.err);
    const std::string group = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[0])));
    // When the group cannot be opened there is nothing to discard yet, so the verb just returns.
    if (!session.openGroup(group)) return kExitFailed;
    exchange::RegistrationRun run(session.dm, session.params, session.rules, session.platform, session.errors,
                                  util::textOf(std::filesystem::current_path()));
    masterdata::MasterFiles masterFiles(session.dm, session.platform, session.errors, session.copier);
    masterdata::ClubLookup clubs(session.dm); // the club file of --clubs
    if (parsed.has("--clubs")) {
        if (!masterFiles.openFile(masterdata::MasterKind::Clubs, parsed.value("--clubs"))) {
            session.discardRegatta();
            return kExitFailed;
        }
        // The lookup is handed to the run only with --clubs. The lambda refers to the local clubs,
        // which lives until this function returns.
        run.clubs = [&clubs] { return &clubs; };
    }
    exchange::RegistrationOptions options;
    options.utf8 = parsed.has("--utf8");
    // The report of success waits for the save.
    session.messages.hold(platform::MsgKind::Information);
    const exchange::RegistrationOutcome outcome = run.importFile(parsed.positional[1], *map, options);
    // Every outcome other than Imported discards the regatta, but only Failed adds the message
    // that the regatta stays as it was.
    if (outcome != exchange::RegistrationOutcome::Imported) {
        session.messages.dropHeld();
        session.discardRegatta();
        if (outcome == exchange::RegistrationOutcome::Failed)
            streams.err << "Error: Die Regatta \"" << group << "\" bleibt, wie sie war.\n";
        return kExitFailed;
    }
    std::string failure;
    bool saved = false;
    // An exception from the save is caught and its text kept, so it is reported like a save that
    // returned false.
    try {
        saved = session.files.save();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!saved) {
        session.messages.dropHeld();
        // With no exception text, the copier's last error is reported instead, if there is one.
        if (failure.empty()) failure = session.copier.lastError();
        try {
            session.discardRegatta();
        } catch (const std::exception&) {
            // The working tables that cannot be removed are no part of the stored group.
        }
        streams.err << "Error: Die Meldedaten wurden  n i c h t  in \"" << group
                    << "\" gespeichert; die Regatta bleibt, wie sie war.\n";
        if (!failure.empty()) streams.err << util::fileFailureReason(failure) << "\n";
        return kExitFailed;
    }
    // Saved: what is left to close (the working tables) is no part of the group.
    session.discardRegatta();
    session.messages.releaseHeld();
    // The counts come from the run's last result, and the protocol line count is its number of
    // remarks.
    const exchange::RegistrationResult& r = run.lastResult();
    streams.out << r.imported << " lines imported: " << r.added << " entries added, " << r.updated
                << " updated, " << run.protocol().remarks().size() << " protocol lines\n";
    // With --protocol the protocol goes only to that file, and the exit status then follows the
    // write.
    if (parsed.has("--protocol"))
        return writeProtocol(run, parsed.value("--protocol"), streams) ? kExitDone : kExitFailed;
    // Without --protocol each protocol line goes to standard error.
    for (const std::string& line : run.protocol().lines())
        streams.err << line << "\n";
    return kExitDone;
}

} // namespace kw::cli
