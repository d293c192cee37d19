// The entry page: controls, class choice, layout, the page's life cycle and the rules' links. The
// field checks are in TSheetSeglerFields.cpp, modes, grid and bulk changes in TSheetSeglerGrid.cpp.

#include "entry/TSheetSegler.h"

#include "entry/ClassNumberText.h"
#include "entry/EntryLinks.h"
#include "entry/EntryLookups.h"
#include "platform/MessageBox.h"
#include "store/ClassNumberCheck.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/NamedFilters.h"
#include "util/Padding.h"

namespace kw::entry {

using store::ViewId;

namespace {
constexpr int kNoClass = 16; // a class filter that selects nothing
constexpr const char* kPersonFields[6] = {"Name", "VName", "JG", "JGL", "Club", "DSV"};
constexpr int kPersonWidths[6] = {20, 15, 2, 8, 8, 5};
constexpr const char* kAllClasses = "    >>>  Alle Klassen  <<<";
} // namespace

// The controls must exist before linkFields binds them to record fields and before wireEvents
// gives them handlers; the display listener comes after both, so followEntry only ever runs
// against a fully built page.
TSheetSegler::TSheetSegler(store::DataModule& dm, store::ClassParams& params, platform::MessageBox& messages,
                           EntryLinks& links, EntryLookups& lookups)
    : page::EntryPage("TSheetSegler"), dm_(dm), params_(params), messages_(messages), links_(links),
      lookups_(lookups), form_(dm.view(ViewId::Segler)), crewForm_(dm.view(ViewId::Crew), false) {
    setCaption("Segler");
    createControls();
    linkFields();
    setUpGrid();
    wireEvents();
    // Each display change of the Segler view calls followEntry; the returned id is kept so the
    // destructor can remove exactly this listener.
    listener_ = segler().addDisplayListener([this] { followEntry(); });
    applyModeToControls();
}

TSheetSegler::~TSheetSegler() {
    // Removing the listener stops the view from calling followEntry on a page that no longer
    // exists.
    segler().removeDisplayListener(listener_);
}

store::View& TSheetSegler::segler() const {
    return dm_.view(ViewId::Segler);
}

void TSheetSegler::createControls() {
    for (page::Control* c : std::initializer_list<page::Control*>{
             &Ed2KlNr, &Ed2KlName, &LBoxSeKlassen, &EdNat, &EdSNr, &LblYachtName, &EdYachtName})
        add(*c);
    for (std::size_t k = 0; k < persons.size(); ++k) {
        Person& p = persons[k];
        // Pointers to the six members let one loop build every person field; names join prefix and
        // field, e.g. "Stm" with "Name" gives "EdStmName" and "Crew4" with "DSV" gives
        // "EdCrew4DSV", each capped at the width with the same index.
        std::unique_ptr<page::Edit>* fields[6] = {&p.Name, &p.VName, &p.JG, &p.JGL, &p.Club, &p.DSV};
        for (int f = 0; f < 6; ++f) {
            *fields[f] =
                std::make_unique<page::Edit>(std::string("Ed") + kPersonPrefixes[k] + kPersonFields[f]);
            (*fields[f])->setMaxLength(kPersonWidths[f]);
            add(**fields[f]);
        }
    }
    for (page::Control* c : std::initializer_list<page::Control*>{&EdBoot, &EdYstck, &EdYstckK, &EdYKGrund,
                                                                  &EdILC, &EdGPH, &EdPLT, &EdPLD, &EdPKl})
        add(*c);
    // The five secondary-class fields are named EdSK1 to EdSK5, each taking at most two
    // characters.
    for (std::size_t i = 0; i < EdSK.size(); ++i) {
        EdSK[i] = std::make_unique<page::Edit>("EdSK" + std::to_string(i + 1));
        EdSK[i]->setMaxLength(2);
        add(*EdSK[i]);
    }
    for (page::Control* c : std::initializer_list<page::Control*>{
             &LBoxKlWahl, &EdQualRg, &EdTeam, &EdStGeld, &ComboZArt, &EdStGeld2, &ChBMeldeKarte, &ChBSegelAnw,
             &ChBCheckIn, &RGSeModus, &NavSeEinfuegen, &NavSeLoeschen, &NavSeSpeichern, &NavSeAbbrechen,
             &tvSegler})
        add(*c);
    Ed2KlNr.setMaxLength(3);
    Ed2KlName.setReadOnly(true);
    LBoxSeKlassen.setVisible(false);
    LBoxKlWahl.setVisible(false);
    EdNat.setMaxLength(3);
    EdSNr.setMaxLength(10);
    EdYachtName.setMaxLength(16);
    EdBoot.setMaxLength(30);
    EdYstck.setReadOnly(true);
    EdYstckK.setMaxLength(2);
    EdYKGrund.setMaxLength(16);
    EdPKl.setMaxLength(2);
    EdTeam.setMaxLength(1);
    // The empty first item lets the operator clear the field.
    ComboZArt.setItems({"", "B", "S", "U", "F"});
    ChBMeldeKarte.setCaption("Meldekarte");
    ChBSegelAnw.setCaption("Segelanw.");
    ChBCheckIn.setCaption("Check-In");
    // The item order matches the Mode values 0 to 3, so the item index and the mode convert
    // directly.
    RGSeModus.setItems({"Einzel", "Suchen", "Editieren", "Multi"});
    RGSeModus.setItemIndex(0);
}

void TSheetSegler::linkFields() {
    form_.add(EdNat, "Nat");
    form_.add(EdSNr, "SNr");
    form_.add(EdYachtName, "YachtName");
    for (std::size_t k = 0; k < persons.size(); ++k) {
        // Persons 1 to 3 (k 0 to 2) are columns of the Segler record and persons 4 to 6 are
        // columns of the Crew record; the column is prefix plus field, e.g. "Vsch2JG".
        page::RecordForm& form = k < 3 ? form_ : crewForm_;
        for (int f = 0; f < 6; ++f)
            form.add(personField(int(k) + 1, f), std::string(kPersonPrefixes[k]) + kPersonFields[f]);
    }
    form_.add(EdBoot, "Boot");
    form_.add(EdYstck, "Ystck");
    form_.add(EdYstckK, "YstckK");
    form_.add(EdYKGrund, "YKGrund");
    form_.add(EdILC, "ILC", 4);
    form_.add(EdGPH, "GPH", 1);
    form_.add(EdPLT, "PLT", 3);
    form_.add(EdPLD, "PLD", 1);
    form_.add(EdPKl, "PKl");
    for (std::size_t i = 0; i < EdSK.size(); ++i)
        form_.add(*EdSK[i], "SK" + std::to_string(i + 1));
    form_.add(EdQualRg, "QualRg");
    form_.add(EdTeam, "Team");
    form_.add(EdStGeld, "StGeld", 2);
    form_.add(ComboZArt, "ZArt");
    form_.add(EdStGeld2, "StGeld2", 2);
    form_.add(ChBMeldeKarte, "MeldeKarte");
    form_.add(ChBSegelAnw, "SegelAnw");
    form_.add(ChBCheckIn, "CheckIn");
}

// person counts from 1, so at() throws std::out_of_range for anything outside 1 to 6; field
// indexes the six in kPersonFields order (2 year, 3 date, 4 club, 5 DSV number).
page::Edit& TSheetSegler::personField(int person, int field) const {
    const Person& p = persons.at(std::size_t(person - 1));
    const std::unique_ptr<page::Edit>* fields[6] = {&p.Name, &p.VName, &p.JG, &p.JGL, &p.Club, &p.DSV};
    return **fields[field];
}

// Compares addresses against all 36 person fields; 0 means the control belongs to no person, which
// formOf and beginEdit treat as a field of the entry itself.
int TSheetSegler::personOf(const page::Control& control) const {
    for (int k = 1; k <= 6; ++k)
        for (int f = 0; f < 6; ++f)
            if (&personField(k, f) == &control) return k;
    return 0;
}

page::RecordForm& TSheetSegler::formOf(const page::Control& control) {
    // Only persons 4 to 6 live in the crew form; every other control, including non-person ones,
    // goes to the entry form.
    return personOf(control) >= 4 ? crewForm_ : form_;
}

std::string TSheetSegler::fieldOf(const page::Control& control) const {
    const std::string f = form_.fieldOf(control);
    // The entry form is asked first; an empty result from both forms means the control is bound to
    // no field.
    return f.empty() ? crewForm_.fieldOf(control) : f;
}

// ---- the page

bool TSheetSegler::leavePage() {
    store::View& s = segler();
    if (s.isOpen() && s.isEditing()) {
        // The key check runs before posting, so a refused key leaves the edit untouched and the
        // operator stays on the page with the sail number focused.
        if (!links_.entryKeyAccepted(s, EdSNr.text(), currentClass_)) {
            EdSNr.setFocus();
            return false;
        }
        postEntry();
        // postEntry reports errors itself and returns, so still editing afterwards means the post
        // failed and leaving is refused.
        if (s.isEditing()) {
            EdSNr.setFocus();
            return false;
        }
    }
    if (s.isOpen()) links_.recountEntries();
    return true;
}

void TSheetSegler::pageEntered() {
    // The regatta options are read again on every entry, because the layout depends on them and
    // they may have changed on another page.
    options_ = EntryOptions::of(dm_.view(ViewId::Regatta));
    applyLayout();
    updateCommands();
}

void TSheetSegler::regattaOpened() {
    currentClass_ = 0;
    classChosen_ = false;
    bulk_.clear();
    Ed2KlNr.setText("");
    Ed2KlName.setText("");
    // Both entry views are filtered to no class, so nothing is shown until the operator chooses a
    // class.
    for (ViewId id : {ViewId::Segler, ViewId::Seg})
        if (dm_.view(id).isOpen()) store::filterClassEntries(dm_.view(id), kNoClass);
    options_ = EntryOptions::of(dm_.view(ViewId::Regatta));
    setMode(Mode::Single);
    applyLayout();
    form_.show();
    followCrew();
}

void TSheetSegler::regattaClosed() {
    regattaOpened();
}

// ---- choosing the class

void TSheetSegler::Ed2KlNrExit() {
    // Exiting without typing does nothing; the flag is cleared first so the next exit does not
    // choose the class again.
    if (!Ed2KlNr.modified()) return;
    Ed2KlNr.setModified(false);
    chooseClass();
}

void TSheetSegler::Ed2KlNrDblClick() {
    // The first line offers "A" for all classes; every line has the number before a tab, which is
    // all LBoxSeKlassenDblClick takes from it.
    std::vector<std::string> lines{" A\t>>>  Alle Klassen  <<<"};
    params_.forEachDefined([&](int n, const store::ClassParam& p) {
        lines.push_back(ClassNumberText::listNumber(n) + "\t" + p.Name + "  (" + store::textOf(p.ClassKind) +
                        ")");
    });
    LBoxSeKlassen.setItems(lines);
    LBoxSeKlassen.setItemIndex(0);
    LBoxSeKlassen.setVisible(true);
    LBoxSeKlassen.setFocus();
}

void TSheetSegler::LBoxSeKlassenDblClick() {
    const std::string line = LBoxSeKlassen.selectedItem();
    LBoxSeKlassen.setVisible(false);
    if (line.empty()) return;
    // Without a tab, find returns npos and substr takes the whole line.
    const auto tab = line.find('\t');
    Ed2KlNr.setText(util::trimBlanks(line.substr(0, tab)));
    chooseClass();
    // The focus moves to the sail number only when the class was accepted.
    if (classChosen_) EdSNr.setFocus();
}

void TSheetSegler::chooseClass() {
    // Blanks are removed, so " 3 " is read as "3".
    const std::string text = util::removeBlanks(Ed2KlNr.text());
    if (text.empty()) {
        Ed2KlName.setText("");
        return;
    }
    // A pending edit is stored before the filter changes; if storing fails, the class choice stays
    // as it was.
    if (segler().isOpen() && segler().isEditing()) {
        postEntry();
        if (segler().isEditing()) return;
    }
    if (text == "A") return chooseAllClasses();
    const int n = store::ClassNumberCheck::classNumberOf(text);
    // A result of 0 is treated as an invalid number.
    if (n == 0)
        return refuseClass(
            "Eine ungültige Klassen-Nr. wurde eingegeben! \rGültige Klassennummern sind 1 bis 15 "
            "oder \"A\" für Alle Klassen.");
    if (!params_.at(n).Defined) return refuseClass("Die Klassen-Nr. " + text + " existiert nicht!");
    chooseOneClass(n, text);
}

void TSheetSegler::chooseAllClasses() {
    currentClass_ = 0;
    classChosen_ = true;
    Ed2KlNr.setText(ClassNumberText::shown("A"));
    Ed2KlName.setText(kAllClasses);
    showClassEntries(0);
}

void TSheetSegler::chooseOneClass(int n, const std::string& text) {
    const store::ClassParam& p = params_.at(n);
    currentClass_ = n;
    classChosen_ = true;
    Ed2KlNr.setText(ClassNumberText::shown(text));
    Ed2KlName.setText(p.Name + "  (" + store::textOf(p.ClassKind) + ")");
    showClassEntries(n);
    // A secondary class is shown in search mode with the grid enabled, so its entries can be
    // browsed while beginEdit refuses to write them.
    if (!p.isSecondary()) return;
    setMode(Mode::Search);
    tvSegler.setEnabled(true);
    messages_.information(
        "Die Klassen-Nr  " + std::to_string(n) + "  kennzeichnet " + "eine sekundäre Wertungsklasse! " +
        "\r" + "Diese Daten werden hier nur angezeigt und " + "sollten nicht geändert werden!" + "\r" +
        "Bitte wählen Sie die entsprechende primäre " + "Klasse um Seglerdaten einzugeben bzw. zu ändern.");
}

void TSheetSegler::showClassEntries(int n) {
    store::View& s = segler();
    if (s.isOpen()) {
        // The new filter replaces the rows, so the view goes to the first one and is renumbered,
        // and any grid sort is dropped.
        store::filterClassEntries(s, n);
        s.first();
        links_.renumber(s, true);
    }
    sortColumn_ = -1;
    sortReversed_ = false;
    tvSegler.showViewOrder();
    applyLayout();
    // The current mode is applied again only when there are rows for it to act on.
    if (hasEntries()) setMode(mode_);
    followEntry();
}

void TSheetSegler::refuseClass(const std::string& message) {
    currentClass_ = 0;
    classChosen_ = false;
    Ed2KlNr.setText("");
    Ed2KlName.setText("");
    // As when a regatta is opened, a refused class leaves the grid empty.
    if (segler().isOpen()) store::filterClassEntries(segler(), kNoClass);
    messages_.error(message);
    applyLayout();
    followEntry();
    Ed2KlNr.setFocus();
}

bool TSheetSegler::hasEntries() const {
    return classChosen_ && segler().isOpen() && !segler().isEmpty();
}

// ---- layout

void TSheetSegler::applyLayout() {
    // Class 0 is passed both when no class is chosen and for all classes, since chooseAllClasses
    // sets currentClass_ to 0.
    layout_ = EntryLayout::of(options_, params_, classChosen_ ? currentClass_ : 0);
    EdNat.setVisible(layout_.nationality);
    EdYachtName.setVisible(layout_.yachtOrBow);
    LblYachtName.setVisible(layout_.yachtOrBow);
    // With bow numbers the same edit shows "Bug-Nr", takes 6 instead of 16 characters and is bound
    // to the BugNr column instead of YachtName.
    LblYachtName.setCaption(layout_.bowNumber ? "Bug-Nr" : "Yacht-Name");
    EdYachtName.setMaxLength(layout_.bowNumber ? 6 : 16);
    form_.setField(EdYachtName, layout_.bowNumber ? "BugNr" : "YachtName");
    layoutPersons();
    const std::pair<page::Control*, bool> shown[] = {{&EdBoot, layout_.boatType},
                                                     {&EdYstck, layout_.boatType},
                                                     {&EdILC, layout_.orcTimeOnTime},
                                                     {&EdGPH, layout_.orcTimeOnDistance},
                                                     {&EdPLT, layout_.orcTimeOnDistance},
                                                     {&EdPLD, layout_.orcTimeOnDistance},
                                                     {&EdYstckK, layout_.correction},
                                                     {&EdYKGrund, layout_.correction},
                                                     {&EdQualRg, layout_.qualificationRank},
                                                     {&EdTeam, layout_.team},
                                                     {&EdStGeld2, layout_.lateFee},
                                                     {&ChBMeldeKarte, layout_.card},
                                                     {&ChBSegelAnw, layout_.instructions},
                                                     {&ChBCheckIn, layout_.checkIn}};
    for (const auto& [control, visible] : shown)
        control->setVisible(visible);
    // Only the first secondaryClasses fields show, e.g. 2 shows EdSK1 and EdSK2.
    for (std::size_t i = 0; i < EdSK.size(); ++i)
        EdSK[i]->setVisible(int(i) < layout_.secondaryClasses);
    layoutGrid();
    // The form is shown again after the yacht field was rebound, so every visible field holds the
    // value of its current column.
    form_.show();
    applyModeToControls();
}

void TSheetSegler::layoutPersons() {
    for (int k = 1; k <= 6; ++k) {
        const bool row = k <= layout_.crewRows;
        for (int f = 0; f < 6; ++f)
            personField(k, f).setVisible(row);
        // Year and full date override the row visibility set above: the year shows when dates are
        // not full, the date when they are, and each depends only on whether birth data is shown
        // for that person.
        personField(k, 2).setVisible(layout_.birthShownFor(k) && !layout_.fullDates);
        personField(k, 3).setVisible(layout_.birthShownFor(k) && layout_.fullDates);
        // The DSV number needs both a visible row and the regatta's DSV option.
        personField(k, 5).setVisible(row && layout_.dsvNumbers);
    }
}

// ---- what the record rules ask

bool TSheetSegler::runPendingFieldChecks() {
    // Only dates of persons 1 to 3 are checked here, and only when changed; the first failure
    // refuses the post.
    for (int k = 1; k <= 3; ++k)
        if (personField(k, 3).modified() && !checkDateField(personField(k, 3))) return false;
    if (EdPKl.modified() && !checkClassField(EdPKl)) return false;
    for (const auto& sk : EdSK)
        if (sk->modified() && !checkClassField(*sk)) return false;
    return true;
}

bool TSheetSegler::runLookupChecks() {
    if (EdYstckK.modified() && !checkYstckK()) return false;
    return true;
}

void TSheetSegler::startNewEntry(bool nationalityCodes) {
    // In edit mode the flag decides whether nationality or sail number gets the focus; in every
    // other mode the sail number does.
    if (mode_ == Mode::Edit) {
        (nationalityCodes ? EdNat : EdSNr).setFocus();
        return;
    }
    EdSNr.setFocus();
}

void TSheetSegler::controlDoubleClicked(const std::string& name) {
    // The first control whose name matches handles the double click; a name that matches none does
    // nothing.
    if (name == Ed2KlNr.name()) return Ed2KlNrDblClick();
    if (name == EdPKl.name()) return ClassFieldDblClick(EdPKl);
    for (const auto& sk : EdSK)
        if (name == sk->name()) return ClassFieldDblClick(*sk);
    if (name == EdBoot.name()) return lookups_.openBoatChoice();
    // Only the helmsman's name and first name open the address lookup; every person's club field
    // opens the club choice for that person.
    if (name == personField(1, 0).name() || name == personField(1, 1).name()) return lookups_.openAddress();
    for (int k = 1; k <= 6; ++k)
        if (name == personField(k, 4).name()) return lookups_.openClubChoice(k);
}

} // namespace kw::entry
