/*
 * Writes the files of the print page's text and HTML buttons from the command line. runFiles
 * answers --help or hands the parsed arguments to parseRequest, which refuses bad combinations
 * before any group is opened. writeFiles then checks the classes, sets the choices on a
 * TSheetDrucken page and lets ResultFileExport write the files through a TargetDialogs that
 * answers each save dialog from the command-line target. The regatta is discarded after writing,
 * and the page's stored choices are kept only when one file was written per class. The four public
 * verbs differ only in name, format and whether the list kind is fixed.
 */
#include "cli/FileVerbs.h"

#include "cli/CliSession.h"
#include "cli/ListArguments.h"
#include "cli/StoredPrintChoices.h"
#include "exchange/ResultFileExport.h"
#include "lists/ListKinds.h"
#include "lists/RecordText.h"
#include "lists/TSheetDrucken.h"
#include "platform/Platform.h"
#include "store/DataModule.h"
#include "util/FilePaths.h"

#include <filesystem>
#include <optional>
#include <set>

namespace kw::cli {

namespace {

namespace fs = std::filesystem;
using exchange::FileFormat;
using exchange::ResultFileExport;

// The save dialog of a headless run: the path from the command line, or, when that is a folder, the
// proposed name in that folder.
class TargetDialogs : public platform::FileDialogs {
public:
    // target_ is the absolute OUT path made by parseRequest.
    explicit TargetDialogs(std::string target) : target_(std::move(target)) {}
    // Open and folder dialogs get no answer: a headless run has nothing to choose with.
    std::optional<std::string> openFile(const platform::FileDialogRequest&) override { return std::nullopt; }
    // For an existing folder the file goes there under the proposed name, e.g. target /tmp/out and
    // proposal K3.txt give /tmp/out/K3.txt; otherwise every save gets the target itself. An
    // is_directory error counts as not a folder.
    std::optional<std::string> saveFile(const platform::FileDialogRequest& request) override {
        std::error_code ec;
        if (fs::is_directory(util::pathOf(target_), ec))
            return util::textOf(util::pathOf(target_) / util::pathOf(request.fileName));
        return target_;
    }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }

private:
    std::string target_;
};

struct FileRequest {
    std::string group, target;
    ListArguments list;
};

// Sets error and returns nullopt at the first fault, so the order of the checks decides which
// message the user sees.
std::optional<FileRequest> parseRequest(std::string_view verb, const VerbArguments& parsed, FileFormat format,
                                        std::optional<lists::ListKind> fixedKind, std::string& error) {
    if (!parsed.unknownOption.empty())
        error = "unknown option " + parsed.unknownOption;
    else if (!parsed.missingValue.empty())
        error = parsed.missingValue + " needs a value";
    else if (parsed.positional.size() != 2)
        error = "expects GROUP.r47 and OUT";
    else if (fixedKind && parsed.has("--list"))
        error = "takes no --list";
    if (!error.empty()) return std::nullopt;
    FileRequest r;
    const std::optional<ListArguments> list =
        ListArguments::read(parsed, verb, error, fixedKind ? fixedKind : lists::ListKind::FourRaces);
    if (!list) return std::nullopt;
    r.list = *list;
    r.group = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[0])));
    r.target = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[1])));
    const lists::ListKind kind = r.list.kind;
    const bool entryOrCertificate =
        kind == lists::ListKind::EntryList || kind == lists::ListKind::CertificateFile;
    // The text verb refuses the entry list and certificate file even where ResultFileExport writes
    // them as text, because entry-file and certificate-file write those kinds.
    if (!ResultFileExport::writes(format, kind) ||
        (format == FileFormat::Text && !fixedKind && entryOrCertificate)) {
        error =
            std::string("--list takes one of the kinds of `kielwasser-cli ") + std::string(verb) + " --help`";
        return std::nullopt;
    }
    // A race of 0 means no --race was given, which a kind needing one race cannot use.
    if (lists::traitsOf(kind).needsRace() && r.list.race == 0) {
        error = "the single-race list needs --race";
        return std::nullopt;
    }
    std::error_code ec;
    // Each class gets a file of its own, and TargetDialogs returns the same path for every file
    // unless OUT is a folder, so several classes demand an existing folder.
    if (r.list.classes.size() > 1 && !fs::is_directory(r.target, ec)) {
        error = "several classes need an existing folder as OUT";
        return std::nullopt;
    }
    return r;
}

std::string kindsText(FileFormat format) {
    std::string text = "List kinds (KIND, the print page's entry):\n";
    // The kinds in the order of their numbers, each once; the entry list has a text verb of its own.
    std::set<lists::ListKind> kinds;
    // The certificate file never appears, having a verb of its own; the entry list is left out
    // only for the text format.
    for (const lists::ListKindInfo& info : lists::listKinds())
        if (ResultFileExport::writes(format, info.kind) && info.kind != lists::ListKind::CertificateFile &&
            !(format == FileFormat::Text && info.kind == lists::ListKind::EntryList))
            kinds.insert(info.kind);
    for (lists::ListKind kind : kinds) {
        const lists::ListKindInfo* info = lists::listKindInfo(kind);
        // A kind without info is shown with its number and an empty caption.
        text += "  " + std::to_string(lists::kindNumber(kind)) + "  " + (info ? info->caption : "") + "\n";
    }
    return text;
}

// The classes' files as the print page's buttons write them, made from the open regatta, which is
// then discarded: the print-mode runs wrote into its working tables only.
int writeFiles(CliSession& session, std::string_view verb, const FileRequest& request, FileFormat format,
               Streams& streams) {
    // The first class number missing from the Klassen table stops the run with the program's own
    // message before the print page is made.
    for (int n : request.list.classes)
        if (!lists::RecordText::byKey(session.dm.table(store::TableId::Klassen), {store::Value(n)}).found()) {
            session.messages.error("Die Klassen-Nr. " + std::to_string(n) + " existiert nicht!");
            return kExitFailed;
        }
    // The choices are set on the print page as the operator sets them; what the page stores is kept
    // only when every file was written (below).
    lists::TSheetDrucken page(session.dm, session.params, session.engine, session.messages, session.errors);
    page.regattaOpened();
    // settings stays linked to the page and is handed to storePrintChoices at the end, after every
    // file was written.
    PrintSettings settings{request.list.printSettings(streams)};
    linkPrintSettings(page, settings);
    const PageChoice choice = chooseOnPrintPage(page, session.params, request.list);
    // A usage status carries the page's message to the verb's synopsis; any other status other
    // than done is a failure.
    if (choice.status == kExitUsage) return usageError(streams, verb, choice.usage);
    if (choice.status != kExitDone) return kExitFailed;
    const lists::ListOptions options = page.options();
    lists::FrameData frame = session.program.listFrame();
    // --english can only switch English on; it never turns off an English frame from the program.
    if (request.list.english) frame.english = true;

    TargetDialogs dialogs(request.target);
    platform::Platform platform{session.messages, dialogs, session.desktop, session.clock};
    ResultFileExport files(session.dm, session.engine, platform);
    const std::vector<std::string> written = files.run(format, options, frame);
    // The regatta is discarded before the outcome is checked, so the print-mode changes never
    // reach the group, even on failure.
    session.discardRegatta();
    for (const std::string& path : written)
        streams.out << path << "\n";
    // Fewer files than classes fails without storing the choices, although the paths that were
    // written are already printed.
    if (written.size() != options.classes.size()) {
        streams.err << "kielwasser-cli " << verb << ": "
                    << (written.empty() ? "nothing was written" : "not every class was written")
                    << " (no race scored, no results, or the file could not be written)\n";
        return kExitFailed;
    }
    return storePrintChoices(request.group, request.list, choice.stored, settings, streams) ? kExitDone
                                                                                            : kExitFailed;
}

int runFiles(std::string_view verb, const std::vector<std::string>& args, Streams& streams, FileFormat format,
             std::optional<lists::ListKind> fixedKind) {
    // --help counts only as the sole argument; verbs with a fixed kind show no kinds list.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        if (!fixedKind) streams.out << kindsText(format) << "\n";
        streams.out << ListArguments::optionsHelp();
        return kExitDone;
    }
    const VerbArguments parsed =
        VerbArguments::parse(args, ListArguments::flags(), ListArguments::withValue());
    std::string error;
    const std::optional<FileRequest> request = parseRequest(verb, parsed, format, fixedKind, error);
    if (!request) return usageError(streams, verb, error);

    // Scripted write safety, with the --settings file the list arguments name.
    CliSession session(streams.err, store::WriteSafety::Scripted, request->list.settings);
    return session.run(request->group, CliSession::Keep::Nothing,
                       [&] { return writeFiles(session, verb, *request, format, streams); });
}

} // namespace

int runText(const std::vector<std::string>& args, Streams& streams) {
    return runFiles("text", args, streams, FileFormat::Text, std::nullopt);
}

int runHtml(const std::vector<std::string>& args, Streams& streams) {
    return runFiles("html", args, streams, FileFormat::Html, std::nullopt);
}

int runEntryFile(const std::vector<std::string>& args, Streams& streams) {
    return runFiles("entry-file", args, streams, FileFormat::Text, lists::ListKind::EntryList);
}

int runCertificateFile(const std::vector<std::string>& args, Streams& streams) {
    return runFiles("certificate-file", args, streams, FileFormat::Text, lists::ListKind::CertificateFile);
}

} // namespace kw::cli
