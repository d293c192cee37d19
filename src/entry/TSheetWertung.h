#pragma once

#include "entry/ResultGrid.h"
#include "page/Button.h"
#include "page/CheckBox.h"
#include "page/Edit.h"
#include "page/EntryPage.h"
#include "page/Label.h"
#include "page/ListBox.h"
#include "page/Memo.h"
#include "page/Panel.h"
#include "page/RadioButton.h"
#include "page/SpinEdit.h"
#include "page/StringGrid.h"
#include "scoring/ModelLoader.h"
#include "scoring/RaceMarks.h"
#include "scoring/ScoringEngine.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace kw::platform {
class MessageBox;
}
namespace kw::store {
class ClassParams;
class DataModule;
} // namespace kw::store

namespace kw::entry {

// Fifteen check boxes "ChBWeWf1" + suffix to "ChBWeWf15" + suffix.
std::array<page::CheckBox, scoring::RaceCount> raceBoxes(const std::string& suffix);

// The scoring page ("Wertung") of the entry window: the operator chooses a class, ticks the races
// to score (and, for group and final classes, the races whose stored points stay fixed), the number
// of discards and, for a secondary class whose boats all come from one primary class, whether it
// takes over the scoring of that primary class; Start runs the scoring engine and the grid
// `StrGridE` shows the result. The class note and the grid's detail columns are stored with the
// class.
class TSheetWertung : public page::EntryPage {
public:
    static constexpr const char* kCaption = "Wertung";
    static constexpr const char* kDiscardsHint =
        "Die Anzahl der zu streichenden Wettfahrten wählen (max. 6 Streicher).";
    static constexpr int kMaxDiscards = 6;

    page::Edit EdWeKlNr{"EdWeKlNr"};
    page::Edit EdWeKlName{"EdWeKlName"};
    page::ListBox lbxWeKlNr{"lbxWeKlNr"};
    page::Label LblWeWf{"LblWeWf"};
    std::array<page::CheckBox, scoring::RaceCount> ChBWeWf = raceBoxes("");
    page::Label LblWeWfF{"LblWeWfF"};
    std::array<page::CheckBox, scoring::RaceCount> ChBWeWfF = raceBoxes("F");
    page::SpinEdit SpinEdWeStreich{"SpinEdWeStreich"};
    page::Panel GrBoxWe3{"GrBoxWe3"};
    page::RadioButton RBtnWe1{"RBtnWe1"};
    page::RadioButton RBtnWe2{"RBtnWe2"};
    page::Button WeStart{"WeStart"};
    page::Button WeAbbrechen{"WeAbbrechen"};
    page::Button WeHilfe{"WeHilfe"};
    page::StringGrid StrGridE{"StrGridE"};
    page::CheckBox ChBoxWeClub{"ChBoxWeClub"};
    page::CheckBox ChBoxWeBoot{"ChBoxWeBoot"};
    page::CheckBox ChBoxWeGesZt{"ChBoxWeGesZt"};
    page::CheckBox ChBoxWeBerZt{"ChBoxWeBerZt"};
    page::Memo MemoKlHinweis{"MemoKlHinweis"};

    TSheetWertung(store::DataModule& dm, store::ClassParams& params, scoring::ScoringEngine& engine,
                  scoring::GroupFinalLinks& links, platform::MessageBox& messages);

    // The race box (`ChBWeWf1` ...) and fixing box (`ChBWeWf1F` ...) of race 1 to 15.
    page::CheckBox& raceBox(int race) { return ChBWeWf.at(std::size_t(race - 1)); }
    page::CheckBox& fixingBox(int race) { return ChBWeWfF.at(std::size_t(race - 1)); }

    // The class shown on the page (1 to 15), 0 when none is.
    int currentClass() const { return classNo_; }
    // How the last Start ended; Aborted before any Start.
    scoring::RunOutcome lastOutcome() const { return lastOutcome_; }
    // Set when a check or the operator stopped the last run, or the operator cancelled.
    bool aborted() const { return aborted_; }
    // Height in pixels of the class list: 199 for more than seven classes, else 97.
    int classListHeight() const { return int(lbxWeKlNr.items().size()) > 7 ? 199 : 97; }

    // A scoring run or a stored value changed the regatta.
    std::function<void()> OnRegattaChanged;
    // "Hilfe": the guide's section of this page, given the page's name.
    std::function<void(const std::string& window)> OnHelp;

    // --- the page in the entry window
    bool leavePage() override;
    void pageEntered() override;
    void regattaOpened() override;
    void regattaClosed() override;
    void controlDoubleClicked(const std::string& name) override;

    // --- events
    void EdWeKlNrChange();
    void EdWeKlNrExit();
    void EdWeKlNrDblClick();
    void lbxWeKlNrDblClick();
    void lbxWeKlNrExit() { lbxWeKlNr.setVisible(false); }
    void RBtnWe1Click() { chooseSecondary(false); }
    void RBtnWe2Click() { chooseSecondary(true); }
    void WeStartClick();
    // A race box or fixing box of race w ticked or cleared by the operator.
    void raceBoxClick(int w);
    void fixingBoxClick(int w);
    void WeAbbrechenClick();
    void WeHilfeClick();
    void DetailBoxClick();
    void MemoKlHinweisChange();
    void MemoKlHinweisExit();

private:
    void addControls();
    void wireEvents();
    void selectClass(const std::string& text);
    void refuseClassNumber();
    // The fields of a class record the page reads.
    struct ClassRecord {
        std::string Name, Note;
        scoring::RaceMarks Marks;
        int Discards = 0;
        bool TakeOverPrimary = false;
        int Details = 0;
    };
    std::optional<ClassRecord> readClass(int classNo);
    void prepareClass(int classNo, const ClassRecord& record, const scoring::LoadInfo& info);
    void showRaceBoxes(const scoring::RaceMarks& marks, int largestRace);
    void showDiscards(int discards, int largestRace);
    void showSecondaryChoice(bool storedTakeOver, const scoring::LoadInfo& info);
    void chooseSecondary(bool takeOver);
    void enableDetailBoxes();
    void loadDetailBoxes();
    int detailBits() const;
    int scoredClass() const;
    scoring::RaceMarks marksFromBoxes() const;
    void abortPage();
    bool mayUnfix(int w);
    void clearClass();
    void resetPage();
    void showResult();
    void storeNote();

    void writeClassField(const char* field, const std::string& text);
    int largestRaceOf(int classNo, int largestWf);

    store::DataModule& dm_;
    store::ClassParams& params_;
    scoring::ScoringEngine& engine_;
    scoring::GroupFinalLinks& links_;
    platform::MessageBox& messages_;

    int classNo_ = 0;
    bool onePrimaryClass_ = false;
    int commonPrimaryClass_ = 0;
    bool aborted_ = false;
    bool resultShown_ = false;
    int resultClass_ = 0; // the class whose result was shown when the page was left
    scoring::RunOutcome lastOutcome_ = scoring::RunOutcome::Aborted;
    std::string noteBefore_;
};

} // namespace kw::entry
