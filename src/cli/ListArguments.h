#pragma once

#include "cli/CommandLine.h"
#include "cli/VerbArguments.h"
#include "lists/ListOptions.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kw::lists {
class TSheetDrucken;
}
namespace kw::store {
class ClassParams;
}

namespace kw::cli {

// The print page's choices as options of the verbs that write its lists and files (pdf, text, html,
// entry-file, certificate-file): one parser and one set of names, one option per field of the page's
// lower panel. The options are not applied to the lists directly: they are set on the print page
// itself, field by field as the operator would, so that the page decides which fields the chosen
// list offers, what they show before (the defaults) and what it stores.
struct ListArguments {
    lists::ListKind kind = lists::ListKind::FourRaces;
    std::vector<int> classes; // ascending
    int race = 0;             // --race; 0 not given
    bool english = false;     // --english: English captions whatever the regatta's list language
    std::string settings;     // --settings INI: organising club, pictures, the page's stored print choices

    // The lower panel: the options given, as the values of their fields.
    std::optional<int> status;       // --status: item of "&Ergebnis"
    std::optional<int> sailors;      // --sailors: item of "Segler dr&ucken"
    std::optional<int> columns;      // --columns: item of "&Spalten" (0 "Auto")
    std::optional<int> emptyRows;    // --empty-rows
    std::optional<int> maxBoats;     // --max-boats
    std::optional<int> teamDiscards; // --team-discards
    std::optional<bool> wind, raceTimes, remark;
    std::optional<int> printOf;       // 0 club names, 1 boat type, 2 yardstick reason, 3 ORC
    std::optional<int> boatSelection; // 1 all, 2 the first third, 3 the first `firstBoats`
    int firstBoats = 0;
    bool noClub = false;
    bool homeTown = false;

    // The options without a value and those with one, for VerbArguments::parse.
    static std::set<std::string> flags();
    static std::set<std::string> withValue();

    // Reads the options (the list kind from --list unless the verb fixes it: defaultKind); a value out
    // of its field's range or two choices of one field are usage errors, named in `error`.
    static std::optional<ListArguments> read(const VerbArguments& parsed, std::string_view verb,
                                             std::string& error,
                                             std::optional<lists::ListKind> defaultKind = std::nullopt);

    // The settings INI file the print page reads its stored choices from and stores them in: the
    // --settings file, else the desktop program's.
    const std::string& printSettings(const Streams& streams) const;

    // The options of the lower panel with each field's caption, range and default, for --help.
    static std::string optionsHelp();
};

// What setting the choices on the print page came to.
struct PageChoice {
    int status = 0;      // exit status: done, refused (the page's message was shown) or usage error
    std::string usage;   // the usage error: which option the page does not offer for the list, and why
    bool stored = false; // the page stored a choice with the selected classes
};

// Chooses the list and the classes on the print page and sets every given option on its field. An
// option whose field the page hides or disables for the chosen list (and class) is a usage error.
PageChoice chooseOnPrintPage(lists::TSheetDrucken& page, store::ClassParams& params, const ListArguments& a);

// The page's stored print choices ("TeamStreicher", "Siegerehrung" of section "Drucken") of the
// settings INI file, as the desktop program keeps them. A verb writes the choices back only when
// its list or file was written, so a change the page makes is kept here until then.
struct PrintSettings {
    std::string file; // empty: the page shows its defaults and nothing is stored
    bool changed = false;
    int teamDiscards = 0;
    int boatSelection = 1;

    // Writes the changed choices into the file; true when there was nothing to write.
    bool store() const;
};

// Loads the stored print choices of `settingsFile` into the page and notes the page's changes of
// them in the returned settings (which must outlive the page's use).
void linkPrintSettings(lists::TSheetDrucken& page, PrintSettings& settings);

} // namespace kw::cli
