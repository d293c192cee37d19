/*
 * Runs the final verb, which drives the final page (TSheetFinale) of an open group the way an
 * operator would. parseRequest sorts the command line into one of four modes: planning, with race,
 * boats, multiplier, fleet groups and optional class numbers, or one of the switches --not-sailed,
 * --sailed and --reset. planFinal builds the page on the session's groups-and-finals state,
 * applies the mode through the page's controls, checks that the page took each step and prints the
 * Segler table. runFinal asks the session to keep the changes.
 */
#include "cli/FinalVerb.h"

#include "cli/CliSession.h"
#include "cli/VerbArguments.h"
#include "groups/TSheetFinale.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/TableRows.h"
#include "util/IntegerText.h"
#include "util/FilePaths.h"

#include <filesystem>
#include <optional>

namespace kw::cli {

namespace {

constexpr std::string_view kVerb = "final";

// Plan sets the final up, NotSailed and Sailed mark the fleet final, and Reset unchecks the final
// parameter box.
enum class Mode { Plan, NotSailed, Sailed, Reset };

// The class options in the order of the page's class fields.
const char* const kClassOptions[] = {"--final-class",   "--fleet-class-1", "--fleet-class-2",
                                     "--fleet-class-3", "--fleet-overall", "--overall"};

struct FinalRequest {
    std::string group;
    Mode mode = Mode::Plan;
    // These defaults are overwritten in Plan mode; multiplierTenths holds the multiplier times
    // ten, 20 for 2.0.
    int race = 0, boats = 10, multiplierTenths = 20, fleetGroups = 1;
    // One entry per option of kClassOptions, at the same index; empty means the field takes the
    // value from defaultClasses.
    std::array<std::optional<int>, 6> classes{};
};

// Takes one to three digits only, so signs, spaces and "0012" are refused; e.g. "7" in 1..15 gives
// 7, "16" gives nullopt.
std::optional<int> numberIn(const std::string& text, int low, int high) {
    if (!util::isDigitsOnly(text) || text.empty() || text.size() > 3) return std::nullopt;
    const auto n = util::parseInteger(text);
    if (!n || *n < low || *n > high) return std::nullopt;
    return int(*n);
}

std::optional<FinalRequest> parseRequest(const VerbArguments& parsed, std::string& error) {
    FinalRequest request;
    // Counting the switches lets one check refuse two switches together as well as a switch mixed
    // with planning options.
    const int switches =
        int(parsed.has("--not-sailed")) + int(parsed.has("--sailed")) + int(parsed.has("--reset"));
    const bool planning = parsed.has("--race") || parsed.has("--boats") || parsed.has("--multiplier") ||
                          parsed.has("--fleet-groups");
    if (!parsed.unknownOption.empty())
        error = "unknown option " + parsed.unknownOption;
    else if (!parsed.missingValue.empty())
        error = parsed.missingValue + " needs a value";
    else if (parsed.positional.size() != 1)
        error = "expects one GROUP.r47";
    else if (switches > 1 || (switches == 1 && planning))
        error = "--not-sailed, --sailed, --reset and the planning options exclude each other";
    else if (switches == 0 && !(parsed.has("--race") && parsed.has("--boats") && parsed.has("--multiplier") &&
                                parsed.has("--fleet-groups")))
        error = "planning the final needs --race, --boats, --multiplier and --fleet-groups";
    if (!error.empty()) return std::nullopt;
    request.group = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[0])));
    if (parsed.has("--not-sailed")) request.mode = Mode::NotSailed;
    if (parsed.has("--sailed")) request.mode = Mode::Sailed;
    if (parsed.has("--reset")) request.mode = Mode::Reset;
    // A switch mode returns before any value is checked, so class options given with it are never
    // read.
    if (request.mode != Mode::Plan) return request;
    const auto race = numberIn(parsed.value("--race"), 1, 15);
    const auto boats = numberIn(parsed.value("--boats"), 2, 99);
    const auto groups = numberIn(parsed.value("--fleet-groups"), 1, 3);
    const std::string m = parsed.value("--multiplier");
    // Point or comma are both accepted: "1,5" gives 15 and "2" gives 20, while "2.5" gives 0 and
    // so an error.
    const int tenths = m == "1.0" || m == "1,0" || m == "1"   ? 10
                       : m == "1.5" || m == "1,5"             ? 15
                       : m == "2.0" || m == "2,0" || m == "2" ? 20
                                                              : 0;
    if (!race)
        error = "--race takes a race number from 1 to 15";
    else if (!boats)
        error = "--boats takes 2 to 99 boats";
    else if (!groups)
        error = "--fleet-groups takes 1 to 3 groups";
    else if (tenths == 0)
        error = "--multiplier takes 1.0, 1.5 or 2.0";
    // Class options are checked in page field order until the first bad one; 0 is accepted here.
    for (std::size_t i = 0; i < 6 && error.empty(); ++i) {
        if (!parsed.has(kClassOptions[i])) continue;
        if (!(request.classes[i] = numberIn(parsed.value(kClassOptions[i]), 0, 15)))
            error = std::string(kClassOptions[i]) + " takes a class number from 0 to 15";
    }
    if (!error.empty()) return std::nullopt;
    // All three are set here, because a missing one would have set an error above.
    request.race = *race;
    request.boats = *boats;
    request.fleetGroups = *groups;
    request.multiplierTenths = tenths;
    return request;
}

// The classes the page would be given when no option names them: the primary classes marked MO-F
// other than the qualifying class in ascending order for the final and the fleet groups, the
// secondary ones for the fleet overall result (with more than one fleet group) and the overall result.
std::array<int, 6> defaultClasses(const store::ClassParams& params, int qualifying, int fleetGroups) {
    std::vector<int> primary, secondary;
    params.forEachDefined([&](int n, const store::ClassParam& p) {
        // Classes not marked for the final, and the qualifying class, take no field.
        if (!p.Final || n == qualifying) return;
        (p.isSecondary() ? secondary : primary).push_back(n);
    });
    std::array<int, 6> classes{};
    // The first 1 + fleetGroups primary classes fill the final field and the fleet-group fields;
    // e.g. two fleet groups and primaries 2, 3, 5, 7 give 2, 3, 5 and leave the third fleet-group
    // field 0.
    for (std::size_t i = 0; i < primary.size() && i < std::size_t(1 + fleetGroups); ++i)
        classes[i] = primary[i];
    std::size_t s = 0;
    // With one fleet group the fleet overall field stays 0 and the first secondary class goes to
    // the overall field; otherwise the first two secondaries fill both.
    if (fleetGroups > 1 && s < secondary.size()) classes[4] = secondary[s++];
    if (s < secondary.size()) classes[5] = secondary[s];
    return classes;
}

// A value change followed by a focus loss, as when the operator types into the field and leaves
// it.
void setField(page::SpinEdit& field, int value) {
    field.viewValueChanged(value);
    field.viewFocusChanged(false);
}

// The result of every mode: tab-separated columns of each Segler record.
void printEntries(store::DataModule& dm, std::ostream& out) {
    store::TableRows segler(dm.table(store::TableId::Segler));
    out << "Segel-Nr\tRang\tP\tS1\tS2\n";
    for (store::RecordId id : segler.ids())
        out << segler.text(id, "SNr") << "\t" << segler.text(id, "GesamtRg") << "\t" << segler.text(id, "PKl")
            << "\t" << segler.text(id, "SK1") << "\t" << segler.text(id, "SK2") << "\n";
}

bool plan(groups::TSheetFinale& page, groups::GroupsAndFinals& state, const FinalRequest& r) {
    // A final already set up is reset first; if the box stays checked, the page refused and
    // planning fails.
    if (page.CbFinalParam.checked()) {
        page.CbFinalParam.viewToggled(false);
        if (page.CbFinalParam.checked()) return false;
    }
    page.CbFinalParam.viewToggled(true);
    // Checking the box must unlock the page's fields, or planning stops.
    if (!page.unlocked()) return false;
    setField(page.SpinEdFinalWF, r.race);
    setField(page.SpinEdFinalBoote, r.boats);
    setField(page.SpinEdPktMulti, r.multiplierTenths);
    // The fleet-group field gets only the value change, with no focus loss.
    page.SpinEdFlottGrup.viewValueChanged(r.fleetGroups);
    // The defaults use the fleet-group count just given.
    const std::array<int, 6> defaults = defaultClasses(state.params(), state.final.Qualifying, r.fleetGroups);
    page::SpinEdit* fields[] = {&page.SpinEdFinalPKl,  &page.SpinEdFlott1PKl,  &page.SpinEdFlott2PKl,
                                &page.SpinEdFlott3PKl, &page.SpinEdFlottenSKl, &page.SpinEdGesamtSKl};
    for (std::size_t i = 0; i < 6; ++i) {
        const int value = r.classes[i].value_or(defaults[i]);
        // A disabled field is left alone when its wanted value is nonzero, while a zero is still
        // set; a set field that does not hold the value afterwards makes planning fail.
        if (!fields[i]->enabled() && value != 0) continue;
        setField(*fields[i], value);
        if (fields[i]->value() != value) return false;
    }
    // The takeover succeeds only when the page sets the final option and locks its fields again.
    page.BtnFinalUebernehmen.click();
    return state.final.Option && !page.unlocked();
}

bool planFinal(CliSession& session, const FinalRequest& r, Streams& streams) {
    groups::TSheetFinale page(session.groupsAndFinals, session.messages);
    page.regattaOpened();
    groups::GroupsAndFinals& state = session.groupsAndFinals;
    // Nothing on the page is changed when no class is marked for the final.
    if (!state.anyFinalClass()) {
        streams.err << "kielwasser-cli " << kVerb
                    << ": no class is marked MO-F; the regatta has no final page\n";
        return false;
    }
    switch (r.mode) {
    case Mode::Plan:
        if (!plan(page, state, r)) return false;
        break;
    case Mode::NotSailed:
    case Mode::Sailed: {
        const bool wanted = r.mode == Mode::NotSailed;
        if (!page.ChBoxFinalFlotte.enabled()) {
            streams.err
                << "kielwasser-cli " << kVerb
                << ": the fleet final can be marked sailed or not sailed only after the final race was "
                   "scored\n";
            return false;
        }
        // The box is toggled only when it differs, so repeating the same switch changes nothing.
        if (page.ChBoxFinalFlotte.checked() != wanted) page.ChBoxFinalFlotte.viewToggled(wanted);
        break;
    }
    case Mode::Reset:
        // Resetting a final that is not set up succeeds and still prints the entries.
        if (!page.CbFinalParam.checked()) break;
        page.CbFinalParam.viewToggled(false);
        if (page.CbFinalParam.checked()) return false;
        break;
    }
    printEntries(session.dm, streams.out);
    return true;
}

} // namespace

int runFinal(const std::vector<std::string>& args, Streams& streams) {
    // The first list holds the flags, the second the options that take a value.
    const VerbArguments parsed = VerbArguments::parse(args, {"--not-sailed", "--sailed", "--reset"},
                                                      {"--race", "--boats", "--multiplier", "--fleet-groups",
                                                       "--final-class", "--fleet-class-1", "--fleet-class-2",
                                                       "--fleet-class-3", "--fleet-overall", "--overall"});
    std::string error;
    const std::optional<FinalRequest> request = parseRequest(parsed, error);
    if (!request) return usageError(streams, kVerb, error);
    CliSession session(streams.err);
    return session.run(request->group, CliSession::Keep::Changes,
                       [&] { return planFinal(session, *request, streams) ? kExitDone : kExitFailed; });
}

} // namespace kw::cli
