#include "cli/ImportCsvVerb.h"

#include "cli/CliSession.h"
#include "cli/TempFolder.h"
#include "cli/VerbArguments.h"
#include "exchange/RegattaCsvImport.h"
#include "platform/MessageBox.h"
#include "store/TableLayouts.h"
#include "util/FileFailure.h"
#include "util/TextCase.h"
#include "util/FilePaths.h"

#include <filesystem>

namespace kw::cli {

namespace {

constexpr std::string_view kVerb = "import-csv";
constexpr const char* kOverwriteQuestion = "Eine Datei mit diesem Namen existiert bereits!  Überschreiben?";

bool hasGroupExtension(const std::string& path) {
    std::string extension = util::textOf(util::pathOf(path).extension());
    return util::equalsIgnoringCase(extension, ".r47");
}

// Renames the files of the group saved at `staged` to the group `group`, the main file last, so that
// the group is complete before its main file appears. A stored extra-crew file of an older group of
// that name that the new group does not have goes.
bool moveIntoPlace(const std::string& staged, const std::string& group, Streams& streams) {
    namespace fs = std::filesystem;
    const std::string stagedBase = staged.substr(0, staged.size() - 4),
                      base = group.substr(0, group.size() - 4);
    std::error_code ec;
    for (store::TableId id : {store::TableId::Klassen, store::TableId::Segler, store::TableId::Ergeb,
                              store::TableId::Wf, store::TableId::Crew, store::TableId::Regatta}) {
        const bool main = id == store::TableId::Regatta;
        const std::string from = main ? staged : store::RegattaFileGroup::storedName(stagedBase, id);
        const std::string to = main ? group : store::RegattaFileGroup::storedName(base, id);
        if (!fs::exists(util::pathOf(from), ec)) {
            if (id == store::TableId::Crew) fs::remove(util::pathOf(to), ec);
            continue;
        }
        fs::rename(util::pathOf(from), util::pathOf(to), ec);
        if (ec) {
            streams.err << "Error: Beim Speichern der Datei \"" << to << "\"\nist ein Fehler aufgetreten!\n"
                        << util::fileFailureReason(ec.message()) << "\n"
                        << "kielwasser-cli " << kVerb << ": " << ec.message() << "\n";
            return false;
        }
    }
    return true;
}

int importAndSave(CliSession& session, const std::string& csv, const std::string& group, Streams& streams) {
    // The new regatta's working tables are the verb's own business: a failure to make them is told in
    // the verb's words, which name the group.
    session.messages.hold(platform::MsgKind::Warning);
    session.messages.hold(platform::MsgKind::Error);
    const bool made = session.files.newRegatta();
    session.messages.dropHeld();
    session.messages.hold(platform::MsgKind::Information);
    if (!made) {
        streams.err << "Error: Die Regatta \"" << group << "\" wurde  n i c h t  angelegt:\n"
                    << "Im Ordner für die neue Regatta kann nicht geschrieben werden (Datenträger voll?).\n";
        return kExitFailed;
    }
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
    std::error_code ec;
    if (std::filesystem::exists(util::pathOf(group), ec) &&
        session.messages.show(platform::MsgKind::Warning, kOverwriteQuestion, platform::Buttons::YesNo) !=
            platform::Answer::Yes) {
        session.discardRegatta();
        return kExitFailed;
    }
    // The group is saved into a folder of its own beside its place and moved there only when every file
    // is complete: a full disk or another failure leaves no half-written group behind.
    TempFolder staging(util::textOf(util::pathOf(group).parent_path()));
    if (!staging.created()) {
        streams.err << "Error: Im Ordner \"" << util::textOf(util::pathOf(group).parent_path())
                    << "\"\nkann nicht geschrieben werden!\n";
        session.discardRegatta();
        return kExitFailed;
    }
    const std::string name = util::textOf(util::pathOf(group).filename());
    const std::string staged = util::textOf(util::pathOf(staging.path()) / util::pathOf(name));
    // The messages of the save name the files of the group, not their place while they are written.
    session.messages.rename(staged.substr(0, staged.size() - name.size()),
                            group.substr(0, group.size() - name.size()));
    session.dialogs.preset(staged);
    if (!session.files.saveAs()) {
        if (!session.copier.lastError().empty())
            streams.err << "Error: " << util::fileFailureReason(session.copier.lastError()) << "\n";
        session.discardRegatta();
        return kExitFailed;
    }
    if (!session.files.closeRegatta()) return kExitFailed;
    return moveIntoPlace(staged, group, streams) ? kExitDone : kExitFailed;
}

// The regatta is imported, saved and moved into place before the import's report of success is
// shown; a failure drops that report.
int importInto(CliSession& session, const std::string& csv, const std::string& group, Streams& streams) {
    const int status = importAndSave(session, csv, group, streams);
    if (status == kExitDone)
        session.messages.releaseHeld();
    else
        session.messages.dropHeld();
    return status;
}

} // namespace

int runImportCsv(const std::vector<std::string>& args, Streams& streams) {
    VerbArguments parsed = VerbArguments::parse(args, {"--force"});
    if (!parsed.unknownOption.empty())
        return usageError(streams, kVerb, "unknown option " + parsed.unknownOption);
    if (parsed.positional.size() != 2)
        return usageError(streams, kVerb, "expects EXCHANGE.csv and GROUP.r47");
    const std::string& csv = parsed.positional[0];
    std::string group = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[1])));
    if (!hasGroupExtension(group))
        return usageError(streams, kVerb, "the file group must end with .r47: " + group);
    std::error_code ec;
    if (std::filesystem::exists(util::pathOf(group), ec) && !std::filesystem::is_regular_file(util::pathOf(group), ec)) {
        streams.err << "Error: Die Datei  \"" << parsed.positional[1] << "\"\n"
                    << (std::filesystem::is_directory(util::pathOf(group), ec) ? "ist keine Datei, sondern ein Ordner!"
                                                                 : "ist keine gewöhnliche Datei!")
                    << "\n";
        return kExitFailed;
    }
    if (std::filesystem::exists(util::pathOf(group), ec) && !parsed.has("--force")) {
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
    // A group a running program has open is not replaced under it.
    if (auto other = session.files.lockedElsewhere(group)) {
        session.messages.warning(store::RegattaFileGroup::lockedText(group, *other));
        return kExitFailed;
    }
    session.files.setRegattaFolder(work.path());
    return importInto(session, csv, group, streams);
}

} // namespace kw::cli
