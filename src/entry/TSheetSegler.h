#pragma once

#include "entry/BulkChanges.h"
#include "entry/EntryLayout.h"
#include "page/Button.h"
#include "page/CheckBox.h"
#include "page/ComboBox.h"
#include "page/DataGrid.h"
#include "page/Edit.h"
#include "page/EntryPage.h"
#include "page/Label.h"
#include "page/ListBox.h"
#include "page/RadioGroup.h"
#include "page/RecordForm.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kw::platform {
class MessageBox;
}
namespace kw::store {
class ClassParams;
class DataModule;
class View;
} // namespace kw::store

namespace kw::entry {

class EntryLinks;
class EntryLookups;

// The entry page ("Segler"): the boats of the regatta with helmsman and crew, of one chosen class or
// of all classes, in a form for the current entry and a grid. The entry key SSNr is built from sail
// number, nationality and primary class when the entry is stored (the record rules run the key check);
// this page checks single fields as they are left, lays out the fields the regatta and the class use,
// and offers four modes: single, search, edit in the grid and multiple selection with bulk changes.
class TSheetSegler : public page::EntryPage {
public:
    enum class Mode { Single = 0, Search = 1, Edit = 2, Multiple = 3 };

    // The six fields of one person: helmsman (1), crew 2 and 3 (in Segler), crew 4 to 6 (in Crew).
    struct Person {
        std::unique_ptr<page::Edit> Name, VName, JG, JGL, Club, DSV;
    };
    static constexpr const char* kPersonPrefixes[6] = {"Stm", "Vsch", "Vsch2", "Crew4", "Crew5", "Crew6"};

    page::Edit Ed2KlNr{"Ed2KlNr"};
    page::Edit Ed2KlName{"Ed2KlName"};
    page::ListBox LBoxSeKlassen{"LBoxSeKlassen"};
    page::Edit EdNat{"EdNat"};
    page::Edit EdSNr{"EdSNr"};
    page::Label LblYachtName{"LblYachtName"};
    page::Edit EdYachtName{"EdYachtName"};
    std::array<Person, 6> persons;
    page::Edit EdBoot{"EdBoot"};
    page::Edit EdYstck{"EdYstck"};
    page::Edit EdYstckK{"EdYstckK"};
    page::Edit EdYKGrund{"EdYKGrund"};
    page::Edit EdILC{"EdILC"};
    page::Edit EdGPH{"EdGPH"};
    page::Edit EdPLT{"EdPLT"};
    page::Edit EdPLD{"EdPLD"};
    page::Edit EdPKl{"EdPKl"};
    std::array<std::unique_ptr<page::Edit>, 5> EdSK;
    page::ListBox LBoxKlWahl{"LBoxKlWahl"};
    page::Edit EdQualRg{"EdQualRg"};
    page::Edit EdTeam{"EdTeam"};
    page::Edit EdStGeld{"EdStGeld"};
    page::ComboBox ComboZArt{"ComboZArt"};
    page::Edit EdStGeld2{"EdStGeld2"};
    page::CheckBox ChBMeldeKarte{"ChBMeldeKarte"};
    page::CheckBox ChBSegelAnw{"ChBSegelAnw"};
    page::CheckBox ChBCheckIn{"ChBCheckIn"};
    page::RadioGroup RGSeModus{"RGSeModus"};
    page::Button NavSeEinfuegen{"NavSeEinfuegen"};
    page::Button NavSeLoeschen{"NavSeLoeschen"};
    page::Button NavSeSpeichern{"NavSeSpeichern"};
    page::Button NavSeAbbrechen{"NavSeAbbrechen"};
    page::DataGrid tvSegler{"tvSegler"};

    TSheetSegler(store::DataModule& dm, store::ClassParams& params, platform::MessageBox& messages,
                 EntryLinks& links, EntryLookups& lookups);
    ~TSheetSegler() override;

    // --- the page
    bool leavePage() override;
    void pageEntered() override;
    void regattaOpened() override;
    void regattaClosed() override;
    void controlDoubleClicked(const std::string& name) override;

    int currentClass() const { return currentClass_; }
    Mode mode() const { return mode_; }
    const EntryLayout& layout() const { return layout_; }
    const BulkChanges& bulkChanges() const { return bulk_; }
    // Lays out the form and the grid for the class chosen (after the class page was left too).
    void applyLayout();
    void setMode(Mode mode);
    // The option "Yardstick immer einsteuern ?" of the settings: look the yardstick up for every class.
    void setAlwaysYardstick(bool on) { alwaysYardstick_ = on; }

    // The main window's commands of this page: which are allowed now. Called with each command name.
    std::function<void(const std::string& command, bool allowed)> OnCommandAllowed;

    // --- what the record rules ask of the page
    // The checks of fields the operator changed and that have not been checked yet: dates of birth of
    // helmsman and crew 2 and 3, primary and secondary classes. False refuses the post.
    bool runPendingFieldChecks();
    // The club, boat-type and yardstick-correction checks of fields changed since editing began.
    bool runLookupChecks();
    void focusSailNumberField() { EdSNr.setFocus(); }
    // While crew records are rewritten (a changed entry key) the crew form does not follow the
    // current entry; afterwards it finds the entry's crew again.
    void suspendCrewLink() { crewLinkPaused_ = true; }
    void resumeCrewLink();

    // --- what the club and boat-type dialogs choose: written into the entry being edited, or in
    // multiple selection into the marked rows (as a bulk change)
    void takeClubChoice(int person, const std::string& club, const std::string& number);
    void takeBoatChoice(const std::string& type, const std::string& yardstick);
    // The field after a person's club field gets the focus.
    void focusAfterClub(int person);
    // The typed text of a person's club field and of the boat-type field.
    std::string clubText(int person) const { return personField(person, 4).text(); }
    std::string boatText() const { return EdBoot.text(); }
    void startNewEntry(bool nationalityCodes);

    // --- events
    void Ed2KlNrExit();
    void Ed2KlNrDblClick();
    void LBoxSeKlassenDblClick();
    void TextFieldChange(page::Edit& edit);
    void NumberFieldChange(page::Edit& edit);
    void EdSNrExit();
    void ClassFieldExit(page::Edit& edit);
    void ClassFieldDblClick(page::Edit& edit);
    void LBoxKlWahlDblClick();
    void YearFieldChange(page::Edit& edit);
    void DateFieldExit(page::Edit& edit);
    void EdYstckKExit();
    void EdTeamExit();
    void ClubFieldExit(int person);
    void DsvFieldExit(int person);
    void EdBootExit();
    void MarkChange(page::CheckBox& box);
    void ComboZArtChange();
    void RGSeModusChange();
    void NavSeEinfuegenClick();
    void NavSeLoeschenClick();
    void NavSeSpeichernClick();
    void NavSeAbbrechenClick();
    void tvSeglerRowChange();
    void tvSeglerTitleClick(int column);
    void tvSeglerCellEdited(int row, int column, const std::string& text);
    void tvSeglerSelectionChange();

    store::View& segler() const;

private:
    void createControls();
    void linkFields();
    void wireEvents();
    void wirePerson(int person);
    void setUpGrid();
    void chooseClass();
    void chooseAllClasses();
    void chooseOneClass(int number, const std::string& text);
    void refuseClass(const std::string& message);
    void showClassEntries(int number);
    void layoutPersons();
    void layoutGrid();
    void applyModeToControls();
    void updateCommands();
    bool hasEntries() const;
    page::RecordForm& formOf(const page::Control& control);
    std::string fieldOf(const page::Control& control) const;
    bool beginEdit(page::Control& control);
    bool writeText(page::Control& control, const std::string& text);
    bool checkClassField(page::Edit& edit);
    bool checkDateField(page::Edit& edit);
    bool checkYstckK();
    void postEntry();
    void postEntryWhenKeyComplete();
    void postCrew();
    void writePendingCrew(const std::vector<std::string>& texts);
    void bulkFieldExit(page::Edit& edit);
    bool classAllowedInBulk(page::Edit& edit);
    bool yardstickLookedUp() const;
    void followEntry();
    void followCrew();
    void recordBulkSlot(page::Control& control, const std::string& value);
    void applyBulkChanges();
    void writeSortKeys(const std::function<std::string(store::View&)>& key);
    void sortByIndex(const std::string& index, int column);
    void editCell(const std::string& field, const std::string& text);
    int personOf(const page::Control& control) const;
    page::Edit& personField(int person, int field) const;

    store::DataModule& dm_;
    store::ClassParams& params_;
    platform::MessageBox& messages_;
    EntryLinks& links_;
    EntryLookups& lookups_;
    page::RecordForm form_;
    page::RecordForm crewForm_;
    EntryLayout layout_;
    EntryOptions options_;
    BulkChanges bulk_;
    int currentClass_ = 0;
    bool classChosen_ = false;
    Mode mode_ = Mode::Single;
    int rememberedClass_ = 0;
    int sortColumn_ = -1;
    bool sortReversed_ = false;
    page::Edit* classListTarget_ = nullptr;
    int listener_ = 0;
    int shownState_ = -1;
    bool natOrSailNumberChanged_ = false;
    bool crewFound_ = false;
    bool crewLinkPaused_ = false;
    bool alwaysYardstick_ = false;
};

} // namespace kw::entry
