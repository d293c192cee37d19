#pragma once

#include "entry/FinishOrder.h"
#include "entry/PlaceShifts.h"
#include "entry/RaceEntries.h"
#include "entry/ResultListOrder.h"
#include "entry/TDlgStartZt.h"
#include "entry/TSeglerWahlZE.h"
#include "page/Button.h"
#include "page/Edit.h"
#include "page/EntryPage.h"
#include "page/Grid.h"
#include "page/Label.h"
#include "page/ListBox.h"
#include "page/SpinEdit.h"

#include <functional>
#include <string>
#include <vector>

namespace kw::platform {
class MessageBox;
}
namespace kw::store {
struct Bookmark;
class ClassParams;
class DataModule;
class View;
struct ClassParam;
struct RuleState;
} // namespace kw::store
namespace kw::util {
class ErrorContext;
}

namespace kw::entry {

// The results page ("Ergebnisse") of the entry window: the result of one race for every boat of the
// chosen classes, typed boat by boat along the entry list (list mode) or recorded in the order the
// boats cross the finish line (finishing-order mode, with the finish-order window beside it).
//
// The page works on the working result columns of the entries (view Seg: the shown list, position
// numbers 1 to 1998; view SegZE: the candidates of the finish-order window). A result field is
// checked when it is left after a change; an accepted value is stored at once, and the record rules
// mirror it into the race's result row.
//
// The steps that write many entries (taking a line of the choice list, the searches, recording a
// finisher and the refresh after it, the bow-number sort of the finish-order window, a place
// insertion, a gap closing, a time check) run under their error numbers: an unexpected failure of
// the store shows the error-number box, undoes what the step had begun and puts the lists back.
//
//   TSheetErgebnisse page(dm, params, messages, rules.state(), errors);
//   page.ChooseSeveralClasses = [&] { ... class choice dialog, purpose "results" ... };
//   type(page.EdErgKlNr, "2"); type(page.EdErgWfNr, "1");
//   page.BtnZieleinlauf.click();                       // finishing-order mode
//   type(page.EdSuchSNr, "GER 12") ...
class TSheetErgebnisse : public page::EntryPage {
public:
    // What the class choice dialog answered for "M".
    struct ClassChoice {
        bool accepted = false;
        std::string tickedText; // "1, 3, 5"; empty when nothing was ticked
        bool groupClass = false;
    };
    struct GridColumn {
        std::string field;
        std::string caption;
        bool visible = true;
    };
    using Order = ResultListOrder::Order;

    // The error numbers of the page's guarded steps.
    static constexpr int kChoiceLineError = 221;    // taking a line of the choice list
    static constexpr int kFinishSearchError = 222;  // search in finishing-order mode
    static constexpr int kListSearchError = 223;    // search in list mode
    static constexpr int kPlaceInsertError = 230;   // other places moved up for an inserted place
    static constexpr int kGapCloseError = 231;      // higher places moved down to close a gap
    static constexpr int kTimeCheckError = 232;     // start or stopped time checked and taken
    static constexpr int kRecordClickError = 240;   // recording a clicked boat
    static constexpr int kRecordRefreshError = 241; // the lists refreshed after that recording

    // --- class and race
    page::Edit EdErgKlNr{"EdErgKlNr"};
    page::Edit EdErgKlName{"EdErgKlName"};
    page::ListBox LBoxErgKlassen{"LBoxErgKlassen"};
    page::Edit EdErgWfNr{"EdErgWfNr"};
    // --- search
    page::Label LblSuchSNr{"LblSuchSNr"};
    page::Edit EdSuchSNr{"EdSuchSNr"};
    page::ListBox LBoxSuchSNr{"LBoxSuchSNr"};
    // --- result form
    page::Label LblRang{"LblRang"};
    page::Edit EdRang{"EdRang"};
    page::Label LblZielZeit{"LblZielZeit"};
    page::Edit EdZielZeit{"EdZielZeit"};
    page::Label LblDNF{"LblDNF"};
    page::Edit EdDNF{"EdDNF"};
    page::ListBox LBoxDNF{"LBoxDNF"};
    page::Label LblWiedGutPk{"LblWiedGutPk"};
    page::Edit EdWiedGutPk{"EdWiedGutPk"};
    page::Label LblAnzZFP{"LblAnzZFP"};
    page::SpinEdit SpinEdAnzZFP{"SpinEdAnzZFP"};
    page::Label LblKlStartZt{"LblKlStartZt"};
    page::Edit EdKlStartZt{"EdKlStartZt"};
    page::Label LblStartZt{"LblStartZt"};
    page::Edit EdStartZt{"EdStartZt"};
    page::Label LblKlasse{"LblKlasse"};
    page::Edit EdKlasse{"EdKlasse"};
    page::Label LblGesegZt{"LblGesegZt"};
    page::Edit EdGesegZt{"EdGesegZt"};
    page::Button BtnDNC{"BtnDNC"};
    page::Button BtnDNA{"BtnDNA"};
    page::Button NavErgSpeichern{"NavErgSpeichern"};
    page::Button NavErgAbbrechen{"NavErgAbbrechen"};
    // --- the commands of the page (also in the menu "Bearbeiten")
    page::Button BtnSeglerliste{"BtnSeglerliste"};
    page::Button BtnZieleinlauf{"BtnZieleinlauf"};
    page::Button BtnLetztesLoeschen{"BtnLetztesLoeschen"};
    page::Button BtnAlleLoeschen{"BtnAlleLoeschen"};
    page::Button BtnStartZeit{"BtnStartZeit"};
    // --- the grid of the shown list
    page::Grid tvErgebnisse{"tvErgebnisse"};

    TSeglerWahlZE zielEinlauf;
    TDlgStartZt dlgStartZt;

    TSheetErgebnisse(store::DataModule& dm, store::ClassParams& params, platform::MessageBox& messages,
                     store::RuleState& ruleState, util::ErrorContext& errors);
    ~TSheetErgebnisse() override;

    // --- links to the rest of the program
    // "M": the class choice dialog for result entry.
    std::function<ClassChoice()> ChooseSeveralClasses;
    std::function<void()> OnBeep;
    // Results of a race sailed in another group assignment were changed: the automatic re-scoring.
    std::function<void(int race)> OnRescoreOtherAssignment;
    // A race sailed in another group assignment is loaded: the boats sail in the classes of that
    // assignment until the re-scoring restores the present ones.
    std::function<void(int race)> OnEarlierAssignment;
    // All results deleted and no group-scored primary class has a scored race left: group formation
    // returns to its first stage.
    std::function<void()> OnGroupFormationReset;
    // The regatta becomes changed (start times).
    std::function<void()> OnMarkChanged;

    // --- the page in the entry window
    bool leavePage() override;
    void pageEntered() override;
    void regattaOpened() override;
    void regattaClosed() override;
    void controlDoubleClicked(const std::string& name) override;

    // --- the record rules: checks of the result fields the operator changed and that are still
    // pending (code, points, place, start time, stopped time). False refuses the post.
    bool runPendingResultFieldChecks();

    // --- state
    int race() const { return race_; }
    bool finishOrderMode() const { return finish_.active(); }
    int runningNumber() const { return finish_.running(); }
    bool bowNumberSearch() const { return bowSearch_; }
    bool groupClassMark() const { return groupClassMark_; }
    bool otherAssignment() const { return otherAssignment_; }
    Order order() const { return listOrder_.order(); }
    store::View& seg() const;
    store::View& segZE() const;

    // --- the grid of the shown list
    const std::vector<GridColumn>& gridColumns() const { return columns_; }
    int rowCount() const;
    std::string cellText(int row, int column) const;
    int gridGeneration() const { return gridGeneration_; }

    // --- events
    void EdErgKlNrExit();
    void LBoxErgKlassenDblClick();
    void EdErgWfNrExit();
    void EdSuchSNrChange();
    void EdSuchSNrExit();
    void EdSuchSNrDblClick();
    void LBoxSuchSNrDblClick();
    void LBoxSuchSNrEscape();
    void LBoxSuchSNrExit() { LBoxSuchSNr.setVisible(false); }
    void ResultFieldChange(page::Control& control);
    void EdRangExit();
    void EdZielZeitExit();
    void EdStartZtExit();
    void EdDNFExit();
    void EdDNFDblClick();
    void LBoxDNFDblClick();
    void EdWiedGutPkExit();
    void SpinEdAnzZFPChange();
    void BtnDNCClick() { markRemainingBoats("DNC"); }
    void BtnDNAClick() { markRemainingBoats("DNA"); }
    void NavErgSpeichernClick() { storeCurrent(); }
    void NavErgAbbrechenClick();
    void BtnSeglerlisteClick();
    void BtnZieleinlaufClick();
    void BtnLetztesLoeschenClick();
    void BtnAlleLoeschenClick();
    void BtnStartZeitClick();
    void tvErgebnisseRowChange();
    void tvErgebnisseDblClick() { EdDNFDblClick(); }
    void tvErgebnisseTitleClick(int column);
    // The finish-order window: a boat clicked, "Ende".
    void recordClickedBoat(const std::string& key);
    void finishOrderWindowEnd();

    // Switch the search mode with the bow-number option (options confirmed, regatta opened).
    void setBowNumberOption(bool on);
    // The options of the regatta were changed: search mode, columns and form follow at once.
    void applyOptions();

private:
    // construction and layout (TSheetErgebnisse.cpp)
    void wireEvents();
    void setUpColumns();
    void chooseClass();
    bool chooseSeveralClasses();
    void classRefused(const std::string& message);
    bool raceMayBeEntered();
    void enterRace();
    void layOutForm();
    void setFormForMode();
    void enableForCurrentEntry();
    void showCurrent();
    void clearForm();
    void refreshShown(bool toLast);
    void updateListCommands();
    void gridChanged();
    // Some class chosen on the page has one of the result kinds.
    bool anyChosen(std::initializer_list<store::ResultKind> kinds) const;
    const store::ClassParam* currentClass() const;
    int currentClassNumber() const;
    void beep() const;
    void rescoreIfNeeded();
    // Runs a step under its error number. An unexpected failure shows the error-number box, cancels
    // the edits the step left open, undoes its writes, runs `recover` and gives false; a failure in
    // any of these shows the box with the step's number again.
    bool guarded(int number, const std::function<void()>& step, const std::function<void()>& recover = {});
    void cancelOpenEdits();
    // Both lists read again from the entries: the candidates and the shown list (its last entry
    // current when `toLast`).
    void refreshBothLists(bool toLast);
    void readOptions();

    // field checks (TSheetErgebnisseChecks.cpp)
    bool beginEdit();
    bool storeCurrent();
    void refuse(page::Edit& edit);
    bool checkPlace();
    bool placeRemoved(const std::string& oldPlace);
    bool askAboutPlace(int place);
    bool closeGap(int classNo, const std::string& key, int oldPlace);
    bool codeForFinisherConfirmed(const std::string& code);
    bool checkStartTime();
    bool checkStoppedTime();
    bool timeChecked(page::Edit& edit, bool (TSheetErgebnisse::*take)());
    bool takeStartTime();
    bool takeStoppedTime();
    bool stoppedTimeTie(const std::string& stopped);
    std::string startReference();
    bool checkCode();
    bool checkPoints();
    void showPointsField(const std::string& code);
    void writeElapsed(const std::string& start, const std::string& stopped, bool reportNegative = true);
    bool fieldAccepted(page::Edit& edit, bool (TSheetErgebnisse::*check)());

    // finishing order (TSheetErgebnisseFinish.cpp)
    void enterFinishOrderMode(bool reload);
    void leaveFinishOrderMode(bool reload);
    void orderAndNumber();
    void afterRecording();
    void runSearch();
    void searchIn(store::View& list, const store::Bookmark& remembered);
    std::vector<std::string> matchingLines(store::View& list, std::vector<std::string>& keys) const;
    bool findInShownList(const std::string& text);
    void focusAfterSearch();
    std::string searchName() const { return bowSearch_ ? "Bug-Nr." : "Segel-Nr."; }

    // commands (TSheetErgebnisseCommands.cpp)
    void markRemainingBoats(const std::string& code);
    void deleteAllResults();
    void resetRaceMarks();
    void recomputeStartTimes();

    store::DataModule& dm_;
    store::ClassParams& params_;
    platform::MessageBox& messages_;
    store::RuleState& ruleState_;
    util::ErrorContext& errors_;
    RaceEntries entries_;
    PlaceShifts shifts_;
    // The two modes of the page: the list mode's order and the finishing order.
    ResultListOrder listOrder_;
    FinishOrder finish_;
    std::vector<GridColumn> columns_;
    std::vector<std::string> choiceKeys_;
    std::string placeAtEdit_;
    int race_ = 0;
    bool several_ = false;
    bool formEnabled_ = false;
    bool bowOption_ = false;
    bool bowSearch_ = false;
    bool searchArmed_ = false;
    bool groupClassMark_ = false;
    bool otherAssignment_ = false;
    bool otherAssignmentChanged_ = false;
    bool clockWarningShown_ = false;
    int gridGeneration_ = 0;
    bool showing_ = false;
};

} // namespace kw::entry
