/*
 * Carries out the groups verb: the options become a GroupsRequest, the group file is opened in a
 * CliSession, and formGroups drives the group page and its wizard just as a user would. Each
 * wizard step is a click on "Weiter" that first checks the wizard is visible and on the expected
 * page, and afterwards checks that the page reported no error. Meander, colours and gold
 * formations walk their own page sequences. Reset and the random qualification draw press page
 * buttons, and those buttons are refused once races were sailed in group scoring. The entries are
 * printed only when every step succeeded.
 */
#include "cli/GroupsVerb.h"

#include "cli/CliSession.h"
#include "cli/VerbArguments.h"
#include "groups/TSheetGruppen.h"
#include "store/DataModule.h"
#include "store/TableRows.h"
#include "util/IntegerText.h"
#include "util/FilePaths.h"

#include <filesystem>
#include <optional>

namespace kw::cli {

namespace {

constexpr std::string_view kVerb = "groups";

// RandomOnly is the kind left when only --random-quali is given, so that the draw runs without a
// formation.
enum class Kind { Meander, Colours, Gold, Reset, RandomOnly };

struct GroupsRequest {
    std::string group;
    Kind kind = Kind::RandomOnly;
    int number = 0; // groups, pair choice or gold boats
    std::optional<int> goldClass, silverClass;
    bool afterRaces = false;
    bool randomQuali = false;
};

// Only one to three digits pass, so "042" gives 42 while "0042" or "-1" is refused. A value
// outside low..high is refused too, for example "5" for --meander with range 2 to 4.
std::optional<int> numberIn(const std::string& text, int low, int high) {
    if (!util::isDigitsOnly(text) || text.empty() || text.size() > 3) return std::nullopt;
    const auto n = util::parseInteger(text);
    if (!n || *n < low || *n > high) return std::nullopt;
    return int(*n);
}

std::optional<GroupsRequest> parseRequest(const VerbArguments& parsed, std::string& error) {
    GroupsRequest request;
    // Each of these options counts once, so a sum above 1 means that formations which exclude each
    // other were combined.
    const int kinds = int(parsed.has("--meander")) + int(parsed.has("--colours")) +
                      int(parsed.has("--gold")) + int(parsed.has("--reset"));
    // The checks run in order and only the first failing one sets the error, so a request with
    // several faults reports just one of them.
    if (!parsed.unknownOption.empty())
        error = "unknown option " + parsed.unknownOption;
    else if (!parsed.missingValue.empty())
        error = parsed.missingValue + " needs a value";
    else if (parsed.positional.size() != 1)
        error = "expects one GROUP.r47";
    else if (kinds > 1)
        error = "--meander, --colours, --gold and --reset exclude each other";
    else if (kinds == 0 && !parsed.has("--random-quali"))
        error = "one of --meander, --colours, --gold, --reset or --random-quali is needed";
    else if (parsed.has("--colours") != parsed.has("--pairs"))
        error = "--colours needs --pairs and --pairs needs --colours";
    if (!error.empty()) return std::nullopt;
    // The group path is made absolute against the current folder before the session opens it.
    request.group = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[0])));
    request.afterRaces = parsed.has("--after-races");
    request.randomQuali = parsed.has("--random-quali");
    std::optional<int> n;
    if (parsed.has("--meander")) {
        request.kind = Kind::Meander;
        if (!(n = numberIn(parsed.value("--meander"), 2, 4))) error = "--meander takes 2 to 4 groups";
    } else if (parsed.has("--colours")) {
        request.kind = Kind::Colours;
        if (!(n = numberIn(parsed.value("--pairs"), 1, 3))) error = "--pairs takes a pair choice 1 to 3";
    } else if (parsed.has("--gold")) {
        request.kind = Kind::Gold;
        if (!(n = numberIn(parsed.value("--gold"), 2, 200))) error = "--gold takes 2 to 200 boats";
    } else if (parsed.has("--reset")) {
        request.kind = Kind::Reset;
    }
    // Reset and the random draw alone leave number at 0, because n is never set for them.
    request.number = n.value_or(0);
    // --gold-class and --silver-class are checked alike. A value is kept only with --gold and only
    // in 1 to 15, and the last failing option sets the message.
    for (auto [option, target] :
         {std::pair{"--gold-class", &request.goldClass}, std::pair{"--silver-class", &request.silverClass}}) {
        if (!parsed.has(option)) continue;
        if (request.kind != Kind::Gold)
            error = std::string(option) + " goes with --gold";
        else if (!(*target = numberIn(parsed.value(option), 1, 15)))
            error = std::string(option) + " takes a class number from 1 to 15";
    }
    // The draw of qualification ranks is allowed only with a first formation, so it is refused
    // with --after-races and with --gold.
    if (request.randomQuali && (request.afterRaces || request.kind == Kind::Gold))
        error = "--random-quali is for the first formation only";
    if (!error.empty()) return std::nullopt;
    return request;
}

// One "Weiter" of the wizard; false when the step failed or the wizard is not where it should be.
bool next(groups::TDlgGrup& wizard, int expectedPage) {
    // A step is refused without a click when the wizard is closed or on another page, so a wizard
    // that took an unexpected path stops the run.
    if (!wizard.visible() || wizard.currentPage() != expectedPage) return false;
    wizard.BtnWeiter.click();
    return wizard.lastError() == 0;
}

bool openedAt(groups::TDlgGrup& wizard, bool opened, int target) {
    if (!opened) return false;
    // A wizard that opens on page 10 is first stepped past that page. The target is checked either
    // way.
    if (wizard.currentPage() == 10) return next(wizard, 10) && wizard.currentPage() == target;
    return wizard.currentPage() == target;
}

bool meander(groups::TDlgGrup& wizard, const GroupsRequest& r) {
    wizard.RBtnMeander.viewChosen();
    // After races, a new formation goes straight to the group-count page 6. A first formation
    // walks pages 1, 2, 11 and 3 instead.
    if (r.afterRaces) {
        if (!openedAt(wizard, wizard.startNewFormation(), 6)) return false;
        wizard.SpinEdGrZahl.viewValueChanged(r.number);
        return next(wizard, 6);
    }
    if (!wizard.startFirstFormation()) return false;
    wizard.RBtnMeander.viewChosen();
    if (!next(wizard, 1)) return false;
    wizard.SpinEdGrZahl.viewValueChanged(r.number);
    if (!next(wizard, 2)) return false;
    wizard.RBtnAuto11.viewChosen();
    return next(wizard, 11) && next(wizard, 3);
}

bool colours(groups::TDlgGrup& wizard, const GroupsRequest& r) {
    wizard.RBtnFest.viewChosen();
    if (r.afterRaces) {
        if (!openedAt(wizard, wizard.startNewFormation(), 7)) return false;
        wizard.RBtnNeuePaare.viewChosen();
        if (!next(wizard, 7)) return false;
    } else {
        if (!wizard.startFirstFormation()) return false;
        wizard.RBtnFest.viewChosen();
        if (!next(wizard, 1)) return false;
        wizard.RBtnAuto12.viewChosen();
        if (!next(wizard, 12) || !next(wizard, 4)) return false;
    }
    // The pair choice 1 to 3 from --pairs picks index 0 to 2. parseRequest has already kept it in
    // that range.
    wizard.RBtnPaar[std::size_t(r.number - 1)].viewChosen();
    return next(wizard, 5);
}

bool gold(groups::TDlgGrup& wizard, const GroupsRequest& r) {
    // The gold wizard must open at page 8 and step on from there. The gold and silver class fields
    // are set only when their options were given, so the wizard's own values stay otherwise.
    if (!openedAt(wizard, wizard.startFinalGroups(), 8) || !next(wizard, 8)) return false;
    if (r.goldClass) wizard.SpinEdGoldKl.viewValueChanged(*r.goldClass);
    if (r.silverClass) wizard.SpinEdSilberKl.viewValueChanged(*r.silverClass);
    wizard.SpinEdGoldZahl.viewValueChanged(r.number);
    return next(wizard, 9);
}

// The entries as the group page shows them: sail number, colour letter, primary and secondary class.
void printEntries(store::DataModule& dm, std::ostream& out) {
    store::TableRows segler(dm.table(store::TableId::Segler));
    // The header is tab-separated like each row below it, one row per record of the Segler table.
    out << "Segel-Nr\tQuali\tRang\tGruppe\tP-Kl\tS-Kl\n";
    for (store::RecordId id : segler.ids())
        out << segler.text(id, "SNr") << "\t" << segler.text(id, "QualRg") << "\t"
            << segler.text(id, "GesamtRg") << "\t" << segler.text(id, "Gruppe") << "\t"
            << segler.text(id, "PKl") << "\t" << segler.text(id, "SK1") << "\n";
}

bool formGroups(CliSession& session, const GroupsRequest& r, Streams& streams) {
    // The page is built on the session's group state and scoring engine, and regattaOpened must
    // run before any button or wizard is used.
    groups::TSheetGruppen page(session.groupsAndFinals, session.engine, session.messages);
    page.regattaOpened();
    if (r.randomQuali) {
        if (!page.BtnRandomizeQuali.enabled()) {
            streams.err
                << "kielwasser-cli " << kVerb
                << ": races were sailed in group scoring; qualification ranks can no longer be drawn\n";
            return false;
        }
        page.BtnRandomizeQuali.click();
    }
    groups::TDlgGrup& wizard = page.wizard();
    // done starts true, so Reset and RandomOnly succeed here unless their own checks already
    // returned false.
    bool done = true;
    switch (r.kind) {
    case Kind::Meander:
        done = meander(wizard, r);
        break;
    case Kind::Colours:
        done = colours(wizard, r);
        break;
    case Kind::Gold:
        done = gold(wizard, r);
        break;
    case Kind::Reset:
        if (!page.BtnReset.enabled()) {
            streams.err << "kielwasser-cli " << kVerb
                        << ": races were sailed in group scoring; the groups can no longer be reset\n";
            return false;
        }
        page.BtnReset.click();
        break;
    case Kind::RandomOnly:
        break;
    }
    // A failed step prints no entries and makes runGroups return kExitFailed.
    if (!done) return false;
    printEntries(session.dm, streams.out);
    return true;
}

} // namespace

int runGroups(const std::vector<std::string>& args, Streams& streams) {
    // The first list holds options without a value and the second holds those that take one.
    const VerbArguments parsed =
        VerbArguments::parse(args, {"--colours", "--reset", "--after-races", "--random-quali"},
                             {"--meander", "--pairs", "--gold", "--gold-class", "--silver-class"});
    std::string error;
    const std::optional<GroupsRequest> request = parseRequest(parsed, error);
    // Faulty arguments end the run before a session is made, so the group file is never opened.
    if (!request) return usageError(streams, kVerb, error);
    CliSession session(streams.err);
    return session.run(request->group, CliSession::Keep::Changes,
                       [&] { return formGroups(session, *request, streams) ? kExitDone : kExitFailed; });
}

} // namespace kw::cli
