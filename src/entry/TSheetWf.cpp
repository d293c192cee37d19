/*
 * Runs the race protocol page: the operator picks one class, or several through the class choice
 * dialog. The page then filters the Wf view to the lead class's protocols, binds its edits to the
 * view's fields and mirrors the view in the grid `tvWf`. A display listener on the view calls
 * followView after each change of the view. followView keeps the grid's marked row, the visibility
 * of the count fields and the remembered texts in step. Wind and course entries are converted into
 * their other units on exit. With several classes, edits of a stored protocol are copied into the
 * matching protocols of the other marked classes, and protocolStored creates or fills those
 * protocols after a store.
 */
#include "entry/TSheetWf.h"

#include "entry/ClassNumberText.h"
#include "entry/EntryLinks.h"
#include "entry/MemoLimit.h"
#include "entry/ProtocolUnits.h"
#include "entry/TDlgMehrKl.h"
#include "platform/MessageBox.h"
#include "store/ClassCodes.h"
#include "store/ClassNumberCheck.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/NamedFilters.h"
#include "store/RegattaUnits.h"
#include "util/DecimalText.h"
#include "util/InputChecks.h"
#include "util/Padding.h"

#include <algorithm>
#include <cctype>

namespace kw::entry {

using store::ViewId;

namespace {

// Used for a new regatta and after a refused class, so that the grid shows no protocols.
constexpr int kNoClass = 16; // a class filter that selects nothing

// Protocol fields by their copy code.
const char* fieldOfCode(int code) {
    // Index 0 stays empty so a code indexes directly; copyToOtherClasses expands the wind and
    // course codes itself, so only codes 1 to 4 and 7 reach this table from there.
    static const char* const fields[] = {"",           "StartDatum",  "WfStart", "ZielErster",
                                         "WfEnde",     "WindStaerke", "WindSt",  "WindRichtung",
                                         "BahnLaenge", "BahnL",       "WindStKn"};
    // Codes outside 1 to 10 give the empty field name.
    return code >= 1 && code <= 10 ? fields[code] : "";
}

// TextFieldExit clears a date, time or other text entry that holds no digit at all, e.g. '--'
// becomes empty.
bool hasDigit(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

TSheetWf::TSheetWf(store::DataModule& dm, store::ClassParams& params, platform::MessageBox& messages,
                   EntryLinks& links, TDlgMehrKl& classChoice)
    : page::EntryPage("TSheetWf"), dm_(dm), params_(params), messages_(messages), links_(links),
      classChoice_(classChoice), form_(dm.view(ViewId::Wf)) {
    setCaption("Wf-Protokoll");
    for (page::Control* c : std::initializer_list<page::Control*>{
             &EdWfKlNr,       &EdWfKlName,        &LBoxWfKlassen,  &EdWfNr,         &ComboWfArt,
             &EdStartDatum,   &EdWfStart,         &EdZielErster,   &EdWfEnde,       &EdWindStaerke,
             &EdWindSt,       &EdWindStKn,        &EdWindRichtung, &EdBahnLaenge,   &EdBahnL,
             &EdStromG,       &SpinEdStromFaktor, &EdSegGemeldet,  &EdSegGestartet, &MemoWfBemerkung,
             &NavWfEinfuegen, &NavWfLoeschen,     &NavWfSpeichern, &NavWfAbbrechen, &tvWf})
        add(*c);
    EdWfKlNr.setMaxLength(3);
    EdWfKlName.setReadOnly(true);
    LBoxWfKlassen.setVisible(false);
    EdWfNr.setMaxLength(2);
    // The valid status is the first item; EdWfNrExit relies on index 0 being the valid status.
    ComboWfArt.setItems(
        {store::textOf(store::RaceStatus::Valid), store::textOf(store::RaceStatus::Abandoned)});
    for (page::Edit* e : {&EdWfStart, &EdZielErster, &EdWfEnde})
        e->setMaxLength(5);
    EdStartDatum.setMaxLength(8);
    for (page::Edit* e : {&EdWindStaerke, &EdWindSt, &EdWindStKn, &EdWindRichtung, &EdStromG})
        e->setMaxLength(5);
    EdBahnLaenge.setMaxLength(6);
    EdBahnL.setMaxLength(6);
    EdSegGemeldet.setMaxLength(3);
    EdSegGestartet.setMaxLength(3);
    // The factors are decimal-comma texts; setCurrentFactor looks a factor up by exact text, so
    // its spelling must match these items.
    SpinEdStromFaktor.setItems({"0,75", "0,80", "0,85", "0,90", "0,95", "1,00"});
    SpinEdStromFaktor.setItemIndex(0);

    // Binds each edit to its Wf field name; writeField, refuseField, showUnits and
    // rememberEnteredTexts all look the field up through fieldOf on these bindings.
    form_.add(EdWfNr, "WfNr");
    form_.add(ComboWfArt, "WfArt");
    form_.add(EdStartDatum, "StartDatum");
    form_.add(EdWfStart, "WfStart");
    form_.add(EdZielErster, "ZielErster");
    form_.add(EdWfEnde, "WfEnde");
    form_.add(EdWindStaerke, "WindStaerke");
    form_.add(EdWindSt, "WindSt");
    form_.add(EdWindStKn, "WindStKn");
    form_.add(EdWindRichtung, "WindRichtung");
    form_.add(EdBahnLaenge, "BahnLaenge");
    form_.add(EdBahnL, "BahnL");
    form_.add(EdStromG, "StromG");
    form_.add(EdSegGemeldet, "SegGemeldet");
    form_.add(EdSegGestartet, "SegGestartet");
    form_.add(MemoWfBemerkung, "WfBemerkung");
    setUpGrid();
    wireEvents();
    // The form stays disabled until a class is chosen and loadLeadClass enables it.
    form_.setEnabled(false);
    // Registered last, after the grid and events exist; the lambda captures this, so the
    // destructor must remove it before the page goes away.
    listener_ = wf().addDisplayListener([this] { followView(); });
}

TSheetWf::~TSheetWf() {
    wf().removeDisplayListener(listener_);
}

store::View& TSheetWf::wf() const {
    return dm_.view(ViewId::Wf);
}

void TSheetWf::wireEvents() {
    EdWfKlNr.OnExit = [this] { EdWfKlNrExit(); };
    LBoxWfKlassen.OnDblClick = [this] { LBoxWfKlassenDblClick(); };
    EdWfNr.OnChange = [this] { EdWfNrChange(); };
    EdWfNr.OnExit = [this] { EdWfNrExit(); };
    ComboWfArt.OnChange = [this] { ComboWfArtChange(); };
    EdSegGemeldet.OnChange = [this] { CountFieldChange(EdSegGemeldet); };
    EdSegGestartet.OnChange = [this] { CountFieldChange(EdSegGestartet); };
    const std::pair<page::Edit*, int> texts[] = {
        {&EdStartDatum, 1}, {&EdWfStart, 2}, {&EdZielErster, 3}, {&EdWfEnde, 4}, {&EdWindRichtung, 7}};
    for (const auto& text : texts) {
        page::Edit* edit = text.first;
        const int code = text.second;
        edit->OnExit = [this, edit, code] { TextFieldExit(*edit, code); };
    }
    for (page::Edit* e : {&EdWindStaerke, &EdWindSt, &EdWindStKn})
        e->OnExit = [this, e] { WindFieldExit(*e); };
    for (page::Edit* e : {&EdBahnLaenge, &EdBahnL})
        e->OnExit = [this, e] { CourseFieldExit(*e); };
    EdStromG.OnExit = [this] { EdStromGExit(); };
    SpinEdStromFaktor.OnChange = [this] { SpinEdStromFaktorChange(); };
    MemoWfBemerkung.OnChange = [this] { MemoWfBemerkungChange(); };
    MemoWfBemerkung.OnExit = [this] { MemoWfBemerkungExit(); };
    NavWfEinfuegen.OnClick = [this] { NavWfEinfuegenClick(); };
    NavWfLoeschen.OnClick = [this] { NavWfLoeschenClick(); };
    NavWfSpeichern.OnClick = [this] { NavWfSpeichernClick(); };
    NavWfAbbrechen.OnClick = [this] { NavWfAbbrechenClick(); };
    tvWf.OnRowChange = [this] { tvWfRowChange(); };
}

void TSheetWf::setUpGrid() {
    using C = page::DataGrid::Column;
    tvWf.setColumns({
        C{"KlNr", "Kl", true, 30},
        C{"WfNr", "Wf", true, 30},
        C{"WfArt", "Status", true, 90},
        C{"StartDatum", "Datum", true, 70},
        C{"WfStart", "Start", true, 50},
        C{"ZielErster", "Ziel 1.", true, 50},
        C{"WfEnde", "Ende", true, 50},
        C{"WindStaerke", "Wind (Bft)", false, 70},
        C{"WindSt", "Wind (m/s)", false, 70},
        C{"WindStKn", "Wind (kn)", true, 70},
        C{"WindRichtung", "Richtung", true, 60},
        C{"BahnLaenge", "Bahn (sm)", true, 70, 2},
        C{"BahnL", "Bahn (km)", false, 70, 2},
        C{"MGeschw", "Geschw. (kn)", true, 80},
        C{"SegGemeldet", "gemeldet", true, 60},
        C{"SegGestartet", "gestartet", true, 60},
        C{"SegGezeitet", "gezeitet", true, 60},
        C{"StromG", "Strom", false, 50},
    });
    tvWf.setView(&wf());
}

// ---- the page

void TSheetWf::setCurrentFactor(const std::string& text) {
    // A blank text selects the first factor, and an unknown factor also falls back to index 0.
    // Example: ' 0,90 ' trims to '0,90' and selects index 3.
    const std::string factor = util::isBlank(text) ? "0,75" : util::trimBlanks(text);
    const auto& items = SpinEdStromFaktor.items();
    const auto it = std::find(items.begin(), items.end(), factor);
    SpinEdStromFaktor.setItemIndex(it == items.end() ? 0 : int(it - items.begin()));
    // Cleared so that the programmatic change is not taken for the operator's.
    SpinEdStromFaktor.setModified(false);
}

bool TSheetWf::leavePage() {
    store::View& w = wf();
    // A pending edit must post before the page may be left; on failure the focus goes to the race
    // number and the page stays.
    if (w.isOpen() && w.isEditing() && !w.post()) {
        EdWfNr.setFocus();
        return false;
    }
    return true;
}

void TSheetWf::pageEntered() {
    // showUnits reads the wind and course units from the Regatta view, so they are renewed on each
    // entry.
    showUnits();
    if (leadClass_ == 0) EdWfKlNr.setFocus();
}

void TSheetWf::regattaOpened() {
    // Starts with no class: the filter with kNoClass empties the grid, and the form and navigator
    // stay disabled until a class is chosen.
    leadClass_ = 0;
    severalClasses_ = false;
    EdWfKlNr.setText("");
    EdWfKlName.setText("");
    LBoxWfKlassen.setVisible(false);
    if (wf().isOpen()) store::filterProtocolsOfClass(wf(), kNoClass);
    form_.setEnabled(false);
    enableNavigator(false);
    form_.show();
    showUnits();
    tvWf.contentsChanged();
}

void TSheetWf::regattaClosed() {
    // Closing resets the page exactly as opening does.
    regattaOpened();
}

void TSheetWf::restore(const Shown& shown) {
    // Nothing is restored when no class was shown or that class is no longer defined; the page
    // then keeps its empty state.
    if (shown.leadClass == 0 || !params_.at(shown.leadClass).Defined) return;
    EdWfKlNr.setText(shown.selector);
    EdWfKlName.setText(shown.name);
    leadClass_ = shown.leadClass;
    severalClasses_ = shown.severalClasses;
    loadLeadClass();
}

// ---- class selector

void TSheetWf::EdWfKlNrExit() {
    // Only a typed change of the class number leads to a new choice; the flag is cleared first, so
    // a later exit without typing does nothing.
    if (!EdWfKlNr.modified()) return;
    EdWfKlNr.setModified(false);
    chooseProtocolClass();
}

void TSheetWf::EdWfKlNrDblClick() {
    // The first line offers several classes; its part before the tab reduces to 'M', which
    // chooseProtocolClass recognises.
    std::vector<std::string> lines{" M\t>> Mehrere Klassen <<"};
    params_.forEachDefined([&](int n, const store::ClassParam& p) {
        lines.push_back(ClassNumberText::listNumber(n) + "\t" + p.Name);
    });
    LBoxWfKlassen.setItems(lines);
    LBoxWfKlassen.setItemIndex(0);
    LBoxWfKlassen.setVisible(true);
    LBoxWfKlassen.setFocus();
}

void TSheetWf::LBoxWfKlassenDblClick() {
    const std::string line = LBoxWfKlassen.selectedItem();
    LBoxWfKlassen.setVisible(false);
    // An empty selection only hides the list.
    if (line.empty()) return;
    const auto tab = line.find('\t');
    // The part before the tab becomes the class number and the part after it the name;
    // chooseProtocolClass then checks the number and rewrites both.
    EdWfKlNr.setText(util::trimBlanks(line.substr(0, tab)));
    EdWfKlName.setText(tab == std::string::npos ? std::string() : line.substr(tab + 1));
    chooseProtocolClass();
}

void TSheetWf::chooseProtocolClass() {
    // Blanks are removed so that ' M' or ' 3' are recognised; severalClasses_ is reset and is set
    // again only by an accepted dialog.
    const std::string text = util::removeBlanks(EdWfKlNr.text());
    severalClasses_ = false;
    if (text == "M") {
        EdWfKlNr.setText("  M");
        EdWfKlName.setText(" >> Mehrere Klassen <<");
        // The lead class is cleared before the dialog, which receives it as the current lead
        // class.
        leadClass_ = 0;
        if (!chooseSeveralClasses()) return classRefused();
    } else if (const int n = store::ClassNumberCheck::classNumberOf(text); n > 0) {
        EdWfKlNr.setText(ClassNumberText::shown(text));
        if (!params_.at(n).Defined) {
            messages_.error("Die Klassen-Nr. \"" + text + "\"  existiert nicht!");
            return classRefused();
        }
        EdWfKlName.setText(params_.at(n).Name);
        leadClass_ = n;
    } else {
        messages_.error("\"" + text +
                        "\"  ist keine gültige Klassen-Nr.! \rGültige Klassennummern sind 1 bis 15 ");
        return classRefused();
    }
    loadLeadClass();
}

bool TSheetWf::chooseSeveralClasses() {
    // A cancelled dialog, or one that returns no lead class, refuses the choice.
    const TDlgMehrKl::Outcome& outcome =
        classChoice_.execute(TDlgMehrKl::Purpose::Protocol, false, leadClass_);
    if (!outcome.accepted) return false;
    // The ticked classes' text, when given, replaces the caption that chooseProtocolClass set.
    if (!outcome.tickedText.empty()) EdWfKlName.setText(outcome.tickedText);
    leadClass_ = outcome.leadClass;
    // Several classes count as chosen only with a positive lead class; the other chosen classes
    // are found later through each class's ProtocolMark.
    severalClasses_ = leadClass_ > 0;
    return leadClass_ > 0;
}

void TSheetWf::classRefused() {
    // Back to the no-class state: a pending edit is cancelled, not posted, and the filter with
    // kNoClass empties the grid.
    leadClass_ = 0;
    severalClasses_ = false;
    EdWfKlNr.setText("");
    EdWfKlName.setText("");
    if (wf().isOpen()) {
        if (wf().isEditing()) wf().cancel();
        store::filterProtocolsOfClass(wf(), kNoClass);
    }
    form_.setEnabled(false);
    enableNavigator(false);
    showAbandonedFields();
    EdWfKlNr.setFocus();
}

void TSheetWf::enableNavigator(bool enabled) {
    for (page::Button* b : {&NavWfEinfuegen, &NavWfLoeschen, &NavWfSpeichern, &NavWfAbbrechen})
        b->setEnabled(enabled);
}

void TSheetWf::loadLeadClass() {
    form_.setEnabled(true);
    enableNavigator(true);
    showUnits();
    if (wf().isOpen()) {
        // A pending edit under the previous filter is posted when possible and otherwise
        // discarded, so switching class never blocks.
        if (wf().isEditing() && !wf().post()) wf().cancel();
        store::filterProtocolsOfClass(wf(), leadClass_);
        wf().first();
        links_.protocolClassLoaded();
    }
    form_.show();
    // followView is also called directly, so the grid and fields are brought in step even when the
    // view is closed.
    followView();
    EdWfNr.setFocus();
}

void TSheetWf::showUnits() {
    store::View& r = dm_.view(ViewId::Regatta);
    const bool regatta = r.isOpen() && !r.isEmpty();
    // Without an open, non-empty Regatta view, the units fall back to knots and nautical miles.
    const int wind = store::windUnitOf(regatta ? r.asText("Wind") : std::string(), store::kWindKnots);
    const int course =
        store::courseUnitOf(regatta ? r.asText("Bahn") : std::string(), store::kCourseNauticalMiles);
    // The current field and its factor appear only for a class whose parameters report yardstick
    // with current.
    const bool current = leadClass_ > 0 && params_.at(leadClass_).isYardstickWithCurrent();
    const std::pair<page::Edit*, bool> fields[] = {{&EdWindSt, wind == store::kWindMetresPerSecond},
                                                   {&EdWindStaerke, wind == store::kWindBeaufort},
                                                   {&EdWindStKn, wind == store::kWindKnots},
                                                   {&EdBahnL, course == store::kCourseKilometres},
                                                   {&EdBahnLaenge, course == store::kCourseNauticalMiles},
                                                   {&EdStromG, current}};
    // Each edit and its grid column are shown or hidden together, so at most one wind field and
    // one course field are visible.
    for (const auto& [edit, shown] : fields) {
        edit->setVisible(shown);
        tvWf.setColumnVisible(form_.fieldOf(*edit), shown);
    }
    SpinEdStromFaktor.setVisible(current);
}

void TSheetWf::showAbandonedFields() {
    // The SegGemeldet and SegGestartet counts are shown only while the combo holds the abandoned
    // status.
    const bool abandoned = store::raceStatusOf(ComboWfArt.selectedItem()) == store::RaceStatus::Abandoned;
    EdSegGemeldet.setVisible(abandoned);
    EdSegGestartet.setVisible(abandoned);
}

void TSheetWf::followView() {
    store::View& w = wf();
    // While editing, the form's own values stand; only a shown record renews the count fields, the
    // remembered date and time texts and the remark baseline.
    if (!w.isEditing()) {
        showAbandonedFields();
        rememberEnteredTexts();
        remarkBefore_ = MemoWfBemerkung.text();
    }
    tvWf.contentsChanged();
    // A protocol being inserted has no row yet: no row is marked.
    const bool inserting = w.state() == store::ViewState::Insert;
    // Maps the view's row to the grid's shown row; -1 leaves no row marked.
    tvWf.setCurrentRow(w.isOpen() && !w.isEmpty() && !inserting ? tvWf.shownRowOf(w.rowNumber()) : -1);
}

void TSheetWf::rememberEnteredTexts() {
    // This is the baseline for TextFieldExit, which copies a date or time to other classes only
    // when it differs from the value shown.
    for (page::Edit* e : {&EdStartDatum, &EdWfStart, &EdZielErster, &EdWfEnde})
        enteredTexts_[form_.fieldOf(*e)] = e->text();
}

// ---- the protocol form

bool TSheetWf::writeField(page::Edit& edit) {
    // beginEdit must succeed before the view takes the text; a false result tells the caller to
    // refuse the entry.
    if (!form_.beginEdit(&edit)) return false;
    return wf().setText(form_.fieldOf(edit), edit.text());
}

void TSheetWf::refuseField(page::Edit& edit) {
    // Puts back the stored field text and clears the modified flag, so the next exit does not
    // write it again.
    edit.setText(form_.fieldText(form_.fieldOf(edit)));
    edit.setModified(false);
    edit.setFocus();
}

void TSheetWf::EdWfNrChange() {
    // Written on every keystroke, so the view holds the race number while it is typed.
    if (!writeField(EdWfNr)) return;
    const std::string& text = EdWfNr.text();
    // The race number is checked with the class-number check; both error messages give 1 to 15.
    // Empty text is allowed while typing.
    if (text.empty() || store::ClassNumberCheck::classNumberOf(text) > 0) return;
    messages_.error("\"" + text +
                    "\"  ist eine ungültige WettFahrt-Nummer!\rGültige Wettfahrt-Nummern sind  1  bis  15!");
    EdWfNr.setText("");
    // The field is set null rather than to empty text, so the refused number does not stay in the
    // record.
    wf().setNull("WfNr");
    EdWfNr.setFocus();
}

void TSheetWf::EdWfNrExit() {
    if (!EdWfNr.modified() || !wf().isOpen() || !wf().isEditing()) return;
    EdWfNr.setModified(false);
    // Gives the record the lead class and the valid status, also when an existing protocol is
    // edited; without a lead class, KlNr is left as it is.
    if (leadClass_ > 0) wf().setText("KlNr", std::to_string(leadClass_));
    wf().setText("WfArt", store::textOf(store::RaceStatus::Valid));
    ComboWfArt.setItemIndex(0);
    showAbandonedFields();
}

void TSheetWf::ComboWfArtChange() {
    // The count fields follow the combo even when the view refuses the edit.
    if (form_.beginEdit(&ComboWfArt)) wf().setText("WfArt", ComboWfArt.selectedItem());
    showAbandonedFields();
}

void TSheetWf::CountFieldChange(page::Edit& edit) {
    util::InputChecks checks(messages_);
    // Input with a non-digit clears the field, and the empty text is then written in its place.
    if (!checks.digitsOnly(edit.text(), true)) {
        edit.setText("");
        edit.setFocus();
    }
    writeField(edit);
}

void TSheetWf::TextFieldExit(page::Edit& edit, int fieldCode) {
    if (!edit.modified() || !wf().isOpen()) return;
    edit.setModified(false);
    if (fieldCode != 7 && !hasDigit(edit.text())) edit.setText("");
    // A refused write restores the stored value and returns before any copy.
    if (!writeField(edit)) return refuseField(edit);
    const std::string field = form_.fieldOf(edit);
    const bool timeOrDate = fieldCode >= 1 && fieldCode <= 4;
    // The direction is always copied, a date or time only when it differs from the remembered
    // text. Example: start '10:00' is shown; retyping '10:00' copies nothing, while '10:30' is
    // copied and then remembered.
    if (!timeOrDate || enteredTexts_[field] != edit.text()) copyToOtherClasses(fieldCode);
    if (timeOrDate) enteredTexts_[field] = edit.text();
}

void TSheetWf::WindFieldExit(page::Edit& edit) {
    if (!edit.modified() || !wf().isOpen()) return;
    edit.setModified(false);
    struct Fill {
        page::Edit* left;
        page::Edit* first;
        int firstKind;
        page::Edit* second;
        int secondKind;
    };
    // For each edited unit, this lists the other two units and the conversions that fill them; the
    // loop acts only on the row whose left field was edited.
    const Fill fills[] = {
        {&EdWindStaerke, &EdWindSt, ProtocolUnits::BeaufortToMps, &EdWindStKn,
         ProtocolUnits::BeaufortToKnots},
        {&EdWindSt, &EdWindStaerke, ProtocolUnits::MpsToBeaufort, &EdWindStKn, ProtocolUnits::MpsToKnots},
        {&EdWindStKn, &EdWindSt, ProtocolUnits::KnotsToMps, &EdWindStaerke, ProtocolUnits::KnotsToBeaufort},
    };
    if (!writeField(edit)) return refuseField(edit);
    for (const Fill& f : fills) {
        if (f.left != &edit) continue;
        // A blank entry clears both other units instead of converting.
        const bool empty = util::isBlank(edit.text());
        f.first->setText(empty ? std::string() : ProtocolUnits::convert(f.firstKind, edit.text()));
        f.second->setText(empty ? std::string() : ProtocolUnits::convert(f.secondKind, edit.text()));
        // The converted texts are written to the view together with the typed one.
        wf().setText(form_.fieldOf(*f.first), f.first->text());
        wf().setText(form_.fieldOf(*f.second), f.second->text());
    }
    // Code 5 makes copyToOtherClasses copy all three wind fields, whichever of them was typed.
    copyToOtherClasses(5);
}

void TSheetWf::CourseFieldExit(page::Edit& edit) {
    if (!edit.modified() || !wf().isOpen()) return;
    edit.setModified(false);
    // Picks the other course unit and the conversion from the edited one.
    page::Edit& other = &edit == &EdBahnLaenge ? EdBahnL : EdBahnLaenge;
    const int kind = &edit == &EdBahnLaenge ? ProtocolUnits::MilesToKm : ProtocolUnits::KmToMiles;
    if (util::isBlank(edit.text())) {
        edit.setText("");
        other.setText("");
    } else if (const auto value =
                   util::InputChecks(messages_).decimalValue(edit.text(), util::DecimalKind::Course)) {
        edit.setText(util::decimalText(*value, 2));
        other.setText(ProtocolUnits::convert(kind, edit.text()));
    } else {
        edit.setText("");
        other.setText("");
        edit.setFocus();
    }
    // Both unit fields are written only when the view can be edited; code 8 copies both course
    // fields.
    if (!form_.beginEdit(&edit)) return;
    wf().setText(form_.fieldOf(edit), edit.text());
    wf().setText(form_.fieldOf(other), other.text());
    copyToOtherClasses(8);
}

void TSheetWf::EdStromGExit() {
    if (!EdStromG.modified() || !wf().isOpen()) return;
    EdStromG.setModified(false);
    // Blank stays blank; a valid speed is shown with one decimal and an invalid one is cleared.
    // The result is written either way.
    if (!util::isBlank(EdStromG.text())) {
        if (const auto value =
                util::InputChecks(messages_).decimalValue(EdStromG.text(), util::DecimalKind::Course)) {
            EdStromG.setText(util::decimalText(*value, 1));
        } else {
            EdStromG.setText("");
            EdStromG.setFocus();
        }
    }
    writeField(EdStromG);
}

void TSheetWf::SpinEdStromFaktorChange() {
    // The factor is not a protocol field: it goes to OnCurrentFactor, when that is set.
    if (OnCurrentFactor) OnCurrentFactor(SpinEdStromFaktor.selectedItem());
    SpinEdStromFaktor.setModified(false);
}

void TSheetWf::MemoWfBemerkungChange() {
    // checkChange weighs the new text against the text before this change and may return another
    // text, which then replaces the memo's; the baseline follows it.
    const std::string text =
        MemoLimit::checkChange(remarkBefore_, MemoWfBemerkung.text(), MemoLimit::remarkMessage(), messages_);
    if (text != MemoWfBemerkung.text()) MemoWfBemerkung.setText(text);
    remarkBefore_ = text;
    // The save command is offered at once; the remark reaches the record when the memo is left or
    // before the regatta is saved or closed.
    store::View& w = wf();
    // Marks a change only for a modified remark on an edited or existing protocol, not on an empty
    // view.
    if (MemoWfBemerkung.modified() && w.isOpen() && (w.isEditing() || !w.isEmpty())) links_.markChanged();
}

void TSheetWf::MemoWfBemerkungExit() {
    if (!MemoWfBemerkung.modified() || !wf().isOpen()) return;
    MemoWfBemerkung.setModified(false);
    // The remark reaches the view only here, when the memo is left.
    writeField(MemoWfBemerkung);
}

// ---- copying into the other chosen classes

void TSheetWf::copyToOtherClasses(int fieldCode) {
    store::View& w = wf();
    // Copies only in Edit state; a protocol being inserted is spread by protocolStored once it is
    // stored.
    if (!severalClasses_ || w.state() != store::ViewState::Edit) return;
    const std::string key = w.asText("KlWf");
    // Only six-character keys whose fifth character is not 'A' are copied.
    if (key.size() != 6 || key[4] == 'A') return;
    // Wind codes 5, 6 and 10 copy all three wind units, and course codes 8 and 9 copy both course
    // units, so all units of a measure travel together.
    if (fieldCode == 5 || fieldCode == 6 || fieldCode == 10) {
        for (const char* f : {"WindStaerke", "WindSt", "WindStKn"})
            copyField(f);
    } else if (fieldCode == 8 || fieldCode == 9) {
        copyField("BahnLaenge");
        copyField("BahnL");
    } else {
        copyField(fieldOfCode(fieldCode));
    }
}

void TSheetWf::copyField(const char* field) {
    store::View& w = wf();
    store::Table& table = w.table();
    const std::string key = w.asText("KlWf");
    const int f = table.layout().requireField(field);
    bool copied = false;
    for (int n = store::ClassParams::kFirstClass; n <= store::ClassParams::kLastClass; ++n) {
        // Only the other classes ticked with ProtocolMark are updated; a class without a protocol
        // of this race is skipped here.
        if (n == leadClass_ || !params_.at(n).ProtocolMark) continue;
        // The other class's key is the lead key with its first two characters replaced by the
        // class number padded to two digits; e.g. class 7 gives '07' plus the rest of the key.
        const std::string otherKey = util::zeroPadded(n, 2) + key.substr(2);
        const auto id = table.findPrimary({otherKey});
        if (!id) continue;
        store::Record r = table.record(*id);
        // Takes the view's current, not yet posted value and writes it straight into the table
        // record.
        r[std::size_t(f)] = w.value(f);
        table.updateRecord(*id, r);
        copied = true;
    }
    // The regatta is marked changed only when at least one class received the value.
    if (copied) links_.markChanged();
}

// The values a protocol of the same race carries over to another class; the counts, points and
// remark belong to each class itself.
const char* const kSharedProtocolFields[] = {
    "StartDatum", "WfStart",  "EndeDatum",    "ZielErster", "WfEnde", "WindStaerke", "WindSt",
    "WindStKmh",  "WindStKn", "WindRichtung", "BahnLaenge", "BahnL",  "StromG",      "MGeschw"};

void TSheetWf::protocolStored(store::View& w, bool inserted) {
    const std::string key = w.asText("KlWf");
    // Only a stored protocol of the lead class is spread, with several classes chosen and a
    // six-character key whose fifth character is not 'A'.
    if (!severalClasses_ || key.size() != 6 || key[4] == 'A' || w.asInt("KlNr") != leadClass_) return;
    store::Table& table = w.table();
    // The lead record is read back from the table, so the copies carry the stored values.
    const auto leadId = table.findPrimary({key});
    if (!leadId) return;
    const store::Record lead = table.record(*leadId);
    bool changed = false;
    try {
        for (int n = store::ClassParams::kFirstClass; n <= store::ClassParams::kLastClass; ++n) {
            // Here the other class must also be defined. A missing protocol is created; an
            // existing one is filled only after an insert, since edits of a stored protocol were
            // already copied field by field.
            if (n == leadClass_ || !params_.at(n).ProtocolMark || !params_.at(n).Defined) continue;
            const auto id = table.findPrimary({util::zeroPadded(n, 2) + key.substr(2)});
            if (!id) {
                createProtocol(table, lead, n);
                changed = true;
            } else if (inserted) {
                fillProtocol(table, *id, lead);
                changed = true;
            }
        }
    } catch (const store::StoreError& e) {
        // A store error ends the loop; protocols created or filled before it stay, and the
        // notifications below still follow when any was.
        messages_.error(e.what());
    }
    if (!changed) return;
    // The links hear of a loaded protocol class and a change only when some protocol was created
    // or filled.
    links_.protocolClassLoaded();
    links_.markChanged();
}

void TSheetWf::createProtocol(store::Table& table, const store::Record& lead, int classNumber) {
    const store::TableLayout& layout = table.layout();
    store::Record r(lead.size());
    // Race number and status come from the lead, then the shared values; counts, points and remark
    // are left at the fresh record's defaults.
    for (const char* field : {"WfNr", "WfArt"})
        r[std::size_t(layout.requireField(field))] = lead[std::size_t(layout.requireField(field))];
    for (const char* field : kSharedProtocolFields)
        r[std::size_t(layout.requireField(field))] = lead[std::size_t(layout.requireField(field))];
    const std::string key = store::valueText(lead[std::size_t(layout.requireField("KlWf"))]);
    // The class number and key are rewritten for the new class; e.g. class 4 gets '04' plus the
    // rest of the lead key.
    r[std::size_t(layout.requireField("KlNr"))] = store::Value(std::to_string(classNumber));
    r[std::size_t(layout.requireField("KlWf"))] =
        store::Value(util::zeroPadded(classNumber, 2) + key.substr(2));
    table.insertRecord(std::move(r));
}

void TSheetWf::fillProtocol(store::Table& table, store::RecordId id, const store::Record& lead) {
    const store::TableLayout& layout = table.layout();
    store::Record r = table.record(id);
    for (const char* field : kSharedProtocolFields) {
        const std::size_t f = std::size_t(layout.requireField(field));
        // Only non-blank lead values overwrite; a blank lead value keeps the class's own value.
        if (!util::isBlank(store::valueText(lead[f]))) r[f] = lead[f];
    }
    table.updateRecord(id, std::move(r));
}

// ---- navigator and grid

void TSheetWf::NavWfEinfuegenClick() {
    store::View& w = wf();
    // Inserting needs a chosen class, and a pending edit must post first.
    if (!w.isOpen() || leadClass_ == 0) return;
    if (w.isEditing() && !w.post()) return;
    if (w.insert()) {
        // No status shows for the new protocol until EdWfNrExit sets the valid status.
        ComboWfArt.setItemIndex(-1);
        showAbandonedFields();
        EdWfNr.setFocus();
    }
}

void TSheetWf::NavWfLoeschenClick() {
    store::View& w = wf();
    // An empty view has nothing to delete unless a record is being edited; the operator must
    // confirm with OK.
    if (!w.isOpen() || (w.isEmpty() && !w.isEditing())) return;
    if (messages_.confirm("Datensatz löschen?", platform::Buttons::OkCancel) != platform::Answer::Ok) return;
    w.deleteRecord();
}

void TSheetWf::NavWfSpeichernClick() {
    store::View& w = wf();
    // A failed post keeps the edit and focuses the race number.
    if (w.isOpen() && w.isEditing() && !w.post()) EdWfNr.setFocus();
}

void TSheetWf::NavWfAbbrechenClick() {
    store::View& w = wf();
    if (w.isOpen() && w.isEditing()) w.cancel();
}

void TSheetWf::tvWfRowChange() {
    store::View& w = wf();
    // The grid's shown row is mapped back to the view's row; nothing happens for no row or for the
    // current one.
    const int row = tvWf.viewRowOf(tvWf.currentRow());
    if (!w.isOpen() || row < 0 || row == w.rowNumber()) return;
    // A pending edit must post first; on failure the grid's marker goes back to the view's row.
    if (w.isEditing() && !w.post()) {
        tvWf.setCurrentRow(tvWf.shownRowOf(w.rowNumber()));
        return;
    }
    w.moveToRow(row);
}

} // namespace kw::entry
