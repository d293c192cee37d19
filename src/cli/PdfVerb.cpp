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
#include "masterdata/MasterData.h"
#include "store/ClassCodes.h"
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

std::string kindsText() {
    std::string text = "List kinds this build writes (KIND, the print page's entry):\n";
    std::set<int> seen;
    for (const lists::ListKindInfo& info : lists::listKinds())
        if (info.built && seen.insert(info.kind).second)
            text += "  " + std::to_string(info.kind) + "  " + info.caption + "  " + info.description + "\n";
    return text;
}

struct PdfRequest {
    std::string group, target, settings, clubs;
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
    if ((r.options.kind == lists::kSingleRace || r.options.kind == lists::kFinishList) &&
        r.options.race == 0) {
        error = r.options.kind == lists::kSingleRace ? "the single-race list needs --race"
                                                     : "the finish list needs --race";
        return std::nullopt;
    }
    // The choices of the office and race-committee lists.
    struct Choice {
        const char* option;
        int low, high;
        int lists::ListOptions::*field;
        const char* message;
    };
    for (const Choice& c : {
             Choice{"--checkin", 0, 2, &lists::ListOptions::checkInSelection,
                    "--checkin takes 0 (all), 1 (only checked in) or 2 (only not checked in)"},
             Choice{"--empty-rows", 0, 150, &lists::ListOptions::emptyRows, "--empty-rows takes 0 to 150"},
             Choice{"--columns", 0, 3, &lists::ListOptions::columns, "--columns takes 0 (automatic) to 3"},
             Choice{"--max-boats", 0, 500, &lists::ListOptions::maxBoats, "--max-boats takes 0 to 500"},
             Choice{"--team-discards", 0, 3, &lists::ListOptions::teamDiscards,
                    "--team-discards takes 0 to 3"},
         }) {
        if (!parsed.has(c.option)) continue;
        const auto n = numberIn(parsed.value(c.option), c.low, c.high);
        if (!n) {
            error = c.message;
            return std::nullopt;
        }
        r.options.*c.field = *n;
    }
    if ((r.options.kind == lists::kFinishSheet || r.options.kind == lists::kMarkControl) &&
        r.options.maxBoats == 0) {
        error = "the finish sheet and the course-mark sheet without sail numbers need --max-boats (1 to 500)";
        return std::nullopt;
    }
    r.clubs = parsed.value("--clubs");
    return r;
}

// The classes exist; the lists of the registration desk and the race committee that mix the boats of
// several classes take primary classes only, as the print page does.
bool classesAccepted(CliSession& session, const lists::ListOptions& options) {
    const int kind = options.kind;
    const bool primaryOnly =
        kind == lists::kCheckInList || (kind >= lists::kStartCheck && kind <= lists::kCheckOut);
    for (int n : options.classes) {
        const lists::RecordText k =
            lists::RecordText::byKey(session.dm.table(store::TableId::Klassen), {store::Value(n)});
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

} // namespace

int runPdf(const std::vector<std::string>& args, Streams& streams) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        streams.out << kindsText();
        return kExitDone;
    }
    std::set<std::string> withValue = ListArguments::withValue();
    withValue.insert({"--checkin", "--empty-rows", "--columns", "--max-boats", "--team-discards", "--clubs"});
    const VerbArguments parsed = VerbArguments::parse(args, ListArguments::flags(), withValue);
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
    if (!classesAccepted(session, request->options)) {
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
    // The club file the lists look club names up in, when one is given.
    masterdata::MasterData master(session.dm, session.platform, session.errors, session.rules);
    if (!request->clubs.empty()) {
        if (!master.files.openFile(masterdata::MasterKind::Clubs,
                                   std::filesystem::absolute(request->clubs).string())) {
            session.discardRegatta();
            return kExitFailed;
        }
        producer.setClubs(master.clubs);
    }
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
