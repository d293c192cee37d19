#include "cli/ScoreVerb.h"

#include "cli/CliSession.h"
#include "cli/VerbArguments.h"
#include "entry/TSheetWertung.h"
#include "platform/MessageBox.h"
#include "scoring/GroupFinalLinks.h"
#include "scoring/ScoringEngine.h"
#include "store/ClassParams.h"
#include "util/IntegerText.h"
#include "util/FilePaths.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace kw::cli {

namespace {

constexpr std::string_view kVerb = "score";

// What the command line asks for, as the operator would set it on the scoring page.
struct ScoreRequest {
    std::string group;
    int classNo = 0;
    std::optional<std::set<int>> races; // nullopt: the stored marks as the page shows them
    std::optional<int> discards;        // nullopt: the class's stored number
    std::optional<bool> takeOver;       // nullopt: the class's stored choice
};

std::optional<int> numberIn(const std::string& text, int low, int high) {
    if (!util::isDigitsOnly(text) || text.empty() || text.size() > 3) return std::nullopt;
    const auto n = util::parseInteger(text);
    if (!n || *n < low || *n > high) return std::nullopt;
    return int(*n);
}

std::optional<std::set<int>> raceList(const std::string& text) {
    std::set<int> races;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const auto race = numberIn(text.substr(start, end - start), 1, scoring::RaceCount);
        if (!race) return std::nullopt;
        races.insert(*race);
        start = end + 1;
    }
    return races;
}

// The request, or the message of a usage error.
std::optional<ScoreRequest> parseRequest(const VerbArguments& parsed, std::string& error) {
    ScoreRequest request;
    if (!parsed.unknownOption.empty())
        error = "unknown option " + parsed.unknownOption;
    else if (!parsed.missingValue.empty())
        error = parsed.missingValue + " needs a value";
    else if (parsed.positional.size() != 1)
        error = "expects one GROUP.r47";
    else if (!parsed.has("--class"))
        error = "--class is missing";
    else if (parsed.has("--races") && parsed.has("--stored"))
        error = "--races and --stored exclude each other";
    if (!error.empty()) return std::nullopt;
    request.group = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[0])));
    const auto classNo = numberIn(parsed.value("--class"), 1, 15);
    if (!classNo)
        error = "--class takes a class number from 1 to 15";
    else
        request.classNo = *classNo;
    if (parsed.has("--races") && !(request.races = raceList(parsed.value("--races"))))
        error = "--races takes race numbers from 1 to 15 separated by commas, e.g. 1,3,4";
    if (parsed.has("--discards") &&
        !(request.discards = numberIn(parsed.value("--discards"), 0, entry::TSheetWertung::kMaxDiscards)))
        error = "--discards takes a number from 0 to 6";
    if (parsed.has("--secondary")) {
        const std::string choice = parsed.value("--secondary");
        if (choice == "own" || choice == "primary")
            request.takeOver = choice == "primary";
        else
            error = "--secondary takes own or primary";
    }
    if (!error.empty()) return std::nullopt;
    return request;
}

// Ticks the race boxes of exactly the races asked for. A race left out is not scored at all, so its
// fixing box is cleared too; a race asked for keeps the fixing box the page shows. A box the page
// shows ticked and disabled (a qualification race fixed in a final series) keeps its state whether
// its race is listed or not.
bool tickRaces(entry::TSheetWertung& page, const std::set<int>& races, Streams& streams) {
    for (int w = 1; w <= scoring::RaceCount; ++w) {
        const bool wanted = races.count(w) > 0;
        page::CheckBox& race = page.raceBox(w);
        if (wanted && !race.enabled() && !race.checked()) {
            streams.err << "kielwasser-cli " << kVerb << ": race " << w << " of class " << page.currentClass()
                        << " cannot be ticked (no results so far)\n";
            return false;
        }
        if (race.enabled() && race.checked() != wanted) race.viewToggled(wanted);
        page::CheckBox& fixing = page.fixingBox(w);
        if (!wanted && fixing.enabled() && fixing.checked()) fixing.viewToggled(false);
    }
    return true;
}

bool setDiscards(entry::TSheetWertung& page, int discards, Streams& streams) {
    if (!page.SpinEdWeStreich.enabled() && discards != 0) {
        streams.err << "kielwasser-cli " << kVerb << ": class " << page.currentClass()
                    << " has results in fewer than two races, so nothing can be discarded\n";
        return false;
    }
    if (page.SpinEdWeStreich.enabled()) page.SpinEdWeStreich.viewValueChanged(discards);
    return true;
}

// Where the page hides the choice, "own" is what the run does anyway; "primary" cannot be chosen.
int chooseSecondary(entry::TSheetWertung& page, const store::ClassParams& params, bool takeOver,
                    Streams& streams) {
    if (page.GrBoxWe3.visible()) {
        (takeOver ? page.RBtnWe2 : page.RBtnWe1).viewChosen();
        return kExitDone;
    }
    const bool secondary = params.at(page.currentClass()).isSecondary();
    if (!takeOver && secondary) return kExitDone;
    if (!secondary) {
        streams.err << "kielwasser-cli " << kVerb << ": class " << page.currentClass()
                    << " is no secondary class whose boats all have one primary class; --secondary does "
                       "not apply\n";
        return kExitFailed;
    }
    return usageError(streams, kVerb,
                      "class " + std::to_string(page.currentClass()) +
                          " is a secondary class whose boats do not all have one primary class, so it is "
                          "scored on its own; --secondary primary does not apply");
}

// The result grid as lines of tab-separated cells, written in one piece.
void printGrid(const page::StringGrid& grid, std::ostream& out) {
    std::string text;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            if (column > 0) text += '\t';
            text += grid.cell(row, column);
        }
        text += '\n';
    }
    out << text;
}

// The scoring page does what the operator would do: type the class number, tick the boxes, press
// Start. The exit status: done when the run was written back.
int scoreOnThePage(CliSession& session, const ScoreRequest& request, Streams& streams) {
    entry::TSheetWertung page(session.dm, session.params, session.engine, session.program.groupFinalLinks(),
                              session.messages);
    page.OnRegattaChanged = [&session] { session.files.markChanged(); };
    page.regattaOpened();
    page.EdWeKlNr.viewTextEdited(std::to_string(request.classNo));
    page.EdWeKlNr.viewFocusChanged(false);
    if (page.currentClass() != request.classNo) return kExitFailed;
    if (request.races && !tickRaces(page, *request.races, streams)) return kExitFailed;
    if (request.discards && !setDiscards(page, *request.discards, streams)) return kExitFailed;
    if (request.takeOver) {
        const int status = chooseSecondary(page, session.params, *request.takeOver, streams);
        if (status != kExitDone) return status;
    }
    page.WeStart.click();
    if (page.lastOutcome() != scoring::RunOutcome::Written) return kExitFailed;
    printGrid(page.StrGridE, streams.out);
    return kExitDone;
}

} // namespace

int runScore(const std::vector<std::string>& args, Streams& streams) {
    const VerbArguments parsed =
        VerbArguments::parse(args, {"--stored"}, {"--class", "--races", "--discards", "--secondary"});
    std::string error;
    const std::optional<ScoreRequest> request = parseRequest(parsed, error);
    if (!request) return usageError(streams, kVerb, error);

    CliSession session(streams.err);
    return session.run(request->group, CliSession::Keep::Changes,
                       [&] { return scoreOnThePage(session, *request, streams); });
}

} // namespace kw::cli
