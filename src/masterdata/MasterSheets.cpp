/*
 * Builds the three master-file pages on top of MasterSheet, each with its form fields and grid
 * columns. The sailor-master page adds a second grid on the SeSta view, with its own display
 * listener. Before each store it fills the derived key fields, and it reports which entry rows are
 * marked. Its main grid shows the regatta columns; the entries grid does not.
 */
#include "masterdata/MasterSheets.h"

#include "store/DataModule.h"
#include "store/Keys.h"

namespace kw::masterdata {

using C = page::DataGrid::Column;

TSheetClubs::TSheetClubs(store::DataModule& dm, MasterFiles& files, platform::MessageBox& messages)
    : MasterSheet("TSheetClubs", "Clubs", "tvClubs", MasterKind::Clubs, dm, files, messages) {
    // Each entry names the edit control, the table field it edits and its label's caption.
    addFormFields({{"EdClClub", "Club", "Club-Abk."},
                   {"EdClDSVNr", "DSVNr", "DSV-Nr."},
                   {"EdClName", "ClubName", "Club-Name"},
                   {"EdClBemerkung", "Bemerkung", "Bemerkung"}});
    setColumns({C{"Club", "Club-Abk.", true, 70}, C{"DSVNr", "DSV-Nr.", true, 60},
                C{"ClubName", "Club-Name", true, 320}, C{"Bemerkung", "Bemerkung", true, 200},
                C{"ClubIndex", "Schlüssel", false, 90}});
}

TSheetBoote::TSheetBoote(store::DataModule& dm, MasterFiles& files, platform::MessageBox& messages)
    : MasterSheet("TSheetBoote", "Boote", "tvBoote", MasterKind::Boote, dm, files, messages) {
    addFormFields({{"EdBoAktiv", "Aktiv", "Aktiv (x)"},
                   {"EdBoBoot", "Boot", "Bootstyp"},
                   {"EdBoYst", "Yst", "Yardstick"},
                   {"EdBoAB", "AB", "A/B"},
                   {"EdBoDef", "Def", "Definition"},
                   {"EdBoKategorie", "Kategorie", "Kategorie"},
                   {"EdBoBemerkung", "Bemerkung", "Bemerkung"}});
    setColumns({C{"Aktiv", "Aktiv", true, 40}, C{"Boot", "Bootstyp", true, 180},
                C{"Yst", "Yardstick", true, 60}, C{"AB", "A/B", true, 35}, C{"Def", "Definition", true, 80},
                C{"Kategorie", "Kategorie", true, 120}, C{"Bemerkung", "Bemerkung", true, 200},
                C{"BootIndex", "Schlüssel", false, 200}});
}

// The list order is the order of the optional grid columns. The third value marks RegName,
// RegDatum and KlName as regatta columns, which only the main grid shows.
const std::vector<OptionalColumn>& stammOptionalColumns() {
    static const std::vector<OptionalColumn> columns = {
        {"Nat", "Land", false},
        {"SNr", "Segel-Nr.", false},
        {"YachtName", "Name der Yacht", false},
        {"StmJG", "Stm Geburtsjahr", false},
        {"StmJGL", "Stm Geburtsdatum", false},
        {"StmClub", "Stm Club", false},
        {"StmDSV", "Stm DSV-Nr.", false},
        {"StmStrasse", "Stm Strasse", false},
        {"StmPLZOrt", "Stm PLZ/Ort", false},
        {"StmTel", "Stm Telefon", false},
        {"StmEMail", "Stm eMail", false},
        {"Sonstiges", "Stm Sonstiges", false},
        {"Boot", "Bootstyp", false},
        {"Ystck", "Yardstick", false},
        {"YstckK", "Yardstick-Korrektur", false},
        {"YKGrund", "Grund für Yardstick-Korrektur", false},
        {"ILC", "ILC für ORC-Club-Wertung", false},
        {"GPH", "GPH für ORC-Club-Wertung", false},
        {"RegName", "Regatta-Veranstaltung", true},
        {"RegDatum", "Regatta-Datum", true},
        {"KlName", "Wertungsklasse", true},
        {"VschName", "2. Crew Name", false},
        {"VschVName", "2. Crew Vorname", false},
        {"VschJG", "2. Crew Geburtsjahr", false},
        {"VschJGL", "2. Crew Geburtsdatum", false},
        {"VschClub", "2. Crew Club", false},
        {"VschDSV", "2. Crew DSV-Nr.", false},
        {"Vsch2Name", "3. Crew Name", false},
        {"Vsch2VName", "3. Crew Vorname", false},
        {"Vsch2JG", "3. Crew Geburtsjahr", false},
        {"Vsch2JGL", "3. Crew Geburtsdatum", false},
        {"Vsch2Club", "3. Crew Club", false},
        {"Vsch2DSV", "3. Crew DSV-Nr.", false},
    };
    return columns;
}

namespace {
// The grid columns: name and first name always, then the optional ones; shown at first are the
// columns a race officer needs to recognise a sailor and his boat.
std::vector<C> stammColumns(bool withRegatta) {
    std::vector<C> columns = {C{"StmName", "Name", true, 110}, C{"StmVName", "Vorname", true, 90}};
    const std::vector<std::string> shown = {"Nat", "SNr", "YachtName", "StmClub", "StmDSV", "Boot", "Ystck"};
    // Example: with regatta columns the grid gets 2 + 33 = 35 columns, of which 10 are visible:
    // the name, the first name, the seven listed fields and RegName. Without them the three
    // regatta columns are left out, giving 32 columns with 9 visible. Every optional column starts
    // 80 wide.
    for (const OptionalColumn& c : stammOptionalColumns()) {
        if (c.regattaColumn && !withRegatta) continue;
        const bool visible = std::find(shown.begin(), shown.end(), c.field) != shown.end() ||
                             (withRegatta && std::string(c.field) == "RegName");
        columns.push_back(C{c.field, c.caption, visible, 80});
    }
    return columns;
}
} // namespace

TSheetStamm::TSheetStamm(store::DataModule& dm, MasterFiles& files, platform::MessageBox& messages)
    : MasterSheet("TSheetStamm", "Stammdaten", "tvStamm", MasterKind::Stamm, dm, files, messages) {
    addFormFields({{"EdStaName", "StmName", "Name"},
                   {"EdStaVName", "StmVName", "Vorname"},
                   {"EdStaNat", "Nat", "Land"},
                   {"EdStaSNr", "SNr", "Segel-Nr."},
                   {"EdStaYachtName", "YachtName", "Yacht"},
                   {"EdStaClub", "StmClub", "Club"},
                   {"EdStaDSV", "StmDSV", "DSV-Nr."},
                   {"EdStaBoot", "Boot", "Bootstyp"},
                   {"EdStaYstck", "Ystck", "Yardstick"}});
    setColumns(stammColumns(true));
    add(tvStaSegler);
    tvStaSegler.setColumns(stammColumns(false));
    // The entries grid shows the SeSta view in its own order and allows marking several rows.
    tvStaSegler.setView(&dm.view(store::ViewId::SeSta));
    tvStaSegler.setMultiSelect(true);
    // Picking a row moves the entries view there; a row with no view row, or the current one, is
    // ignored.
    tvStaSegler.OnRowChange = [this] {
        store::View& entries = dm_.view(store::ViewId::SeSta);
        const int row = tvStaSegler.viewRowOf(tvStaSegler.currentRow());
        if (entries.isOpen() && row >= 0 && row != entries.rowNumber()) entries.moveToRow(row);
    };
    // The id is kept so the destructor can remove the listener before the page goes away.
    entriesListener_ = dm.view(store::ViewId::SeSta).addDisplayListener([this] { entriesChanged(); });
}

TSheetStamm::~TSheetStamm() {
    dm_.view(store::ViewId::SeSta).removeDisplayListener(entriesListener_);
}

void TSheetStamm::pageEntered() {
    MasterSheet::pageEntered();
    // The view never reports a count of -2, so the entries grid is rebuilt on every page entry.
    shownEntries_ = -2;
    entriesChanged();
}

void TSheetStamm::entriesChanged() {
    store::View& entries = dm_.view(store::ViewId::SeSta);
    const int count = entries.isOpen() ? entries.recordCount() : -1;
    const int state = static_cast<int>(entries.state());
    // As in followView, the grid is rebuilt only when the entry count or the view state changed.
    if (count != shownEntries_ || state != shownEntryState_) {
        shownEntries_ = count;
        shownEntryState_ = state;
        tvStaSegler.showViewOrder();
    }
    tvStaSegler.setEnabled(entries.isOpen());
    // The grid is kept in view order, so the view's row number serves directly as the shown row;
    // -1 clears it.
    tvStaSegler.setCurrentRow(entries.isOpen() && !entries.isEmpty() ? entries.rowNumber() : -1);
}

void TSheetStamm::completeRecord(store::View& view) {
    // Both key fields are derived from the typed name, first name and sail number just before each
    // post, so they follow every edit.
    view.setText("IndName", store::indName(view.asText("StmName"), view.asText("StmVName")));
    view.setText("SSNr", store::stammSsnr(view.asText("SNr")));
}

std::vector<int> TSheetStamm::markedEntryRows() const {
    std::vector<int> rows;
    for (int shown : tvStaSegler.selectedRows())
        if (const int r = tvStaSegler.viewRowOf(shown); r >= 0) rows.push_back(r);
    const store::View& entries = dm_.view(store::ViewId::SeSta);
    // With nothing selected, the current entry counts as marked. That is the grid's current row
    // mapped to the view, or the view's own row when the grid has none.
    if (rows.empty() && entries.isOpen() && !entries.isEmpty()) {
        const int current = tvStaSegler.viewRowOf(tvStaSegler.currentRow());
        rows.push_back(current >= 0 ? current : entries.rowNumber());
    }
    return rows;
}

} // namespace kw::masterdata
