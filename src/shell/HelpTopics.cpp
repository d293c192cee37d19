/*
 * Holds one constant table that maps window names to the guide's page, anchor and heading. all
 * hands out the whole table, forWindow looks a name up in it, and location turns a row into a
 * relative link. Several rows may share a page and anchor, as the master-data dialogs do with
 * their sheet's section. Every call reads the same static array, so a returned reference or span
 * never dangles.
 */
#include "shell/HelpTopics.h"

#include <algorithm>

namespace kw::shell {

namespace {

// One row per window, page and dialog that has a section of its own. The headings are those of
// the guide's pages; a test reads the guide and finds each one under its anchor.
constexpr HelpTopic kTopics[] = {
    {"TMainForm", "hauptfenster.html", "hauptfenster", "Das Hauptfenster: Menüs und Werkzeugleiste"},
    {"TUserPath", "hauptfenster.html", "ini-ordner", "Ordner für Ini-Dateien"},
    {"TSheetKlassen", "klassen.html", "klassen", "Die Seite „Klassen“"},
    {"TSheetSegler", "segler.html", "segler", "Die Seite „Segler“"},
    {"TSheetWf", "protokoll.html", "protokoll", "Die Seite „Wf-Protokoll“"},
    {"TSheetErgebnisse", "ergebnisse.html", "ergebnisse", "Die Seite „Ergebnisse“"},
    {"SeglerWahlZE", "ergebnisse.html", "zieleinlauf", "Ergebnisse nach Zieleinlauf"},
    {"DlgStartZt", "ergebnisse.html", "startzeit", "Startzeit / Zeitversatz eingeben"},
    {"TDlgMehrKl", "ergebnisse.html", "klassenwahl", "Mehrere Klassen wählen"},
    {"TSheetWertung", "wertung.html", "wertung", "Die Seite „Wertung“"},
    {"TSheetDrucken", "drucken.html", "drucken", "Die Seite „Drucken“"},
    {"ListPreview", "drucken.html", "vorschau", "Die Vorschau"},
    {"TSheetGruppen", "gruppen.html", "gruppen", "Die Seite „Gruppen“"},
    {"TDlgGrup", "gruppen.html", "gruppen-assistent", "Der Assistent der Gruppeneinteilung"},
    {"TSheetFinale", "gruppen.html", "finale", "Die Seite „Finale“"},
    {"TSheetStamm", "stammdaten.html", "stamm", "Die Seite „Stammdaten“"},
    {"TDialogStmAdr", "stammdaten.html", "stamm", "Die Seite „Stammdaten“"},
    {"TSheetClubs", "stammdaten.html", "clubs", "Die Seite „Clubs“"},
    {"TDialogClub", "stammdaten.html", "clubs", "Die Seite „Clubs“"},
    {"TDlgClSuche", "stammdaten.html", "clubs", "Die Seite „Clubs“"},
    {"TSheetBoote", "stammdaten.html", "boote", "Die Seite „Boote“"},
    {"TDialogBoot", "stammdaten.html", "boote", "Die Seite „Boote“"},
    {"TDlgBoSuche", "stammdaten.html", "boote", "Die Seite „Boote“"},
    {"TOption", "optionen.html", "optionen", "Der Dialog „Optionen“"},
    {"TMeldeImp", "meldedaten.html", "meldedaten", "Meldedaten importieren"},
    {"TMeldeImpProt", "meldedaten.html", "protokoll", "Das Import-Protokoll"},
    {"Kaenguruh", "kaenguruh.html", "kaenguruh", "Känguruh-Start"},
};

} // namespace

std::span<const HelpTopic> HelpTopics::all() {
    // The span covers the static array in table order and stays valid for the program's life.
    return kTopics;
}

const HelpTopic& HelpTopics::forWindow(std::string_view window) {
    // A linear search with exact, case-sensitive comparison. When a name occurs more than once,
    // the first row wins.
    const auto* found = std::find_if(std::begin(kTopics), std::end(kTopics),
                                     [&](const HelpTopic& t) { return t.window == window; });
    // A miss returns the first row, so the main window's row must stay at the top of the table.
    return found == std::end(kTopics) ? kTopics[0] : *found;
}

std::string HelpTopics::location(const HelpTopic& topic) {
    // The separator is always '/', whatever the platform. For example, the row of "TDlgGrup" gives
    // "KW47bHilfe/gruppen.html#gruppen-assistent".
    return std::string(kGuideFolder) + "/" + std::string(topic.page) + "#" + std::string(topic.anchor);
}

} // namespace kw::shell
