#pragma once

#include "page/Button.h"
#include "page/CheckBox.h"
#include "page/ComboBox.h"
#include "page/DataGrid.h"
#include "page/Edit.h"
#include "page/EntryPage.h"
#include "page/Label.h"
#include "page/Memo.h"
#include "page/Panel.h"
#include "page/RecordForm.h"
#include "page/SpinEdit.h"

#include <functional>
#include <optional>
#include <string>

namespace kw::platform {
class MessageBox;
}
namespace kw::store {
class DataModule;
class View;
} // namespace kw::store

namespace kw::entry {

class EntryLinks;

// The class page ("Klassen"): the regatta header, the regatta remark and the scoring classes. The
// class form writes into the class record being edited; leaving the page stores the class and the
// header and rebuilds the class parameters, which every other page reads.
class TSheetKlassen : public page::EntryPage {
public:
    // --- regatta header
    page::Edit EdRegName{"EdRegName"};
    page::Edit EdRegDatum{"EdRegDatum"};
    page::Edit EdWfLeiter{"EdWfLeiter"};
    page::Edit EdSchiedsrName{"EdSchiedsrName"};
    page::Label LblSchiedsrName{"LblSchiedsrName"};
    // --- regatta remark
    page::Panel PanelRegBemerk{"PanelRegBemerk"};
    page::Memo MemoRegBemerk{"MemoRegBemerk"};
    page::Button BtnRegBemerkOK{"BtnRegBemerkOK"};
    // --- class form
    page::Edit EdKlNr{"EdKlNr"};
    page::Edit EdKlName{"EdKlName"};
    page::ComboBox Combo_WArt{"Combo_WArt"};
    page::ComboBox Combo_EArt{"Combo_EArt"};
    page::ComboBox ComboPSyst{"ComboPSyst"};
    page::CheckBox CheckEditRLWert{"CheckEditRLWert"};
    page::Edit EdQFakt{"EdQFakt"};
    page::SpinEdit ComboMsch{"ComboMsch"};
    page::CheckBox CheckEditJahrg{"CheckEditJahrg"};
    page::ComboBox ComboPriSek{"ComboPriSek"};
    page::CheckBox CheckEditTeamW{"CheckEditTeamW"};
    page::CheckBox CheckEditGRWert{"CheckEditGRWert"};
    page::CheckBox CheckEditMeister{"CheckEditMeister"};
    // --- navigator and grid
    page::Button NavKlEinfuegen{"NavKlEinfuegen"};
    page::Button NavKlLoeschen{"NavKlLoeschen"};
    page::Button NavKlSpeichern{"NavKlSpeichern"};
    page::Button NavKlAbbrechen{"NavKlAbbrechen"};
    page::DataGrid tvKlassen{"tvKlassen"};

    TSheetKlassen(store::DataModule& dm, platform::MessageBox& messages, EntryLinks& links);
    ~TSheetKlassen() override;

    // --- the page
    bool leavePage() override;
    void regattaOpened() override;
    void regattaClosed() override;
    void takePendingEdits() override;

    // Shows or hides the jury-chairman field after the regatta's option.
    void applyOptions();
    void showJuryField(bool visible);
    // Main window "Regatta-&Bemerkung...": shows the remark panel.
    void showRemarkPanel();

    // --- what the record rules ask of the page
    // The text of the class-number field as it was when editing began (while an edit is starting) or
    // as typed.
    std::string classNumberFieldText() const;
    bool classNumberFieldModified() const { return EdKlNr.modified(); }
    void clearClassNumberFieldModified() { EdKlNr.setModified(false); }
    void focusClassNumberField() { EdKlNr.setFocus(); }

    // --- events
    void HeaderFieldChange(page::Edit& edit);
    void HeaderFieldExit(page::Edit& edit);
    void MemoRegBemerkChange();
    void BtnRegBemerkOKClick();
    void EdKlNrChange();
    void EdKlNrExit();
    void EdKlNameChange();
    void EdQFaktChange();
    void Combo_WArtChange();
    void Combo_EArtChange();
    void ClassFieldChange(page::Control& control);
    void NavKlEinfuegenClick();
    void NavKlLoeschenClick();
    void NavKlSpeichernClick();
    void NavKlAbbrechenClick();
    void tvKlassenRowChange();
    void tvKlassenTitleClick(int column);

    store::View& klassen() const;

private:
    void wireEvents();
    void setUpGrid();
    void showClassRecord();
    void writeScoringKind(int position);
    void writeResultKind(int position);
    void postRegatta();
    void storeRemark();
    void followView();

    store::DataModule& dm_;
    platform::MessageBox& messages_;
    EntryLinks& links_;
    page::RecordForm regattaForm_;
    page::RecordForm classForm_;
    bool startingEdit_ = false;
    std::string remarkBefore_;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
    int listener_ = 0;
};

} // namespace kw::entry
