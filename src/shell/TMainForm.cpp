/*
 * Builds the main window's menus, commands and tool bar from tables, and keeps one Rule per
 * command in rules_. The rule decides whether the command is enabled and visible, and which hint
 * or reason it shows. Other parts plug in operations, the options dialog, the page switch and
 * per-command conditions, and each such change reruns updateCommands. That function combines the
 * rules with the regatta state and the shown page. File commands first call beforeFileCommand_;
 * commands owned by a master-file page first switch to that page and run only if the page allows
 * them. Closing asks the operator, closes the regatta and saves the settings.
 */
#include "shell/TMainForm.h"

#include "Version.h"
#include "platform/Platform.h"
#include "shell/HelpTopics.h"
#include "shell/RegattaState.h"
#include "shell/Settings.h"
#include "util/FilePaths.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace kw::shell {

using platform::Answer;
using platform::Buttons;

namespace {

struct MenuRow {
    const char* name;
    const char* caption;
    const char* parent; // "" for the menu bar
};

// Rows are built in this order and a child looks up its parent among the rows already added, so a
// parent must come before its children.
const MenuRow kMenus[] = {
    {"MenuDatei", "Datei", ""},
    {"MenuBearbeiten", "Bearbeiten", ""},
    {"MenuStammdaten", "Stammdaten", ""},
    {"MenuStammVerwaltung", "Stammdatei-Verwaltung", "MenuStammdaten"},
    {"MenuStammPflege", "Stammdaten-Pflege", "MenuStammdaten"},
    {"MenuStammGitter", "Stammdaten-Gitter", "MenuStammdaten"},
    {"MenuSeglerGitter", "Seglerdaten-Gitter", "MenuStammdaten"},
    {"MenuClubs", "Clubs", ""},
    {"MenuBoote", "Boote", ""},
    {"MenuOptionen", "Optionen", ""},
    {"MenuHilfe", "?", ""},
};

// The menu commands that stand for one page each of the options dialog.
const std::pair<const char*, const char*> kOptionPages[] = {{"ActOptVeranstalter", "Veranstaltender Club"},
                                                            {"ActOptDaten", "Daten-Konfiguration"},
                                                            {"ActOptListenDruck", "Listen-Druck/Text-Datei"},
                                                            {"ActOptHtml", "HTML-Datei"}};

// The master-file menus and the entry-window page their commands work on.
const std::pair<const char*, const char*> kMenuPages[] = {
    {"MenuStammdaten", TMainForm::kMasterPage},   {"MenuStammVerwaltung", TMainForm::kMasterPage},
    {"MenuStammPflege", TMainForm::kMasterPage},  {"MenuStammGitter", TMainForm::kMasterPage},
    {"MenuSeglerGitter", TMainForm::kMasterPage}, {"MenuClubs", TMainForm::kClubPage},
    {"MenuBoote", TMainForm::kBoatPage}};

// Gives the page that owns a menu's commands; "" for any other menu and for the tool-bar-only
// command, whose commands then run without a page switch.
const char* pageOfMenu(const std::string& menu) {
    for (const auto& [name, page] : kMenuPages)
        if (menu == name) return page;
    return "";
}

// Reason shown for a regatta command while no regatta is open.
constexpr const char* kNoRegatta =
    "Erst eine Regatta öffnen (Datei > Öffnen...) oder neu anlegen (Datei > Neu).";
// Reason for master-file "SpeichernUnter" commands, matched by the end of their name.
constexpr const char* kNoMasterFile = "Erst die Datei öffnen oder neu anlegen (Menü dieser Datei).";

// Why a command a page has switched off is not available, by command; the master-file commands by
// the end of their name.
const std::pair<const char*, const char*> kReasons[] = {
    {"ActSpeichern", "Die Regatta hat keine ungespeicherten Änderungen."},
    {"ActSuchenImGitter", "Erst eine Klasse mit Seglern wählen; oder das Suchen ist schon eingestellt."},
    {"ActEditierenImGitter",
     "Erst eine Klasse mit Seglern wählen; oder das Editieren ist schon eingestellt."},
    {"ActSeglerEinzelAuswahl",
     "Erst eine Klasse mit Seglern wählen; oder die Einzel-Auswahl ist schon eingestellt."},
    {"ActSeglerMultiAuswahl",
     "Erst eine Klasse mit Seglern wählen; oder die Multi-Auswahl ist schon eingestellt."},
    {"ActMarkierteSeglerLoeschen", "Erst Segler im Gitter markieren (Segler Multi-Auswahl)."},
    {"ActAlleSeglerLoeschen", "Die gewählte Klasse hat keine Segler."},
    {"ActQuittung", "Erst einen Segler wählen (bei Multi-Auswahl: markieren)."},
    {"ActErgNachSeglerliste",
     "Erst Klasse und Wettfahrt wählen; die Eingabe nach Seglerliste ist eingestellt."},
    {"ActErgNachZieleinlauf",
     "Erst Klasse und Wettfahrt wählen; die Eingabe nach Zieleinlauf ist eingestellt."},
    {"ActLetztesErgLoeschen", "Nur bei der Eingabe nach Zieleinlauf, wenn schon Boote erfasst sind."},
    {"ActAlleErgLoeschen", "Erst Klasse und Wettfahrt wählen; es sind keine Ergebnisse angezeigt."},
    {"ActStartzeit", "Erst Klasse und Wettfahrt wählen."},
    {"ActSeglerNachStamm", "Erst eine Stammdatei öffnen (Stammdatei-Verwaltung > Öffnen...)."},
    {"ActStammNachSegler", "Erst eine Stammdatei öffnen (Stammdatei-Verwaltung > Öffnen...)."},
    {"ActStammGitterStandard", "Es wurde noch keine Spaltenanzeige als Standard gespeichert."},
    {"ActSeglerGitterStandard", "Es wurde noch keine Spaltenanzeige als Standard gespeichert."},
    {"SpeichernUnter", kNoMasterFile},
    {"Export", "Erst die Datei öffnen; oder sie hat keine Einträge."},
    {"Editieren", "Erst die Datei öffnen; oder das Editieren ist schon eingestellt."},
    {"Suchen", "Erst die Datei öffnen; oder sie hat keine Einträge, oder das Suchen ist schon eingestellt."},
    {"MarkierteLoeschen", "Erst Zeilen im Gitter markieren (Suchen und Multi-Auswahl)."},
};

// A suffix longer than the text never matches.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Caption without accelerator mark and without trailing dots: the short part of a default hint.
std::string plainCaption(std::string caption) {
    // Example: "Ö&ffnen..." becomes "Öffnen", and "Löschen Datei..." loses its dots the same way.
    std::erase(caption, '&');
    while (!caption.empty() && (caption.back() == '.' || caption.back() == ' '))
        caption.pop_back();
    return caption;
}

} // namespace

// buildMenus must run before setBuiltInOperations, because command() throws for names not yet
// added. The final updateCommands gives every command its starting state.
TMainForm::TMainForm(platform::Platform& platform, Settings& settings, RegattaState& regatta)
    : Page("TMainForm"), platform_(platform), settings_(settings), regatta_(regatta) {
    setCaption(kProgramCaption);
    buildMenus();
    add(StatusHint);
    add(StatusClock);
    setBuiltInOperations();
    updateCommands();
}

void TMainForm::buildMenus() {
    for (const MenuRow& row : kMenus) {
        menus_.push_back(std::make_unique<page::Menu>(row.name, row.caption));
        add(*menus_.back());
        // A row with a parent is nested under that parent's menu entry; a row without one goes
        // onto the menu bar.
        if (*row.parent)
            findMenuEntry(menuBar_, row.parent)->entries.push_back({row.name, {}});
        else
            menuBar_.push_back({row.name, {}});
    }
    // Regatta and FileRegatta commands are disabled while no regatta is open. File and FileRegatta
    // commands run beforeFileCommand_ before their operation.
    const Needs N = Needs::Nothing, R = Needs::Regatta, F = Needs::File, FR = Needs::FileRegatta;
    // A given hint has the form "short|long": the short part heads the tool tip, and the long part
    // goes to the status bar.
    addCommand("MenuDatei", "ActNeu", "&Neu", "Ctrl+N", F, "", "Neu|Eine neue Regatta anlegen");
    addCommand("MenuDatei", "ActOeffnen", "Ö&ffnen...", "Ctrl+O", F, "",
               "Öffnen|Eine gespeicherte Regatta öffnen");
    addCommand("MenuDatei", "ActSchliessen", "S&chließen", "", FR, "",
               "Schließen|Die offene Regatta schließen");
    addCommand("MenuDatei", "ActSpeichern", "&Speichern", "Ctrl+S", F, "",
               "Speichern|Die offene Regatta speichern");
    addCommand("MenuDatei", "ActSpeichernUnter", "Speichern &Unter...", "", FR, "",
               "Speichern unter|Die offene Regatta unter einem neuen Namen speichern");
    addSeparator("MenuDatei");
    addCommand("MenuDatei", "ActDatenKopieren", "Daten kopieren/sichern...", "", N);
    addCommand("MenuDatei", "ActDateiLoeschen", "&Löschen Datei...", "", N);
    addSeparator("MenuDatei");
    addCommand("MenuDatei", "ActCsvImport", "Dateigruppe von CSV-Datei importieren...", "", FR);
    addCommand("MenuDatei", "ActCsvExport", "Dateigruppe als CSV-Datei exportieren...", "", FR);
    addSeparator("MenuDatei");
    addCommand("MenuDatei", "ActIniOrdner", "Ordner für Ini-Dateien wählen...", "", N);
    addSeparator("MenuDatei");
    addCommand("MenuDatei", "ActMeldeImport", "&Meldedaten importieren...", "Ctrl+M", R);
    addCommand("MenuDatei", "ActMeldeIni", "Meldedaten &Ini-Datei...", "Ctrl+I", N);
    addCommand("MenuDatei", "ActRaceOfficeImport", "RaceOffice-Meldedaten importieren...", "Ctrl+R", R);
    addSeparator("MenuDatei");
    addCommand("MenuDatei", "ActKaenguruh", "Känguruh-Startliste erstellen...", "Ctrl+U", R);
    addSeparator("MenuDatei");
    addCommand("MenuDatei", "ActDruckerEinrichtung", "Drucker&einrichtung...", "", N);
    addCommand("MenuDatei", "ActDrucken", "&Drucken", "Ctrl+P", FR, "", "Drucken|Listen drucken");
    addCommand("MenuDatei", "ActErgebnisseImNetz", "Ergebnisse im &Netz zeigen ...", "", R, "",
               "Ergebnisse im Netz|Die Ergebnisse im Netz des Clubs für die Handys der Segler zeigen");
    addSeparator("MenuDatei");
    addCommand("MenuDatei", "ActBeenden", "&Beenden", "", N, "", "Beenden|Kielwasser beenden");

    // A sixth argument makes the command visible only while that page is shown; these commands get
    // no own page, because their menu is not in kMenuPages.
    addCommand("MenuBearbeiten", "ActRegattaBemerkung", "Regatta-&Bemerkung...", "", R, kClassPage);
    addCommand("MenuBearbeiten", "ActSuchenImGitter", "S&uchen im Datengitter", "", R, kEntryPage);
    addCommand("MenuBearbeiten", "ActEditierenImGitter", "&Editieren im Datengitter", "", R, kEntryPage);
    addCommand("MenuBearbeiten", "ActSeglerEinzelAuswahl", "Segler &Einzel-Auswahl", "", R, kEntryPage);
    addCommand("MenuBearbeiten", "ActSeglerMultiAuswahl", "Segler &Multi-Auswahl", "", R, kEntryPage);
    addCommand("MenuBearbeiten", "ActMarkierteSeglerLoeschen", "Markierte Segler Löschen", "", R, kEntryPage);
    addCommand("MenuBearbeiten", "ActAlleSeglerLoeschen", "Alle &Segler löschen", "", R, kEntryPage);
    addCommand("MenuBearbeiten", "ActQuittung", "&Quittung drucken", "", R, kEntryPage);
    addCommand("MenuBearbeiten", "ActErgNachSeglerliste", "Ergebnisse nach Seglerliste", "", R, kResultPage);
    addCommand("MenuBearbeiten", "ActErgNachZieleinlauf", "Ergebnisse nach Zieleinlauf", "", R, kResultPage);
    addCommand("MenuBearbeiten", "ActLetztesErgLoeschen", "Letztes Ergebnis löschen", "", R, kResultPage);
    addCommand("MenuBearbeiten", "ActAlleErgLoeschen", "Alle Ergebnisse löschen", "", R, kResultPage);
    addCommand("MenuBearbeiten", "ActStartzeit", "Startzeit / Zeitversatz eingeben", "", R, kResultPage);

    // These menus are in kMenuPages, so their commands switch to the master, club or boat page
    // before running.
    addCommand("MenuStammVerwaltung", "ActStammNeu", "Neue Stammdatei", "", N);
    addCommand("MenuStammVerwaltung", "ActStammOeffnen", "Ö&ffnen...", "", N);
    addCommand("MenuStammVerwaltung", "ActStammSpeichernUnter", "Speichern unter...", "", N);
    addCommand("MenuStammVerwaltung", "ActStammLoeschen", "Stammdatei löschen...", "", N);
    addCommand("MenuStammPflege", "ActStammEditieren", "Stammdaten editieren", "", N);
    addCommand("MenuStammPflege", "ActStammSuchen", "Suchen und Multi-Auswahl", "", N);
    addCommand("MenuStammPflege", "ActStammMarkierteLoeschen", "Markierte Segler löschen", "", N);
    addCommand("MenuStammPflege", "ActStammExport", "Stammdaten exportieren", "", N);
    addCommand("MenuStammGitter", "ActStammGitterSpalten", "Spaltenanzeige ändern", "", N);
    addCommand("MenuStammGitter", "ActStammGitterSpeichern", "Als Standard speichern", "", N);
    addCommand("MenuStammGitter", "ActStammGitterStandard", "Standard wiederherstellen", "", N);
    addCommand("MenuSeglerGitter", "ActSeglerGitterSpalten", "Spaltenanzeige ändern", "", N);
    addCommand("MenuSeglerGitter", "ActSeglerGitterSpeichern", "Als Standard speichern", "", N);
    addCommand("MenuSeglerGitter", "ActSeglerGitterStandard", "Standard wiederherstellen", "", N);
    addCommand("MenuStammdaten", "ActSeglerNachStamm", "Seglerdatei nach SeglerStamm", "", N);
    addCommand("MenuStammdaten", "ActStammNachSegler", "Seglerstamm nach Seglerdatei", "", N);

    addCommand("MenuClubs", "ActClubNeu", "Neue Clubsdatei erzeugen und speichern unter...", "", N);
    addCommand("MenuClubs", "ActClubOeffnen", "Clubsdatei öffnen...", "", N);
    addCommand("MenuClubs", "ActClubSpeichernUnter", "Clubsdatei speichern unter...", "", N);
    addCommand("MenuClubs", "ActClubExport", "Clubs nach Excel exportieren", "", N);
    addSeparator("MenuClubs");
    addCommand("MenuClubs", "ActClubEditieren", "Editieren und Einzel-Auswahl", "", N);
    addCommand("MenuClubs", "ActClubSuchen", "Suchen und Multi-Auswahl", "", N);
    addCommand("MenuClubs", "ActClubMarkierteLoeschen", "Markierte Clubs löschen", "", N);
    addSeparator("MenuClubs");
    addCommand("MenuClubs", "ActClubHilfe", "Hilfe", "", N);

    addCommand("MenuBoote", "ActBootNeu", "Neue Bootedatei erzeugen und speichern unter...", "", N);
    addCommand("MenuBoote", "ActBootOeffnen", "Bootedatei öffnen...", "", N);
    addCommand("MenuBoote", "ActBootSpeichernUnter", "Bootedatei speichern unter...", "", N);
    addCommand("MenuBoote", "ActBootExport", "Boote nach Excel exportieren", "", N);
    addSeparator("MenuBoote");
    addCommand("MenuBoote", "ActBootEditieren", "Editieren und Einzel-Auswahl", "", N);
    addCommand("MenuBoote", "ActBootSuchen", "Suchen und Multi-Auswahl", "", N);
    addCommand("MenuBoote", "ActBootMarkierteLoeschen", "Markierte Boote löschen", "", N);
    addSeparator("MenuBoote");
    addCommand("MenuBoote", "ActBootHilfe", "Hilfe", "", N);

    addCommand("MenuOptionen", "ActOptVeranstalter", "&Veranstalter", "", R);
    addCommand("MenuOptionen", "ActOptDaten", "&Daten", "", R);
    addCommand("MenuOptionen", "ActOptListenDruck", "&ListenDruck", "", R);
    addCommand("MenuOptionen", "ActOptHtml", "&HTML-Datei", "", R);

    addCommand("MenuHilfe", "ActHilfe", "Kielwasser-&Hilfe", "", N, "", "Hilfe|Die Kielwasser-Hilfe öffnen");
    addCommand("MenuHilfe", "ActInfo", "Inf&o...", "", N, "", "Info|Über Kielwasser");

    // Only on the tool bar: the options button.
    addCommand("", "ActOptionen", "Optionen", "", R, "", "Optionen|Optionen der Regatta einstellen");
    toolBar_ = {"ActNeu", "ActOeffnen", "ActSpeichern", "ActDrucken", "", "ActOptionen", "ActHilfe"};
}

// Depth-first search of the menu tree; it returns the first entry of that name, or nullptr when
// none exists.
TMainForm::MenuEntry* TMainForm::findMenuEntry(std::vector<MenuEntry>& entries, const std::string& name) {
    for (MenuEntry& entry : entries) {
        if (entry.name == name) return &entry;
        if (MenuEntry* found = findMenuEntry(entry.entries, name)) return found;
    }
    return nullptr;
}

// Without a given hint, the cleaned caption serves as both parts. For example, "&Löschen Datei..."
// gets "Löschen Datei|Löschen Datei". The rule starts with no condition and takes its own page
// from the menu it sits in.
void TMainForm::addCommand(const std::string& menu, const char* name, const char* caption,
                           const char* shortcut, Needs needs, const char* page, const char* hint) {
    const std::string fullHint =
        *hint ? std::string(hint) : plainCaption(caption) + "|" + plainCaption(caption);
    commands_.push_back(std::make_unique<page::Command>(name, caption, shortcut, fullHint));
    add(*commands_.back());
    rules_[name] = Rule{needs, page, false, true, {}, fullHint, pageOfMenu(menu)};
    if (!menu.empty()) findMenuEntry(menuBar_, menu)->entries.push_back({name, {}});
}

void TMainForm::addSeparator(const std::string& menu) {
    findMenuEntry(menuBar_, menu)->entries.push_back({});
}

// Linear search by name; every name passed to setOperation, setCommandAllowed and the like must
// have been added in buildMenus, or std::out_of_range is thrown.
page::Command& TMainForm::command(const std::string& name) const {
    for (const auto& c : commands_)
        if (c->name() == name) return *c;
    throw std::out_of_range("TMainForm has no command " + name);
}

page::Menu& TMainForm::menu(const std::string& name) const {
    for (const auto& m : menus_)
        if (m->name() == name) return *m;
    throw std::out_of_range("TMainForm has no menu " + name);
}

// The option commands get their OnExecute directly, not through setOperation. Their hasOperation
// therefore comes only from setOptionsDialog.
void TMainForm::setBuiltInOperations() {
    setOperation("ActHilfe", [this] { ActHilfeExecute(); });
    setOperation("ActDruckerEinrichtung", [this] { platform_.desktop.printerSetup(); });
    setOperation("ActClubHilfe", [this] { showHelp(kClubPage); });
    setOperation("ActBootHilfe", [this] { showHelp(kBoatPage); });
    for (const auto& [name, page] : kOptionPages) {
        // Remembers the page, so the tool-bar options button reopens the page chosen last.
        command(name).OnExecute = [this, page = std::string(page)] {
            optionsPage_ = page;
            openOptions_(page);
        };
    }
    command("ActOptionen").OnExecute = [this] { openOptions_(optionsPage_); };
}

// Wraps the operation by the rule. File commands run beforeFileCommand_ first, and this takes
// precedence over a page switch. Page-owned commands run only after showOwnPage succeeds. A null
// operation clears hasOperation, so the command turns disabled with the "nicht zur Verfügung"
// reason.
void TMainForm::setOperation(const std::string& name, std::function<void()> operation) {
    page::Command& c = command(name);
    Rule& rule = rules_.at(name);
    rule.hasOperation = static_cast<bool>(operation);
    if (operation && (rule.needs == Needs::File || rule.needs == Needs::FileRegatta)) {
        c.OnExecute = [this, operation = std::move(operation)] {
            if (beforeFileCommand_) beforeFileCommand_();
            operation();
        };
    } else if (operation && !rule.ownPage.empty()) {
        // `name` is captured by value because the reference parameter does not outlive this call.
        c.OnExecute = [this, name, operation = std::move(operation)] {
            if (showOwnPage(name)) operation();
        };
    } else {
        c.OnExecute = std::move(operation);
    }
    updateCommands();
}

// An empty function disables all five option commands at once.
void TMainForm::setOptionsDialog(std::function<void(const std::string& page)> open) {
    openOptions_ = std::move(open);
    for (const auto& [name, page] : kOptionPages)
        rules_.at(name).hasOperation = static_cast<bool>(openOptions_);
    rules_.at("ActOptionen").hasOperation = static_cast<bool>(openOptions_);
    updateCommands();
}

void TMainForm::setCommandAllowed(const std::string& name, bool allowed) {
    rules_.at(name).allowed = allowed;
    updateCommands();
}

// The condition is called on every updateCommands and every disabledReason, so it should be cheap
// and free of side effects.
void TMainForm::setCommandCondition(const std::string& name, std::function<bool()> allowed) {
    rules_.at(name).condition = std::move(allowed);
    updateCommands();
}

// Controls which page-bound commands are visible and whether the edit menu is enabled.
void TMainForm::pageShown(const std::string& page) {
    shownPage_ = page;
    updateCommands();
}

// Once a page switch is set, the master-file, club and boat menus stay enabled on every page,
// since their commands can switch there.
void TMainForm::setPageSwitch(std::function<bool(const std::string& page)> show) {
    showPage_ = std::move(show);
    updateCommands();
}

// The page decides what its commands may do: once it is shown, a command it has switched off does
// nothing but say why.
bool TMainForm::showOwnPage(const std::string& name) {
    const Rule& rule = rules_.at(name);
    // Already on the page, or with no way to switch, the operation runs at once.
    if (shownPage_ == rule.ownPage || !showPage_) return true;
    // The switch was refused, so nothing runs.
    if (!showPage_(rule.ownPage)) return false;
    // Recomputes the rules so that the check below sees the state of the page just shown.
    updateCommands();
    if (commandEnabled(rule)) return true;
    StatusHint.setCaption(reasonOf(name, rule));
    return false;
}

// "" for an enabled command, otherwise the same reason its hint shows.
std::string TMainForm::disabledReason(const std::string& name) const {
    const Rule& rule = rules_.at(name);
    return commandEnabled(rule) ? std::string() : reasonOf(name, rule);
}

// Checks in a fixed order: no operation, then no open regatta, then the reason table, then a
// general reason. The table matches exact names, and for page-owned commands also the end of the
// name, with the first match winning. For example, "ActClubExport" ends with "Export", but
// "ActSpeichernUnter" in the file menu has no own page and so gets the general reason.
std::string TMainForm::reasonOf(const std::string& name, const Rule& rule) const {
    if (!rule.hasOperation) return "Diese Funktion steht in diesem Programm nicht zur Verfügung.";
    const bool needsRegatta = rule.needs == Needs::Regatta || rule.needs == Needs::FileRegatta;
    if (needsRegatta && !regatta_.isOpen()) return kNoRegatta;
    for (const auto& [command, reason] : kReasons)
        if (name == command || (!rule.ownPage.empty() && endsWith(name, command))) return reason;
    return "Auf der angezeigten Seite ist dafür im Moment nichts gewählt.";
}

// All four must hold. A File command alone does not need an open regatta.
bool TMainForm::commandEnabled(const Rule& rule) const {
    const bool needsRegatta = rule.needs == Needs::Regatta || rule.needs == Needs::FileRegatta;
    return rule.hasOperation && rule.allowed && (!needsRegatta || regatta_.isOpen()) &&
           (!rule.condition || rule.condition());
}

// Sets enabled state, hint and visibility for every command, then enables the menus. For example,
// a disabled "Speichern|Die offene Regatta speichern" shows "Speichern – nicht möglich|Die Regatta
// hat keine ungespeicherten Änderungen.".
void TMainForm::updateCommands() {
    const bool open = regatta_.isOpen();
    bool pageHasEditCommands = false;
    for (const auto& [name, rule] : rules_) {
        page::Command& c = command(name);
        const bool enabled = commandEnabled(rule);
        c.setEnabled(enabled);
        const auto bar = rule.hint.find('|');
        c.setHint(enabled ? rule.hint
                          : rule.hint.substr(0, bar) + " – nicht möglich|" + reasonOf(name, rule));
        // Commands without a page keep their visibility; only the page-bound ones are shown or
        // hidden.
        if (rule.page.empty()) continue;
        c.setVisible(rule.page == shownPage_);
        pageHasEditCommands = pageHasEditCommands || rule.page == shownPage_;
    }
    // The edit menu needs an open regatta and at least one command bound to the shown page.
    menu("MenuBearbeiten").setEnabled(open && pageHasEditCommands);
    menu("MenuOptionen").setEnabled(open);
    menu("MenuStammdaten").setEnabled(showPage_ || shownPage_ == kMasterPage);
    menu("MenuClubs").setEnabled(showPage_ || shownPage_ == kClubPage);
    menu("MenuBoote").setEnabled(showPage_ || shownPage_ == kBoatPage);
}

// Only "Yes" goes on. closeRegatta returning true means a regatta is still open because the
// operator cancelled, so the window stays. The settings are saved only after the regatta is
// closed, and the window closes whatever saveAtExit returns.
bool TMainForm::FormCloseQuery() {
    if (platform_.messages.confirm(kExitQuestion, Buttons::YesNoCancel) != Answer::Yes) return false;
    if (regatta_.closeRegatta()) return false;
    settings_.saveAtExit();
    return true;
}

// The HTML user guide installed with the program (beside it, or with its other shipped files): its
// start page, or "index.html" in a folder of that name; "" when there is none.
std::string TMainForm::htmlGuide() const {
    namespace fs = std::filesystem;
    // The guide is looked up in the shipped-files folder, first as a file, then as a folder with
    // "index.html".
    const std::string folder = settings_.folders().shippedFolder();
    std::error_code ec;
    if (fs::is_regular_file(util::pathOf(folder + kHtmlHelp), ec)) return folder + kHtmlHelp;
    // The folder is written as the settings have it; "/" separates on every system.
    const std::string index = folder + kHtmlHelp + "/index.html";
    if (fs::is_regular_file(util::pathOf(index), ec)) return index;
    return {};
}

// An empty window name opens the guide without a topic.
void TMainForm::ActHilfeExecute() {
    showHelp("");
}

// The guide goes to the program's own help window, which needs no browser. Without that window
// (or without the HTML guide) a compiled help file comes first, else the HTML guide, handed to the
// system's viewer for its type.
void TMainForm::showHelp(const std::string& window) {
    namespace fs = std::filesystem;
    // Only the program's help window gets the topic of the asking window; the viewer gets just the
    // file.
    const std::string guide = htmlGuide();
    if (!guide.empty() && helpWindow_) {
        helpWindow_(guide,
                    window.empty() ? std::string() : HelpTopics::location(HelpTopics::forWindow(window)));
        return;
    }
    const std::string folder = settings_.folders().shippedFolder();
    std::error_code ec;
    // For the viewer the compiled help file wins over the HTML guide. With neither, `found` is
    // empty and the warning follows.
    const std::string found = fs::is_regular_file(util::pathOf(folder + kHelpFile), ec) ? folder + kHelpFile : guide;
    if (!found.empty()) {
        openHelpInViewer(found);
        return;
    }
    // Reached only when neither the help window could be used nor any help file exists.
    platform_.messages.warning("Die Online-Hilfe für Kielwasser \r\"" + folder + kHelpFile + "\r" +
                               "wurde nicht gefunden!" + "\r" +
                               "Dies Programm wird im gleichen Verzeichnis wie " +
                               settings_.folders().programFileName + " erwartet.");
}

// A failure of the system viewer is reported through viewerFailed.
void TMainForm::openHelpInViewer(const std::string& path) {
    if (!platform_.desktop.openWithViewer(path)) viewerFailed(path);
}

// The message is chosen by whether the path contains "KW47bHilfe": the help message for those
// paths, the "no viewer" message for any other.
void TMainForm::viewerFailed(const std::string& path) {
    if (path.find("KW47bHilfe") == std::string::npos) {
        platform_.messages.warning(
            "Die Datei \r\"" + path + "\"\r" +
            "konnte nicht angezeigt werden: es wurde kein Programm zum Anzeigen gefunden.");
        return;
    }
    platform_.messages.warning("Die Online-Hilfe für Kielwasser \r\"" + path + "\"\r" +
                               "konnte nicht angezeigt werden!");
}

// Shows the long part after '|'; a hint without '|' shows whole. For example, "Neu|Eine neue
// Regatta anlegen" shows "Eine neue Regatta anlegen".
void TMainForm::ApplicationHint(const std::string& hint) {
    const auto bar = hint.find('|');
    StatusHint.setCaption(bar == std::string::npos ? hint : hint.substr(bar + 1));
}

// Formats the platform clock as day.month.year, two spaces, then hours:minutes:seconds, each
// zero-padded. For values in range this is 20 characters, within the 32-byte buffer.
void TMainForm::ClockTimer() {
    const platform::DateTime now = platform_.clock.now();
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d  %02d:%02d:%02d", now.day, now.month, now.year, now.hour,
                  now.minute, now.second);
    StatusClock.setCaption(text);
}

// The toolkit version is appended to "Qt" only when given. The folders listed are those of the
// current run.
std::string TMainForm::aboutText(const std::string& toolkitVersion) const {
    const ProgramFolders& f = settings_.folders();
    std::string qt = "Qt";
    if (!toolkitVersion.empty()) qt += " " + toolkitVersion;
    return std::string(kProgramCaption) +
           "\r\rAuswertung von Segel- und Windsurf-Regatten\rProgrammversion " + kProgramVersion +
           "\r\rMitgelieferte Bibliotheken:\r" + qt +
           " – GNU Lesser General Public License v3\r"
           "SQLite – gemeinfrei (Public Domain)\r"
           "libxlsxwriter – BSD-Lizenz (2 Klauseln)\r"
           "\rOrdner:\rProgramm: " +
           f.programFolder + "\rEinstellungen: " + f.settingsIniFile +
           "\rBeispieldaten: " + f.exampleDataFolder;
}

} // namespace kw::shell
