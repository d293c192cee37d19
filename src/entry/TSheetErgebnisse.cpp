/*
 * Runs the results page: the operator picks a class (or several with "M") and a race, the page
 * checks that the race may still be changed, loads its entries and shows the Seg view in a grid
 * and in edit fields whose visibility follows the result kinds of the marked classes. When the
 * finish-order mode is wanted, the zielEinlauf window lists the SegZE candidates and its clicks
 * come back to recordClickedBoat. Writes run through guarded, which commits a BulkUpdate or, on
 * failure, cancels edits, rolls back and restores the view positions, the running number and the
 * last places given. Changing class or race and leaving the page first need storeCurrent to
 * succeed, and a changed race of another group assignment triggers OnRescoreOtherAssignment.
 */
#include "entry/TSheetErgebnisse.h"

#include "platform/MessageBox.h"
#include "scoring/PenaltyCodes.h"
#include "scoring/RaceMarks.h"
#include "store/ClassNumberCheck.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/NamedFilters.h"
#include "store/RuleState.h"
#include "store/TableRows.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"
#include "util/Padding.h"
#include "util/TextCase.h"

#include <array>

namespace kw::entry {

using scoring::PenaltyCode;
using scoring::PenaltyCodes;

namespace {
// Shown in the class-name field while several classes are chosen with "M".
constexpr const char* kSeveralClasses = " >> Mehrere Klassen <<";

// Reads a flag of the first regatta record; a closed or empty regatta table gives false.
bool regattaOption(store::DataModule& dm, const char* field) {
    store::TableRows regatta(dm.table(store::TableId::Regatta));
    if (!regatta.isOpen()) return false;
    const auto id = regatta.firstId();
    return id && regatta.flag(*id, field);
}
} // namespace

TSheetErgebnisse::TSheetErgebnisse(store::DataModule& dm, store::ClassParams& params,
                                   platform::MessageBox& messages, store::RuleState& ruleState,
                                   util::ErrorContext& errors)
    : page::EntryPage("TSheetErgebnisse"), zielEinlauf(dm), dlgStartZt(dm, params), dm_(dm), params_(params),
      messages_(messages), ruleState_(ruleState), errors_(errors), entries_(dm, params), shifts_(dm),
      finish_(dm, params, entries_) {
    setCaption("Ergebnisse");
    for (page::Control* c :
         std::initializer_list<page::Control*>{&EdErgKlNr,       &EdErgKlName,     &LBoxErgKlassen,
                                               &EdErgWfNr,       &LblSuchSNr,      &EdSuchSNr,
                                               &LBoxSuchSNr,     &LblRang,         &EdRang,
                                               &LblZielZeit,     &EdZielZeit,      &LblDNF,
                                               &EdDNF,           &LBoxDNF,         &LblWiedGutPk,
                                               &EdWiedGutPk,     &LblAnzZFP,       &SpinEdAnzZFP,
                                               &LblKlStartZt,    &EdKlStartZt,     &LblStartZt,
                                               &EdStartZt,       &LblKlasse,       &EdKlasse,
                                               &LblGesegZt,      &EdGesegZt,       &BtnDNC,
                                               &BtnDNA,          &NavErgSpeichern, &NavErgAbbrechen,
                                               &BtnSeglerliste,  &BtnZieleinlauf,  &BtnLetztesLoeschen,
                                               &BtnAlleLoeschen, &BtnStartZeit,    &tvErgebnisse})
        add(*c);
    LblSuchSNr.setCaption("S&uche Seg-Nr");
    LblRang.setCaption("&Rang");
    LblZielZeit.setCaption("&Ziel-Zeit");
    LblDNF.setCaption("&DNF..");
    LblWiedGutPk.setCaption("W’&GutPkt");
    LblAnzZFP.setCaption("Anzahl ZFP");
    LblKlStartZt.setCaption("Startzeit");
    LblStartZt.setCaption("&Startzeit");
    LblKlasse.setCaption("Klasse");
    LblGesegZt.setCaption("Geseg-Zeit");
    BtnDNC.setCaption("DNC");
    BtnDNA.setCaption("DNA");
    NavErgSpeichern.setCaption("Speichern");
    NavErgAbbrechen.setCaption("Abbrechen");
    BtnSeglerliste.setCaption("Ergebnisse nach Seglerliste");
    BtnZieleinlauf.setCaption("Ergebnisse nach Zieleinlauf");
    BtnLetztesLoeschen.setCaption("Letztes Ergebnis löschen");
    BtnAlleLoeschen.setCaption("Alle Ergebnisse löschen");
    BtnStartZeit.setCaption("Startzeit / Zeitversatz eingeben");
    EdErgKlNr.setMaxLength(3);
    EdErgWfNr.setMaxLength(3);
    EdSuchSNr.setMaxLength(10);
    EdRang.setMaxLength(3);
    EdZielZeit.setMaxLength(8);
    EdStartZt.setMaxLength(8);
    EdDNF.setMaxLength(3);
    EdWiedGutPk.setMaxLength(5);
    for (page::Edit* e : {&EdErgKlName, &EdKlStartZt, &EdKlasse, &EdGesegZt})
        e->setReadOnly(true);
    SpinEdAnzZFP.setRange(1, 5);
    // The three pick lists stay hidden until a double-click opens them.
    for (page::ListBox* l : {&LBoxErgKlassen, &LBoxSuchSNr, &LBoxDNF})
        l->setVisible(false);
    wireEvents();
    setUpColumns();
    // A new page starts in the closed state: no race, form disabled, window hidden.
    regattaClosed();
}

TSheetErgebnisse::~TSheetErgebnisse() = default;

void TSheetErgebnisse::wireEvents() {
    EdErgKlNr.OnExit = [this] { EdErgKlNrExit(); };
    LBoxErgKlassen.OnDblClick = [this] { LBoxErgKlassenDblClick(); };
    EdErgWfNr.OnExit = [this] { EdErgWfNrExit(); };
    EdSuchSNr.OnChange = [this] { EdSuchSNrChange(); };
    EdSuchSNr.OnExit = [this] { EdSuchSNrExit(); };
    LBoxSuchSNr.OnDblClick = [this] { LBoxSuchSNrDblClick(); };
    LBoxSuchSNr.OnExit = [this] { LBoxSuchSNrExit(); };
    for (page::Edit* e : {&EdRang, &EdZielZeit, &EdStartZt, &EdDNF, &EdWiedGutPk})
        e->OnChange = [this, e] { ResultFieldChange(*e); };
    EdRang.OnExit = [this] { EdRangExit(); };
    EdZielZeit.OnExit = [this] { EdZielZeitExit(); };
    EdStartZt.OnExit = [this] { EdStartZtExit(); };
    EdDNF.OnExit = [this] { EdDNFExit(); };
    LBoxDNF.OnDblClick = [this] { LBoxDNFDblClick(); };
    LBoxDNF.OnExit = [this] { LBoxDNF.setVisible(false); };
    EdWiedGutPk.OnExit = [this] { EdWiedGutPkExit(); };
    SpinEdAnzZFP.OnChange = [this] { SpinEdAnzZFPChange(); };
    BtnDNC.OnClick = [this] { BtnDNCClick(); };
    BtnDNA.OnClick = [this] { BtnDNAClick(); };
    NavErgSpeichern.OnClick = [this] { NavErgSpeichernClick(); };
    NavErgAbbrechen.OnClick = [this] { NavErgAbbrechenClick(); };
    BtnSeglerliste.OnClick = [this] { BtnSeglerlisteClick(); };
    BtnZieleinlauf.OnClick = [this] { BtnZieleinlaufClick(); };
    BtnLetztesLoeschen.OnClick = [this] { BtnLetztesLoeschenClick(); };
    BtnAlleLoeschen.OnClick = [this] { BtnAlleLoeschenClick(); };
    BtnStartZeit.OnClick = [this] { BtnStartZeitClick(); };
    tvErgebnisse.OnRowChange = [this] { tvErgebnisseRowChange(); };
    tvErgebnisse.OnDblClick = [this] { tvErgebnisseDblClick(); };
    zielEinlauf.OnRecord = [this](const std::string& key) { recordClickedBoat(key); };
    zielEinlauf.OnEnde = [this] { finishOrderWindowEnd(); };
    // The window's bow-sort key writes run as a guarded step; after a failure the form and grid
    // are shown again from the restored records.
    zielEinlauf.RunGuarded = [this](int number, const std::function<void()>& step) {
        return guarded(number, step, [this] {
            showCurrent();
            gridChanged();
        });
    };
    dlgStartZt.OnMarkChanged = [this] {
        if (OnMarkChanged) OnMarkChanged();
    };
}

void TSheetErgebnisse::setUpColumns() {
    // Indices matter: readOptions rewrites entries 0 and 2, and layOutForm sets the rank, time and
    // start columns by field name.
    columns_ = {{"Nat", "Nat", false},
                {"SNr", "Segel-Nr", true},
                {"YachtName", "Yachtname", false},
                {"PKl", "Kl-Nr", true},
                {"GesegRg", "Rang", true},
                {"StartZt", "Start-Zeit", false},
                {"GestopZt", "Ziel Zeit", false},
                {"GesegZt", "Geseg-Zeit", false},
                {"DNF", "DNF", true},
                {"WiedGutPk", "W’GutPkt", true},
                {"StmName", "St’mann-Name", true},
                {"StmVName", "Vorname", true},
                {"Boot", "Bootstyp", true}};
}

store::View& TSheetErgebnisse::seg() const {
    return dm_.view(store::ViewId::Seg);
}
store::View& TSheetErgebnisse::segZE() const {
    return dm_.view(store::ViewId::SegZE);
}

int TSheetErgebnisse::rowCount() const {
    // Before a race is entered race_ is 0, so the grid is empty even while Seg is open.
    return seg().isOpen() && race_ > 0 ? seg().recordCount() : 0;
}

std::string TSheetErgebnisse::cellText(int row, int column) const {
    if (row < 0 || row >= rowCount()) return {};
    const store::Record& r = seg().recordAt(row);
    const int f = seg().field(columns_.at(static_cast<std::size_t>(column)).field);
    return store::valueText(r.at(static_cast<std::size_t>(f)));
}

void TSheetErgebnisse::beep() const {
    if (OnBeep) OnBeep();
}

// ---------------------------------------------------------------- guarded steps

// A step writes in one transaction: when it fails, what it had written is undone in the files and in
// memory, and the page's counters (running number, last places given) are put back.
bool TSheetErgebnisse::guarded(int number, const std::function<void()>& step,
                               const std::function<void()>& recover) {
    // The counters are taken before the step so a failure can put them back.
    const int running = finish_.running();
    // Indexed directly by class number, so slots below kFirstClass stay unused.
    std::array<int, store::ClassParams::kLastClass + 1> lastPlaces{};
    for (int n = store::ClassParams::kFirstClass; n <= store::ClassParams::kLastClass; ++n)
        lastPlaces[static_cast<std::size_t>(n)] = params_.at(n).LastPlaceGiven;
    // Undoing reads the tables again: the lists then return to the entries they showed.
    const auto keyOf = [](const store::View& v) {
        return v.isOpen() && !v.isEmpty() ? v.asText("SSNr") : std::string();
    };
    // Rollback reads the tables again, so the current records are found later by their SSNr keys.
    const std::string shownKey = keyOf(seg()), candidateKey = keyOf(segZE());
    store::BulkUpdate writes(dm_);
    const bool ran = util::runGuarded(errors_, messages_, [&] {
        util::ErrorContext::Step current(errors_, number);
        step();
        // Commit is the last part of the step: a failure in the step or in commit leaves the
        // writes uncommitted for rollback.
        writes.commit();
    });
    if (ran) return true;
    // Each part of the recovery runs under the step's number again, so that a failure in it is
    // reported too; the undo of the writes runs whatever failed before it, so that the files keep
    // nothing of the step.
    const auto recovering = [&](const std::function<void()>& part) {
        util::runGuarded(errors_, messages_, [&] {
            util::ErrorContext::Step current(errors_, number);
            part();
        });
    };
    // Open edits are cancelled before the rollback, then the positions are sought again, and only
    // then are the counters restored.
    recovering([&] { cancelOpenEdits(); });
    recovering([&] { writes.rollback(); });
    recovering([&] {
        if (!shownKey.empty() && seg().isOpen()) seg().findKey({shownKey});
        if (!candidateKey.empty() && segZE().isOpen()) segZE().findKey({candidateKey});
    });
    // The counters are restored outside the guarded parts, so they come back even if a part above
    // failed.
    finish_.setRunning(running);
    for (int n = store::ClassParams::kFirstClass; n <= store::ClassParams::kLastClass; ++n)
        params_.setLastPlaceGiven(n, lastPlaces[static_cast<std::size_t>(n)]);
    recovering([&] {
        // Repositioning may leave a view editing; edits are cancelled again so recover shows
        // stored values.
        cancelOpenEdits();
        if (recover) recover();
    });
    return false;
}

void TSheetErgebnisse::cancelOpenEdits() {
    // SegDr is included because a failed step may have left any of the three views editing.
    for (store::View* v : {&seg(), &segZE(), &dm_.view(store::ViewId::SegDr)})
        if (v->isOpen() && v->isEditing()) v->cancel();
}

// The candidate view is refreshed before the window, so the window reads its new length; the shown
// list then moves to its last or first record.
void TSheetErgebnisse::refreshBothLists(bool toLast) {
    if (segZE().isOpen()) segZE().refresh();
    zielEinlauf.refresh();
    refreshShown(toLast);
    updateListCommands();
}

// ---------------------------------------------------------------- regatta and page

void TSheetErgebnisse::readOptions() {
    // The third column follows the same rule as in the window: yacht name when that option is on
    // or the bow option is off, else a visible bow number.
    const bool yacht = regattaOption(dm_, "YachtNa_SNr");
    bowOption_ = regattaOption(dm_, "BugNr_SNr");
    const bool nat = regattaOption(dm_, "Land");
    zielEinlauf.setOptions(nat, yacht, bowOption_);
    columns_[0].visible = nat;
    columns_[2] = yacht || !bowOption_ ? GridColumn{"YachtName", "Yachtname", yacht}
                                       : GridColumn{"BugNr", "Bug-Nr", true};
    // Turning on the bow-number option also switches the search field to bow numbers.
    setBowNumberOption(bowOption_);
}

void TSheetErgebnisse::applyOptions() {
    readOptions();
    layOutForm();
}

void TSheetErgebnisse::setBowNumberOption(bool on) {
    bowOption_ = on;
    bowSearch_ = on;
    LblSuchSNr.setCaption(on ? "S&uche Bug-Nr" : "S&uche Seg-Nr");
}

void TSheetErgebnisse::regattaOpened() {
    // Reset first, so nothing of the regatta shown before carries over into the new one.
    regattaClosed();
    readOptions();
}

void TSheetErgebnisse::regattaClosed() {
    // Also clears the race in ruleState_ and all class and assignment flags, so a later regatta
    // starts with no class chosen.
    zielEinlauf.hideWindow();
    finish_.setActive(false);
    race_ = 0;
    ruleState_.resultEntryRace = 0;
    several_ = groupClassMark_ = otherAssignment_ = otherAssignmentChanged_ = false;
    for (page::Edit* e : {&EdErgKlNr, &EdErgKlName, &EdErgWfNr, &EdSuchSNr})
        e->setText("");
    formEnabled_ = false;
    clearForm();
    layOutForm();
}

bool TSheetErgebnisse::leavePage() {
    // A refused store keeps the window on this page; only then is the window hidden and a pending
    // rescoring run.
    if (!storeCurrent()) return false;
    zielEinlauf.hideWindow();
    rescoreIfNeeded();
    return true;
}

void TSheetErgebnisse::pageEntered() {
    // The window comes back only while the finish-order mode is active and a race is loaded.
    if (finish_.active() && race_ > 0) {
        zielEinlauf.showWindow();
        orderAndNumber();
        EdSuchSNr.setFocus();
    }
}

void TSheetErgebnisse::rescoreIfNeeded() {
    if (!otherAssignmentChanged_) return;
    // Cleared before the callback, so each change causes exactly one rescoring.
    otherAssignmentChanged_ = false;
    if (OnRescoreOtherAssignment) OnRescoreOtherAssignment(race_);
}

void TSheetErgebnisse::controlDoubleClicked(const std::string& name) {
    if (name == EdErgKlNr.name()) {
        std::vector<std::string> lines{" M\t>> Mehrere Klassen <<"};
        params_.forEachDefined([&](int n, const store::ClassParam& p) {
            // Only primary classes are listed, numbers right-aligned in two places: class 7 gives
            // " 7" before the tab.
            if (p.isPrimary()) lines.push_back(util::rightAligned(std::to_string(n), 2) + "\t" + p.Name);
        });
        LBoxErgKlassen.setItems(lines);
        LBoxErgKlassen.setVisible(true);
        LBoxErgKlassen.setFocus();
    } else if (name == EdDNF.name()) {
        EdDNFDblClick();
    } else if (name == EdSuchSNr.name()) {
        EdSuchSNrDblClick();
    } else if (name == tvErgebnisse.name()) {
        tvErgebnisseDblClick();
    }
}

// ---------------------------------------------------------------- class and race

void TSheetErgebnisse::LBoxErgKlassenDblClick() {
    const std::string line = LBoxErgKlassen.selectedItem();
    LBoxErgKlassen.setVisible(false);
    if (line.empty()) return;
    // The number before the tab, trimmed: " 7" gives "7" and " M" gives "M". The modified flag is
    // set because the exit handler ignores an unchanged field.
    EdErgKlNr.setText(util::trimBlanks(line.substr(0, line.find('\t'))));
    EdErgKlNr.setModified(true);
    EdErgKlNrExit();
}

void TSheetErgebnisse::EdErgKlNrExit() {
    if (!EdErgKlNr.modified()) return;
    EdErgKlNr.setModified(false);
    // A refused store leaves class, race and form unchanged.
    if (!storeCurrent()) return;
    rescoreIfNeeded();
    // Example: " m " becomes "M", which chooses several classes.
    EdErgKlNr.setText(util::upperCase(util::removeBlanks(EdErgKlNr.text())));
    // A new class always discards the race; the candidates and the last places given are reset to
    // empty and zero for it.
    race_ = 0;
    ruleState_.resultEntryRace = 0;
    EdErgWfNr.setText("");
    formEnabled_ = false;
    otherAssignment_ = false;
    chooseClass();
    entries_.orderAndNumber(RaceEntries::Mode::List); // nothing chosen is shown until a race is loaded
    store::filterFinishOrderRange(segZE(), RaceEntries::kNoEntry, 0);
    zielEinlauf.refresh();
    params_.setLastPlaceGivenOfAll(0);
    clearForm();
    layOutForm();
    gridChanged();
}

void TSheetErgebnisse::classRefused(const std::string& message) {
    messages_.error(message);
    EdErgKlNr.setText("");
    EdErgKlName.setText("");
    params_.setMarkOfAll(store::ClassMark::ResultEntry, false);
    EdErgKlNr.setFocus();
}

void TSheetErgebnisse::chooseClass() {
    const std::string text = EdErgKlNr.text();
    if (text == "M") {
        chooseSeveralClasses();
        EdErgWfNr.setFocus();
        return;
    }
    const int n = store::ClassNumberCheck::classNumberOf(text);
    // classNumberOf gives 0 for text that is no valid number, which is refused like an unknown
    // class.
    if (n == 0)
        return classRefused(
            "Eine ungültige Klassen-Nr. wurde eingegeben! \rGültige Klassennummern sind 1 bis 15! ");
    if (!params_.at(n).Defined)
        return classRefused("Die Klassen-Nr. " + std::to_string(n) + " existiert nicht!");
    // Only primary classes take results; every refusal clears the fields, unmarks all classes and
    // returns focus to the class number.
    if (params_.at(n).isSecondary())
        return classRefused(
            "Die ausgewählte Klasse ist eine Sekundär-Klasse (S) !\rErgebnisse können aber nur für "
            "Primär-Klassen (P) eingegeben werden.");
    several_ = false;
    EdErgKlName.setText(params_.at(n).Name);
    params_.setMarkOfAll(store::ClassMark::ResultEntry, false);
    // Exactly one class is marked for result entry after a single-class choice.
    params_.setMark(n, store::ClassMark::ResultEntry, true);
    groupClassMark_ = params_.at(n).GroupScoring;
    EdErgWfNr.setFocus();
}

bool TSheetErgebnisse::chooseSeveralClasses() {
    several_ = true;
    EdErgKlName.setText(kSeveralClasses);
    // several_ and the caption are set before the dialog, whether or not a choice is then
    // accepted.
    if (!ChooseSeveralClasses) return false;
    const ClassChoice choice = ChooseSeveralClasses();
    if (!choice.accepted) return false;
    groupClassMark_ = choice.groupClass;
    if (!choice.tickedText.empty()) EdErgKlName.setText(choice.tickedText);
    return true;
}

void TSheetErgebnisse::EdErgWfNrExit() {
    if (!EdErgWfNr.modified()) return;
    EdErgWfNr.setModified(false);
    if (!storeCurrent()) return;
    rescoreIfNeeded();
    const std::string text = util::removeBlanks(EdErgWfNr.text());
    // The race number is checked by the same rule as class numbers, 1 to 15 as the message says.
    const int race = store::ClassNumberCheck::classNumberOf(text);
    if (race == 0) {
        messages_.error(
            std::string(
                "Eine ungültige Wettfahrt-Nr. wurde eingegeben! \rGültige Wettfahrt-Nrn. sind 1 bis ") +
            "15" + " !");
        EdErgWfNr.setText("");
        EdErgWfNr.setFocus();
        return;
    }
    // Example: "4" is shown as "  4".
    EdErgWfNr.setText(util::rightAligned(text, 3));
    race_ = race;
    // If no marked class has a result kind the form can enter, the race is dropped and focus goes
    // back to the class.
    if (!anyChosen({store::ResultKind::Place, store::ResultKind::StoppedTime, store::ResultKind::ClockTime,
                    store::ResultKind::IndividualStart})) {
        race_ = 0;
        EdErgKlNr.setFocus();
        return;
    }
    if (!raceMayBeEntered()) {
        race_ = 0;
        EdErgWfNr.setText("");
        return;
    }
    enterRace();
}

bool TSheetErgebnisse::raceMayBeEntered() {
    store::TableRows klassen(dm_.table(store::TableId::Klassen));
    const std::string r = std::to_string(race_);
    otherAssignment_ = false;
    for (store::RecordId id : klassen.ids()) {
        const int n = klassen.integer(id, "KlNr");
        if (!store::ClassParams::isClassNumber(n) || !params_.at(n).ResultEntryMark) continue;
        // Only marked classes whose race mark for this race is Fixed are checked; other races pass
        // at once.
        if (scoring::RaceMarks(klassen.text(id, "Gewert_Wf")).at(race_) != scoring::RaceMark::Fixed) continue;
        // A fixed race of a final class is refused outright.
        if (params_.at(n).Final) {
            messages_.information(
                "Die Wettfahrt  " + r + "  gehört zu einer MO-F Wertungsklasse und ist fixiert!\r\r" +
                "Die Ergebnisse dieser Wettfahrt können  n i c h t  mehr geändert werden.\r" +
                "Wenn eine Änderung zwingend erforderlich ist, so muß auf die Sicherungskopie,\r" +
                "die nach Abschluß der Qualifikationswettfahrten erstellt wurde, zurückgegriffen "
                "werden.\r" +
                "Auf der Basis der Sicherungskopie müssen die Parameter und Ergebnisse des Finales\r" +
                "erneut eingegeben werden und der Wertungslauf der Finalwettfahrt durchgeführt werden.");
            return false;
        }
        // For group classes the question is asked once per race; after a Yes otherAssignment_
        // stays set, so later classes do not ask again.
        if (groupClassMark_ && !otherAssignment_) {
            const auto answer = messages_.confirm(
                "Die Wettfahrt  " + r +
                "  wurde in einer anderen Gruppeneinteilung gesegelt!\rMöchten Sie trotzdem die "
                "Ergebnisse dieser Wettfahrt ändern? \r\rBeim Verlassen der Funktion \"Ergebnisse\" erfolgt "
                "dann eine "
                "automatische Wertung,\rdie die Ergebnisse neu berechnet!");
            if (answer != platform::Answer::Yes) return false;
            otherAssignment_ = true;
        }
    }
    return true;
}

void TSheetErgebnisse::enterRace() {
    ruleState_.resultEntryRace = race_;
    clockWarningShown_ = false;
    formEnabled_ = true;
    // The window is opened before the layout, so the buttons are enabled for the finish-order
    // mode.
    if (finish_.wanted()) {
        finish_.setActive(true);
        store::filterFinishOrderRange(segZE(), RaceEntries::kNoEntry, 0);
        zielEinlauf.refresh();
        zielEinlauf.showWindow();
    }
    layOutForm();
    // The earlier assignment is reported before the entries of the race are loaded.
    if (otherAssignment_ && OnEarlierAssignment) OnEarlierAssignment(race_);
    entries_.load(race_);
    orderAndNumber();
    // Set after loading, so leaving the race or page runs the rescoring.
    if (otherAssignment_) otherAssignmentChanged_ = true;
    EdSuchSNr.setFocus();
}

// ---------------------------------------------------------------- form

bool TSheetErgebnisse::anyChosen(std::initializer_list<store::ResultKind> kinds) const {
    bool any = false;
    // True when any defined class marked for result entry has one of the kinds; with several
    // classes of mixed kinds both rank and time fields can show.
    params_.forEachDefined([&](int, const store::ClassParam& p) {
        if (p.ResultEntryMark && std::find(kinds.begin(), kinds.end(), p.ResultKind) != kinds.end())
            any = true;
    });
    return any;
}

void TSheetErgebnisse::layOutForm() {
    const bool place = anyChosen({store::ResultKind::Place}),
               times = anyChosen({store::ResultKind::StoppedTime, store::ResultKind::ClockTime,
                                  store::ResultKind::IndividualStart}),
               classStart = anyChosen({store::ResultKind::StoppedTime, store::ResultKind::ClockTime}),
               own = anyChosen({store::ResultKind::IndividualStart});
    for (page::Control* c : std::initializer_list<page::Control*>{&LblRang, &EdRang})
        c->setVisible(place);
    for (page::Control* c :
         std::initializer_list<page::Control*>{&LblZielZeit, &EdZielZeit, &LblGesegZt, &EdGesegZt})
        c->setVisible(times);
    for (page::Control* c : std::initializer_list<page::Control*>{&LblKlStartZt, &EdKlStartZt})
        c->setVisible(classStart);
    for (page::Control* c : std::initializer_list<page::Control*>{&LblStartZt, &EdStartZt})
        c->setVisible(own);
    // The class start field is labelled "Zeitversatz" as soon as any chosen class uses stopped
    // times.
    LblKlStartZt.setCaption(anyChosen({store::ResultKind::StoppedTime}) ? "Zeitversatz" : "Startzeit");
    for (GridColumn& c : columns_) {
        if (c.field == "GesegRg") c.visible = place;
        if (c.field == "GestopZt" || c.field == "GesegZt") c.visible = times;
        if (c.field == "StartZt") c.visible = own;
    }
    setFormForMode();
    gridChanged();
}

void TSheetErgebnisse::setFormForMode() {
    const bool on = formEnabled_;
    for (page::Control* c : std::initializer_list<page::Control*>{
             &LblSuchSNr, &EdSuchSNr, &BtnSeglerliste, &BtnZieleinlauf, &BtnAlleLoeschen, &BtnStartZeit})
        c->setEnabled(on);
    // DNC and DNA work only outside the finish-order mode, and deleting the last result only
    // inside it.
    BtnDNC.setEnabled(on && !finish_.active());
    BtnDNA.setEnabled(on && !finish_.active());
    BtnLetztesLoeschen.setEnabled(on && finish_.active());
    LblRang.setEnabled(!finish_.active());
    LblWiedGutPk.setEnabled(!finish_.active());
    enableForCurrentEntry();
    updateListCommands();
}

const store::ClassParam* TSheetErgebnisse::currentClass() const {
    // Null while the form is off or Seg is empty, which disables every entry field.
    if (!formEnabled_ || !seg().isOpen() || seg().isEmpty()) return nullptr;
    return entries_.chosenClass(seg().asText("PKl"));
}

int TSheetErgebnisse::currentClassNumber() const {
    return entries_.classNumber(seg().asText("PKl"));
}

void TSheetErgebnisse::enableForCurrentEntry() {
    const store::ClassParam* p = currentClass();
    const PenaltyCode code = p ? PenaltyCodes::fromText(seg().asText("DNF")) : PenaltyCode::None;
    // Rank is typed only for classes ranked by place and never in the finish-order mode; finish
    // time only for the other classes.
    EdRang.setEnabled(p && p->ranksByPlace() && !finish_.active());
    EdZielZeit.setEnabled(p && !p->ranksByPlace());
    EdStartZt.setEnabled(p && p->hasIndividualStart());
    EdDNF.setEnabled(p != nullptr);
    NavErgSpeichern.setEnabled(p != nullptr);
    NavErgAbbrechen.setEnabled(p != nullptr);
    showPointsField(p ? PenaltyCodes::text(code) : "");
}

void TSheetErgebnisse::showPointsField(const std::string& code) {
    const PenaltyCode c = PenaltyCodes::fromText(code);
    const bool points = PenaltyCodes::isWithPointsField(c);
    EdWiedGutPk.setEnabled(points && !finish_.active() && currentClass());
    // A code with a points field other than RDG labels it "Strafe"; ZFP also shows its count from
    // 1 to 5.
    LblWiedGutPk.setCaption(c == PenaltyCode::RDG || !points ? "W’&GutPkt" : "Strafe");
    SpinEdAnzZFP.setVisible(c == PenaltyCode::ZFP);
    LblAnzZFP.setVisible(c == PenaltyCode::ZFP);
}

void TSheetErgebnisse::clearForm() {
    for (page::Edit* e :
         {&EdRang, &EdZielZeit, &EdDNF, &EdWiedGutPk, &EdKlStartZt, &EdStartZt, &EdKlasse, &EdGesegZt}) {
        e->setText("");
        e->setModified(false);
    }
    SpinEdAnzZFP.setVisible(false);
    LblAnzZFP.setVisible(false);
    enableForCurrentEntry();
}

void TSheetErgebnisse::showCurrent() {
    store::View& s = seg();
    // While Seg is being edited the fields keep what the operator typed.
    if (s.isEditing()) return;
    if (!formEnabled_ || !s.isOpen() || s.isEmpty()) {
        clearForm();
        tvErgebnisse.setCurrentRow(-1);
        return;
    }
    EdRang.setText(s.asText("GesegRg"));
    EdZielZeit.setText(s.asText("GestopZt"));
    EdDNF.setText(s.asText("DNF"));
    EdWiedGutPk.setText(s.asText("WiedGutPk"));
    EdStartZt.setText(s.asText("StartZt"));
    // Both start-time fields show the record's StartZt, the class one read-only.
    EdKlStartZt.setText(s.asText("StartZt"));
    EdGesegZt.setText(s.asText("GesegZt"));
    EdKlasse.setText(s.asText("PKl"));
    SpinEdAnzZFP.setValue(s.asInt("AnzZFP"));
    // Loaded values are marked unmodified so the exit handlers do not treat them as typed.
    for (page::Edit* e : {&EdRang, &EdZielZeit, &EdDNF, &EdWiedGutPk, &EdStartZt})
        e->setModified(false);
    SpinEdAnzZFP.setModified(false);
    enableForCurrentEntry();
    tvErgebnisse.setCurrentRow(s.rowNumber());
}

void TSheetErgebnisse::gridChanged() {
    // Counts each change, so the grid knows when to redraw.
    ++gridGeneration_;
    tvErgebnisse.setEnabled(formEnabled_ && rowCount() > 0);
}

void TSheetErgebnisse::refreshShown(bool toLast) {
    store::View& s = seg();
    if (!s.isOpen()) return;
    s.refresh();
    // Refreshing loses the position, so the caller chooses the last record (after adding) or the
    // first.
    toLast ? s.last() : s.first();
    showCurrent();
    gridChanged();
}

void TSheetErgebnisse::updateListCommands() {
    const bool any = formEnabled_ && rowCount() > 0;
    tvErgebnisse.setEnabled(any);
    BtnAlleLoeschen.setEnabled(any);
    BtnLetztesLoeschen.setEnabled(any && finish_.active());
    // Otherwise DNC and DNA keep the state setFormForMode gave them.
    if (finish_.active() || !any) {
        BtnDNC.setEnabled(any && !finish_.active());
        BtnDNA.setEnabled(any && !finish_.active());
    }
}

void TSheetErgebnisse::tvErgebnisseRowChange() {
    store::View& s = seg();
    const int row = tvErgebnisse.currentRow();
    // Selecting the row already shown, with nothing being edited, does nothing.
    if (row == s.rowNumber() && !s.isEditing()) return;
    if (!storeCurrent()) {
        // When storing fails the grid goes back to the row the view is on.
        tvErgebnisse.setCurrentRow(s.rowNumber());
        return;
    }
    s.moveToRow(row);
    showCurrent();
}

void TSheetErgebnisse::tvErgebnisseTitleClick(int column) {
    // Sorting is off in the finish-order mode and before a race is loaded; the current entry must
    // be stored first.
    if (finish_.active() || race_ == 0 || !storeCurrent()) return;
    // The list is ordered again only when listOrder_ reports that the order changed.
    if (listOrder_.titleClicked(columns_.at(static_cast<std::size_t>(column)).field)) orderAndNumber();
}

} // namespace kw::entry
