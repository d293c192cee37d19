#pragma once

#include "groups/GroupsAndFinals.h"
#include "page/Button.h"
#include "page/CheckBox.h"
#include "page/DataGrid.h"
#include "page/EntryPage.h"
#include "page/Label.h"
#include "page/Panel.h"
#include "page/SpinEdit.h"

#include <array>
#include <functional>
#include <map>
#include <string>

namespace kw::platform {
class MessageBox;
}

namespace kw::groups {

// The final page ("Finale") of the entry window: the parameters of a championship final, taken over
// into the Regatta record; dealing the best boats of the qualification into the final class and the
// others into the fleet-final groups; the race marks of the final classes.
class TSheetFinale : public page::EntryPage {
public:
    static constexpr const char* kCaption = "Finale";
    static constexpr const char* kBoatsWarningStart = "Sie haben ";
    static constexpr const char* kPlanQuestion =
        "WICHTIG!\rDas Gesamtergebnis der Qualifikation muß als letzte Wertung durchgeführt worden "
        "sein,\rbevor "
        "die Parameter für die Finalwettfahrt gesetzt werden!\r\rEs ist sehr zu empfehlen, dass Sie nach "
        "Abschluß der Qualifikationswettfahrten\reine Sicherungskopie der Regatta-Dateigruppe "
        "erstellen!\rBei "
        "eventuellen Wertungsproblemen der Finalwettfahrt können Sie dann auf die Sicherungskopie "
        "zurückgreifen.\r\rMöchten Sie die Vorbereitung des Finales fortsetzen  o d e r  diesen Vorgang "
        "abbrechen, um eine Sicherungskopie zu erstellen?";
    static constexpr const char* kChangePlanQuestion =
        "Die nächste Wettfahrt ist als Finale geplant!\rMöchten Sie die Planung des Finales ändern oder "
        "rückgängig machen?";

    page::CheckBox CbFinalParam{"CbFinalParam"};
    page::Panel GrBoxFinalInfo{"GrBoxFinalInfo"};
    page::SpinEdit SpinEdFinalWF{"SpinEdFinalWF"};
    page::SpinEdit SpinEdFinalBoote{"SpinEdFinalBoote"};
    page::SpinEdit SpinEdPktMulti{"SpinEdPktMulti"}; // tenths: 10, 15, 20
    page::SpinEdit SpinEdFinalPKl{"SpinEdFinalPKl"};
    page::SpinEdit SpinEdFlottGrup{"SpinEdFlottGrup"};
    page::SpinEdit SpinEdFlott1PKl{"SpinEdFlott1PKl"};
    page::SpinEdit SpinEdFlott2PKl{"SpinEdFlott2PKl"};
    page::SpinEdit SpinEdFlott3PKl{"SpinEdFlott3PKl"};
    page::SpinEdit SpinEdFlottenSKl{"SpinEdFlottenSKl"};
    page::SpinEdit SpinEdGesamtSKl{"SpinEdGesamtSKl"};
    page::Label LblFlott2{"LblFlott2"};
    page::Label LblFlott3{"LblFlott3"};
    page::Label LblFlottenSKl{"LblFlottenSKl"};
    page::CheckBox ChBoxFinalFlotte{"ChBoxFinalFlotte"};
    page::Button BtnFinalUebernehmen{"BtnFinalUebernehmen"};
    page::Button BtnFinalAbbr{"BtnFinalAbbr"};
    page::Button BtnFinalHilfe{"BtnFinalHilfe"};
    page::DataGrid tvFinale{"tvFinale"};

    // "Hilfe": the guide's section of this page (how a championship final is run), given the
    // page's name.
    std::function<void(const std::string& window)> OnHelp;

    TSheetFinale(groups::GroupsAndFinals& state, platform::MessageBox& messages);

    void pageEntered() override;
    void regattaOpened() override;
    void regattaClosed() override;

    // --- events
    void CbFinalParamClick();
    void BtnFinalUebernehmenClick();
    void BtnFinalAbbrClick();
    void BtnFinalHilfeClick();
    void ChBoxFinalFlotteClick();
    void fieldChanged(page::SpinEdit& field);
    void classFieldExit(page::SpinEdit& field);
    void SpinEdFinalBooteExit();
    void SpinEdFlottGrupChange();

    // Whether the page's fields are unlocked for planning.
    bool unlocked() const { return SpinEdFinalWF.enabled(); }
    // The final marks text dealt into the final classes by the last take-over.
    const std::string& finalMarks() const { return finalMarks_; }
    // The final race was scored (the scoring run tells): the not-sailed box becomes available.
    void finalRaceScored();

private:
    void lockFields();
    void unlockFields();
    void applyFleetGroups();
    void resetValues();
    void readPage();
    void storeParameters();
    void showParameters();
    void assignBoats();
    void undoAssignment(const groups::FinalParameters& planned);
    void restoreDealtClasses(const groups::FinalParameters& planned);
    bool checkFields();
    int checkClass(page::SpinEdit& field, int& role);
    std::string classMarksOf(int classNo) const;
    std::array<page::SpinEdit*, 10> fields();
    void setOption(bool on);

    groups::GroupsAndFinals& state_;
    platform::MessageBox& messages_;
    std::string finalMarks_;
    // What the last dealing replaced, so that un-planning gives it back: the classes of each dealt
    // boat (PKl, SK1, SK2 by entry key) and the race marks and discards of the final classes.
    struct Replaced {
        bool kept = false;
        std::map<std::string, std::array<std::string, 3>> entries;
        std::map<int, std::pair<std::string, int>> classes;
    };
    Replaced replaced_;
};

} // namespace kw::groups
