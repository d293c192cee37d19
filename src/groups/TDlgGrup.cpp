/*
 * Drives the group formation wizard over fifteen panels, one visible at a time, each taking its
 * heading and its Weiter or Beenden caption from the page table. The three start methods check
 * GrupWfn and GrupArt, snapshot the settings and grid columns, and open a page. Each Weiter runs
 * that page's step through GroupFormation, records the page it came from for Zurück, and then
 * shows the next page or closes. An error from a step, or Abbrechen while shown, restores the
 * snapshot, so only a step that finishes leaves its changes behind.
 */
#include "groups/TDlgGrup.h"

#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryCount.h"
#include "store/OperationMark.h"

#include <utility>

namespace kw::groups {

namespace {

// One row per page, in page order; the row of a page is at index page minus one.
struct PageText {
    const char* heading;
    bool last; // "Beenden" instead of "Weiter"
    const char* content;
};

// Pages 1 to 15.
constexpr PageText kPageTexts[TDlgGrup::kPages] = {
    {"Art der Gruppenwertung . . .", false, "Welche Art der Gruppenbildung soll verwendet werden?"},
    {"Gruppenbildung vor dem ersten Start . . .", false,
     "Anzahl der geplanten Gruppen. Jede Gruppe benötigt eine Primärklasse und das Gesamtergebnis eine "
     "Sekundärklasse, beide mit dem Kennzeichen \"Gruppenwertung (Gr-W)\"."},
    {"Automatische Gruppenbildung . . .", true,
     "Die Boote werden nach der \"Quali\"-Spalte im Meandersystem den Gruppen zugeordnet."},
    {"Automatische Gruppenbildung B, G, R, Y . . .", false,
     "Die Boote werden nach der \"Quali\"-Spalte den Gruppen B (blau), G (grün), R (rot) und Y (gelb) "
     "zugeordnet."},
    {"Wahl der Gruppenpaare . . .", true, "Bitte wählen Sie die Gruppenpaare für die nächste Wettfahrt."},
    {"Neue Gruppenbildung . . .", true,
     "Die Boote werden nach dem Gesamtrang (\"Rang\"-Spalte) im Meandersystem neu den Gruppen zugeordnet."},
    {"Wahl der Gruppenpaare . . .", false, "Es wurden bereits Wettfahrten gesegelt. Möchten Sie nun"},
    {"Vorbereitung für Finalläufe . . .", false,
     "Die erste Hälfte nach dem Gesamtrang segelt in der Goldgruppe, die zweite in der Silbergruppe; "
     "beide sind Primärklassen, eine Sekundärklasse wird nicht benötigt."},
    {"Informationen für Finalläufe . . .", true, ""},
    {"Warnung !!!", false,
     "Wichtig! Änderungen der Gruppeneinteilung können nicht rückgängig gemacht werden. Sichern Sie "
     "vorher eine Kopie der Regatta-Dateigruppe."},
    {"Gruppenbildung vor dem ersten Start . . .", false, "Wie soll die Gruppenbildung geschehen?"},
    {"Gruppenbildung vor dem ersten Start . . .", false, "Wie soll die Gruppenbildung geschehen?"},
    {"Wahl der Gruppenpaare . . .", false, "Bitte wählen Sie die Gruppenpaare für die nächste Wettfahrt."},
    {"Manuelle Gruppenbildung . . .", true,
     "Bitte tragen Sie für jedes Boot B, G, R oder Y in die Spalte \"Gruppe\" ein und klicken Sie dann "
     "\"Ende der manuelle Zuordnung\"."},
    {"Manuelle Gruppenbildung . . .", true,
     "Bitte tragen Sie für jedes Boot die Primärklasse in die Spalte \"P-Kl\" ein."},
};

// Asked on page 7 only when a new B, G, R, Y division is chosen; its lines are separated by
// carriage returns.
constexpr const char* kRecolourQuestion =
    "Möchten Sie wirklich die Gruppen B, G, R, Y neu einteilen?\rDiese Gruppen werden vor dem ersten Start "
    "eingeteilt und sollten normalerweise unverändert bleiben!\rEine Änderung der Gruppen kann nicht mehr "
    "rückgängig gemacht werden!\r\rMöchten Sie trotzdem die Gruppen B, G, R, Y neu einteilen?";

} // namespace

// Names the panels PnlSeite1 to PnlSeite15, expanding an index sequence so each array element is
// built with its own name.
std::array<page::Panel, TDlgGrup::kPages> TDlgGrup::panels() {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<page::Panel, kPages>{page::Panel("PnlSeite" + std::to_string(I + 1))...};
    }
    (std::make_index_sequence<kPages>());
}

// Buttons named prefix followed by 1, 2 and 3, standing for pairs 1 to 3.
std::array<page::RadioButton, 3> TDlgGrup::pairButtons(const std::string& prefix) {
    return {page::RadioButton(prefix + "1"), page::RadioButton(prefix + "2"),
            page::RadioButton(prefix + "3")};
}

// Any value other than 1 or 2 gives the text of pair 3.
const char* TDlgGrup::pairText(int pair) {
    switch (pair) {
    case 1:
        return "B mit G    -    R mit Y";
    case 2:
        return "B mit R    -    G mit Y";
    default:
        return "B mit Y    -    G mit R";
    }
}

TDlgGrup::TDlgGrup(GroupsAndFinals& state, GroupFormation& formation, GroupColumns& columns,
                   platform::MessageBox& messages)
    : Page("TDlgGrup"), state_(state), formation_(formation), columns_(columns), messages_(messages) {
    setCaption(kCaption);
    add(LblUeberschrift);
    for (int i = 0; i < kPages; ++i) {
        add(Seiten[std::size_t(i)]);
        Seiten[std::size_t(i)].setCaption(kPageTexts[i].content);
        Seiten[std::size_t(i)].setVisible(false);
    }
    for (page::Control* c : std::initializer_list<page::Control*>{
             &BtnZurueck, &BtnWeiter, &BtnAbbrech, &RBtnMeander, &RBtnFest, &SpinEdGrZahl, &RBtnAuto11,
             &RBtnManuell11, &RBtnAuto12, &RBtnManuell12, &RBtnNeuePaare, &RBtnNeueEinteilung, &SpinEdGoldKl,
             &SpinEdSilberKl, &SpinEdGoldZahl, &ChBoxWarnung})
        add(*c);
    // Both pair button rows (read on pages 5 and 13) get the three pair texts. A click checks only
    // the clicked button within its own row.
    for (auto* buttons : {&RBtnPaar, &RBtnPaarM})
        for (std::size_t i = 0; i < 3; ++i) {
            add((*buttons)[i]);
            (*buttons)[i].setCaption(pairText(int(i) + 1));
            (*buttons)[i].OnClick = [this, buttons, i] { choosePair(*buttons, int(i) + 1); };
        }
    BtnZurueck.setCaption("Zurück");
    BtnWeiter.setCaption("Weiter");
    BtnAbbrech.setCaption("Abbrechen");
    RBtnMeander.setCaption("Wechselnde Gruppenzuordnung der Boote nach dem Meandersystem.");
    RBtnFest.setCaption("Feste Zuordnung der Boote zu den Gruppen B, G, R und Y.");
    for (page::RadioButton* b : {&RBtnAuto11, &RBtnAuto12})
        b->setCaption("Automatische Gruppenzuordnung der Boote.");
    for (page::RadioButton* b : {&RBtnManuell11, &RBtnManuell12})
        b->setCaption("Manuelle Gruppenzuordnung der Boote.");
    RBtnNeuePaare.setCaption("Neue Gruppenpaare für die nächste Wettfahrt bilden? (normaler Vorgang) ");
    RBtnNeueEinteilung.setCaption(
        "Neue Einteilung der Gruppen B, G, R, Y ? (frühestens nach 6 Wettfahrten sinnvoll)");
    SpinEdGrZahl.setRange(2, 4);
    SpinEdGoldKl.setRange(1, 15);
    SpinEdSilberKl.setRange(1, 15);
    SpinEdGoldZahl.setRange(2, 200);
    ChBoxWarnung.setCaption("Diese Warnung nicht mehr zeigen.");
    // Each pair of radio buttons acts as a group of its own: clicking one checks it and unchecks
    // the other.
    const std::pair<page::RadioButton*, page::RadioButton*> pairs[] = {{&RBtnMeander, &RBtnFest},
                                                                       {&RBtnAuto11, &RBtnManuell11},
                                                                       {&RBtnAuto12, &RBtnManuell12},
                                                                       {&RBtnNeuePaare, &RBtnNeueEinteilung}};
    for (const auto& pair : pairs) {
        page::RadioButton* a = pair.first;
        page::RadioButton* b = pair.second;
        a->OnClick = [a, b] { a->setChecked(true), b->setChecked(false); };
        b->OnClick = [a, b] { b->setChecked(true), a->setChecked(false); };
    }
    // Replaces the handler just set for this pair, adding the heading change that page 7 needs.
    RBtnNeuePaare.OnClick = [this] {
        RBtnNeuePaare.setChecked(true), RBtnNeueEinteilung.setChecked(false);
        LblUeberschrift.setCaption("Wahl der Gruppenpaare . . .");
    };
    RBtnNeueEinteilung.OnClick = [this] {
        RBtnNeueEinteilung.setChecked(true), RBtnNeuePaare.setChecked(false);
        LblUeberschrift.setCaption("Neue Gruppenbildung B, G, R, Y . . .");
    };
    BtnWeiter.OnClick = [this] { BtnWeiterClick(); };
    BtnZurueck.OnClick = [this] { BtnZurueckClick(); };
    BtnAbbrech.OnClick = [this] { BtnAbbrechClick(); };
    // Defaults applied first; presetFromSettings then overrides the manual choices for the manual
    // kinds.
    RBtnAuto11.setChecked(true);
    RBtnAuto12.setChecked(true);
    RBtnNeuePaare.setChecked(true);
    presetFromSettings();
}

// Checks the button of the given pair and unchecks the other two buttons in the row.
void TDlgGrup::choosePair(std::array<page::RadioButton, 3>& buttons, int pair) {
    for (std::size_t i = 0; i < 3; ++i)
        buttons[i].setChecked(int(i) + 1 == pair);
}

// Falls back to pair 1 when no button is checked.
int TDlgGrup::chosenPair(const std::array<page::RadioButton, 3>& buttons) const {
    for (std::size_t i = 0; i < 3; ++i)
        if (buttons[i].checked()) return int(i) + 1;
    return 1;
}

void TDlgGrup::presetFromSettings() {
    const GroupSettings& g = state_.group;
    SpinEdGrZahl.setValue(g.GrupZahl);
    // A stored pair outside 1 to 3, e.g. 0 in a regatta without group formation, presets pair 1.
    const int pair = g.GrupPaare >= 1 && g.GrupPaare <= 3 ? g.GrupPaare : 1;
    choosePair(RBtnPaar, pair);
    choosePair(RBtnPaarM, pair);
    // Only the two colour kinds preset the fixed B, G, R, Y choice; None, Meander and gold and
    // silver preset Meander.
    const bool fixed = g.GrupArt == GroupSettings::Colours || g.GrupArt == GroupSettings::ColoursManual;
    RBtnMeander.setChecked(!fixed);
    RBtnFest.setChecked(fixed);
    if (g.GrupArt == GroupSettings::MeanderManual || g.GrupArt == GroupSettings::ColoursManual) {
        RBtnManuell11.setChecked(true), RBtnAuto11.setChecked(false);
        RBtnManuell12.setChecked(true), RBtnAuto12.setChecked(false);
    }
}

// Formation before the first race is refused once a race has been scored. Otherwise the wizard
// opens on page 1 with no back links and no error.
bool TDlgGrup::startFirstFormation() {
    if (state_.group.GrupWfn) {
        messages_.error(
            "In der Gruppenwertung wurden bereits Wettfahrten gesegelt und gewertet!\rEine "
            "\"Gruppenbildung vor dem ersten Start\" ist nicht mehr möglich!\r\rBitte Starten Sie "
            "den Dialog \"Neue Gruppenbildung nach gesegelten Wettfahrten\"!");
        return false;
    }
    // The snapshot is taken before collectGroupClasses refills the slots, so a cancel brings back
    // the slots as they were before.
    keepStartState();
    state_.collectGroupClasses();
    back_ = {};
    error_ = 0;
    show();
    showPage(1);
    return true;
}

// Copies the settings and the column flags for restoreStartState.
void TDlgGrup::keepStartState() {
    startGroup_ = state_.group;
    startColumns_ = columns_;
}

// The pages before the last one change the group count, the kind and the slots only in memory; a
// wizard that ends without its last step leaves nothing of them behind, so that a scoring run meanwhile
// sees the group fleet of the formation in force.
void TDlgGrup::restoreStartState() {
    state_.group = startGroup_;
    columns_ = startColumns_;
}

void TDlgGrup::BtnAbbrechClick() {
    // The restore runs only while the wizard is shown, so a cancel after it has closed cannot
    // overwrite settings stored by a finished step.
    if (visible()) restoreStartState();
    close();
    if (OnColumnsChanged) OnColumnsChanged();
}

bool TDlgGrup::openAt(int target) {
    keepStartState();
    back_ = {};
    error_ = 0;
    show();
    // Unless the warning has been switched off, page 10 comes first and its Weiter leads on to the
    // target. Setting back_[9] to 0 gives the warning page no back link.
    if (ChBoxWarnung.checked()) {
        showPage(target);
    } else {
        showPage(10);
        recolour_ = false;
        back_[9] = 0;
        targetAfterWarning_ = target;
    }
    return true;
}

// Only Meander, colours, or gold and silver after a confirmation go on. Page 6 regroups by Meander
// and page 7 re-pairs the colours, following the Meander button preset from the stored kind.
bool TDlgGrup::startNewFormation() {
    const GroupSettings& g = state_.group;
    if (!g.GrupWfn) {
        messages_.error(
            "In der Gruppenwertung wurden bisher noch keine Wettfahrten gesegelt und gewertet!\rBitte "
            "Starten Sie den Dialog \"Gruppenbildung vor dem ersten Start\"!");
        return false;
    }
    if (g.GrupArt == GroupSettings::GoldSilver) {
        if (messages_.confirm("In der Gruppenwertung haben bereits die Finalläufe begonnen!\rVorsicht! Eine "
                              "Änderung der Gruppen kann zu Fehlern führen!\r\rMöchten Sie trotzdem "
                              "Änderungen vornehmen?") != platform::Answer::Yes)
            return false;
    } else if (g.GrupArt != GroupSettings::Meander && g.GrupArt != GroupSettings::Colours) {
        return false;
    }
    return openAt(RBtnMeander.checked() ? 6 : 7);
}

// The same checks as a new formation, then page 8, which leads on to the gold and silver choice on
// page 9.
bool TDlgGrup::startFinalGroups() {
    const GroupSettings& g = state_.group;
    if (!g.GrupWfn) {
        messages_.error(
            "In der Gruppenwertung wurden bisher noch keine Wettfahrten gesegelt und gewertet!\rBitte "
            "Starten Sie den Dialog \"Gruppenbildung vor dem ersten Start\"!");
        return false;
    }
    if (g.GrupArt == GroupSettings::GoldSilver) {
        if (messages_.confirm("In der Gruppenwertung haben bereits die Finalläufe begonnen!\rVorsicht! Wenn "
                              "bereits Finalläufe gewertet wurden, kann eine Änderung der Gruppen zu Fehlern "
                              "führen!\r\rMöchten Sie trotzdem Änderungen vornehmen?") !=
            platform::Answer::Yes)
            return false;
    } else if (g.GrupArt != GroupSettings::Meander && g.GrupArt != GroupSettings::Colours) {
        return false;
    }
    return openAt(8);
}

void TDlgGrup::showPage(int page) {
    page_ = page;
    for (int i = 1; i <= kPages; ++i)
        Seiten[std::size_t(i - 1)].setVisible(i == page);
    const PageText& text = kPageTexts[page - 1];
    LblUeberschrift.setCaption(text.heading);
    // Page 7 shares its table heading with the pair choice, so the heading follows whichever radio
    // button is already checked.
    if (page == 7 && RBtnNeueEinteilung.checked())
        LblUeberschrift.setCaption("Neue Gruppenbildung B, G, R, Y . . .");
    BtnWeiter.setCaption(text.last ? "Beenden" : "Weiter");
    // Zurück is enabled only when the page has a recorded predecessor.
    BtnZurueck.setEnabled(backLink(page) > 0);
    // Page 9 shows the gold and silver classes from slots 1 and 2, and 30 boats when no gold count
    // is stored.
    if (page == 9) {
        SpinEdGoldKl.setValue(state_.group.slot(1));
        SpinEdSilberKl.setValue(state_.group.slot(2));
        SpinEdGoldZahl.setValue(state_.group.GrupGoldZahl > 0 ? state_.group.GrupGoldZahl : 30);
    }
    followColumns(page);
}

// Sets which grid columns the page shows, with later assignments winning. For example, page 7
// shows rank and group; page 14 hides rank and shows group only for the fixed kind.
void TDlgGrup::followColumns(int page) {
    GroupColumns& c = columns_;
    const bool fixedKind = RBtnFest.checked();
    if (page == 1) {
        c.rank = false;
        c.secondary = true;
        c.group = fixedKind;
    }
    if (page == 2 || page == 6 || page == 8) c.group = false;
    if (page == 6 || page == 7 || page == 8) c.rank = true;
    if (page == 4 || page == 7) c.group = true;
    if (page == 4 || page == 14 || page == 15) c.rank = false;
    if (page == 14 || page == 15) c.group = fixedKind;
    if (OnColumnsChanged) OnColumnsChanged();
}

void TDlgGrup::BtnZurueckClick() {
    const int back = backLink(page_);
    if (back > 0) showPage(back);
}

void TDlgGrup::BtnWeiterClick() {
    store::OperationMark operation(state_.data(), "Startgruppen einteilen");
    closes_ = false;
    // Cleared first, so any information shown below comes only from this step.
    formation_.clearInformation();
    const int next = step(page_);
    // On an error, the message names the failed step, the snapshot comes back and the wizard
    // closes. Failed steps change no entry, so only the in-memory settings and columns need
    // restoring.
    if (error_ != 0) {
        messages_.error(formation_.errorMessage(error_));
        restoreStartState();
        close();
        if (OnColumnsChanged) OnColumnsChanged();
        return;
    }
    // Entry counts are recounted after every successful step, since assignments move boats between
    // classes.
    store::recountEntries(state_.data(), &state_.params());
    const std::string info = formation_.informationText();
    if (!info.empty()) messages_.information(info);
    if (next > 0) {
        // The current page becomes the back link of the next one, so Zurück retraces the path
        // taken, e.g. 11 back to 2 back to 1.
        back_[std::size_t(next - 1)] = page_;
        showPage(next);
    } else {
        close();
    }
    if (OnColumnsChanged) OnColumnsChanged();
}

void TDlgGrup::finish(int code) {
    error_ = code;
}

// The step of a page; returns the next page, 0 when the wizard closes.
int TDlgGrup::step(int page) {
    error_ = 0;
    GroupSettings& g = state_.group;
    GroupColumns& c = columns_;
    switch (page) {
    case 1:
        // The two primary classes needed by colours are checked here only for the fixed kind; the
        // Meander group count is checked on page 2. After that, every entry needs a qualification
        // rank.
        if (RBtnFest.checked()) finish(formation_.groupCheck(false, 2));
        if (!error_) finish(formation_.qualificationCheck());
        if (error_) return 0;
        if (RBtnMeander.checked()) return 2;
        // Colours always use two groups.
        g.GrupZahl = 2;
        return 12;
    case 2:
        finish(formation_.groupCheck(true, SpinEdGrZahl.value()));
        if (error_) return 0;
        g.GrupZahl = SpinEdGrZahl.value();
        return 11;
    case 11:
        // Page 11 picks automatic (page 3) or manual Meander (page 15); page 12 does the same for
        // colours (page 4 or page 13).
        g.GrupArt = RBtnAuto11.checked() ? GroupSettings::Meander : GroupSettings::MeanderManual;
        return RBtnAuto11.checked() ? 3 : 15;
    case 12:
        g.GrupArt = RBtnAuto12.checked() ? GroupSettings::Colours : GroupSettings::ColoursManual;
        return RBtnAuto12.checked() ? 4 : 13;
    case 3:
        formation_.meanderAssignment();
        // After an automatic Meander deal, both the class and the group columns are locked, and
        // the settings chosen on the earlier pages are stored only now.
        c.classLocked = c.groupLocked = true;
        c.manualDoneEnabled = false;
        state_.storeGroupSettings();
        return 0;
    case 4:
        // From the first formation, colour letters are always dealt; on the path through page 7
        // the user is asked first.
        recolour_ = true;
        return 5;
    case 5:
        // The overall class is scored first, so an entry missing from it stops the step before any
        // letter or class changes.
        finish(formation_.scoreOverallClass());
        if (error_) return 0;
        formation_.colourAssignment(recolour_, chosenPair(RBtnPaar));
        g.GrupPaare = chosenPair(RBtnPaar);
        c.classLocked = true;
        c.groupLocked = false;
        c.manualDoneEnabled = false;
        formation_.fixSailedRaces();
        state_.storeGroupSettings();
        return 0;
    case 13:
        g.GrupPaare = chosenPair(RBtnPaarM);
        return 14;
    case 14:
    case 15:
        // Stores the settings and empties every assignment for typing. Manual colours (page 14)
        // leave the group column open, and manual Meander (page 15) leaves the class column open.
        state_.storeGroupSettings();
        if (OnSortByKey) OnSortByKey();
        formation_.clearAssignment();
        c.groupLocked = page == 15;
        c.classLocked = page == 14;
        c.manualDoneEnabled = true;
        return 0;
    case 6:
        // A new Meander formation after races: the groups are checked and the overall class is
        // scored before any boat moves, then the sailed races are fixed and the settings stored.
        finish(formation_.groupCheck(true, SpinEdGrZahl.value()));
        if (!error_) finish(formation_.scoreOverallClass());
        if (error_) return 0;
        g.GrupZahl = SpinEdGrZahl.value();
        formation_.meanderAssignment();
        c.classLocked = c.groupLocked = true;
        formation_.fixSailedRaces();
        state_.storeGroupSettings();
        return 0;
    case 7:
        finish(formation_.groupCheck(false, 2));
        if (error_) return 0;
        // Recolouring needs the new-division button and a Yes; otherwise page 5 only changes the
        // pairs.
        recolour_ =
            RBtnNeueEinteilung.checked() && messages_.confirm(kRecolourQuestion) == platform::Answer::Yes;
        return 5;
    case 8:
        return 9;
    case 9:
        // goldSilver stores the settings itself; the columns are locked only on success.
        finish(formation_.goldSilver(SpinEdGoldKl.value(), SpinEdSilberKl.value(), SpinEdGoldZahl.value()));
        if (!error_) c.classLocked = c.groupLocked = true, c.manualDoneEnabled = false;
        return 0;
    // After the warning page comes the page that openAt chose.
    case 10:
        return targetAfterWarning_;
    default:
        return 0;
    }
}

} // namespace kw::groups
