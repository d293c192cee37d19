/*
 * Scores one class of the regatta on a page of the entry window. A class number is typed or picked
 * from a list; selectClass reads the class record, loads the scoring model and, through
 * prepareClass, sets the race and fixing boxes, discards, secondary-class choice and detail boxes.
 * Start runs the engine with the marks from the boxes and, when the run is written, fills the
 * result grid with showResult. classNo_ is 0 while no class is shown, and every handler checks it.
 * The class note and the detail choice are written back to the class record, and the note is
 * stored before the class is let go.
 */
#include "entry/TSheetWertung.h"

#include "entry/ClassNumberText.h"
#include "entry/MemoLimit.h"
#include "platform/MessageBox.h"
#include "scoring/GroupFinalLinks.h"
#include "store/ClassNumberCheck.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/RecordByKey.h"
#include "store/ViewStateGuard.h"
#include "util/Padding.h"

#include <algorithm>
#include <utility>

namespace kw::entry {

using store::View;
using store::ViewId;

namespace {

// The pack expansion makes one box per index, named "ChBWeWf" with its race number from 1 plus the
// suffix; for example, index 0 and suffix "F" give "ChBWeWf1F".
template <std::size_t... I>
std::array<page::CheckBox, sizeof...(I)> boxesNamed(const std::string& suffix, std::index_sequence<I...>) {
    return {page::CheckBox("ChBWeWf" + std::to_string(I + 1) + suffix)...};
}

constexpr const char* kRaceBoxesCaption = "&Wettfahrten, die gewertet werden sollen";
constexpr const char* kFixingBoxesCaption = "Wettfahrten, deren Ergebnisse fixiert werden sollen";

} // namespace

// There is one box for each race, scoring::RaceCount in all.
std::array<page::CheckBox, scoring::RaceCount> raceBoxes(const std::string& suffix) {
    return boxesNamed(suffix, std::make_index_sequence<scoring::RaceCount>());
}

TSheetWertung::TSheetWertung(store::DataModule& dm, store::ClassParams& params,
                             scoring::ScoringEngine& engine, scoring::GroupFinalLinks& links,
                             platform::MessageBox& messages)
    : page::EntryPage("TSheetWertung"), dm_(dm), params_(params), engine_(engine), links_(links),
      messages_(messages) {
    // Controls are added and captioned before the events are wired. resetPage then leaves every
    // box and button disabled until a class is prepared.
    setCaption(kCaption);
    addControls();
    EdWeKlNr.setMaxLength(3);
    EdWeKlName.setReadOnly(true);
    lbxWeKlNr.setVisible(false);
    LblWeWf.setCaption(kRaceBoxesCaption);
    LblWeWfF.setCaption(kFixingBoxesCaption);
    for (int w = 1; w <= scoring::RaceCount; ++w) {
        raceBox(w).setCaption(std::to_string(w));
        fixingBox(w).setCaption(std::to_string(w));
    }
    // The number of discards ranges from 0 to kMaxDiscards.
    SpinEdWeStreich.setRange(0, kMaxDiscards);
    GrBoxWe3.setCaption("Wie Sekundärklasse werten? ");
    RBtnWe1.setCaption("Sekundärklasse eigenständig werten");
    RBtnWe2.setCaption("Wertung von Primärklasse übernehmen  (empfohlen)");
    WeStart.setCaption("&Start");
    WeAbbrechen.setCaption("&Abbrechen");
    WeHilfe.setCaption("&Hilfe");
    ChBoxWeClub.setCaption("Club");
    ChBoxWeBoot.setCaption("Boot/Yardstick");
    ChBoxWeGesZt.setCaption("Gesegelte Zeit");
    ChBoxWeBerZt.setCaption("Berechnete Zeit");
    MemoKlHinweis.setMaxLength(MemoLimit::kMaxCharacters);
    wireEvents();
    resetPage();
}

void TSheetWertung::addControls() {
    for (page::Control* c :
         std::initializer_list<page::Control*>{&EdWeKlNr, &EdWeKlName, &lbxWeKlNr, &LblWeWf})
        add(*c);
    // The race boxes follow their label and the fixing boxes follow theirs, so the page keeps the
    // two rows in that order.
    for (page::CheckBox& box : ChBWeWf)
        add(box);
    add(LblWeWfF);
    for (page::CheckBox& box : ChBWeWfF)
        add(box);
    for (page::Control* c : std::initializer_list<page::Control*>{
             &SpinEdWeStreich, &GrBoxWe3, &RBtnWe1, &RBtnWe2, &WeStart, &WeAbbrechen, &WeHilfe, &StrGridE,
             &ChBoxWeClub, &ChBoxWeBoot, &ChBoxWeGesZt, &ChBoxWeBerZt, &MemoKlHinweis})
        add(*c);
}

void TSheetWertung::wireEvents() {
    EdWeKlNr.OnChange = [this] { EdWeKlNrChange(); };
    EdWeKlNr.OnExit = [this] { EdWeKlNrExit(); };
    lbxWeKlNr.OnDblClick = [this] { lbxWeKlNrDblClick(); };
    lbxWeKlNr.OnExit = [this] { lbxWeKlNrExit(); };
    RBtnWe1.OnClick = [this] { RBtnWe1Click(); };
    RBtnWe2.OnClick = [this] { RBtnWe2Click(); };
    WeStart.OnClick = [this] { WeStartClick(); };
    WeAbbrechen.OnClick = [this] { WeAbbrechenClick(); };
    WeHilfe.OnClick = [this] { WeHilfeClick(); };
    for (page::CheckBox* box : {&ChBoxWeClub, &ChBoxWeBoot, &ChBoxWeGesZt, &ChBoxWeBerZt})
        box->OnClick = [this] { DetailBoxClick(); };
    MemoKlHinweis.OnChange = [this] { MemoKlHinweisChange(); };
    MemoKlHinweis.OnExit = [this] { MemoKlHinweisExit(); };
    for (int w = 1; w <= scoring::RaceCount; ++w) {
        // w is captured by value, so each box reports its own race number.
        raceBox(w).OnClick = [this, w] { raceBoxClick(w); };
        fixingBox(w).OnClick = [this, w] { fixingBoxClick(w); };
    }
}

// ---- race and fixing boxes of group and final classes ---------------------------------------------

// Un-ticking a race whose results were fixed by group scoring asks first; Cancel keeps it.
bool TSheetWertung::mayUnfix(int w) {
    const store::ClassParam& param = params_.at(classNo_);
    // Only classes with group scoring ask; in other classes unticking is allowed at once.
    if (!param.GroupScoring) return true;
    const std::string race = std::to_string(w);
    std::string text = "Vorsicht! Die Ergebnisse der Wettfahrt " + race;
    if (param.isSecondary())
        text += std::string(" wurden im Rahmen der Gruppen-Wertung fixiert,") + "\r" +
                "da diese Wettfahrt in einer anderen Gruppen-Aufteilung gesegelt wurde." + "\r" +
                "Eine Änderung der Wertung dieser Wettfahrt führt zu falschen Ergebnissen!";
    else
        text += std::string(" wurden im Rahmen der Gruppen-Wertung fixiert!") + "\r" +
                "Eine Änderung der Wertung dieser Wettfahrt führt zu falschen Ergebnissen im" + "\r" +
                "Endergebnis der Gruppen-Wertung.";
    text += std::string("\r") + "\r" + "Soll die Wettfahrt trotzdem aus der Wertung genommen werden?";
    // Any answer but Cancel counts as consent.
    return messages_.show(platform::MsgKind::Warning, text, platform::Buttons::OkCancel) !=
           platform::Answer::Cancel;
}

// In the overall class of group scoring a race is always taken with its fixed points, so its race
// and fixing boxes go together; in a class of a final the ticked race becomes the final race, a
// fixing box brings its race box along and, in an overall class of the final, the race box its
// fixing box. Clearing one box clears the other.
void TSheetWertung::raceBoxClick(int w) {
    // Clicks are ignored while no class is shown.
    if (classNo_ == 0) return;
    const store::ClassParam& param = params_.at(classNo_);
    page::CheckBox& race = raceBox(w);
    page::CheckBox& fixing = fixingBox(w);
    if (!race.checked()) {
        // A refused unfixing re-ticks the race box, so both boxes stay as they were.
        if (fixing.checked() && !mayUnfix(w)) {
            race.setChecked(true);
            return;
        }
        if (param.GroupScoring || param.Final) fixing.setChecked(false);
        return;
    }
    // Ticking a race in a secondary class of group scoring also ticks its fixing box; in a final,
    // links_ is told of the chosen race.
    if (param.GroupScoring && param.isSecondary()) fixing.setChecked(true);
    if (param.Final) {
        if (param.FinalRole == store::FinalRole::FleetOverall) fixing.setChecked(true);
        links_.finalRaceChosen(classNo_, w);
    }
}

void TSheetWertung::fixingBoxClick(int w) {
    if (classNo_ == 0) return;
    const store::ClassParam& param = params_.at(classNo_);
    page::CheckBox& race = raceBox(w);
    page::CheckBox& fixing = fixingBox(w);
    if (!fixing.checked()) {
        // As for the race box, Cancel re-ticks the fixing box.
        if (race.checked() && !mayUnfix(w)) {
            fixing.setChecked(true);
            return;
        }
        // In a primary class of group scoring the race box stays ticked when its fixing box is
        // cleared.
        if (param.GroupScoring && param.isSecondary()) race.setChecked(false);
        if (param.Final) race.setChecked(false);
        return;
    }
    if (param.GroupScoring && param.isSecondary()) race.setChecked(true);
    if (param.Final) {
        // Ticking a fixing box in a final class with a final-race role ticks its race box too.
        if (param.isFinalRaceRole()) race.setChecked(true);
        links_.finalRaceChosen(classNo_, w);
    }
}

// ---- the page in the entry window ------------------------------------------------------------------

bool TSheetWertung::leavePage() {
    // The note is stored before the grid is cleared and the run aborted. resultClass_ remembers
    // the class only when its result was shown, which pageEntered uses to show it again. Leaving
    // is never refused.
    storeNote();
    lbxWeKlNr.setVisible(false);
    resultClass_ = resultShown_ ? classNo_ : 0;
    StrGridE.clear();
    resultShown_ = false;
    engine_.abort();
    return true;
}

// The class still shown is prepared again from the tables: results may have been entered meanwhile.
// When its result was shown as the page was left, it is shown again, scored with the stored race
// marks and discards as the printed lists are.
void TSheetWertung::pageEntered() {
    if (classNo_ == 0) return;
    // resultClass_ is reset before selectClass, which may fail and leave classNo_ at 0.
    const int shownBefore = resultClass_;
    resultClass_ = 0;
    selectClass(EdWeKlNr.text());
    if (classNo_ == 0 || classNo_ != shownBefore) return;
    // The result is shown again only when the print-mode run is written.
    if (engine_.printModeRun(classNo_) != scoring::RunOutcome::Written) return;
    loadDetailBoxes();
    WeAbbrechen.setEnabled(false);
    showResult();
}

void TSheetWertung::regattaOpened() {
    // Opening a regatta starts from the same empty page as closing one.
    regattaClosed();
}

void TSheetWertung::regattaClosed() {
    // The class state is dropped without storing the note, so a pending note change is not written
    // here.
    classNo_ = 0;
    resultClass_ = 0;
    aborted_ = false;
    engine_.abort();
    EdWeKlNr.setText("");
    EdWeKlNr.setModified(false);
    EdWeKlName.setText("");
    MemoKlHinweis.setText("");
    MemoKlHinweis.setModified(false);
    lbxWeKlNr.setVisible(false);
    resetPage();
}

void TSheetWertung::controlDoubleClicked(const std::string& name) {
    // Only the class number field reacts to a double click.
    if (name == EdWeKlNr.name()) EdWeKlNrDblClick();
}

// ---- choosing the class ----------------------------------------------------------------------------

// Typing over a class that is shown lets go of it: its note is stored when changed, and the model,
// the grid and the page are cleared.
void TSheetWertung::EdWeKlNrChange() {
    // With no class shown there is nothing to let go, so further keystrokes do nothing here.
    if (classNo_ == 0) return;
    storeNote();
    clearClass();
}

void TSheetWertung::EdWeKlNrExit() {
    if (!EdWeKlNr.modified()) return;
    // The flag is reset first so the same text is not selected again on the next exit.
    EdWeKlNr.setModified(false);
    selectClass(EdWeKlNr.text());
}

void TSheetWertung::selectClass(const std::string& text) {
    // The note is stored before clearClass sets classNo_ to 0, since storeNote writes only while a
    // class is shown.
    storeNote();
    aborted_ = false;
    clearClass();
    const std::string number = util::removeBlanks(text);
    // A blank entry leaves the page cleared without a message.
    if (number.empty()) return;
    const int n = store::ClassNumberCheck::classNumberOf(number);
    // classNumberOf gives 0 for a number it does not accept.
    if (n == 0) {
        messages_.error(text + "  ist keine gültige Klassen-Nr.! \rGültige Klassennummern sind 1 bis 15 ");
        refuseClassNumber();
        return;
    }
    EdWeKlNr.setText(ClassNumberText::shown(number));
    const std::optional<ClassRecord> record = readClass(n);
    if (!record) {
        messages_.error("Die Klassen-Nr. " + std::to_string(n) + "  existiert nicht!");
        refuseClassNumber();
        return;
    }
    // The note is shown and marked unmodified before the model is loaded, so loading does not
    // count as an edit.
    MemoKlHinweis.setText(record->Note);
    MemoKlHinweis.setModified(false);
    const scoring::LoadInfo info = engine_.load(n);
    EdWeKlName.setText(record->Name);
    // A class without any entered race is refused, and its loaded model is aborted.
    if (engine_.model().LargestWf < 1) {
        messages_.warning("Für die Klassen-Nr. " + std::to_string(n) +
                          "  wurden bisher keine Ergebnisse eingegeben!");
        engine_.abort();
        refuseClassNumber();
        return;
    }
    prepareClass(n, *record, info);
}

// The page itself is already reset by clearClass; this clears the class fields and puts focus back
// for a new number.
void TSheetWertung::refuseClassNumber() {
    EdWeKlNr.setText("");
    EdWeKlNr.setModified(false);
    EdWeKlName.setText("");
    MemoKlHinweis.setText("");
    MemoKlHinweis.setModified(false);
    EdWeKlNr.setFocus();
}

void TSheetWertung::EdWeKlNrDblClick() {
    std::vector<std::string> lines;
    View& klass = dm_.view(ViewId::Klass);
    store::RecordByKey inKeyOrder(klass);
    for (klass.first(); !klass.eof(); klass.next())
        lines.push_back(ClassNumberText::listNumber(klass.asInt("KlNr")) + "\t" + klass.asText("KlName"));
    lbxWeKlNr.setItems(std::move(lines));
    // The first class is preselected, or none when the list is empty.
    lbxWeKlNr.setItemIndex(lbxWeKlNr.items().empty() ? -1 : 0);
    lbxWeKlNr.setVisible(true);
    lbxWeKlNr.setFocus();
}

// The class picked in the list is taken as if its number had been typed.
void TSheetWertung::lbxWeKlNrDblClick() {
    const std::string line = lbxWeKlNr.selectedItem();
    lbxWeKlNr.setVisible(false);
    if (line.empty()) return;
    // The number is the part before the tab, with blanks removed; for example, a line "7\tLaser"
    // gives "7".
    const std::string number = util::removeBlanks(line.substr(0, line.find('\t')));
    EdWeKlNr.setText(number);
    // The field is marked unmodified so its exit handler does not select the class a second time.
    EdWeKlNr.setModified(false);
    selectClass(number);
}

// ---- preparing the page for a class ----------------------------------------------------------------

void TSheetWertung::prepareClass(int classNo, const ClassRecord& record, const scoring::LoadInfo& info) {
    // classNo_ is set first because the helpers below read the class parameters through it.
    classNo_ = classNo;
    const int largest = largestRaceOf(classNo, engine_.model().LargestWf);
    showRaceBoxes(record.Marks, largest);
    showDiscards(record.Discards, largest);
    showSecondaryChoice(record.TakeOverPrimary, info);
    enableDetailBoxes();
    WeStart.setEnabled(true);
    WeAbbrechen.setEnabled(true);
    MemoKlHinweis.setEnabled(true);
    // noteBefore_ is the baseline for the length check in MemoKlHinweisChange.
    noteBefore_ = MemoKlHinweis.text();
}

// A fleet-final class whose final race is not sailed counts up to the final race.
int TSheetWertung::largestRaceOf(int classNo, int largestWf) {
    const store::ClassParam& param = params_.at(classNo);
    if (param.Final && param.FinalRole == store::FinalRole::FleetGroup) {
        const scoring::GroupFinalSettings settings = links_.settingsFor(classNo);
        // For example, with final race 7 not yet sailed and 5 races entered, boxes up to 7 are
        // shown; this value is not limited by RaceCount.
        if (settings.FleetFinalNotSailed && settings.FinalRace > largestWf) return settings.FinalRace;
    }
    // Otherwise the entered races count, capped at the number of boxes.
    return std::min(largestWf, scoring::RaceCount);
}

void TSheetWertung::showRaceBoxes(const scoring::RaceMarks& marks, int largestRace) {
    const store::ClassParam& param = params_.at(classNo_);
    const bool groupOrFinal = param.GroupScoring || param.Final;
    // Fixing boxes are shown in group scoring and in classes with a final-race role.
    const bool fixingShown = param.GroupScoring || param.isFinalRaceRole();
    LblWeWfF.setVisible(fixingShown);
    for (int w = 1; w <= scoring::RaceCount; ++w) {
        const bool shown = w <= largestRace;
        // In a final class a race already marked as fixed locks both its boxes.
        const bool lockedFinal = param.Final && shown && marks.at(w) == scoring::RaceMark::Fixed;
        page::CheckBox& race = raceBox(w);
        page::CheckBox& fixing = fixingBox(w);
        // Boxes beyond the largest race are disabled and unticked.
        race.setEnabled(w <= largestRace && !lockedFinal);
        fixing.setEnabled(w <= largestRace && !lockedFinal);
        fixing.setVisible(fixingShown);
        if (groupOrFinal) {
            race.setChecked(shown && marks.isMarked(w));
            fixing.setChecked(shown && marks.isFixed(w));
        } else {
            // A plain class shows only its regular race marks and never a fixed one.
            race.setChecked(shown && marks.isRegular(w));
            fixing.setChecked(false);
        }
    }
}

void TSheetWertung::showDiscards(int discards, int largestRace) {
    // With fewer than two races no discard is offered and the value is 0.
    const bool enabled = largestRace >= 2;
    SpinEdWeStreich.setEnabled(enabled);
    SpinEdWeStreich.setValue(enabled ? discards : 0);
}

// A secondary class whose boats all have one primary class may take over that class's scoring; the
// class's stored choice is shown.
void TSheetWertung::showSecondaryChoice(bool storedTakeOver, const scoring::LoadInfo& info) {
    onePrimaryClass_ = info.OnePrimaryClass;
    commonPrimaryClass_ = info.CommonPrimaryClass;
    // Without one common primary class the choice is hidden and both buttons are unticked, so
    // scoredClass gives this class.
    GrBoxWe3.setVisible(onePrimaryClass_);
    const bool takeOver = onePrimaryClass_ && storedTakeOver;
    RBtnWe1.setChecked(onePrimaryClass_ && !takeOver);
    RBtnWe2.setChecked(takeOver);
}

void TSheetWertung::chooseSecondary(bool takeOver) {
    RBtnWe1.setChecked(!takeOver);
    RBtnWe2.setChecked(takeOver);
    // The scored class changes with the choice, so the detail boxes are enabled again for it.
    enableDetailBoxes();
}

// The class whose settings the run uses: the common primary class when the secondary class takes
// over its scoring.
int TSheetWertung::scoredClass() const {
    return onePrimaryClass_ && RBtnWe2.checked() ? commonPrimaryClass_ : classNo_;
}

// ---- detail boxes ----------------------------------------------------------------------------------

// Club and boat always; sailed times where times are entered, corrected times for handicap classes
// with times. A box that is disabled is unticked.
void TSheetWertung::enableDetailBoxes() {
    const store::ClassParam& param = params_.at(scoredClass());
    const bool orc = param.isOrc();
    const bool handicap = param.isHandicap();
    const bool timed = param.isTimed();
    // The boat box is labelled for ORC or for Yardstick, following the class that is scored.
    ChBoxWeBoot.setCaption(orc ? "Boot/ORC" : "Boot/Yardstick");
    ChBoxWeClub.setEnabled(true);
    ChBoxWeBoot.setEnabled(true);
    ChBoxWeGesZt.setEnabled(timed);
    ChBoxWeBerZt.setEnabled(timed && handicap);
    for (page::CheckBox* box : {&ChBoxWeClub, &ChBoxWeBoot, &ChBoxWeGesZt, &ChBoxWeBerZt})
        if (!box->enabled()) box->setChecked(false);
}

void TSheetWertung::loadDetailBoxes() {
    const std::optional<ClassRecord> record = readClass(classNo_);
    // A missing class record gives no ticked box, and a disabled box stays unticked.
    const int bits = record ? record->Details : 0;
    const std::pair<page::CheckBox*, int> boxes[] = {{&ChBoxWeClub, ResultGrid::kDetailClub},
                                                     {&ChBoxWeBoot, ResultGrid::kDetailBoat},
                                                     {&ChBoxWeGesZt, ResultGrid::kDetailSailed},
                                                     {&ChBoxWeBerZt, ResultGrid::kDetailCorrected}};
    for (auto [box, bit] : boxes)
        box->setChecked(box->enabled() && (bits & bit) != 0);
}

// Only enabled and ticked boxes count; for example, club and boat ticked give kDetailClub |
// kDetailBoat.
int TSheetWertung::detailBits() const {
    int bits = 0;
    if (ChBoxWeClub.enabled() && ChBoxWeClub.checked()) bits |= ResultGrid::kDetailClub;
    if (ChBoxWeBoot.enabled() && ChBoxWeBoot.checked()) bits |= ResultGrid::kDetailBoat;
    if (ChBoxWeGesZt.enabled() && ChBoxWeGesZt.checked()) bits |= ResultGrid::kDetailSailed;
    if (ChBoxWeBerZt.enabled() && ChBoxWeBerZt.checked()) bits |= ResultGrid::kDetailCorrected;
    return bits;
}

void TSheetWertung::DetailBoxClick() {
    // Disabled boxes are unticked before the bits are stored, so they never reach the class
    // record.
    for (page::CheckBox* box : {&ChBoxWeClub, &ChBoxWeBoot, &ChBoxWeGesZt, &ChBoxWeBerZt})
        if (!box->enabled()) box->setChecked(false);
    if (classNo_ == 0) return;
    writeClassField("WeDetails", std::to_string(detailBits()));
    // A result on show is rebuilt with the new columns.
    if (resultShown_) showResult();
}

// ---- the run ---------------------------------------------------------------------------------------

// A ticked race box gives "1"; in a group or final class a ticked fixing box gives "2".
scoring::RaceMarks TSheetWertung::marksFromBoxes() const {
    const store::ClassParam& param = params_.at(classNo_);
    const bool fixing = param.GroupScoring || param.Final;
    scoring::RaceMarks marks;
    for (int w = 1; w <= scoring::RaceCount; ++w) {
        const std::size_t i = std::size_t(w - 1);
        // A fixing mark is set after the race mark, so a race with both boxes ticked ends up
        // fixed; fixing boxes are ignored outside group and final classes.
        if (ChBWeWf[i].checked()) marks.set(w, scoring::RaceMark::Full);
        if (fixing && ChBWeWfF[i].checked()) marks.set(w, scoring::RaceMark::Fixed);
    }
    return marks;
}

void TSheetWertung::WeStartClick() {
    if (classNo_ == 0) return;
    // The note is stored before the run.
    storeNote();
    lbxWeKlNr.setVisible(false);
    const bool takeOver = onePrimaryClass_ && RBtnWe2.checked();
    // The take-over counts only while a single primary class exists and its button is chosen.
    lastOutcome_ = engine_.start(classNo_, marksFromBoxes(), SpinEdWeStreich.value(), takeOver);
    switch (lastOutcome_) {
    case scoring::RunOutcome::Written:
        // After a written run the detail boxes are reloaded from the class record and cancelling
        // is switched off.
        loadDetailBoxes();
        WeAbbrechen.setEnabled(false);
        showResult();
        break;
    case scoring::RunOutcome::Aborted:
        abortPage();
        break;
    // Any other outcome keeps the class chosen but shows no result.
    default:
        StrGridE.clear();
        resultShown_ = false;
        break;
    }
}

void TSheetWertung::WeAbbrechenClick() {
    storeNote();
    // Cancel also stores a pending note first, then stops the engine and clears the class.
    engine_.abort();
    abortPage();
}

void TSheetWertung::WeHilfeClick() {
    // Help is asked only when a handler is set, and gets the page's name.
    if (OnHelp) OnHelp(name());
}

// A stopped run or a cancel: the model, the grid and the class are cleared.
void TSheetWertung::abortPage() {
    // aborted_ is set, and the number field is emptied and focused so a class can be chosen again.
    aborted_ = true;
    clearClass();
    EdWeKlNr.setText("");
    EdWeKlNr.setModified(false);
    EdWeKlNr.setFocus();
}

// The note is not stored here; callers that keep a pending note call storeNote first.
void TSheetWertung::clearClass() {
    classNo_ = 0;
    onePrimaryClass_ = false;
    commonPrimaryClass_ = 0;
    engine_.abort();
    EdWeKlName.setText("");
    MemoKlHinweis.setText("");
    MemoKlHinweis.setModified(false);
    resetPage();
}

// Every box and button is disabled until prepareClass enables them for a class.
void TSheetWertung::resetPage() {
    for (int w = 1; w <= scoring::RaceCount; ++w) {
        raceBox(w).setChecked(false);
        raceBox(w).setEnabled(false);
        fixingBox(w).setChecked(false);
        fixingBox(w).setEnabled(false);
        fixingBox(w).setVisible(false);
    }
    LblWeWfF.setVisible(false);
    SpinEdWeStreich.setValue(0);
    SpinEdWeStreich.setEnabled(false);
    GrBoxWe3.setVisible(false);
    RBtnWe1.setChecked(false);
    RBtnWe2.setChecked(false);
    WeStart.setEnabled(false);
    WeAbbrechen.setEnabled(false);
    for (page::CheckBox* box : {&ChBoxWeClub, &ChBoxWeBoot, &ChBoxWeGesZt, &ChBoxWeBerZt}) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    MemoKlHinweis.setEnabled(false);
    StrGridE.clear();
    resultShown_ = false;
}

// The grid shows the working model of the run just made, with the columns of the detail boxes.
void TSheetWertung::showResult() {
    ResultGridOptions options;
    {
        View& regatta = dm_.view(ViewId::Regatta);
        // The guard keeps the regatta view's state while its first record is read; an empty
        // regatta leaves the default options.
        store::ViewStateGuard guard(regatta);
        regatta.first();
        if (!regatta.isEmpty()) {
            options.Nationality = regatta.asBool("Land");
            options.BowNumber = regatta.asBool("BugNr_SNr");
            options.YachtName = regatta.asBool("YachtNa_SNr");
            options.IndividualYardstick = regatta.asBool("IndYstK");
        }
    }
    const store::ClassParam& scored = params_.at(scoredClass());
    // A scored class without a scoring kind is shown as a class scoring.
    options.ScoringKind =
        scored.ScoringKind == store::ScoringKind::None ? store::ScoringKind::Class : scored.ScoringKind;
    // The ranking list setting comes from the class itself, even when a primary class is scored.
    options.RankingList = params_.at(classNo_).RankingList;
    options.Details = detailBits();
    const auto bowNumber = [this](const std::string& key) {
        View& segler = dm_.view(ViewId::Segler);
        store::RecordByKey records(segler);
        // The bow number is looked up by the sailor's key; a sailor not found gives an empty text.
        return records.find({key}) ? segler.asText("BugNr") : std::string();
    };
    const std::optional<ClassRecord> record = readClass(classNo_);
    const ResultGrid::Contents contents =
        ResultGrid(options, bowNumber).build(engine_.model(), record ? record->Marks : scoring::RaceMarks());
    StrGridE.setContents(contents.rows, ResultGrid::Contents::kHeadingRows, contents.align);
    resultShown_ = true;
}

// ---- the class note --------------------------------------------------------------------------------

void TSheetWertung::MemoKlHinweisChange() {
    // The text returned by the check replaces the memo's text when they differ, and becomes the
    // baseline for the next change.
    const std::string text =
        MemoLimit::checkChange(noteBefore_, MemoKlHinweis.text(), MemoLimit::noteMessage(), messages_);
    if (text != MemoKlHinweis.text()) MemoKlHinweis.setText(text);
    noteBefore_ = text;
    // The save command is offered at once; the note itself is stored when the memo is left or before
    // the regatta is saved or closed.
    if (MemoKlHinweis.modified() && classNo_ != 0 && OnRegattaChanged) OnRegattaChanged();
}

void TSheetWertung::MemoKlHinweisExit() {
    storeNote();
}

void TSheetWertung::storeNote() {
    // Nothing is written unless the memo was changed while a class is shown; the flag is reset
    // first.
    if (!MemoKlHinweis.modified() || classNo_ == 0) return;
    MemoKlHinweis.setModified(false);
    writeClassField("KlHinweis", MemoKlHinweis.text());
}

// ---- the class record ------------------------------------------------------------------------------

std::optional<TSheetWertung::ClassRecord> TSheetWertung::readClass(int classNo) {
    View& klass = dm_.view(ViewId::Klass);
    store::RecordByKey records(klass);
    // A class number without a record gives no value.
    if (!records.find({classNo})) return std::nullopt;
    ClassRecord record;
    record.Name = klass.asText("KlName");
    record.Note = klass.asText("KlHinweis");
    record.Marks = scoring::RaceMarks(klass.asText("Gewert_Wf"));
    record.Discards = klass.asInt("Anz_Strei");
    record.TakeOverPrimary = klass.asBool("PrimWert");
    record.Details = klass.asInt("WeDetails");
    return record;
}

void TSheetWertung::writeClassField(const char* field, const std::string& text) {
    View& klass = dm_.view(ViewId::Klass);
    store::RecordByKey records(klass);
    // If the class is missing or cannot be edited, nothing is written and no change is reported.
    if (!records.find({classNo_}) || !klass.edit()) return;
    klass.setText(field, text);
    // A refused post is cancelled, and the regatta is not reported as changed.
    if (!klass.post()) {
        klass.cancel();
        return;
    }
    if (OnRegattaChanged) OnRegattaChanged();
}

} // namespace kw::entry
