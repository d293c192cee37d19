/*
 * Runs the pdf verb: a print-page list written as a PDF. runPdf parses the arguments into a
 * PdfRequest, checks that a list renderer exists and lets a CliSession open the group and call
 * writeList. writeList sets the print page as an operator would and produces the document with
 * ListProducer. It then discards the regatta, warns about requested classes that were not printed
 * and writes the PDF. The page's stored choices are saved only after the PDF has been written.
 */
#include "cli/PdfVerb.h"

#include "cli/CliSession.h"
#include "cli/ListArguments.h"
#include "cli/ListPdfFile.h"
#include "cli/StoredPrintChoices.h"
#include "cli/VerbArguments.h"
#include "lists/ListKinds.h"
#include "lists/ListProducer.h"
#include "lists/ListRenderer.h"
#include "lists/RecordText.h"
#include "lists/TSheetDrucken.h"
#include "masterdata/MasterData.h"
#include "store/ClassCodes.h"
#include "util/IntegerText.h"
#include "util/FilePaths.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

namespace kw::cli {

namespace {

// Names the verb in usage errors and in ListArguments::read.
constexpr std::string_view kVerb = "pdf";

// Lists only kinds that are built and printed, the same filter parseRequest applies. The seen set
// prints a kind once even if listKinds holds it more than once.
std::string kindsText() {
    std::string text = "List kinds this build writes (KIND, the print page's entry):\n";
    std::set<lists::ListKind> seen;
    for (const lists::ListKindInfo& info : lists::listKinds())
        if (info.built && lists::traitsOf(info.kind).printed() && seen.insert(info.kind).second)
            text += "  " + std::to_string(lists::kindNumber(info.kind)) + "  " + info.caption + "  " +
                    info.description + "\n";
    return text;
}

// group and target hold absolute paths; clubs is the --clubs value as given, tested with empty()
// in writeList.
struct PdfRequest {
    std::string group, target, clubs;
    ListArguments list;
};

// The first failing check sets error; unknown options, missing values and the positional count are
// checked before ListArguments::read sees the arguments.
std::optional<PdfRequest> parseRequest(const VerbArguments& parsed, std::string& error) {
    PdfRequest r;
    if (!parsed.unknownOption.empty())
        error = "unknown option " + parsed.unknownOption;
    else if (!parsed.missingValue.empty())
        error = parsed.missingValue + " needs a value";
    else if (parsed.positional.size() != 2)
        error = "expects GROUP.r47 and OUT.pdf";
    if (!error.empty()) return std::nullopt;
    const std::optional<ListArguments> list = ListArguments::read(parsed, kVerb, error);
    if (!list) return std::nullopt;
    r.group = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[0])));
    r.target = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[1])));
    r.list = *list;
    const lists::ListKind kind = r.list.kind;
    const lists::ListKindInfo* info = lists::listKindInfo(kind);
    if (!info || !info->built || !lists::traitsOf(kind).printed()) {
        error = "--list takes one of the kinds of `kielwasser-cli pdf --help`";
        return std::nullopt;
    }
    // A race of 0 counts as missing. Every race-needing kind other than SingleRace gets the
    // finish-list wording.
    if (lists::traitsOf(kind).needsRace() && r.list.race == 0) {
        error = kind == lists::ListKind::SingleRace ? "the single-race list needs --race"
                                                    : "the finish list needs --race";
        return std::nullopt;
    }
    r.clubs = parsed.value("--clubs");
    return r;
}

// The classes exist; the lists of the registration desk and the race committee that mix the boats of
// several classes take primary classes only, as the print page does.
bool classesAccepted(CliSession& session, lists::ListKind kind, const std::vector<int>& classes) {
    // Only kinds whose traits say primaryOnly refuse secondary classes; every class must exist in
    // any case.
    const bool primaryOnly = lists::traitsOf(kind).primaryOnly;
    for (int n : classes) {
        const lists::RecordText k =
            lists::RecordText::byKey(session.dm.table(store::TableId::Klassen), {store::Value(n)});
        // The first unknown or refused class stops the check with one message; later classes are
        // not looked at.
        if (!k.found()) {
            session.messages.error("Die Klassen-Nr. " + std::to_string(n) + " existiert nicht!");
            return false;
        }
        if (primaryOnly && store::classKindOf(k.text("Kl_Art")) == store::ClassKind::Secondary) {
            session.messages.error("Die Klassen-Nr. " + std::to_string(n) +
                                   " gehört zu einer Sekundär-Klasse!" + "\r" +
                                   "Für den gewählten Listentyp sind nur Primär-Klassen zulässig.");
            return false;
        }
    }
    return true;
}

// The receipts are printed from the entry page, not chosen on the print page: their list is asked
// for by kind and classes alone.
lists::ListOptions receiptOptions(const ListArguments& a) {
    // Receipts start from default options, so nothing set on the print page reaches their list.
    lists::ListOptions o;
    o.kind = a.kind;
    o.classes = a.classes;
    return o;
}

// The classes' lists as the print page previews them, made from the open regatta, which is then
// discarded: the print-mode runs wrote into its working tables only. The document goes to its file.
int writeList(CliSession& session, const PdfRequest& request, Streams& streams) {
    // Checked before the print page is built, so a bad class costs no page work.
    if (!classesAccepted(session, request.list.kind, request.list.classes)) return kExitFailed;
    // The choices are set on the print page as the operator sets them; what the page stores is kept
    // only when the list was written (below).
    lists::TSheetDrucken page(session.dm, session.params, session.engine, session.messages, session.errors);
    page.regattaOpened();
    PrintSettings settings{request.list.printSettings(streams)};
    // Links the settings to the page so the choices it stores can be saved after the write.
    linkPrintSettings(page, settings);
    const PageChoice choice = chooseOnPrintPage(page, session.params, request.list);
    if (choice.status == kExitUsage) return usageError(streams, kVerb, choice.usage);
    // Receipts skip the page's pre-list check.
    if (choice.status != kExitDone ||
        (request.list.kind != lists::ListKind::Receipt && !page.checkBeforeList()))
        return kExitFailed;
    lists::ListOptions options = page.options();
    if (request.list.kind == lists::ListKind::Receipt) options = receiptOptions(request.list);
    lists::FrameData frame = session.program.listFrame();
    // --english can only switch English on; without it the program's frame decides.
    if (request.list.english) frame.english = true;

    // The producer lays out pages with the renderer's metrics, so page breaks match the PDF.
    lists::ListProducer producer(session.dm, session.engine, session.messages, streams.lists->metrics());
    // The club file the lists look club names up in, when one is given.
    masterdata::MasterData master(session.dm, session.platform, session.errors, session.rules);
    if (!request.clubs.empty()) {
        if (!master.files.openFile(masterdata::MasterKind::Clubs,
                                   util::textOf(std::filesystem::absolute(util::pathOf(request.clubs)))))
            return kExitFailed;
        producer.setClubs(master.clubs);
    }
    const lists::Document document = producer.produce(options, frame);
    // Discarded right after producing and before any file is written.
    session.discardRegatta();
    // A requested class missing from printedClasses is only warned about; the PDF is still written
    // if any page exists.
    for (int classNo : options.classes)
        if (std::find(producer.printedClasses().begin(), producer.printedClasses().end(), classNo) ==
            producer.printedClasses().end())
            streams.err << "kielwasser-cli pdf: class " << classNo
                        << " is not on the list (no race scored, no results, or skipped)\n";
    // An empty document writes no file and stores no choices.
    if (document.pages.empty()) {
        streams.err << "kielwasser-cli pdf: no class of the list could be printed; nothing was written\n";
        return kExitFailed;
    }
    const int status = writeListPdf(document, request.target, session, streams);
    if (status != kExitDone) return status;
    // If storing the choices fails, the exit status is failure even though the PDF exists.
    return storePrintChoices(request.group, request.list, choice.stored, settings, streams) ? kExitDone
                                                                                            : kExitFailed;
}

} // namespace

int runPdf(const std::vector<std::string>& args, Streams& streams) {
    // Help is given only when it is the sole argument.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        streams.out << kindsText() << "\n" << ListArguments::optionsHelp();
        return kExitDone;
    }
    std::set<std::string> withValue = ListArguments::withValue();
    withValue.insert("--clubs");
    const VerbArguments parsed = VerbArguments::parse(args, ListArguments::flags(), withValue);
    std::string error;
    const std::optional<PdfRequest> request = parseRequest(parsed, error);
    if (!request) return usageError(streams, kVerb, error);
    // The renderer is checked before the session opens the group, so a missing renderer leaves the
    // group unopened.
    if (!listRendererFor(kVerb, streams)) return kExitFailed;
    CliSession session(streams.err, store::WriteSafety::Scripted, request->list.settings);
    return session.run(request->group, CliSession::Keep::Nothing,
                       [&] { return writeList(session, *request, streams); });
}

} // namespace kw::cli
