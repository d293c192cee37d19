#include "cli/PdfVerb.h"

#include "cli/CliSession.h"
#include "cli/GroupFinalSession.h"
#include "cli/ListArguments.h"
#include "cli/VerbArguments.h"
#include "lists/ListKinds.h"
#include "lists/ListProducer.h"
#include "lists/ListRenderer.h"
#include "lists/RecordText.h"
#include "lists/Timestamp.h"
#include "util/IniFile.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

namespace kw::cli {

namespace {

constexpr std::string_view kVerb = "pdf";

std::string kindsText() {
    std::string text = "List kinds this build writes (KIND, the print page's entry):\n";
    std::set<int> seen;
    for (const lists::ListKindInfo& info : lists::listKinds())
        if (info.built && seen.insert(info.kind).second)
            text += "  " + std::to_string(info.kind) + "  " + info.caption + "  " + info.description + "\n";
    return text;
}

struct PdfRequest {
    std::string group, target, settings;
    bool english = false;
    lists::ListOptions options;
};

std::optional<PdfRequest> parseRequest(const VerbArguments& parsed, std::string& error) {
    PdfRequest r;
    if (!parsed.unknownOption.empty())
        error = "unknown option " + parsed.unknownOption;
    else if (!parsed.missingValue.empty())
        error = parsed.missingValue + " needs a value";
    else if (parsed.positional.size() != 2)
        error = "expects GROUP.r47 and OUT.pdf";
    if (!error.empty()) return std::nullopt;
    const std::optional<ListArguments> list = ListArguments::read(parsed, error);
    if (!list) return std::nullopt;
    r.group = std::filesystem::absolute(parsed.positional[0]).string();
    r.target = std::filesystem::absolute(parsed.positional[1]).string();
    r.settings = list->settings;
    r.english = list->english;
    r.options = list->options;
    const lists::ListKindInfo* info = lists::listKindInfo(r.options.kind);
    if (!info || !info->built) {
        error = "--list takes one of the kinds of `kielwasser-cli pdf --help`";
        return std::nullopt;
    }
    if (r.options.kind == lists::kSingleRace && r.options.race == 0) {
        error = "the single-race list needs --race";
        return std::nullopt;
    }
    return r;
}

bool classesExist(CliSession& session, const std::vector<int>& classes) {
    for (int n : classes)
        if (!lists::RecordText::byKey(session.dm.table(store::TableId::Klassen), {store::Value(n)}).found()) {
            session.messages.error("Die Klassen-Nr. " + std::to_string(n) + " existiert nicht!");
            return false;
        }
    return true;
}

} // namespace

int runPdf(const std::vector<std::string>& args, Streams& streams) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        streams.out << kindsText();
        return kExitDone;
    }
    const VerbArguments parsed =
        VerbArguments::parse(args, ListArguments::flags(), ListArguments::withValue());
    std::string error;
    const std::optional<PdfRequest> request = parseRequest(parsed, error);
    if (!request) return usageError(streams, kVerb, error);
    if (!streams.lists) {
        streams.err << "kielwasser-cli pdf: this build has no PDF writer (built without Qt)\n";
        return kExitFailed;
    }

    CliSession session(streams.err);
    // The operator of a scripted run wants the list: a layout too small for the races still prints.
    session.messages.answerQuestion(lists::ListProducer::kCapacityQuestion, platform::Answer::Yes);
    session.dialogs.preset(request->group);
    if (!session.files.openRegatta()) return kExitFailed;
    if (!classesExist(session, request->options.classes)) {
        session.discardRegatta();
        return kExitFailed;
    }
    lists::FrameData frame;
    frame.readRegatta(session.dm.table(store::TableId::Regatta));
    if (request->english) frame.english = true;
    if (!request->settings.empty()) frame.readSettings(util::IniFile::load(request->settings));
    frame.timestamp = lists::timestampText(session.clock.now());

    scoring::GroupFinalHooks noGroupsOrFinals;
    scoring::ScoringEngine engine(session.dm, session.params, session.platform, session.errors,
                                  noGroupsOrFinals);
    lists::ListProducer producer(session.dm, engine, session.messages, streams.lists->metrics());
    const lists::Document document = producer.produce(request->options, frame);
    // The print-mode runs wrote into the working tables only; the stored group stays as it was.
    session.discardRegatta();
    for (int classNo : request->options.classes)
        if (std::find(producer.printedClasses().begin(), producer.printedClasses().end(), classNo) ==
            producer.printedClasses().end())
            streams.err << "kielwasser-cli pdf: class " << classNo
                        << " is not on the list (no race scored, no results, or skipped)\n";
    if (document.pages.empty()) {
        streams.err << "kielwasser-cli pdf: no class of the list could be printed; nothing was written\n";
        return kExitFailed;
    }
    std::string writeError;
    if (!streams.lists->writePdf(document, request->target, writeError)) {
        session.messages.error("Die PDF-Datei " + request->target + " konnte nicht geschrieben werden!\r" +
                               writeError);
        return kExitFailed;
    }
    streams.out << request->target << ": " << document.pages.size()
                << (document.pages.size() == 1 ? " page" : " pages") << "\n";
    return kExitDone;
}

} // namespace kw::cli
