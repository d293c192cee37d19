#pragma once

#include "page/Button.h"
#include "page/ComboBox.h"
#include "page/DataGrid.h"
#include "page/Edit.h"
#include "page/EntryPage.h"
#include "page/ListBox.h"
#include "page/Memo.h"
#include "page/RecordForm.h"
#include "store/RecordOrder.h"
#include "store/Value.h"

#include <functional>
#include <map>
#include <string>

namespace kw::platform {
class MessageBox;
}
namespace kw::store {
class ClassParams;
class DataModule;
class Table;
class View;
} // namespace kw::store

namespace kw::entry {

class EntryLinks;
class TDlgMehrKl;

// The race protocol page ("Wf-Protokoll"): one protocol per class and race. Several classes that
// sailed the same race are recorded together with "M": what is typed for the lead class is copied into
// the same race of the other chosen classes.
class TSheetWf : public page::EntryPage {
public:
    page::Edit EdWfKlNr{"EdWfKlNr"};
    page::Edit EdWfKlName{"EdWfKlName"};
    page::ListBox LBoxWfKlassen{"LBoxWfKlassen"};
    page::Edit EdWfNr{"EdWfNr"};
    page::ComboBox ComboWfArt{"ComboWfArt"};
    page::Edit EdStartDatum{"EdStartDatum"};
    page::Edit EdWfStart{"EdWfStart"};
    page::Edit EdZielErster{"EdZielErster"};
    page::Edit EdWfEnde{"EdWfEnde"};
    page::Edit EdWindStaerke{"EdWindStaerke"};
    page::Edit EdWindSt{"EdWindSt"};
    page::Edit EdWindStKn{"EdWindStKn"};
    page::Edit EdWindRichtung{"EdWindRichtung"};
    page::Edit EdBahnLaenge{"EdBahnLaenge"};
    page::Edit EdBahnL{"EdBahnL"};
    page::Edit EdStromG{"EdStromG"};
    page::ComboBox SpinEdStromFaktor{"SpinEdStromFaktor"};
    page::Edit EdSegGemeldet{"EdSegGemeldet"};
    page::Edit EdSegGestartet{"EdSegGestartet"};
    page::Memo MemoWfBemerkung{"MemoWfBemerkung"};
    page::Button NavWfEinfuegen{"NavWfEinfuegen"};
    page::Button NavWfLoeschen{"NavWfLoeschen"};
    page::Button NavWfSpeichern{"NavWfSpeichern"};
    page::Button NavWfAbbrechen{"NavWfAbbrechen"};
    page::DataGrid tvWf{"tvWf"};

    TSheetWf(store::DataModule& dm, store::ClassParams& params, platform::MessageBox& messages,
             EntryLinks& links, TDlgMehrKl& classChoice);
    ~TSheetWf() override;

    // The current factor of the settings ("Daten"/"StromFaktor"): shown on entering; a change is
    // handed to OnCurrentFactor, which stores it in the options and the settings file.
    void setCurrentFactor(const std::string& text);
    // The regatta's units changed (options dialog): the wind and course fields follow.
    void refreshUnits() { showUnits(); }
    std::function<void(const std::string& text)> OnCurrentFactor;

    // --- the page
    bool leavePage() override;
    void pageEntered() override;
    void regattaOpened() override;
    void regattaClosed() override;
    void controlDoubleClicked(const std::string& name) override {
        if (name == EdWfKlNr.name()) EdWfKlNrDblClick();
    }

    // What the page shows, to be chosen again after the tables were closed and opened (a save).
    struct Shown {
        std::string selector, name;
        int leadClass = 0;
        bool severalClasses = false;
    };
    Shown shown() const { return {EdWfKlNr.text(), EdWfKlName.text(), leadClass_, severalClasses_}; }
    void restore(const Shown& shown);

    int leadClass() const { return leadClass_; }
    bool severalClasses() const { return severalClasses_; }
    // The class chosen on the page, as the record rules read it (0 when none is).
    int protocolPageClass() const { return leadClass_; }

    // "Copy to the other classes": writes a protocol field (by its code 1 to 10) of the lead class's
    // edited protocol into the same race of the other chosen classes.
    void copyToOtherClasses(int fieldCode);
    // A protocol of the lead class was stored: with several classes chosen, every other chosen class
    // gets its protocol of that race, created from the lead's values where it has none yet; a new
    // lead protocol also hands its filled values to the protocols that were there.
    void protocolStored(store::View& wf, bool inserted);

    // --- events
    void EdWfKlNrExit();
    void EdWfKlNrDblClick();
    void LBoxWfKlassenDblClick();
    void EdWfNrChange();
    void EdWfNrExit();
    void ComboWfArtChange();
    void CountFieldChange(page::Edit& edit);
    void TextFieldExit(page::Edit& edit, int fieldCode);
    void WindFieldExit(page::Edit& edit);
    void CourseFieldExit(page::Edit& edit);
    void EdStromGExit();
    void SpinEdStromFaktorChange();
    void MemoWfBemerkungChange();
    void MemoWfBemerkungExit();
    void NavWfEinfuegenClick();
    void NavWfLoeschenClick();
    void NavWfSpeichernClick();
    void NavWfAbbrechenClick();
    void tvWfRowChange();

    store::View& wf() const;

private:
    void wireEvents();
    void setUpGrid();
    void chooseProtocolClass();
    bool chooseSeveralClasses();
    void classRefused();
    void enableNavigator(bool enabled);
    void loadLeadClass();
    void showUnits();
    void showAbandonedFields();
    void followView();
    void rememberEnteredTexts();
    bool writeField(page::Edit& edit);
    void refuseField(page::Edit& edit);
    void copyField(const char* field);
    void createProtocol(store::Table& table, const store::Record& lead, int classNumber);
    void fillProtocol(store::Table& table, store::RecordId id, const store::Record& lead);

    store::DataModule& dm_;
    store::ClassParams& params_;
    platform::MessageBox& messages_;
    EntryLinks& links_;
    TDlgMehrKl& classChoice_;
    page::RecordForm form_;
    int leadClass_ = 0;
    bool severalClasses_ = false;
    std::map<std::string, std::string> enteredTexts_;
    std::string remarkBefore_;
    int listener_ = 0;
};

} // namespace kw::entry
