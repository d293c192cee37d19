/*
 * Turns the print page's lower-panel options into a ListArguments and replays them on a
 * TSheetDrucken. The kOptions table drives four things: the option names handed to
 * VerbArguments::parse (flags, withValue), the --help text (optionsHelp), the check whether the
 * page offers a field (refusal), and the mapping back to ListArguments members (given). read()
 * checks ranges and exclusive groups without any page. chooseOnPrintPage must run after it: it
 * chooses the list kind and the classes, checks every given option against the page's field state,
 * and only then sets the fields. linkPrintSettings and PrintSettings::store load the stored print
 * choices from the settings INI and write them back only when the page reported a change.
 */
#include "cli/ListArguments.h"

#include "cli/CommandLine.h"
#include "lists/ListKinds.h"
#include "lists/TSheetDrucken.h"
#include "shell/ProgramSettings.h"
#include "store/ClassParams.h"
#include "util/IniFile.h"
#include "util/IntegerText.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace kw::cli {

namespace {

using lists::TSheetDrucken;

// A whole number of one to three digits between low and high.
std::optional<int> numberIn(const std::string& text, int low, int high) {
    // The length test comes before parseInteger, so long digit strings never reach it. For example
    // "0150" is refused, while "150" with high 150 is accepted.
    if (text.empty() || text.size() > 3 || !util::isDigitsOnly(text)) return std::nullopt;
    const auto n = util::parseInteger(text);
    if (!n || *n < low || *n > high) return std::nullopt;
    return int(*n);
}

// "N" or "M:1,2,3": the classes in ascending order.
std::optional<std::vector<int>> classList(const std::string& text) {
    std::vector<int> classes;
    // rfind at position 0 tests only for a "M:" prefix. Any text without it must be a single class
    // number.
    if (text.rfind("M:", 0) != 0) {
        const auto n = numberIn(text, 1, 15);
        if (!n) return std::nullopt;
        return std::vector<int>{*n};
    }
    // The loop walks comma-separated items. For "M:3,1,3" the items are "3", "1", "3" (the last
    // item ends where find returns npos, clamped to size 7), then start becomes 8 > 7 and the loop
    // stops. Sorting and unique then give {1,3}. "M:" alone or a trailing comma yields an empty
    // item, which numberIn refuses.
    std::size_t start = 2;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const auto n = numberIn(text.substr(start, end - start), 1, 15);
        if (!n) return std::nullopt;
        classes.push_back(*n);
        start = end + 1;
    }
    // Sorted and without duplicates, so the list can be compared directly with the page's
    // selectedClasses() in chooseOnPrintPage.
    std::sort(classes.begin(), classes.end());
    classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
    return classes;
}

using Field = page::Control& (*)(TSheetDrucken&);

// One option of the lower panel: its field (and the frame the field sits in), the caption the page
// shows, the values, and what the page shows before anything is chosen.
struct PanelOption {
    const char* name;
    const char* help;   // the option (or the options of one field) as --help shows them; nullptr: with
                        // the option before
    const char* values; // "" for an option without a value
    const char* caption;
    const char* range;
    const char* byDefault;
    Field field;
    Field frame; // nullptr: the field stands alone
};

page::Control& endOfList(TSheetDrucken& p) {
    return p.GrBoxDrEnde;
}
page::Control& printOfFrame(TSheetDrucken& p) {
    return p.GrBoxDrVon;
}
page::Control& boatsFrame(TSheetDrucken& p) {
    return p.GrBoxDrBoote;
}

constexpr const char* kEndOfList = "\"Drucken am Ende der Liste ...\"";
constexpr const char* kStoredBits = "the class's stored choice; stored with the selected classes";
constexpr const char* kPrintOf = "\"Drucken von ...\"";
constexpr const char* kBoats = "\"Drucken ...\"";
constexpr const char* kBoatsDefault = "the settings INI's \"Siegerehrung\" (1 all boats), stored there";

// The order matters. optionsHelp prints entries in this order, and a nullptr help line groups an
// entry under the one before it. chooseOnPrintPage checks given options in this order, so the
// first refused entry is the one reported. An empty values string makes an option a flag, any
// other string makes it take a value; --first therefore takes a value although it shares a field
// group with flags.
const PanelOption kOptions[] = {
    {"--race", "--race R", "R", "\"&Wf-Nr\"",
     "race 1 to 15 (the single-race list: a race marked for scoring)", "none",
     [](TSheetDrucken& p) -> page::Control& { return p.EdDrWfNr; }, nullptr},
    {"--status", "--status 0|1|2", "0|1|2", "\"&Ergebnis\"",
     "0 \"Vorl. Zwischen-Ergebnis\", 1 \"Zwischen-Ergebnis\", 2 \"End-Ergebnis\"",
     "the class's stored status (\"Erg_Status\", 0 unless 1 or 2); stored with the selected classes",
     [](TSheetDrucken& p) -> page::Control& { return p.CbDrErg; }, nullptr},
    {"--sailors", "--sailors all|checked-in|not-checked-in", "all|checked-in|not-checked-in",
     "\"Segler dr&ucken\"",
     "\"Alle\", \"Nur mit Check-In\", \"Nur ohne Check-In\" (the last two need the check-in option)", "all",
     [](TSheetDrucken& p) -> page::Control& { return p.CbDrSeg; }, nullptr},
    {"--columns", "--columns auto|1|2|3", "auto|1|2|3", "\"&Spalten\"", "\"Auto\", \"1\", \"2\", \"3\"",
     "auto", [](TSheetDrucken& p) -> page::Control& { return p.CbDrSpalt; }, nullptr},
    {"--empty-rows", "--empty-rows N", "N", "\"&Leerzeilen\"", "0 to 150", "0",
     [](TSheetDrucken& p) -> page::Control& { return p.SpinEdDrLeerZ; }, nullptr},
    {"--max-boats", "--max-boats N", "N", "\"Max. Anzahl Boote für Zieleinlauf\"",
     "0 to 500 (the sheets need 1 or more)", "the boats of the selected primary classes",
     [](TSheetDrucken& p) -> page::Control& { return p.SpinEdDrBoote; }, nullptr},
    {"--team-discards", "--team-discards 0..3", "0..3", "\"Streicher für Teamwertung\"", "0 to 3",
     "the settings INI's \"TeamStreicher\" (0 without one), stored there",
     [](TSheetDrucken& p) -> page::Control& { return p.SpinEdTeamStreich; }, nullptr},
    {"--wind", "--wind | --no-wind", "", kEndOfList, "\"Wind- und Bahn-Daten\" on or off", kStoredBits,
     [](TSheetDrucken& p) -> page::Control& { return p.CbDrWind; }, endOfList},
    {"--no-wind", nullptr, "", kEndOfList, "\"Wind- und Bahn-Daten\" off", kStoredBits,
     [](TSheetDrucken& p) -> page::Control& { return p.CbDrWind; }, endOfList},
    {"--race-times", "--race-times | --no-race-times", "", kEndOfList, "\"Wettfahrt-Zeiten\" on or off",
     kStoredBits, [](TSheetDrucken& p) -> page::Control& { return p.CbDrWfZeit; }, endOfList},
    {"--no-race-times", nullptr, "", kEndOfList, "\"Wettfahrt-Zeiten\" off", kStoredBits,
     [](TSheetDrucken& p) -> page::Control& { return p.CbDrWfZeit; }, endOfList},
    {"--remark", "--remark | --no-remark", "", kEndOfList, "\"Hinweis zur Regatta\" on or off", kStoredBits,
     [](TSheetDrucken& p) -> page::Control& { return p.CbDrRegHinweis; }, endOfList},
    {"--no-remark", nullptr, "", kEndOfList, "\"Hinweis zur Regatta\" off", kStoredBits,
     [](TSheetDrucken& p) -> page::Control& { return p.CbDrRegHinweis; }, endOfList},
    {"--print-club", "--print-club | --print-boat | --print-yardstick-reason | --print-orc", "", kPrintOf,
     "\"Segelclub-Namen oder ...\", \"Bootstyp, Klassen-Zuordnung\", \"Grund für Yardstick-Korrektur\", "
     "\"ORC Club mit Faktoren\"",
     "--print-club", [](TSheetDrucken& p) -> page::Control& { return p.RbDrClubName; }, printOfFrame},
    {"--print-boat", nullptr, "", kPrintOf, "\"Bootstyp, Klassen-Zuordnung\"", "--print-club",
     [](TSheetDrucken& p) -> page::Control& { return p.RbDrBoot; }, printOfFrame},
    {"--print-yardstick-reason", nullptr, "", kPrintOf, "\"Grund für Yardstick-Korrektur\"", "--print-club",
     [](TSheetDrucken& p) -> page::Control& { return p.RbDrYstK; }, printOfFrame},
    {"--print-orc", nullptr, "", kPrintOf, "\"ORC Club mit Faktoren\"", "--print-club",
     [](TSheetDrucken& p) -> page::Control& { return p.RbDrORC; }, printOfFrame},
    {"--all-boats", "--all-boats | --first-third | --first N", "", kBoats,
     "\"Alle Boote der Klasse\", \"Das erste Drittel der Boote\", \"Die ersten N Boote\" (N 1 to 500, at "
     "most the boats of the class)",
     kBoatsDefault, [](TSheetDrucken& p) -> page::Control& { return p.RBtnDrAlleBoote; }, boatsFrame},
    {"--first-third", nullptr, "", kBoats, "\"Das erste Drittel der Boote\"", kBoatsDefault,
     [](TSheetDrucken& p) -> page::Control& { return p.RBtnDrErstesDrittel; }, boatsFrame},
    {"--first", nullptr, "N", kBoats, "\"Die ersten N Boote\", N 1 to 500 (at most the boats of the class)",
     kBoatsDefault, [](TSheetDrucken& p) -> page::Control& { return p.RBtnDrErsteBoote; }, boatsFrame},
    {"--no-club", "--no-club", "", "\"Ohne Club-Abkürz. u. DSV-Nr.\"", "check box", "off",
     [](TSheetDrucken& p) -> page::Control& { return p.CbDrSiegEhr; }, nullptr},
    {"--home-town", "--home-town", "", "\"Wohnort des Steuermannes\"", "check box", "off",
     [](TSheetDrucken& p) -> page::Control& { return p.CbDrPresse; }, nullptr},
};

// The options of which at most one may be given: they choose one value of one field.
const std::vector<std::vector<std::string>> kExclusive = {
    {"--wind", "--no-wind"},
    {"--race-times", "--no-race-times"},
    {"--remark", "--no-remark"},
    {"--print-club", "--print-boat", "--print-yardstick-reason", "--print-orc"},
    {"--all-boats", "--first-third", "--first"},
};

// Yields "the list " followed by the kind's number, plus the quoted caption only when listKindInfo
// knows the kind.
std::string kindText(lists::ListKind kind) {
    const lists::ListKindInfo* info = lists::listKindInfo(kind);
    return "the list " + std::to_string(lists::kindNumber(kind)) +
           (info ? std::string(" (\"") + info->caption + "\")" : "");
}

// Why the class or the regatta's options take an entry of "Drucken von ..." away; empty for the
// other options and for an entry the rules leave.
std::string printOfReason(const TSheetDrucken& page, const std::string& name) {
    using Bar = TSheetDrucken::PrintOfBar;
    // Only these four options can have a reason. printOfBarNow also reports the class number that
    // the class-specific messages name.
    const std::pair<const char*, TSheetDrucken::PrintOfEntry> entries[] = {
        {"--print-club", TSheetDrucken::ClubNames},
        {"--print-boat", TSheetDrucken::BoatType},
        {"--print-yardstick-reason", TSheetDrucken::YardstickReason},
        {"--print-orc", TSheetDrucken::OrcFactors}};
    for (const auto& [option, entry] : entries) {
        if (name != option) continue;
        int classNo = 0;
        // If printOfBarNow returns a value not handled here, the switch falls through and the
        // function ends with an empty reason.
        switch (page.printOfBarNow(entry, &classNo)) {
        case Bar::None:
            return {};
        case Bar::FederationNumbersSuppressed:
            return ": the regatta suppresses the DSV numbers the club names are looked up by (option "
                   "\"DSV-Nummer unterdrücken ?\")";
        case Bar::PlainClassScoring:
            return ": class " + std::to_string(classNo) +
                   " is scored by class without kangaroo start and has no yardstick corrections";
        case Bar::TimeOnTime:
            return ": class " + std::to_string(classNo) +
                   " is scored ORC club time-on-time and has no yardstick corrections";
        case Bar::NoIndividualCorrection:
            return ": the regatta does not use individual yardstick corrections (option \"Individuelle "
                   "Yardstick-Korrektur ?\")";
        case Bar::NotTimeOnDistance:
            return ": class " + std::to_string(classNo) +
                   " is not scored ORC club time-on-distance, whose factors the entry list prints";
        }
    }
    return {};
}

// Empty when the page offers the option's field for the chosen list and class; else why not.
std::string refusal(TSheetDrucken& page, const PanelOption& o) {
    page::Control& field = o.field(page);
    // A field inside a frame counts as shown or enabled only when its frame is too, since a hidden
    // or disabled frame hides or disables every radio button or check box in it.
    const bool shown = field.visible() && (!o.frame || o.frame(page).visible());
    const bool enabled = field.enabled() && (!o.frame || o.frame(page).enabled());
    if (shown && enabled) return {};
    std::string what = o.caption;
    // For frame options the message adds the first quoted text of the range, closing quote
    // included. For --wind the range "\"Wind- und Bahn-Daten\" on or off" gives "\"Wind- und
    // Bahn-Daten\"".
    if (o.frame) { // the frame's caption and the field's own, the first quoted text of its range
        const std::string range = o.range;
        what += " " + range.substr(0, range.find('"', 1) + 1);
    }
    // shown tells apart a field that is visible but disabled from one that is hidden. The reason
    // for a "Drucken von ..." entry is appended only for the four --print options.
    return std::string(o.name) + ": the print page " + (shown ? "disables " : "does not show ") + what +
           " for " + kindText(page.listKind()) + printOfReason(page, o.name);
}

// Whether the command line gave the option (each option of kOptions by its name).
bool given(const ListArguments& a, const std::string& n) {
    // Maps each kOptions name back to the member read() filled. An unknown name counts as not
    // given.
    if (n == "--race") return a.race != 0;
    if (n == "--status") return a.status.has_value();
    if (n == "--sailors") return a.sailors.has_value();
    if (n == "--columns") return a.columns.has_value();
    if (n == "--empty-rows") return a.emptyRows.has_value();
    if (n == "--max-boats") return a.maxBoats.has_value();
    if (n == "--team-discards") return a.teamDiscards.has_value();
    // An empty optional<bool> compares unequal to both true and false, so neither --wind nor
    // --no-wind counts as given when wind is unset. wind == false counts only as --no-wind.
    if (n == "--wind" || n == "--no-wind") return a.wind == (n == "--wind");
    if (n == "--race-times" || n == "--no-race-times") return a.raceTimes == (n == "--race-times");
    if (n == "--remark" || n == "--no-remark") return a.remark == (n == "--remark");
    // An empty printOf or boatSelection compares unequal to every number, so none of its options
    // counts as given.
    if (n == "--print-club") return a.printOf == 0;
    if (n == "--print-boat") return a.printOf == 1;
    if (n == "--print-yardstick-reason") return a.printOf == 2;
    if (n == "--print-orc") return a.printOf == 3;
    if (n == "--all-boats") return a.boatSelection == 1;
    if (n == "--first-third") return a.boatSelection == 2;
    if (n == "--first") return a.boatSelection == 3;
    if (n == "--no-club") return a.noClub;
    if (n == "--home-town") return a.homeTown;
    return false;
}

} // namespace

// --english is added by hand because it has no kOptions entry.
std::set<std::string> ListArguments::flags() {
    std::set<std::string> names = {"--english"};
    for (const PanelOption& o : kOptions)
        if (*o.values == '\0') names.insert(o.name);
    return names;
}

// --list, --class and --settings take values but have no kOptions entry, so they are added by
// hand.
std::set<std::string> ListArguments::withValue() {
    std::set<std::string> names = {"--list", "--class", "--settings"};
    for (const PanelOption& o : kOptions)
        if (*o.values != '\0') names.insert(o.name);
    return names;
}

std::optional<ListArguments> ListArguments::read(const VerbArguments& parsed, std::string_view verb,
                                                 std::string& error,
                                                 std::optional<lists::ListKind> defaultKind) {
    ListArguments a;
    const auto fail = [&error](std::string message) -> std::optional<ListArguments> {
        error = std::move(message);
        return std::nullopt;
    };
    // --list is required only when the verb supplies no defaultKind. A given --list always
    // overrides the default.
    if (!parsed.has("--list") && !defaultKind) return fail("--list is missing");
    if (!parsed.has("--class")) return fail("--class is missing");
    if (parsed.has("--list")) {
        // numberIn limits --list to three digits from 1 to 999. listKindOf then narrows that to
        // the kinds that exist.
        const auto kind = numberIn(parsed.value("--list"), 1, 999);
        if (!kind) return fail("--list takes the number of a list kind");
        const std::optional<lists::ListKind> known = lists::listKindOf(int(*kind));
        if (!known)
            return fail("--list takes one of the kinds of `kielwasser-cli " + std::string(verb) + " --help`");
        a.kind = *known;
    } else {
        a.kind = *defaultKind;
    }
    const auto classes = classList(parsed.value("--class"));
    if (!classes)
        return fail("--class takes a class number from 1 to 15, or M: and class numbers separated by commas");
    a.classes = *classes;
    // The check uses the raw parsed names, before any value is read. The message names the first
    // two given options in the group's order.
    for (const auto& group : kExclusive) {
        std::vector<std::string> given;
        for (const std::string& name : group)
            if (parsed.has(name)) given.push_back(name);
        if (given.size() > 1) return fail(given[0] + " and " + given[1] + " choose the same field");
    }
    // The options with a number: range checked as the page's field would keep it.
    struct Number {
        const char* name;
        int low, high;
        // A pointer to the member of ListArguments that the checked value is written into.
        std::optional<int> ListArguments::*into;
        const char* message;
    };
    std::optional<int> race, first;
    for (const Number& n : {
             Number{"--status", 0, 2, &ListArguments::status, "--status takes 0, 1 or 2"},
             Number{"--empty-rows", 0, 150, &ListArguments::emptyRows, "--empty-rows takes 0 to 150"},
             Number{"--max-boats", 0, 500, &ListArguments::maxBoats, "--max-boats takes 0 to 500"},
             Number{"--team-discards", 0, 3, &ListArguments::teamDiscards, "--team-discards takes 0 to 3"},
         }) {
        if (!parsed.has(n.name)) continue;
        const auto value = numberIn(parsed.value(n.name), n.low, n.high);
        if (!value) return fail(n.message);
        a.*n.into = *value;
    }
    // race is an int member where 0 means not given. That is why it is handled apart from the
    // optional members above.
    if (parsed.has("--race")) {
        race = numberIn(parsed.value("--race"), 1, 15);
        if (!race) return fail("--race takes a race number from 1 to 15");
        a.race = *race;
    }
    // The options naming an item of a choice list.
    const auto item = [&parsed](const char* name,
                                std::initializer_list<const char*> items) -> std::optional<int> {
        // The result is the position in items, which is the item index of the page's choice list.
        // For example "--columns 2" gives 2, and "auto" gives 0.
        const std::string v = parsed.value(name);
        const auto it = std::find_if(items.begin(), items.end(), [&v](const char* i) { return v == i; });
        if (it == items.end()) return std::nullopt;
        return int(it - items.begin());
    };
    // The assignment inside the condition stores the index, or nullopt for an unknown word, which
    // then fails.
    if (parsed.has("--sailors") && !(a.sailors = item("--sailors", {"all", "checked-in", "not-checked-in"})))
        return fail("--sailors takes all, checked-in or not-checked-in");
    if (parsed.has("--columns") && !(a.columns = item("--columns", {"auto", "1", "2", "3"})))
        return fail("--columns takes auto, 1, 2 or 3");
    for (const auto& [on, off, into] :
         {std::tuple{"--wind", "--no-wind", &ListArguments::wind},
          std::tuple{"--race-times", "--no-race-times", &ListArguments::raceTimes},
          std::tuple{"--remark", "--no-remark", &ListArguments::remark}})
        if (parsed.has(on) || parsed.has(off)) a.*into = parsed.has(on);
    const char* printOf[] = {"--print-club", "--print-boat", "--print-yardstick-reason", "--print-orc"};
    // Stores the index 0 to 3 matching TSheetDrucken's radio buttons. At most one of these is set,
    // because of kExclusive.
    for (int i = 0; i < 4; ++i)
        if (parsed.has(printOf[i])) a.printOf = i;
    if (parsed.has("--all-boats")) a.boatSelection = 1;
    if (parsed.has("--first-third")) a.boatSelection = 2;
    // --first sets both the choice (3) and the count. firstBoats keeps 0 for the other choices.
    if (parsed.has("--first")) {
        first = numberIn(parsed.value("--first"), 1, 500);
        if (!first) return fail("--first takes a count from 1 to 500");
        a.boatSelection = 3;
        a.firstBoats = *first;
    }
    a.noClub = parsed.has("--no-club");
    a.homeTown = parsed.has("--home-town");
    a.english = parsed.has("--english");
    a.settings = parsed.value("--settings");
    return a;
}

const std::string& ListArguments::printSettings(const Streams& streams) const {
    // Falls back to the desktop program's settings file when --settings was not given.
    return settings.empty() ? streams.desktopSettings.path() : settings;
}

// Wraps each option's caption, range and default into lines of at most 96 characters. Lines start
// with five spaces, and every word is preceded by one more space.
std::string ListArguments::optionsHelp() {
    std::string text =
        "Options of the print page's lower panel, each setting its field on the page after the\n"
        "list and the class are chosen; an option whose field the page hides or disables for the\n"
        "list (or the class) is a usage error naming the field. Field, range, default:\n";
    for (const PanelOption& o : kOptions) {
        if (!o.help) continue;
        text += std::string("  ") + o.help + "\n";
        std::string line = "     ";
        std::istringstream words(std::string(o.caption) + ": " + o.range + "; default: " + o.byDefault + ".");
        for (std::string word; words >> word;) {
            if (line.size() + 1 + word.size() > 96) {
                text += line + "\n";
                line = "     ";
            }
            line += " " + word;
        }
        text += line + "\n";
    }
    text += "  \"Ko&pien\" is not an option: a file is written once.\n"
            "  --settings INI: the settings file the organising club, the pictures and the stored\n"
            "      print choices are read from; without it the stored print choices are those of the\n"
            "      desktop program's settings file (its settings folder, as the program finds it\n"
            "      beside this tool); --english: the English captions.\n";
    return text;
}

PageChoice chooseOnPrintPage(TSheetDrucken& page, store::ClassParams& params, const ListArguments& a) {
    PageChoice result;
    const auto usage = [&result](std::string message) {
        result.status = kExitUsage;
        result.usage = std::move(message);
        return result;
    };
    // The callback writes into this call's result, so stored reports marks the page changed while
    // the choices below are set.
    page.OnMarkChanged = [&result] { result.stored = true; };
    // The receipts are printed from the entry page: the print page offers no field for them.
    if (a.kind == lists::ListKind::Receipt || !page.chooseKind(a.kind)) {
        for (const PanelOption& o : kOptions)
            if (given(a, o.name))
                return usage(std::string(o.name) + ": the print page offers no fields for " +
                             kindText(a.kind));
        return result;
    }
    // The class field, as typed: one number, or "M" with the classes of the class choice dialog.
    const bool several = a.classes.size() > 1;
    // Stands in for the class choice dialog that typing "M" opens. It clears the print mark of
    // every class, then marks exactly the requested ones.
    page.ChooseSeveralClasses = [&params, &a](bool) {
        params.setMarkOfAll(store::ClassMark::Print, false);
        for (int n : a.classes)
            params.setMark(n, store::ClassMark::Print, true);
        return true;
    };
    // Focus in, text, focus out mimics typing into the class field, so the page validates the
    // class when the field is left, as it does for the operator.
    page.EdDrKlNr.viewFocusChanged(true);
    page.EdDrKlNr.viewTextEdited(several ? "M" : std::to_string(a.classes.front()));
    page.EdDrKlNr.viewFocusChanged(false);
    // The page reports refusals itself. A mismatch here means it kept other classes, and the call
    // fails without a usage text.
    if (page.selectedClasses() != a.classes) {
        result.status = kExitFailed; // the page refused the class and said why
        return result;
    }
    // Every option given must find its field offered before any is set.
    for (const PanelOption& o : kOptions)
        if (given(a, o.name))
            if (std::string why = refusal(page, o); !why.empty()) return usage(why);
    if (a.race != 0) {
        page.EdDrWfNr.viewFocusChanged(true);
        page.EdDrWfNr.viewTextEdited(std::to_string(a.race));
        page.EdDrWfNr.viewFocusChanged(false);
        // The page clears the race field when it refuses the typed number.
        if (page.EdDrWfNr.text().empty()) {
            result.status = kExitFailed; // the page refused the race and said why
            return result;
        }
    }
    if (a.status) page.CbDrErg.viewSelected(*a.status);
    if (a.sailors) {
        page.CbDrSeg.viewSelected(*a.sailors);
        // The page falls back to another item when the chosen one needs check-in and check-in is
        // off. The differing index reveals this.
        if (page.CbDrSeg.itemIndex() != *a.sailors) {
            result.status = kExitFailed; // the check-in option is off: the page said so
            return result;
        }
    }
    if (a.columns) page.CbDrSpalt.viewSelected(*a.columns);
    if (a.emptyRows) page.SpinEdDrLeerZ.viewValueChanged(*a.emptyRows);
    if (a.maxBoats) page.SpinEdDrBoote.viewValueChanged(*a.maxBoats);
    if (a.teamDiscards) page.SpinEdTeamStreich.viewValueChanged(*a.teamDiscards);
    // Each check box is toggled only when it differs from the requested state, so a box already
    // set is left untouched.
    if (a.wind && page.CbDrWind.checked() != *a.wind) page.CbDrWind.viewToggled(*a.wind);
    if (a.raceTimes && page.CbDrWfZeit.checked() != *a.raceTimes) page.CbDrWfZeit.viewToggled(*a.raceTimes);
    if (a.remark && page.CbDrRegHinweis.checked() != *a.remark) page.CbDrRegHinweis.viewToggled(*a.remark);
    if (a.printOf) {
        page::RadioButton* buttons[] = {&page.RbDrClubName, &page.RbDrBoot, &page.RbDrYstK, &page.RbDrORC};
        buttons[*a.printOf]->viewChosen();
    }
    if (a.boatSelection) {
        page::RadioButton* buttons[] = {&page.RBtnDrAlleBoote, &page.RBtnDrErstesDrittel,
                                        &page.RBtnDrErsteBoote};
        // The count goes into its spin field before the "first N boats" button is chosen, so the
        // page has the count when the choice is made.
        if (*a.boatSelection == 3) page.SpinEdDrAnzahl.viewValueChanged(a.firstBoats);
        // boatSelection runs from 1 to 3, hence the offset into the three buttons.
        buttons[*a.boatSelection - 1]->viewChosen();
    }
    // These two options can only switch their box on. Without them the page's state is left as it
    // is.
    if (a.noClub) page.CbDrSiegEhr.viewToggled(true);
    if (a.homeTown) page.CbDrPresse.viewToggled(true);
    return result;
}

void linkPrintSettings(TSheetDrucken& page, PrintSettings& settings) {
    // Without a settings file the page keeps its own defaults, and no change is recorded, so
    // store() later writes nothing.
    if (settings.file.empty()) return;
    const shell::ProgramSettings stored = shell::ProgramSettings::read(util::IniFile::load(settings.file));
    // The stored values are loaded before the callback is installed. The callback captures
    // settings by reference, which therefore must outlive the page's use of it.
    page.setSettings(stored.TeamStreicher, stored.Siegerehrung);
    page.OnSettingsChanged = [&settings](int teamDiscards, int boatSelection) {
        settings.changed = true;
        settings.teamDiscards = teamDiscards;
        settings.boatSelection = boatSelection;
    };
}

bool PrintSettings::store() const {
    // Nothing changed or no file counts as success. Otherwise the file is loaded afresh so that
    // its other entries stay, the two keys are written in section "Drucken", and the result of
    // save is returned.
    if (file.empty() || !changed) return true;
    util::IniFile ini = util::IniFile::load(file);
    ini.writeInteger("Drucken", "TeamStreicher", teamDiscards);
    ini.writeInteger("Drucken", "Siegerehrung", boatSelection);
    return ini.save(file);
}

} // namespace kw::cli
