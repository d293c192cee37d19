#include "cli/PdfVerb.h"

#include "cli/CliSession.h"
#include "cli/GroupFinalSession.h"
#include "cli/VerbArguments.h"
#include "lists/ListKinds.h"
#include "lists/ListProducer.h"
#include "lists/ListRenderer.h"
#include "lists/RecordText.h"
#include "lists/Timestamp.h"
#include "util/IniFile.h"
#include "util/IntegerText.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

namespace kw::cli {

namespace {

constexpr std::string_view kVerb = "pdf";

std::optional<int> numberIn(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 3 || !util::isDigitsOnly(text)) return std::nullopt;
    const auto n = util::parseInteger(text);
    if (!n || *n < low || *n > high) return std::nullopt;
    return int(*n);
}

// "N" or "M:1,2,3": the classes in ascending order.
std::optional<std::vector<int>> classList(const std::string& text) {
    std::vector<int> classes;
    if (text.rfind("M:", 0) != 0) {
        const auto n = numberIn(text, 1, 15);
        if (!n) return std::nullopt;
        return std::vector<int>{*n};
    }
    std::size_t start = 2;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const auto n = numberIn(text.substr(start, end - start), 1, 15);
        if (!n) return std::nullopt;
        classes.push_back(*n);
        start = end + 1;
    }
    std::sort(classes.begin(), classes.end());
    classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
    return classes;
}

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
    else if (!parsed.has("--list"))
        error = "--list is missing";
    else if (!parsed.has("--class"))
        error = "--class is missing";
    if (!error.empty()) return std::nullopt;
    r.group = std::filesystem::absolute(parsed.positional[0]).string();
    r.target = std::filesystem::absolute(parsed.positional[1]).string();
    r.settings = parsed.value("--settings");
    const auto kind = numberIn(parsed.value("--list"), 1, 999);
    const lists::ListKindInfo* info = kind ? lists::listKindInfo(*kind) : nullptr;
    if (!info || !info->built) {
        error = "--list takes one of the kinds of `kielwasser-cli pdf --help`";
        return std::nullopt;
    }
    r.options.kind = *kind;
    const auto classes = classList(parsed.value("--class"));
    if (!classes) {
        error = "--class takes a class number from 1 to 15, or M: and class numbers separated by commas";
        return std::nullopt;
    }
    r.options.classes = *classes;
    if (parsed.has("--race")) {
        const auto race = numberIn(parsed.value("--race"), 1, 15);
        if (!race) {
            error = "--race takes a race number from 1 to 15";
            return std::nullopt;
        }
        r.options.race = *race;
    }
    if (r.options.kind == lists::kSingleRace && r.options.race == 0) {
        error = "the single-race list needs --race";
        return std::nullopt;
    }
    if (parsed.has("--status")) {
        const auto status = numberIn(parsed.value("--status"), 0, 2);
        if (!status) {
            error = "--status takes 0, 1 or 2";
            return std::nullopt;
        }
        r.options.resultStatus = *status;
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
        VerbArguments::parse(args, {}, {"--list", "--class", "--race", "--status", "--settings"});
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
