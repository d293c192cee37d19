/*
 * Drives the print page from which the operator picks a list, one or several classes and a race,
 * and then previews, prints or writes the list to text or HTML files. The two radio-group levels
 * map to the list kinds of `listKinds()`, and `kind_` holds the chosen kind; `showFieldsForKind`
 * and `setDescription` adapt the page to that kind's traits. Leaving the class field checks the
 * class against the kind, marks the chosen classes with `ClassMark::Print`, and loads their stored
 * choices. Result status, end-of-list choices and the class remark are written straight back to
 * each marked class record. `options()` gathers the page into `ListOptions`, which `produceList`
 * hands to `ListProducer` under an error step.
 */
#include "lists/TSheetDrucken.h"

#include "lists/ListKinds.h"
#include "lists/ListProducer.h"
#include "lists/RecordText.h"
#include "platform/MessageBox.h"
#include "scoring/RaceMarks.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/RecordByKey.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"
#include "util/IntegerText.h"
#include "util/Padding.h"
#include "util/Utf8.h"

#include <algorithm>
#include <set>

namespace kw::lists {

namespace {

// Captions of the four list groups; index g here, in `kDefaultKind` and in `RGrpDrListe` all name
// the same group, matched against `ListKindInfo::group`.
constexpr const char* kGroupCaptions[TSheetDrucken::kGroupCount] = {
    "Listen für Meldebüro ...", "Listen für Wettfahrt-Leitung ...",
    "Ergebnis-Listen, 1 bis 4 Wettfahrten ...", "Ergebnis-Listen, 1 bis 15 Wettfahrten ..."};
// The kind preselected in each group when the page is built, so every group's radio list starts
// with an item chosen.
constexpr ListKind kDefaultKind[TSheetDrucken::kGroupCount] = {ListKind::EntryList, ListKind::StartCheck,
                                                               ListKind::FourRaces, ListKind::SixRaces};
// Index of the group shown first: the result lists of 1 to 4 races.
constexpr int kDefaultGroup = 2;
// Maximum number of characters of a class remark; both the memo length and the cut on take-over
// use it, and the warning text repeats it as 250.
constexpr int kRemarkLength = 250;

// These numbers go to `ErrorContext::Step`, so a failure reported by the error-number box tells
// which stage broke.
constexpr int kResultListError = 403; // a result list failed while it was produced
constexpr int kOnceListError = 404;   // a list of all selected classes at once
constexpr int kClassListError = 402;  // another list below the result lists, one per class
constexpr int kRunError = 401;        // any other failure of the run

// Returns the kinds of one group in the order of `listKinds()`; that order is also the item order
// of the group's radio list, so an item index can be used directly as an index into this vector.
std::vector<const ListKindInfo*> kindsOf(int group) {
    std::vector<const ListKindInfo*> kinds;
    for (const ListKindInfo& info : listKinds())
        if (int(info.group) == group) kinds.push_back(&info);
    return kinds;
}

// Kinds whose lists cover primary classes only.
bool primaryOnlyKind(ListKind kind) {
    // Such kinds reject secondary classes in `acceptClass` and restrict the several-classes
    // dialog.
    return traitsOf(kind).primaryOnly;
}

// The number the error-number box shows when producing a list of this kind fails: lists of all
// chosen classes at once, the other lists of the office and the race committee, the scored lists.
int errorNumberOfKind(ListKind kind) {
    // The class scope is tested first, so a scored kind printing mixed classes still gets 404.
    const ListKindTraits& traits = traitsOf(kind);
    if (traits.scope == ClassScope::MixedClasses) return kOnceListError;
    return traits.scored ? kResultListError : kClassListError;
}

// "1" to "9" or "10" to "15", after the blanks are removed; 0 when not a valid number.
int numberOf(const std::string& text) {
    // Examples: "1 5" becomes "15" and gives 15; "07" gives 0 because of the leading zero; "16"
    // and "abc" give 0; "" gives 0.
    const std::string t = util::removeBlanks(text);
    if (t.empty() || t.size() > 2 || !util::isDigitsOnly(t) || t[0] == '0') return 0;
    const int n = std::stoi(t);
    return n >= 1 && n <= 15 ? n : 0;
}

} // namespace

TSheetDrucken::TSheetDrucken(store::DataModule& dm, store::ClassParams& params,
                             scoring::ScoringEngine& engine, platform::MessageBox& messages,
                             util::ErrorContext& errors)
    : EntryPage("TSheetDrucken"), dm_(dm), params_(params), engine_(engine), messages_(messages),
      errors_(errors) {
    // Control setup must come before the handlers and defaults below, since those address the
    // items filled in by `setUpItems`.
    setCaption(kCaption);
    addControls();
    setUpItems();
    RGrpDrAuswahl.OnChange = [this] { ChooseList(); };
    for (page::RadioGroup& group : RGrpDrListe)
        group.OnChange = [this] { ChooseList(); };
    // Typing in the class field invalidates the class shown: name and remark are cleared and the
    // options stay disabled until `ClassFieldExit` accepts a class.
    EdDrKlNr.OnChange = [this] {
        EdDrKlName.setText("");
        MemoDrHinweis.setText("");
        enableOptions(false);
    };
    EdDrKlNr.OnExit = [this] { ClassFieldExit(); };
    EdDrWfNr.OnExit = [this] { RaceFieldExit(); };
    BtnDrVorschau.OnClick = [this] { PreviewOrPrint(true); };
    BtnDrDrucken.OnClick = [this] { PreviewOrPrint(false); };
    BtnDrTextDatei.OnClick = [this] { FileClick(false); };
    BtnDrHtmlDatei.OnClick = [this] { FileClick(true); };
    CbDrErg.OnChange = [this] { ResultStatusChange(); };
    for (page::CheckBox* box : {&CbDrWind, &CbDrWfZeit, &CbDrRegHinweis})
        box->OnClick = [this] { EndOfListClick(); };
    CbDrSeg.OnChange = [this] { CheckInChange(); };
    // The three boat-selection buttons are made mutually exclusive by hand: a click checks the
    // clicked one and unchecks the other two.
    for (page::RadioButton* b : {&RBtnDrAlleBoote, &RBtnDrErstesDrittel, &RBtnDrErsteBoote})
        b->OnClick = [this, b] {
            for (page::RadioButton* other : {&RBtnDrAlleBoote, &RBtnDrErstesDrittel, &RBtnDrErsteBoote})
                other->setChecked(other == b);
            BoatSelectionClick();
        };
    // Same manual exclusivity for the four "print of" buttons; these have no further handler,
    // since `options()` reads them when a list is made.
    for (page::RadioButton* b : {&RbDrClubName, &RbDrBoot, &RbDrYstK, &RbDrORC})
        b->OnClick = [this, b] {
            for (page::RadioButton* other : {&RbDrClubName, &RbDrBoot, &RbDrYstK, &RbDrORC})
                other->setChecked(other == b);
        };
    // Team discards and boat selection are reported outward together; boat selection is the code
    // 1, 2 or 3 from `options()`.
    SpinEdTeamStreich.OnChange = [this] {
        if (OnSettingsChanged) OnSettingsChanged(SpinEdTeamStreich.value(), options().boatSelection);
    };
    MemoDrHinweis.OnChange = [this] { RemarkChange(); };
    BtnDrHinweisOk.OnClick = [this] { RemarkTakeOver(); };
    BtnDrHinweisAbbr.OnClick = [this] { RemarkCancel(); };
    // Preselects the default group and, in each group, the item whose kind is that group's
    // default; the final `ChooseList` then sets `kind_` from this state.
    RGrpDrAuswahl.setItemIndex(kDefaultGroup);
    for (int g = 0; g < kGroupCount; ++g) {
        const auto kinds = kindsOf(g);
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i]->kind == kDefaultKind[g]) RGrpDrListe[std::size_t(g)].setItemIndex(int(i));
    }
    ChooseList();
    // No class is chosen yet, so the class-dependent options start disabled.
    enableOptions(false);
}

void TSheetDrucken::addControls() {
    // Adds every control to the page in this order.
    for (page::Control* c : std::initializer_list<page::Control*>{
             &LblDrUeberschrift, &RGrpDrAuswahl,  &RGrpDrListe[0],  &RGrpDrListe[1],
             &RGrpDrListe[2],    &RGrpDrListe[3], &EdDrKlNr,        &EdDrKlName,
             &EdDrWfNr,          &SpinEdDrKop,    &CbDrErg,         &CbDrSeg,
             &CbDrSpalt,         &SpinEdDrLeerZ,  &SpinEdDrBoote,   &SpinEdTeamStreich,
             &GrBoxDrEnde,       &CbDrWind,       &CbDrWfZeit,      &CbDrRegHinweis,
             &GrBoxDrVon,        &RbDrClubName,   &RbDrBoot,        &RbDrYstK,
             &RbDrORC,           &GrBoxDrBoote,   &RBtnDrAlleBoote, &RBtnDrErstesDrittel,
             &RBtnDrErsteBoote,  &SpinEdDrAnzahl, &CbDrSiegEhr,     &CbDrPresse,
             &PanelDrHinweis,    &MemoDrHinweis,  &BtnDrHinweisOk,  &BtnDrHinweisAbbr,
             &Description,       &BtnDrVorschau,  &BtnDrDrucken,    &BtnDrTextDatei,
             &BtnDrHtmlDatei})
        add(*c);
}

void TSheetDrucken::setUpItems() {
    LblDrUeberschrift.setCaption("Drucken / Text- und HTML-Datei");
    RGrpDrAuswahl.setCaption("Auswahl der Druckliste ...");
    // The top-level group lists the four group captions; each group's own radio list gets the
    // captions of its kinds below.
    RGrpDrAuswahl.setItems({std::begin(kGroupCaptions), std::end(kGroupCaptions)});
    for (int g = 0; g < kGroupCount; ++g) {
        std::vector<std::string> items;
        for (const ListKindInfo* info : kindsOf(g))
            items.push_back(info->caption);
        RGrpDrListe[std::size_t(g)].setCaption(kGroupCaptions[g]);
        RGrpDrListe[std::size_t(g)].setItems(items);
    }
    EdDrKlNr.setCaption("&Kl-Nr");
    // Three characters fit a class number padded to three places or "M" for several classes.
    EdDrKlNr.setMaxLength(3);
    EdDrKlName.setCaption("Klassen-Name");
    EdDrKlName.setReadOnly(true);
    EdDrWfNr.setCaption("&Wf-Nr");
    EdDrWfNr.setMaxLength(2);
    SpinEdDrKop.setCaption("Ko&pien");
    SpinEdDrKop.setRange(1, 99);
    SpinEdDrKop.setValue(1);
    CbDrErg.setCaption("&Ergebnis");
    // Item index 0 to 2 is the result status written to "Erg_Status".
    CbDrErg.setItems({"Vorl. Zwischen-Ergebnis", "Zwischen-Ergebnis", "End-Ergebnis"});
    CbDrErg.setItemIndex(0);
    CbDrSeg.setCaption("Segler dr&ucken");
    CbDrSeg.setItems({"Alle", "Nur mit Check-In", "Nur ohne Check-In"});
    CbDrSeg.setItemIndex(0);
    CbDrSpalt.setCaption("&Spalten");
    CbDrSpalt.setItems({"Auto", "1", "2", "3"});
    CbDrSpalt.setItemIndex(0);
    SpinEdDrLeerZ.setCaption("&Leerzeilen");
    SpinEdDrLeerZ.setRange(0, 150);
    SpinEdDrBoote.setCaption("Max. Anzahl Boote für Zieleinlauf");
    SpinEdDrBoote.setRange(0, 500);
    SpinEdTeamStreich.setCaption("Streicher für Teamwertung");
    SpinEdTeamStreich.setRange(0, 3);
    GrBoxDrEnde.setCaption("Drucken am Ende der Liste ...");
    CbDrWind.setCaption("Wind- und Bahn-Daten");
    CbDrWind.setChecked(true);
    CbDrWfZeit.setCaption("Wettfahrt-Zeiten");
    CbDrRegHinweis.setCaption("Hinweis zur Regatta");
    GrBoxDrVon.setCaption("Drucken von ...");
    RbDrClubName.setCaption("Segelclub-Namen oder ...");
    RbDrClubName.setChecked(true);
    RbDrBoot.setCaption("Bootstyp, Klassen-Zuordnung");
    RbDrYstK.setCaption("Grund für Yardstick-Korrektur");
    RbDrORC.setCaption("ORC Club mit Faktoren");
    GrBoxDrBoote.setCaption("Drucken ...");
    RBtnDrAlleBoote.setCaption("Alle Boote der Klasse");
    RBtnDrAlleBoote.setChecked(true);
    RBtnDrErstesDrittel.setCaption("Das erste Drittel der Boote");
    // The blanks in this caption leave room for `SpinEdDrAnzahl`, which holds the number of first
    // boats.
    RBtnDrErsteBoote.setCaption("Die ersten                   Boote");
    SpinEdDrAnzahl.setRange(1, 500);
    // Enabled only while "first boats" is checked, see `BoatSelectionClick` and `setSettings`.
    SpinEdDrAnzahl.setEnabled(false);
    CbDrSiegEhr.setCaption("Ohne Club-Abkürz. u. DSV-Nr.");
    CbDrPresse.setCaption("Wohnort des Steuermannes");
    PanelDrHinweis.setCaption("Hinweis für die Ergebnisliste dieser Klasse ...");
    MemoDrHinweis.setMaxLength(kRemarkLength);
    BtnDrHinweisOk.setCaption("Übernehmen");
    BtnDrHinweisAbbr.setCaption("Abbrechen");
    Description.setCaption(" Beschreibung ...");
    Description.setReadOnly(true);
    BtnDrVorschau.setCaption("&Vorschau");
    BtnDrDrucken.setCaption("&Drucken");
    BtnDrTextDatei.setCaption("&Text-Datei");
    BtnDrHtmlDatei.setCaption("&HTML-Datei");
}

// ---- choosing a list -------------------------------------------------------------------------

void TSheetDrucken::ChooseList() {
    // The group index is clamped so an unselected top group (index -1) still yields a valid group.
    const int group = std::clamp(RGrpDrAuswahl.itemIndex(), 0, kGroupCount - 1);
    for (int g = 0; g < kGroupCount; ++g)
        RGrpDrListe[std::size_t(g)].setVisible(g == group);
    const auto kinds = kindsOf(group);
    const int index = RGrpDrListe[std::size_t(group)].itemIndex();
    // With no valid item, `kind_` keeps its previous value and the fields stay as they were.
    if (index < 0 || index >= int(kinds.size())) return;
    // Receipts are not printed from this page: the operator is told where to print them and the
    // selection falls back to the entry list of the same group.
    if (kinds[std::size_t(index)]->kind == ListKind::Receipt) {
        messages_.information(
            "Zum Drucken von Quittungen gehen Sie bitte in die Funktion  \"Segler\" !\r"
            "Markieren Sie dort im Datengitter den Segler, für den eine Quittung gedruckt werden soll.\r"
            "Den Druck starten Sie über Menü  \"Bearbeiten - Quittung\" .");
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i]->kind == ListKind::EntryList) RGrpDrListe[std::size_t(group)].setItemIndex(int(i));
        kind_ = ListKind::EntryList;
    } else {
        kind_ = kinds[std::size_t(index)]->kind;
    }
    showFieldsForKind();
    setDescription();
    // The class stays typed, but is checked again for the new list when the field is left.
    EdDrKlNr.setModified(!util::removeBlanks(EdDrKlNr.text()).empty());
    EdDrKlNr.setFocus();
}

// Selects `kind` in both radio levels through `viewSelected`, then reports whether `kind_` equals
// `kind`; a kind found in no group gives false.
bool TSheetDrucken::chooseKind(ListKind kind) {
    for (int g = 0; g < kGroupCount; ++g) {
        const auto kinds = kindsOf(g);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i]->kind != kind) continue;
            RGrpDrAuswahl.viewSelected(g);
            RGrpDrListe[std::size_t(g)].viewSelected(int(i));
            return kind_ == kind;
        }
    }
    return false;
}

void TSheetDrucken::showFieldsForKind() {
    const ListKindTraits& k = traitsOf(kind_);
    EdDrWfNr.setVisible(k.offers(ListField::Race));
    CbDrErg.setVisible(k.offers(ListField::ResultStatus));
    GrBoxDrEnde.setVisible(k.offers(ListField::EndOfList));
    CbDrWind.setEnabled(k.offers(ListField::RaceData));
    CbDrWfZeit.setEnabled(k.offers(ListField::RaceData));
    SpinEdTeamStreich.setVisible(k.offers(ListField::TeamDiscards));
    SpinEdDrLeerZ.setVisible(k.offers(ListField::EmptyRows));
    CbDrSeg.setVisible(k.offers(ListField::Sailors));
    GrBoxDrVon.setVisible(k.offers(ListField::PrintOf));
    CbDrSpalt.setVisible(k.offers(ListField::Columns));
    SpinEdDrBoote.setVisible(k.offers(ListField::MaxBoats));
    GrBoxDrBoote.setVisible(k.offers(ListField::BoatSelection));
    CbDrSiegEhr.setVisible(k.offers(ListField::PrizeChoice));
    CbDrPresse.setVisible(k.offers(ListField::PressChoice));
    SpinEdDrKop.setVisible(k.offers(ListField::Copies));
    // The remark panel needs a single accepted class; several classes keep `currentClass_` at 0.
    PanelDrHinweis.setVisible(isResultKind() && currentClass_ > 0);
    const ListKindInfo* info = listKindInfo(kind_);
    // Lists that this program does not produce yet cannot be previewed or printed.
    const bool printed = info && info->built && k.printed();
    BtnDrVorschau.setEnabled(printed);
    BtnDrDrucken.setEnabled(printed);
    // File export depends only on the kind's traits, not on whether the printed list is built.
    BtnDrTextDatei.setEnabled(k.writes(ListFile::Text));
    BtnDrHtmlDatei.setEnabled(k.writes(ListFile::Html));
}

void TSheetDrucken::setDescription() {
    const ListKindInfo* info = listKindInfo(kind_);
    std::string text = info ? info->description : "";
    if (isResultKind()) {
        text += "\n \nFormat: DIN A4 ";
        // Lists of 4 races with handicap and of 15 races are described as landscape, the others as
        // portrait.
        text += kind_ == ListKind::FourRacesHandicap || kind_ == ListKind::FifteenRaces ? "quer" : "hoch";
        text += kind_ == ListKind::ThreeRaces ? ", einzeilig (Steuermann und Vorschoter nebeneinander)."
                                              : ", mehrzeilig je nach der Mannschaftsstärke.";
        text += "\nSchrift: Arial, 8 Punkt.";
        // Only the single-race list adds a hint about the race field.
        if (kind_ == ListKind::SingleRace) text += "\n\nDie Wettfahrt wird im Feld \"Wf-Nr\" gewählt.";
        text += "\n\nVor dem Druck wird jede gewählte Klasse mit den gespeicherten Wettfahrten gewertet.";
    } else if (kind_ == ListKind::MarkControl || kind_ == ListKind::MarkControlWithSailNos) {
        text +=
            "\n \nFormat: DIN A4 hoch, einzeilig.\nSchrift: Arial, 11 Punkt.\n1 bis 3 Spalten je nach Anzahl "
            "Segler.\n\nIn der Reihenfolge, in der die Boote die Bahnmarke passieren, werden die "
            "Segelnummern "
            "notiert.\nGegebenenfalls kann eine Bemerkung oder auch die Zeit festgehalten werden.\n\nEs "
            "werden "
            "nur die Primär-Klassen zur Wahl angeboten.\nWerden mehrere Klassen-Nummern gleichzeitig "
            "gewählt, "
            "so werden die Segler aller gewählten Klassen gemischt auf das gleiche Blatt gedruckt.";
    } else if (kind_ == ListKind::StartCheck || kind_ == ListKind::FinishSheet) {
        text += "\n \nFormat: DIN A4 hoch, einzeilig.\nSchrift: Arial, 11 Punkt.\n1 bis 3 Spalten je nach ";
        text += kind_ == ListKind::StartCheck ? "Anzahl Segler und Leerzeilen."
                                              : "der max. Anzahl Boote für den Zieleinlauf.";
        text += "\n\nEs werden nur die Primär-Klassen zur Wahl angeboten.\nWerden mehrere Klassen-Nummern "
                "gleichzeitig gewählt, so werden die Segler aller gewählten Klassen gemischt auf das gleiche "
                "Blatt "
                "gedruckt.";
    } else if (kind_ == ListKind::FinishList) {
        text +=
            "\n \nFormat: DIN A4 hoch, einspaltig.\nSchrift: Arial, 10 Punkt.\n\nDie Wettfahrt wird im Feld "
            "\"Wf-Nr\" gewählt; Boote mit Kennungen (DNF, DSQ ...) folgen den Booten im Ziel.";
    } else if (kind_ == ListKind::CheckOut) {
        text +=
            "\n \nFormat: DIN A4 hoch, einzeilig.\nSchrift: Arial, 11 Punkt.\n\nJe Boot zwei Felder für die "
            "Unterschrift des Steuermanns beim Auslaufen und bei der Rückkehr.";
    } else if (info && !info->built) {
        text += "\n \nDiese Liste wird von dieser Programmversion noch nicht erstellt.";
    }
    Description.setText(text);
}

bool TSheetDrucken::isResultKind() const {
    // Both the plain and the team result lists count as result kinds; they get the remark panel
    // and the result format text.
    const ListMaker maker = traitsOf(kind_).maker;
    return maker == ListMaker::ResultList || maker == ListMaker::TeamResult;
}

// ---- class field -----------------------------------------------------------------------------

void TSheetDrucken::enableOptions(bool on) {
    // Enables or disables every class-dependent option together.
    for (page::Control* c : std::initializer_list<page::Control*>{
             &CbDrErg, &CbDrSeg, &CbDrSpalt, &SpinEdDrLeerZ, &SpinEdDrBoote, &GrBoxDrEnde, &CbDrWind,
             &CbDrWfZeit, &CbDrRegHinweis, &GrBoxDrVon, &GrBoxDrBoote, &CbDrSiegEhr, &CbDrPresse})
        c->setEnabled(on);
    // The team-discard spinner works only for the team list, whatever `on` is.
    SpinEdTeamStreich.setEnabled(on && kind_ == ListKind::TeamList);
    // The print-of rules are applied only when enabling, since they depend on the selected
    // classes.
    if (on) applyPrintOfRules();
    // The team list keeps wind data and race times disabled even with a class chosen.
    if (on && kind_ == ListKind::TeamList) {
        CbDrWind.setEnabled(false);
        CbDrWfZeit.setEnabled(false);
    }
}

// Resets the page to "no class"; the `ClassMark::Print` marks are left untouched here, callers
// that need them cleared do so themselves.
void TSheetDrucken::clearClass() {
    EdDrKlNr.setText("");
    EdDrKlName.setText("");
    MemoDrHinweis.setText("");
    currentClass_ = 0;
    multiple_ = false;
    PanelDrHinweis.setVisible(false);
    enableOptions(false);
}

void TSheetDrucken::ClassFieldExit() {
    // Runs only after the field was edited, or after `ChooseList` marked it modified.
    if (!EdDrKlNr.modified()) return;
    EdDrKlNr.setModified(false);
    const std::string text = util::removeBlanks(EdDrKlNr.text());
    // "M" chooses several classes through the `ChooseSeveralClasses` dialog; the team list needs
    // exactly one class, so it rejects "M" and clears all print marks.
    if (text == "M" || text == "m") {
        if (kind_ == ListKind::TeamList) {
            messages_.error(
                "Zum Druck der Ergebnisliste für \"Teamwertung\" geben Sie bitte die Klassennummer "
                "ein!\r\"M\" für \"Mehrere Klassen ist hier nicht zulässig!.");
            params_.setMarkOfAll(store::ClassMark::Print, false);
            clearClass();
            EdDrKlNr.setFocus();
            return;
        }
        EdDrKlNr.setText("M");
        EdDrKlName.setText(" >> Mehrere Klassen <<");
        multiple_ = true;
        currentClass_ = 0;
        // The dialog is told whether only primary classes may be offered; with no dialog set,
        // `accepted` is false and the class is cleared.
        const bool accepted = ChooseSeveralClasses && ChooseSeveralClasses(primaryOnlyKind(kind_));
        // The dialog's choice is read back from the print marks, so the dialog is expected to set
        // them.
        const std::vector<int> chosen = selectedClasses();
        if (!accepted || chosen.empty()) {
            clearClass();
            EdDrKlNr.setFocus();
            return;
        }
        // With several classes, the first chosen one supplies the preset status and end-of-list
        // choices.
        loadClassChoices(chosen.front());
        enableOptions(true);
        return;
    }
    const int n = numberOf(text);
    if (n == 0) {
        messages_.error(
            "Eine ungültige Klassen-Nr. wurde eingegeben! \rGültige Klassennummern sind 1 bis 15! ");
        clearClass();
        EdDrKlNr.setFocus();
        return;
    }
    // A valid number is shown padded on the left to three places, for example 7 as "  7".
    EdDrKlNr.setText(util::padLeft(std::to_string(n), 3));
    if (!acceptClass(n)) {
        clearClass();
        EdDrKlNr.setFocus();
    }
}

bool TSheetDrucken::acceptClass(int n) {
    // Checks run in this order: the class must exist, must be primary for primary-only kinds, and
    // must have team scoring for the team list; each failure reports its own message.
    if (!params_.at(n).Defined) {
        messages_.error("Die Klassen-Nr. " + std::to_string(n) + " existiert nicht!");
        return false;
    }
    if (primaryOnlyKind(kind_) && params_.at(n).isSecondary()) {
        messages_.error("Die Klassen-Nr. " + std::to_string(n) + " gehört zu einer Sekundär-Klasse!" + "\r" +
                        "Für den gewählten Listentyp sind nur Primär-Klassen zulässig.");
        return false;
    }
    if (kind_ == ListKind::TeamList && !params_.at(n).TeamScoring) {
        messages_.error(ListProducer::kNotTeamScoring);
        return false;
    }
    multiple_ = false;
    currentClass_ = n;
    // A single class replaces any earlier choice: all print marks are cleared, then only class n
    // is marked.
    params_.setMarkOfAll(store::ClassMark::Print, false);
    params_.setMark(n, store::ClassMark::Print, true);
    // Lists covering the whole regatta show "Alle Klassen" although only class n is marked.
    EdDrKlName.setText(traitsOf(kind_).scope == ClassScope::WholeRegatta ? "Alle Klassen"
                                                                         : params_.at(n).Name);
    // The first-boats spinner goes up to the class's entry count; with no entries the range is 1
    // to 1.
    SpinEdDrAnzahl.setRange(1, std::max<int>(1, params_.at(n).EntryCount));
    loadClassChoices(n);
    enableOptions(true);
    // Kinds that need a race move the focus on to the race field.
    if (traitsOf(kind_).needsRace()) EdDrWfNr.setFocus();
    return true;
}

int TSheetDrucken::resultStatusOf(int classNo) const {
    // Reads "Erg_Status" of the class record; any value other than 1 or 2 gives 0, for example 3
    // or -1.
    const RecordText k = RecordText::byKey(dm_.table(store::TableId::Klassen), {store::Value(classNo)});
    const int status = k.integer("Erg_Status");
    return status == 1 || status == 2 ? status : 0;
}

void TSheetDrucken::loadClassChoices(int classNo) {
    // `loading_` keeps `ResultStatusChange` and `EndOfListClick` from writing the loaded presets
    // back to the class table while the controls are set.
    loading_ = true;
    int status = 0;
    bool wind = true, times = false, remark = false;
    ListProducer::presetFromClass(dm_, classNo, status, wind, times, remark);
    CbDrErg.setItemIndex(status);
    CbDrWind.setChecked(wind);
    CbDrWfZeit.setChecked(times);
    CbDrRegHinweis.setChecked(remark);
    // The remark is edited per class, so it is shown only for a result kind with one class.
    const bool showRemark = isResultKind() && !multiple_;
    PanelDrHinweis.setVisible(showRemark);
    if (showRemark) {
        MemoDrHinweis.setText(
            RecordText::byKey(dm_.table(store::TableId::Klassen), {store::Value(classNo)}).text("KlHinweis"));
        // The buttons are disabled after the text is loaded, so the loaded remark counts as
        // unchanged until the operator edits it.
        BtnDrHinweisOk.setEnabled(false);
        BtnDrHinweisAbbr.setEnabled(false);
    }
    // The preset maximum of boats is the sum of entries of the selected primary classes; for
    // example class 1 with 12 entries and secondary class 3 with 8 give 12.
    int boats = 0;
    for (int n : selectedClasses())
        if (!params_.at(n).isSecondary()) boats += params_.at(n).EntryCount;
    SpinEdDrBoote.setValue(boats);
    loading_ = false;
}

// Decides from its arguments alone why a print-of entry is barred for one class; `None` means the
// entry is offered.
TSheetDrucken::PrintOfBar TSheetDrucken::printOfBar(PrintOfEntry entry, ListKind kind,
                                                    const store::ClassParam& c,
                                                    bool federationNumbersSuppressed,
                                                    bool individualCorrection) {
    switch (entry) {
    // Club names are barred only on the entry list, and only when the regatta suppresses
    // federation numbers.
    case ClubNames: // the club name is looked up by the helmsman's federation number
        return kind == ListKind::EntryList && federationNumbersSuppressed
                   ? PrintOfBar::FederationNumbersSuppressed
                   : PrintOfBar::None;
    // The yardstick reason needs a class that is not plainly class-scored, is not ORC
    // time-on-time, and a regatta with individual yardstick correction; the first failing check
    // gives the bar.
    case YardstickReason:
        if (c.isPlainClassScoring()) return PrintOfBar::PlainClassScoring;
        if (c.ScoringKind == store::ScoringKind::OrcTimeOnTime) return PrintOfBar::TimeOnTime;
        if (!individualCorrection) return PrintOfBar::NoIndividualCorrection;
        return PrintOfBar::None;
    case OrcFactors: // the entry list prints the factors of time-on-distance classes only
        return kind == ListKind::EntryList && c.ScoringKind != store::ScoringKind::OrcTimeOnDistance
                   ? PrintOfBar::NotTimeOnDistance
                   : PrintOfBar::None;
    // Boat type is never barred, which lets `applyPrintOfRules` always fall back to it.
    case BoatType:
        break;
    }
    return PrintOfBar::None;
}

// Applies `printOfBar` to the selected classes in class order and returns the first bar found,
// storing its class number in `classNo` when given; the regatta flags "DSV" and "IndYstK" feed
// every class's check.
TSheetDrucken::PrintOfBar TSheetDrucken::printOfBarNow(PrintOfEntry entry, int* classNo) const {
    const RecordText regatta = RecordText::first(dm_.table(store::TableId::Regatta));
    const bool suppressed = regatta.flag("DSV");
    const bool individual = regatta.flag("IndYstK");
    for (int n : selectedClasses()) {
        const PrintOfBar bar = printOfBar(entry, kind_, params_.at(n), suppressed, individual);
        if (bar == PrintOfBar::None) continue;
        if (classNo) *classNo = n;
        return bar;
    }
    return PrintOfBar::None;
}

void TSheetDrucken::applyPrintOfRules() {
    // With no class selected the buttons keep their current state.
    if (selectedClasses().empty()) return;
    const auto offered = [this](PrintOfEntry entry) { return printOfBarNow(entry) == PrintOfBar::None; };
    RbDrClubName.setEnabled(offered(ClubNames));
    RbDrYstK.setEnabled(offered(YardstickReason));
    // An ORC bar hides the button, while the club-name and yardstick bars only disable theirs, so
    // the check below tests visibility for ORC.
    RbDrORC.setVisible(offered(OrcFactors));
    const bool chosenTakenAway = (RbDrClubName.checked() && !RbDrClubName.enabled()) ||
                                 (RbDrYstK.checked() && !RbDrYstK.enabled()) ||
                                 (RbDrORC.checked() && !RbDrORC.visible());
    // If the checked entry was just barred, boat type is chosen instead, since it is never barred.
    if (chosenTakenAway) RbDrBoot.viewChosen();
}

void TSheetDrucken::regattaOptionsChanged() {
    // The rules are reapplied only while the print-of options are enabled, i.e. while a class is
    // chosen.
    if (GrBoxDrVon.enabled()) applyPrintOfRules();
}

std::vector<int> TSheetDrucken::selectedClasses() const {
    std::vector<int> classes;
    // Classes come in ascending number; a mark on an undefined class is ignored.
    for (int n = store::ClassParams::kFirstClass; n <= store::ClassParams::kLastClass; ++n)
        if (params_.mark(n, store::ClassMark::Print) && params_.at(n).Defined) classes.push_back(n);
    return classes;
}

// ---- race field ------------------------------------------------------------------------------

void TSheetDrucken::RaceFieldExit() {
    if (!EdDrWfNr.modified()) return;
    EdDrWfNr.setModified(false);
    const std::string text = util::removeBlanks(EdDrWfNr.text());
    // An empty race field is allowed here; `checkBeforeList` and `FileClick` demand a race only
    // when the list needs one.
    if (text.empty()) return;
    const int race = numberOf(text);
    if (race == 0) {
        messages_.error(
            "Eine ungültige Wettfahrt-Nr. wurde eingegeben! \rGültige Wettfahrt-Nrn. sind 1 bis " +
            std::string("15") + " !");
        EdDrWfNr.setText("");
        EdDrWfNr.setFocus();
        return;
    }
    // The race is shown without blanks, for example " 3" as "3".
    EdDrWfNr.setText(std::to_string(race));
    if (kind_ != ListKind::SingleRace) return;
    // For the single-race list the race must be marked as scored in "Gewert_Wf" of every selected
    // class; the first class where it is not clears the field.
    for (int n : selectedClasses()) {
        const RecordText k = RecordText::byKey(dm_.table(store::TableId::Klassen), {store::Value(n)});
        if (scoring::RaceMarks(k.text("Gewert_Wf")).at(race) == scoring::RaceMark::NotScored) {
            messages_.error(
                "WARNUNG !\rDie Wettfahrt " + std::to_string(race) +
                " wurde in der Funktion \"Wertung\" nicht gewertet." + "\r" +
                "Die Wettfahrt, die für diese Ergebnisliste ausgewählt wird, muß auch in der Funktion "
                "\"Wertung\" markiert sein.");
            EdDrWfNr.setText("");
            EdDrWfNr.setFocus();
            return;
        }
    }
}

// ---- stored choices --------------------------------------------------------------------------

void TSheetDrucken::writeClassField(const char* field, int value) {
    // Writes one integer field into the record of each selected class, skipping records not found,
    // already holding the value, or failing to enter edit mode.
    store::View& k = dm_.view(store::ViewId::Klass);
    store::RecordByKey records(k);
    bool changed = false;
    for (int n : selectedClasses()) {
        if (!records.find({n}) || k.asInt(field) == value) continue;
        if (!k.edit()) continue;
        k.setInt(field, value);
        // `post()` is called first so every edited record is posted even after an earlier success.
        changed = k.post() || changed;
    }
    // Listeners hear of the change once, after all classes are written.
    if (changed && OnMarkChanged) OnMarkChanged();
}

void TSheetDrucken::ResultStatusChange() {
    if (loading_) return;
    // An unselected status (index -1) is stored as 0.
    writeClassField("Erg_Status", std::max(0, CbDrErg.itemIndex()));
}

void TSheetDrucken::EndOfListClick() {
    if (loading_) return;
    // Stored as a bit set: wind data 1, race times 2, regatta remark 4; for example wind and
    // remark checked store 5.
    writeClassField("DrProtokoll", (CbDrWind.checked() ? 1 : 0) + (CbDrWfZeit.checked() ? 2 : 0) +
                                       (CbDrRegHinweis.checked() ? 4 : 0));
}

void TSheetDrucken::CheckInChange() {
    // "Alle" needs no check; the other two choices only work when the regatta's "CheckIn" flag is
    // set, otherwise the choice falls back to "Alle".
    if (CbDrSeg.itemIndex() == 0) return;
    const RecordText r = RecordText::first(dm_.table(store::TableId::Regatta));
    if (r.flag("CheckIn")) return;
    messages_.warning("Diese Auswahl von \"Segler drucken\" ist nur wirksam,\rwenn unter Optionen das "
                      "\"CheckIn-Kennzeichen\" aktiviert wird!");
    CbDrSeg.setItemIndex(0);
}

void TSheetDrucken::BoatSelectionClick() {
    SpinEdDrAnzahl.setEnabled(RBtnDrErsteBoote.checked());
    if (OnSettingsChanged) OnSettingsChanged(SpinEdTeamStreich.value(), options().boatSelection);
}

void TSheetDrucken::RemarkChange() {
    // Any edit makes the remark pending until it is taken over or cancelled.
    BtnDrHinweisOk.setEnabled(true);
    BtnDrHinweisAbbr.setEnabled(true);
    // The warning comes when the count reaches the maximum, measured with the same character count
    // that `cutToCharacters` uses on take-over.
    if (util::characterCount(MemoDrHinweis.text()) >= std::size_t(kRemarkLength))
        messages_.warning("Sie haben für diesen Hinweis 250 Zeichen eingegeben.\rDies ist leider die maximal "
                          "mögliche Anzahl!");
}

void TSheetDrucken::RemarkTakeOver() {
    // The remark belongs to the single current class; with several classes or none, nothing is
    // written but the buttons are still reset.
    if (currentClass_ > 0) {
        store::View& k = dm_.view(store::ViewId::Klass);
        store::RecordByKey records(k);
        if (records.find({currentClass_}) && k.edit()) {
            // The text is cut to the maximum before it is stored in "KlHinweis".
            k.setText("KlHinweis", util::cutToCharacters(MemoDrHinweis.text(), kRemarkLength));
            if (k.post() && OnMarkChanged) OnMarkChanged();
        }
    }
    BtnDrHinweisOk.setEnabled(false);
    BtnDrHinweisAbbr.setEnabled(false);
}

void TSheetDrucken::RemarkCancel() {
    // Cancelling reloads the stored remark of the current class, dropping the edits.
    if (currentClass_ > 0)
        MemoDrHinweis.setText(
            RecordText::byKey(dm_.table(store::TableId::Klassen), {store::Value(currentClass_)})
                .text("KlHinweis"));
    BtnDrHinweisOk.setEnabled(false);
    BtnDrHinweisAbbr.setEnabled(false);
}

// ---- options, preview and print --------------------------------------------------------------

ListOptions TSheetDrucken::options() const {
    ListOptions o;
    o.kind = kind_;
    o.classes = selectedClasses();
    // The race is 0 when the field is empty or invalid.
    o.race = numberOf(EdDrWfNr.text());
    o.copies = SpinEdDrKop.value();
    o.checkInSelection = std::max(0, CbDrSeg.itemIndex());
    o.columns = std::max(0, CbDrSpalt.itemIndex());
    o.emptyRows = SpinEdDrLeerZ.value();
    o.maxBoats = SpinEdDrBoote.value();
    o.teamDiscards = SpinEdTeamStreich.value();
    // Print-of code: 0 club names, 1 boat type, 2 yardstick reason, 3 ORC factors.
    o.printOf = RbDrBoot.checked() ? 1 : RbDrYstK.checked() ? 2 : RbDrORC.checked() ? 3 : 0;
    // Boat-selection code: 1 all boats, 2 first third, 3 first `firstBoats` boats.
    o.boatSelection = RBtnDrErstesDrittel.checked() ? 2 : RBtnDrErsteBoote.checked() ? 3 : 1;
    o.firstBoats = SpinEdDrAnzahl.value();
    o.withoutClubAndDsv = CbDrSiegEhr.checked();
    o.helmsmanHomeTown = CbDrPresse.checked();
    // Result status and end-of-list choices are stored with each class; every class prints its own.
    return o;
}

bool TSheetDrucken::checkBeforeList() {
    // Kinds with a maximum of boats need a value above 0; the message names the finish for the
    // finish sheet and the mark control for the other kinds.
    if (traitsOf(kind_).offers(ListField::MaxBoats) && SpinEdDrBoote.value() == 0) {
        messages_.error(std::string("Bitte die max. Anzahl Boote für ") +
                        (kind_ == ListKind::FinishSheet ? "den Zieleinlauf" : "die Bahnmarken-Kontrolle") +
                        " eingegeben!");
        SpinEdDrBoote.setFocus();
        return false;
    }
    // Kinds that need a race demand a race number between 1 and 15.
    if (traitsOf(kind_).needsRace() && numberOf(EdDrWfNr.text()) == 0) {
        messages_.error("Bitte eine Wettfahrt-Nr. eingegeben!");
        EdDrWfNr.setFocus();
        return false;
    }
    return true;
}

Document TSheetDrucken::produceList() {
    // Each early return yields a document with no pages, which the callers treat as nothing to
    // show.
    if (!checkBeforeList()) return {};
    Document document;
    // Without selected classes, font metrics or a frame source, no list is produced.
    if (selectedClasses().empty() || !Metrics || !FrameSource) return document;
    // Failures inside the run are reported through `errors_` under the kind's error number, and
    // any failure discards the document.
    const bool ran = util::runGuarded(errors_, messages_, [&] {
        util::ErrorContext::Step step(errors_, errorNumberOfKind(kind_));
        ListProducer producer(dm_, engine_, messages_, Metrics());
        if (Clubs) producer.setClubs(*Clubs);
        document = producer.produce(options(), FrameSource());
    });
    if (!ran) return {};
    return document;
}

void TSheetDrucken::PreviewOrPrint(bool preview) {
    // The copy count is read before production, since it is reset to 1 afterwards.
    const int copies = SpinEdDrKop.value();
    const Document document = produceList();
    // Preview or print runs only for a document with pages and under its own error number, and
    // only through the callback that is set.
    if (!document.pages.empty())
        util::runGuarded(errors_, messages_, [&] {
            util::ErrorContext::Step step(errors_, kRunError);
            if (preview && ShowPreview) ShowPreview(document, copies);
            if (!preview && PrintDocument) PrintDocument(document, copies);
        });
    // Copies go back to 1 and the focus to the class field after every attempt, successful or not.
    SpinEdDrKop.setValue(1);
    EdDrKlNr.setFocus();
}

void TSheetDrucken::FileClick(bool html) {
    // The single-race list needs a race number before its files are written.
    if (kind_ == ListKind::SingleRace && numberOf(EdDrWfNr.text()) == 0) {
        messages_.error("Bitte eine Wettfahrt-Nr. eingegeben!");
        EdDrWfNr.setFocus();
        return;
    }
    // HTML or text writing is chosen by `html`; nothing is written without the callback or without
    // selected classes.
    const auto& write = html ? WriteHtmlFiles : WriteTextFiles;
    if (write && !selectedClasses().empty()) write(options());
    SpinEdDrKop.setValue(1);
    EdDrKlNr.setFocus();
}

void TSheetDrucken::openForPrinting() {
    // Opening the page for printing starts with no class marked and one copy.
    params_.setMarkOfAll(store::ClassMark::Print, false);
    clearClass();
    SpinEdDrKop.setValue(1);
    EdDrKlNr.setFocus();
}

void TSheetDrucken::setSettings(int teamDiscards, int boatSelection) {
    // Negative team discards become 0; any boat selection other than 2 or 3 checks "all boats".
    SpinEdTeamStreich.setValue(std::max(0, teamDiscards));
    RBtnDrAlleBoote.setChecked(boatSelection != 2 && boatSelection != 3);
    RBtnDrErstesDrittel.setChecked(boatSelection == 2);
    RBtnDrErsteBoote.setChecked(boatSelection == 3);
    // The first-boats count is editable only with selection 3.
    SpinEdDrAnzahl.setEnabled(boatSelection == 3);
}

void TSheetDrucken::regattaOpened() {
    // A regatta change invalidates the chosen class and race, so both fields are emptied.
    clearClass();
    EdDrWfNr.setText("");
}

void TSheetDrucken::regattaClosed() {
    clearClass();
    EdDrWfNr.setText("");
}

void TSheetDrucken::pageEntered() {
    // Fields are refreshed on entry so they match `kind_` and the current class.
    showFieldsForKind();
    EdDrKlNr.setFocus();
}

} // namespace kw::lists
