/*
 * Runs the group page of the entry window: it lays out the grid and buttons, derives which columns
 * and buttons are usable from the group kind and from whether races have been sailed, and turns
 * typed cells into changes of the group formation. `regattaOpened` attaches the grid to the SeGr
 * view and resets the column flags before `pageEntered`. `pageEntered` recomputes the shared
 * `columns_` flags from `state_.group`, and `showColumns` pushes them to the grid. A typed cell is
 * mapped from its shown row to the entry's SSNr key and then sent on by the column's field name.
 * The wizard and the formation change `columns_` and the grid through the callbacks set in the
 * constructor.
 */
#include "groups/TSheetGruppen.h"

#include "platform/MessageBox.h"
#include "store/ClassNumberCheck.h"
#include "store/DataModule.h"
#include "store/View.h"
#include "util/IntegerText.h"

#include <chrono>
#include <string_view>

namespace kw::groups {

using groups::GroupSettings;

// `wizard_` is built from `formation_` and `columns_`, so both must stay declared before it in the
// class; members are initialised in declaration order.
TSheetGruppen::TSheetGruppen(groups::GroupsAndFinals& state, scoring::ScoringEngine& engine,
                             platform::MessageBox& messages)
    : page::EntryPage("TSheetGruppen"), state_(state), messages_(messages), formation_(state, &engine),
      wizard_(state, formation_, columns_, messages) {
    setCaption(kCaption);
    for (page::Control* c :
         std::initializer_list<page::Control*>{&LblGrUeberschrift, &BtnAnfang, &BtnGrNeu, &BtnFinal,
                                               &BtnManualDone, &BtnRandomizeQuali, &BtnReset, &tvGruppen})
        add(*c);
    BtnAnfang.setCaption("Gruppenbildung vor dem ersten Start");
    BtnGrNeu.setCaption("Neue Gruppen nach gesegelten Wettfahrten");
    BtnFinal.setCaption("Gruppenbildung für Final-Wettfahrten");
    BtnManualDone.setCaption("Ende der Manuellen Gruppenbildung.");
    BtnRandomizeQuali.setCaption("Quali-Spalte mit Zufallszahlen füllen ");
    BtnReset.setCaption("Grundstellung:  Gruppen löschen");
    // QualRg, GesamtRg, Gruppe and SK1 are shown or hidden later by `showColumns`, whatever is
    // listed here; the other columns keep this setting.
    tvGruppen.setColumns({{"QualRg", "Quali", true, 45},
                          {"GesamtRg", "Rang", false, 45},
                          {"Nat", "Land", true, 40},
                          {"SNr", "Segel-Nr", true, 80},
                          {"StmName", "St’mann-Name", true, 140},
                          {"StmVName", "Vorname", true, 100},
                          {"StmClub", "Club", true, 70},
                          {"Gruppe", "Gruppe", false, 50},
                          {"PKl", "P-Kl", true, 40},
                          {"SK1", "S-Kl", true, 40}});
    tvGruppen.setCellsEditable(true);
    BtnAnfang.OnClick = [this] { BtnAnfangClick(); };
    BtnGrNeu.OnClick = [this] { BtnGrNeuClick(); };
    BtnFinal.OnClick = [this] { BtnFinalClick(); };
    BtnManualDone.OnClick = [this] { BtnManualDoneClick(); };
    BtnRandomizeQuali.OnClick = [this] { BtnRandomizeQualiClick(); };
    BtnReset.OnClick = [this] { BtnResetClick(); };
    tvGruppen.OnCellEdited = [this](int row, int column, const std::string& text) {
        cellEdited(row, column, text);
    };
    tvGruppen.OnTitleClick = [this](int column) { titleClicked(column); };
    wizard_.OnColumnsChanged = [this] { showColumns(); };
    // The flag is set to true first because `titleClicked` flips it, so the grid always ends up in
    // the non-descending sail-number order, whatever order earlier clicks left.
    wizard_.OnSortByKey = [this] {
        keyDescending_ = true;
        titleClicked(tvGruppen.columnOf("SNr"));
    };
    // The clock count is cut to 32 bits. Tests can replace this function to get a repeatable draw.
    RandomSeed = [] { return std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()); };
}

void TSheetGruppen::regattaOpened() {
    tvGruppen.setView(&state_.data().view(store::ViewId::SeGr));
    // Cleared so that flags from the previous regatta, such as `secondary`, which `pageEntered`
    // never sets, do not carry over.
    columns_ = {};
    pageEntered();
}

void TSheetGruppen::regattaClosed() {
    // The wizard is closed before the view is detached, while the regatta data is still reachable.
    wizard_.close();
    tvGruppen.setView(nullptr);
    tvGruppen.contentsChanged();
}

void TSheetGruppen::pageEntered() {
    // The group classes are collected and the wizard preset before `g` is read, so the switch
    // below sees the current settings.
    state_.collectGroupClasses();
    wizard_.presetFromSettings();
    const GroupSettings& g = state_.group;
    BtnAnfang.setEnabled(true);
    // Meander kinds lock the Gruppe column and open P-Kl; colour kinds do the reverse. Any other
    // kind, such as None, keeps the locks from before.
    switch (g.GrupArt) {
    case GroupSettings::Meander:
    case GroupSettings::GoldSilver:
    case GroupSettings::MeanderManual:
        columns_.groupLocked = true;
        columns_.classLocked = false;
        break;
    case GroupSettings::Colours:
    case GroupSettings::ColoursManual:
        columns_.groupLocked = false;
        columns_.classLocked = true;
        break;
    default:
        break;
    }
    // Before any sailed race only the first formation, random ranks and reset are offered.
    // Afterwards, new groups and final groups are offered, and only when a group kind is set.
    const bool sailed = g.GrupWfn;
    LblGrUeberschrift.setCaption(sailed ? "Neue Gruppen nach gesegelten Wettfahrten"
                                        : "Gruppenbildung vor dem ersten Start");
    BtnAnfang.setEnabled(!sailed);
    BtnRandomizeQuali.setEnabled(!sailed);
    BtnReset.setEnabled(!sailed);
    BtnGrNeu.setEnabled(sailed && g.GrupArt != GroupSettings::None);
    BtnFinal.setEnabled(sailed && g.GrupArt != GroupSettings::None);
    columns_.quali = !sailed;
    columns_.rank = sailed;
    columns_.group = g.GrupArt == GroupSettings::Colours || g.GrupArt == GroupSettings::ColoursManual;
    columns_.manualDoneEnabled =
        g.GrupArt == GroupSettings::MeanderManual || g.GrupArt == GroupSettings::ColoursManual;
    showColumns();
}

void TSheetGruppen::showColumns() {
    tvGruppen.setColumnVisible("QualRg", columns_.quali);
    tvGruppen.setColumnVisible("GesamtRg", columns_.rank);
    tvGruppen.setColumnVisible("Gruppe", columns_.group);
    tvGruppen.setColumnVisible("SK1", columns_.secondary);
    BtnManualDone.setEnabled(columns_.manualDoneEnabled);
    tvGruppen.contentsChanged();
}

// The shown row can differ from the view row when the grid shows its own order. An empty key, for
// no view or a row out of range, makes `cellEdited` ignore the edit.
std::string TSheetGruppen::keyOfRow(int shownRow) const {
    store::View* view = tvGruppen.view();
    const int row = tvGruppen.viewRowOf(shownRow);
    if (!view || row < 0 || row >= view->recordCount()) return {};
    const store::Record& r = view->recordAt(row);
    return store::valueText(r.at(std::size_t(view->field("SSNr"))));
}

void TSheetGruppen::cellEdited(int row, int column, const std::string& text) {
    if (column < 0 || column >= int(tvGruppen.columns().size())) return;
    const std::string key = keyOfRow(row);
    if (key.empty()) return;
    const std::string& field = tvGruppen.columns()[std::size_t(column)].field;
    if (field == "Gruppe" && !columns_.groupLocked) groupTyped(key, text);
    if (field == "PKl" && !columns_.classLocked) classTyped(key, text);
    // Qualification ranks can only be typed while the column is shown and no race has been sailed.
    if (field == "QualRg" && columns_.quali && !state_.group.GrupWfn) {
        const auto rank = util::parseIntegerEmptyIsZero(text);
        store::View& seGr = *tvGruppen.view();
        // Nothing is written when the text gives no number or when moving to the row or opening
        // the edit fails.
        if (rank && seGr.moveToRow(tvGruppen.viewRowOf(row)) && seGr.edit()) {
            seGr.setInt("QualRg", int(*rank));
            seGr.post();
        }
    }
    // The grid is refreshed after every edit, so a refused or unaccepted entry shows the stored
    // value again.
    tvGruppen.contentsChanged();
}

bool TSheetGruppen::mayChangeFinishedAssignment() {
    return messages_.show(platform::MsgKind::Warning, kAlreadyDone, platform::Buttons::YesNo) ==
           platform::Answer::Yes;
}

// A typed letter changes the boat's group only when it is accepted; a refused letter, a typo or
// "Nein" to the question after a finished formation leave the boat in its group (the grid shows the
// stored value again). An empty cell takes the boat out of its group on the same terms.
void TSheetGruppen::groupTyped(const std::string& key, const std::string& text) {
    const int art = state_.group.GrupArt;
    // Only one capital letter out of B, G, R and Y is valid: "g" or "GG" is refused.
    const bool valid = text.size() == 1 && std::string_view("BGRY").find(text[0]) != std::string_view::npos;
    if (!text.empty() && !valid) {
        messages_.error("Ungültige Eingabe!\rGültige Gruppenbezeichnugen sind B, G, R, und Y.");
        return;
    }
    // ColoursManual takes the change at once. Colours asks first because the formation is
    // finished. Every other kind drops the edit silently.
    const bool accepted = art == GroupSettings::ColoursManual ||
                          (art == GroupSettings::Colours && mayChangeFinishedAssignment());
    if (!accepted) return;
    if (text.empty()) return formation_.clearEntry(key, true);
    // The letter's class comes from the formation, given the group pairing setting.
    formation_.setEntryGroup(key, text[0], formation_.colourClass(text[0], state_.group.GrupPaare));
}

// The same for the primary class: any class number 1 to 15 that names a group class is taken.
void TSheetGruppen::classTyped(const std::string& key, const std::string& text) {
    const int classNo = store::ClassNumberCheck::classNumberOf(text);
    // The class must be in one of group slots 1 to 4. For example, "3" is taken when slot 2 holds
    // class 3. A class number of 0 never matches, even against an empty slot.
    bool groupClass = false;
    for (int i = 1; i <= 4; ++i)
        groupClass = groupClass || (classNo != 0 && state_.group.slot(i) == classNo);
    if (!text.empty() && !groupClass) {
        messages_.error("Ungültige Eingabe!\rBitte die Klassennummer einer gültigen Primärklasse eingeben!");
        return;
    }
    const int art = state_.group.GrupArt;
    // MeanderManual takes the class at once. Meander and GoldSilver ask first. The colour kinds
    // never take it.
    const bool accepted = art == GroupSettings::MeanderManual ||
                          ((art == GroupSettings::Meander || art == GroupSettings::GoldSilver) &&
                           mayChangeFinishedAssignment());
    if (!accepted) return;
    if (text.empty()) return formation_.clearEntry(key, false);
    formation_.setEntryClass(key, classNo);
}

void TSheetGruppen::BtnManualDoneClick() {
    // The formation decides completeness; while any boat lacks an assignment the manual phase
    // stays open.
    if (!formation_.manualAssignmentComplete()) {
        messages_.error(kDoneMissing);
        return;
    }
    formation_.endManualAssignment();
    columns_.manualDoneEnabled = false;
    showColumns();
}

void TSheetGruppen::BtnRandomizeQualiClick() {
    const auto answer = messages_.show(
        platform::MsgKind::Warning,
        "Hier können Sie die \"Quali\"-Spalte mit Zufallszahlen füllen.\rDies ist sinnvoll, wenn keine "
        "Qualifikationsränge aus einer Rangliste vorliegen,\rund die \"Quali\"-Spalte auch nicht manuell "
        "gefüllt "
        "werden soll.\r\rMöchten Sie jetzt den Zufallsgenerator starten?",
        platform::Buttons::YesNo);
    if (answer != platform::Answer::Yes) return;
    // The seed comes from `RandomSeed`, so a replaced seed function gives the same ranks each
    // time.
    formation_.randomQualification(RandomSeed());
    tvGruppen.contentsChanged();
}

void TSheetGruppen::BtnResetClick() {
    const auto answer = messages_.show(
        platform::MsgKind::Warning,
        "Vor dem ersten Start können Sie hier bisherige Gruppeneinteilungen \rlöschen und so wieder eine "
        "Grundstellung vornehmen.\rDie Spalten \"Gruppe\" und \"P-Kl\" werden dabei gelöscht.\r\rSoll die "
        "Grundstellung jetzt durchführt werden?",
        platform::Buttons::YesNo);
    if (answer != platform::Answer::Yes) return;
    formation_.reset();
    columns_.manualDoneEnabled = false;
    // `pageEntered` rebuilds the button states and columns for the cleared formation.
    pageEntered();
}

void TSheetGruppen::titleClicked(int column) {
    // Only the sail-number heading sorts; each click flips between descending and non-descending
    // view order.
    if (column != tvGruppen.columnOf("SNr")) return;
    keyDescending_ = !keyDescending_;
    tvGruppen.showViewOrder(keyDescending_);
}

} // namespace kw::groups
