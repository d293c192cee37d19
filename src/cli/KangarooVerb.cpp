/*
 * Implements the kangaroo command. runKangaroo splits the arguments with VerbArguments, and
 * parseRequest checks them into a KangarooRequest. A CliSession then opens the group, keeps
 * nothing of it, and runs startList. startList drives the kangaroo start dialog as an operator
 * would: it sets the race and the duration, presses start, prints the dialog's rows to standard
 * output and writes the dialog's list document with writeListPdf. Every failure path returns
 * kExitFailed or a usage error before any PDF is written.
 */
#include "cli/KangarooVerb.h"

#include "cli/CliSession.h"
#include "cli/ListPdfFile.h"
#include "cli/VerbArguments.h"
#include "kangaroo/TKaenguruh.h"
#include "lists/ListRenderer.h"
#include "util/IntegerText.h"
#include "util/FilePaths.h"

#include <filesystem>
#include <optional>

namespace kw::cli {

namespace {

constexpr std::string_view kVerb = "kangaroo";

struct KangarooRequest {
    std::string group, target, duration, settings;
    int race = 1;
};

// Only the first problem found is reported, checked in this order: unknown option, option without
// value, positional count, missing --duration. The two paths are made absolute at once.
std::optional<KangarooRequest> parseRequest(const VerbArguments& parsed, std::string& error) {
    KangarooRequest r;
    if (!parsed.unknownOption.empty())
        error = "unknown option " + parsed.unknownOption;
    else if (!parsed.missingValue.empty())
        error = parsed.missingValue + " needs a value";
    else if (parsed.positional.size() != 2)
        error = "expects GROUP.r47 and OUT.pdf";
    else if (!parsed.has("--duration"))
        error = "--duration is missing";
    if (!error.empty()) return std::nullopt;
    r.group = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[0])));
    r.target = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[1])));
    r.duration = parsed.value("--duration");
    r.settings = parsed.value("--settings");
    if (parsed.has("--race")) {
        const std::string text = parsed.value("--race");
        // The digit and length checks run before parseInteger, so "123" or "+7" are refused
        // without parsing. "07" passes and gives 7, while "0" and "16" fail the range test below.
        const auto n = util::isDigitsOnly(text) && !text.empty() && text.size() <= 2
                           ? util::parseInteger(text)
                           : std::nullopt;
        if (!n || *n < 1 || *n > 15) {
            error = "--race takes a race number from 1 to 15";
            return std::nullopt;
        }
        r.race = int(*n);
    }
    return r;
}

// As the operator would: the dialog opens, the duration and race are typed, "Startliste"; the rows
// go to standard output and the printed list into its file.
int startList(CliSession& session, const KangarooRequest& request, Streams& streams) {
    // The callbacks for font metrics and list frame must be in place before prepare(), which may
    // already use them. The metrics lambda captures a reference into streams.lists, so streams
    // must outlive the dialog.
    kangaroo::TKaenguruh dialog(session.dm, session.params, session.messages, session.errors);
    const lists::FontMetrics& metrics = streams.lists->metrics();
    dialog.Metrics = [&metrics]() -> const lists::FontMetrics& { return metrics; };
    dialog.FrameSource = [&session] { return session.program.listFrame(); };
    if (!dialog.prepare({})) return kExitFailed;
    // The race is set before the duration is typed. Leaving the duration field (EdUWfDauerExit) is
    // what lets the dialog accept or refuse the duration and enable BtnStart.
    dialog.SpinUWfNr.viewValueChanged(request.race);
    dialog.EdUWfDauer.viewTextEdited(request.duration);
    dialog.EdUWfDauerExit();
    // BtnStart stays disabled when the dialog refused the typed duration.
    if (!dialog.BtnStart.enabled()) {
        streams.err << "kielwasser-cli kangaroo: --duration takes a planned duration hh:mm above 00:00\n";
        return kExitFailed;
    }
    dialog.BtnStartClick();
    for (const std::string& row : dialog.lbKaenguruh.items())
        streams.out << row << "\n";
    // The rows are already on standard output at this point, but a disabled print button means no
    // PDF is written.
    if (!dialog.BtnDruck.enabled()) {
        streams.err << "kielwasser-cli kangaroo: the start list is incomplete; nothing was written\n";
        return kExitFailed;
    }
    const lists::Document document = dialog.listDocument();
    session.discardRegatta();
    return writeListPdf(document, request.target, session, streams);
}

} // namespace

int runKangaroo(const std::vector<std::string>& args, Streams& streams) {
    const VerbArguments parsed = VerbArguments::parse(args, {}, {"--duration", "--race", "--settings"});
    std::string error;
    const std::optional<KangarooRequest> request = parseRequest(parsed, error);
    if (!request) return usageError(streams, kVerb, error);
    // Checked before CliSession is constructed, so a missing renderer fails before the group is
    // opened.
    if (!listRendererFor(kVerb, streams)) return kExitFailed;
    // The start list is made from the regatta; the group is not changed.
    CliSession session(streams.err, store::WriteSafety::Scripted, request->settings);
    return session.run(request->group, CliSession::Keep::Nothing,
                       [&] { return startList(session, *request, streams); });
}

} // namespace kw::cli
