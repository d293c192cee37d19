/*
 * Edits the regatta header and remark through the Regatta view, and the classes through a form and
 * a grid on the Klassen view. Each change handler first starts an edit through the form's
 * beginEdit and then writes straight into the view. Posting happens when the page is left, on the
 * navigator commands or on a grid row change. A display listener on the Klassen view keeps the
 * grid row and the crew combo in step; it is added in the constructor and removed in the
 * destructor. links_ rebuilds the class parameters when a regatta opens and when the page is left.
 */
#include "entry/TSheetKlassen.h"

#include "entry/ClassKinds.h"
#include "entry/EntryLinks.h"
#include "entry/MemoLimit.h"
#include "platform/MessageBox.h"
#include "store/ClassNumberCheck.h"
#include "store/DataModule.h"
#include "store/Value.h"
#include "util/DecimalText.h"

namespace kw::entry {

using store::ViewId;

TSheetKlassen::TSheetKlassen(store::DataModule& dm, platform::MessageBox& messages, EntryLinks& links)
    : page::EntryPage("TSheetKlassen"), dm_(dm), messages_(messages), links_(links),
      regattaForm_(dm.view(ViewId::Regatta)), classForm_(dm.view(ViewId::Klassen)) {
    setCaption("Klassen");
    for (page::Control* c : std::initializer_list<page::Control*>{
             &EdRegName,        &EdRegDatum,     &EdWfLeiter,     &LblSchiedsrName, &EdSchiedsrName,
             &PanelRegBemerk,   &MemoRegBemerk,  &BtnRegBemerkOK, &EdKlNr,          &EdKlName,
             &Combo_WArt,       &Combo_EArt,     &ComboPSyst,     &CheckEditRLWert, &EdQFakt,
             &ComboMsch,        &CheckEditJahrg, &ComboPriSek,    &CheckEditTeamW,  &CheckEditGRWert,
             &CheckEditMeister, &NavKlEinfuegen, &NavKlLoeschen,  &NavKlSpeichern,  &NavKlAbbrechen,
             &tvKlassen})
        add(*c);
    EdRegName.setMaxLength(40);
    EdRegDatum.setMaxLength(18);
    EdWfLeiter.setMaxLength(30);
    EdSchiedsrName.setMaxLength(30);
    LblSchiedsrName.setCaption("&Obm. Schiedsgerichts / Lizenz-Nr.");
    PanelRegBemerk.setVisible(false);
    EdKlNr.setMaxLength(2);
    EdKlName.setMaxLength(25);
    Combo_WArt.setItems(ClassKinds::scoringTexts());
    Combo_EArt.setItems(ClassKinds::resultTexts());
    ComboPSyst.setItems({"LPS", "BPS"});
    ComboPriSek.setItems({"P", "S"});
    // The crew combo runs from 1 to 6 and starts at 2, the same fallback that showClassRecord
    // uses.
    ComboMsch.setRange(1, 6);
    ComboMsch.setValue(2);

    regattaForm_.add(EdRegName, "RegName");
    regattaForm_.add(EdRegDatum, "RegDatum");
    regattaForm_.add(EdWfLeiter, "WfLeiter");
    regattaForm_.add(EdSchiedsrName, "SchiedsrName");
    classForm_.add(EdKlNr, "KlNr");
    classForm_.add(EdKlName, "KlName");
    classForm_.add(Combo_WArt, "W_Art");
    classForm_.add(Combo_EArt, "E_Art");
    classForm_.add(ComboPSyst, "Pkt_System");
    classForm_.add(CheckEditRLWert, "RL_Wert");
    // The 2 given for Q_Fakt matches the 2 in its grid column.
    classForm_.add(EdQFakt, "Q_Fakt", 2);
    classForm_.add(CheckEditJahrg, "Jahrgang");
    classForm_.add(ComboPriSek, "Kl_Art");
    classForm_.add(CheckEditTeamW, "TeamWertung");
    classForm_.add(CheckEditGRWert, "GR_Wert");
    classForm_.add(CheckEditMeister, "MO-F");
    setUpGrid();
    wireEvents();
    // The listener is added only after the grid has its view. The destructor removes it again
    // through listener_.
    listener_ = klassen().addDisplayListener([this] { followView(); });
}

TSheetKlassen::~TSheetKlassen() {
    klassen().removeDisplayListener(listener_);
}

store::View& TSheetKlassen::klassen() const {
    return dm_.view(ViewId::Klassen);
}

void TSheetKlassen::wireEvents() {
    // The four header edits share one pair of handlers. The captured pointer tells each handler
    // which edit fired.
    for (page::Edit* e : {&EdRegName, &EdRegDatum, &EdWfLeiter, &EdSchiedsrName}) {
        e->OnChange = [this, e] { HeaderFieldChange(*e); };
        e->OnExit = [this, e] { HeaderFieldExit(*e); };
    }
    MemoRegBemerk.OnChange = [this] { MemoRegBemerkChange(); };
    BtnRegBemerkOK.OnClick = [this] { BtnRegBemerkOKClick(); };
    EdKlNr.OnChange = [this] { EdKlNrChange(); };
    EdKlNr.OnExit = [this] { EdKlNrExit(); };
    EdKlName.OnChange = [this] { EdKlNameChange(); };
    EdQFakt.OnChange = [this] { EdQFaktChange(); };
    Combo_WArt.OnChange = [this] { Combo_WArtChange(); };
    Combo_EArt.OnChange = [this] { Combo_EArtChange(); };
    ComboPSyst.OnChange = [this] { ClassFieldChange(ComboPSyst); };
    ComboPriSek.OnChange = [this] { ClassFieldChange(ComboPriSek); };
    ComboMsch.OnChange = [this] { ClassFieldChange(ComboMsch); };
    for (page::CheckBox* box :
         {&CheckEditRLWert, &CheckEditJahrg, &CheckEditTeamW, &CheckEditGRWert, &CheckEditMeister})
        box->OnClick = [this, box] { ClassFieldChange(*box); };
    NavKlEinfuegen.OnClick = [this] { NavKlEinfuegenClick(); };
    NavKlLoeschen.OnClick = [this] { NavKlLoeschenClick(); };
    NavKlSpeichern.OnClick = [this] { NavKlSpeichernClick(); };
    NavKlAbbrechen.OnClick = [this] { NavKlAbbrechenClick(); };
    tvKlassen.OnRowChange = [this] { tvKlassenRowChange(); };
    tvKlassen.OnTitleClick = [this](int column) { tvKlassenTitleClick(column); };
}

// Columns marked false are hidden but still carried by the grid. Msch_St has no form binding:
// ComboMsch is filled by showClassRecord and written by ClassFieldChange.
void TSheetKlassen::setUpGrid() {
    using C = page::DataGrid::Column;
    tvKlassen.setColumns({
        C{"KlNr", "KlNr", true, 40},           C{"KlName", "Klassen-Name", true, 160},
        C{"W_Art", "Wertungs-Art", true, 140}, C{"E_Art", "Ergebnis-Art", true, 110},
        C{"Pkt_System", "Pkt-Syst", true, 60}, C{"RL_Wert", "RL-W", true, 40},
        C{"Q_Fakt", "RL-F", true, 50, 2},      C{"Msch_St", "Msch", true, 40},
        C{"Jahrgang", "Jahrg", true, 45},      C{"Kl_Art", "Pri/Sek", true, 50},
        C{"TeamWertung", "Team-W", true, 50},  C{"GR_Wert", "GR-W", true, 45},
        C{"MO-F", "MO-F", true, 45},           C{"Anz_Segler", "Segler", true, 50},
        C{"Wert_Art", "Wert_Art", false},      C{"Erg_Art", "Erg_Art", false},
        C{"ZtVersatz", "ZtVersatz", false},    C{"Gewert_Ok", "Gewert_Ok", false},
        C{"Gewert_Wf", "Gewert_Wf", false},    C{"KlHinweis", "KlHinweis", false},
        C{"PrimWert", "PrimWert", false},      C{"StartZeit", "StartZeit", false},
        C{"Erg_Status", "Erg_Status", false},  C{"DrProtokoll", "DrProtokoll", false},
        C{"WeDetails", "WeDetails", false},    C{"Anz_Strei", "Anz_Strei", false},
    });
    tvKlassen.setView(&klassen());
}

// ---- the page

bool TSheetKlassen::leavePage() {
    // A class edit that fails to post keeps the user on the page, with the focus on the class
    // number. Only after a successful post are the class parameters rebuilt and the regatta
    // posted.
    store::View& k = klassen();
    if (k.isOpen() && k.isEditing() && !k.post()) {
        EdKlNr.setFocus();
        return false;
    }
    links_.rebuildClassParams();
    postRegatta();
    return true;
}

void TSheetKlassen::regattaOpened() {
    // Each open class view gets an empty index. sortColumn_ = -1 matches no column, so the next
    // title click sorts ascending.
    for (ViewId id : {ViewId::Klassen, ViewId::Klass, ViewId::KlassDr})
        if (dm_.view(id).isOpen()) dm_.view(id).setIndex("");
    links_.rebuildClassParams();
    sortColumn_ = -1;
    tvKlassen.showViewOrder();
    PanelRegBemerk.setVisible(false);
    regattaForm_.show();
    classForm_.show();
    showClassRecord();
    applyOptions();
    EdKlNr.setFocus();
}

void TSheetKlassen::regattaClosed() {
    PanelRegBemerk.setVisible(false);
    regattaForm_.show();
    classForm_.show();
    tvKlassen.contentsChanged();
}

void TSheetKlassen::applyOptions() {
    store::View& r = dm_.view(ViewId::Regatta);
    // The jury field shows only for an open, non-empty regatta whose Schiedsrichter flag is set.
    showJuryField(r.isOpen() && !r.isEmpty() && r.asBool("Schiedsrichter"));
}

void TSheetKlassen::showJuryField(bool visible) {
    EdSchiedsrName.setVisible(visible);
    LblSchiedsrName.setVisible(visible);
}

void TSheetKlassen::showRemarkPanel() {
    store::View& r = dm_.view(ViewId::Regatta);
    MemoRegBemerk.setText(r.isOpen() ? r.asText("RegBemerk") : std::string());
    MemoRegBemerk.setModified(false);
    // remarkBefore_ is the baseline that MemoRegBemerkChange passes to MemoLimit::checkChange.
    remarkBefore_ = MemoRegBemerk.text();
    PanelRegBemerk.setVisible(true);
    MemoRegBemerk.setFocus();
}

std::string TSheetKlassen::classNumberFieldText() const {
    // While EdKlNrChange is starting the edit, the stored number is reported instead of the typed
    // text.
    return startingEdit_ ? classForm_.fieldText("KlNr") : EdKlNr.text();
}

// ---- regatta header and remark

// The save command is offered as soon as the header differs from the record: the operator may
// save, close or exit without leaving the field first.
void TSheetKlassen::HeaderFieldChange(page::Edit& edit) {
    // Each keystroke is written into the record. The change mark is set only when the text differs
    // from the stored value.
    store::View& r = dm_.view(ViewId::Regatta);
    if (!regattaForm_.beginEdit(&edit)) return;
    const std::string field = regattaForm_.fieldOf(edit);
    const bool differs = r.asText(field) != edit.text();
    r.setText(field, edit.text());
    if (differs) links_.markChanged();
}

void TSheetKlassen::HeaderFieldExit(page::Edit& edit) {
    if (!edit.modified()) return;
    edit.setModified(false);
    links_.markChanged();
}

void TSheetKlassen::MemoRegBemerkChange() {
    // checkChange may return a text other than the typed one; the memo then shows it and the
    // baseline follows. The change mark needs a modified memo whose text differs from the stored
    // remark.
    const std::string text =
        MemoLimit::checkChange(remarkBefore_, MemoRegBemerk.text(), MemoLimit::remarkMessage(), messages_);
    if (text != MemoRegBemerk.text()) MemoRegBemerk.setText(text);
    remarkBefore_ = text;
    store::View& r = dm_.view(ViewId::Regatta);
    if (MemoRegBemerk.modified() && r.isOpen() && r.asText("RegBemerk") != text) links_.markChanged();
}

void TSheetKlassen::BtnRegBemerkOKClick() {
    storeRemark();
    PanelRegBemerk.setVisible(false);
}

// An unmodified memo or a refused edit stores nothing. Otherwise the remark is posted at once and
// the change is marked.
void TSheetKlassen::storeRemark() {
    store::View& r = dm_.view(ViewId::Regatta);
    if (MemoRegBemerk.modified() && r.isOpen() && regattaForm_.beginEdit()) {
        r.setText("RegBemerk", MemoRegBemerk.text());
        MemoRegBemerk.setModified(false);
        r.post();
        links_.markChanged();
    }
}

// A remark typed into the panel counts without "OK"; the panel stays as it is.
void TSheetKlassen::takePendingEdits() {
    EntryPage::takePendingEdits();
    storeRemark();
}

void TSheetKlassen::postRegatta() {
    store::View& r = dm_.view(ViewId::Regatta);
    if (r.isOpen() && r.isEditing()) r.post();
}

// ---- class form

// Typing only starts the edit: the class keeps its number until the field is left with another
// number, so the grid does not jump and nothing is renumbered half-way through "12".
void TSheetKlassen::EdKlNrChange() {
    // Once the record is editing, further keystrokes do nothing here. startingEdit_ is true only
    // for the duration of beginEdit.
    store::View& k = klassen();
    if (k.isEditing()) return;
    startingEdit_ = true;
    const bool started = classForm_.beginEdit(&EdKlNr);
    startingEdit_ = false;
    if (started) EdKlNr.setModified(true);
}

void TSheetKlassen::EdKlNrExit() {
    store::View& k = klassen();
    if (!EdKlNr.modified() || !k.isOpen() || !k.isEditing()) return;
    // The same non-empty number only clears the modified flag. An empty field always goes through
    // the acceptance check.
    if (EdKlNr.text() == classForm_.fieldText("KlNr") && !EdKlNr.text().empty()) {
        EdKlNr.setModified(false);
        return;
    }
    // A rejected number brings back the stored values and keeps the focus in the field.
    if (!links_.classNumberAccepted(k, EdKlNr.text())) {
        classForm_.show();
        showClassRecord();
        EdKlNr.setFocus();
        return;
    }
    k.setInt("KlNr", store::ClassNumberCheck::classNumberOf(EdKlNr.text()));
    EdKlNr.setModified(false);
    classForm_.show();
    showClassRecord();
}

void TSheetKlassen::EdKlNameChange() {
    if (!classForm_.beginEdit(&EdKlName)) return;
    const std::string& text = EdKlName.text();
    // A name ending in a blank is not written yet. For example, "Opti" is written, "Opti " is
    // skipped and "Opti B" is written.
    if (text.empty() || text.back() != ' ') klassen().setText("KlName", text);
}

void TSheetKlassen::EdQFaktChange() {
    if (!classForm_.beginEdit(&EdQFakt)) return;
    // An empty field stores null. Text that does not parse leaves the previous value in the
    // record.
    if (EdQFakt.text().empty()) {
        klassen().setNull("Q_Fakt");
    } else if (const auto value = util::parseDecimal(EdQFakt.text())) {
        klassen().setNumber("Q_Fakt", *value);
    }
}

// Positions outside the list are ignored. Both the shown text and the code are written. Every kind
// other than class scoring and kangaroo counts as timed. A timed kind with rank results switches
// the result kind to stopped time, in the combo and in the record.
void TSheetKlassen::writeScoringKind(int position) {
    const auto& kinds = ClassKinds::scoringKinds();
    if (position < 0 || position >= int(kinds.size())) return;
    store::View& k = klassen();
    k.setText("W_Art", kinds[std::size_t(position)].text);
    k.setText("Wert_Art", kinds[std::size_t(position)].code);
    const bool timed = position != ClassKinds::kClassScoring && position != ClassKinds::kKangaroo;
    if (timed && Combo_EArt.itemIndex() == ClassKinds::kRankResult) {
        Combo_EArt.setItemIndex(ClassKinds::kStoppedTimeResult);
        writeResultKind(ClassKinds::kStoppedTimeResult);
    }
}

void TSheetKlassen::writeResultKind(int position) {
    const auto& kinds = ClassKinds::resultKinds();
    store::View& k = klassen();
    // Position equal to the list size clears E_Art and leaves Erg_Art unchanged. Any other
    // position outside the list writes nothing.
    if (position >= 0 && position < int(kinds.size())) {
        k.setText("E_Art", kinds[std::size_t(position)].text);
        k.setText("Erg_Art", kinds[std::size_t(position)].code);
    } else if (position == int(kinds.size())) {
        k.setNull("E_Art");
    }
}

void TSheetKlassen::Combo_WArtChange() {
    if (!classForm_.beginEdit(&Combo_WArt)) return;
    writeScoringKind(Combo_WArt.itemIndex());
}

void TSheetKlassen::Combo_EArtChange() {
    if (!classForm_.beginEdit(&Combo_EArt)) return;
    writeResultKind(Combo_EArt.itemIndex());
}

void TSheetKlassen::ClassFieldChange(page::Control& control) {
    if (!classForm_.beginEdit(&control)) return;
    store::View& k = klassen();
    // The crew count is stored as the text of its number. Other combos store their selected item
    // text, and check boxes store a flag under their bound field.
    if (&control == &ComboMsch) {
        k.setText("Msch_St", std::to_string(ComboMsch.value()));
    } else if (auto* combo = dynamic_cast<page::ComboBox*>(&control)) {
        k.setText(classForm_.fieldOf(*combo), combo->selectedItem());
    } else if (auto* box = dynamic_cast<page::CheckBox*>(&control)) {
        k.setBool(classForm_.fieldOf(*box), box->checked());
    }
}

void TSheetKlassen::showClassRecord() {
    store::View& k = klassen();
    int crew = 0;
    // A record being inserted counts as present. Without a record, or when Msch_St does not parse,
    // the combo shows 2. The modified flag is cleared so that showing the value is not taken as an
    // edit.
    const bool hasRecord = k.isOpen() && (!k.isEmpty() || k.isEditing());
    ComboMsch.setValue(hasRecord && store::parseInteger(k.asText("Msch_St"), crew) ? crew : 2);
    ComboMsch.setModified(false);
}

// ---- navigator and grid

void TSheetKlassen::NavKlEinfuegenClick() {
    store::View& k = klassen();
    if (!k.isOpen()) return;
    // A pending edit must post before a new record is inserted; otherwise nothing happens.
    if (k.isEditing() && !k.post()) return;
    if (k.insert()) EdKlNr.setFocus();
}

void TSheetKlassen::NavKlLoeschenClick() {
    store::View& k = klassen();
    // An empty view with no record being inserted has nothing to delete. The change mark is set
    // only when the deletion succeeds.
    if (!k.isOpen() || (k.isEmpty() && !k.isEditing())) return;
    if (messages_.confirm("Datensatz löschen?", platform::Buttons::OkCancel) != platform::Answer::Ok) return;
    if (k.deleteRecord()) links_.markChanged();
}

void TSheetKlassen::NavKlSpeichernClick() {
    store::View& k = klassen();
    if (k.isOpen() && k.isEditing() && !k.post()) EdKlNr.setFocus();
}

void TSheetKlassen::NavKlAbbrechenClick() {
    store::View& k = klassen();
    if (k.isOpen() && k.isEditing()) k.cancel();
}

void TSheetKlassen::tvKlassenRowChange() {
    store::View& k = klassen();
    // The grid may be sorted, so its row is mapped back to a view row. When the pending edit fails
    // to post, the grid returns to the current record.
    const int row = tvKlassen.viewRowOf(tvKlassen.currentRow());
    if (!k.isOpen() || row < 0 || row == k.rowNumber()) return;
    if (k.isEditing() && !k.post()) {
        tvKlassen.setCurrentRow(tvKlassen.shownRowOf(k.rowNumber()));
        EdKlNr.setFocus();
        return;
    }
    k.moveToRow(row);
}

void TSheetKlassen::tvKlassenTitleClick(int column) {
    // Clicking the same title again flips the order. For example, column 3 clicked twice gives
    // ascending, then descending; a new column always starts ascending.
    sortDescending_ = column == sortColumn_ ? !sortDescending_ : false;
    sortColumn_ = column;
    tvKlassen.sortRows(column, sortDescending_);
    followView();
}

void TSheetKlassen::followView() {
    store::View& k = klassen();
    // During an edit the crew combo keeps what the user chose. With no records, the grid row is
    // set to -1.
    if (!k.isEditing()) showClassRecord();
    tvKlassen.contentsChanged();
    tvKlassen.setCurrentRow(k.isOpen() && !k.isEmpty() ? tvKlassen.shownRowOf(k.rowNumber()) : -1);
}

} // namespace kw::entry
