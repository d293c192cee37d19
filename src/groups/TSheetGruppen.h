#pragma once

#include "groups/GroupColumns.h"
#include "groups/GroupFormation.h"
#include "groups/GroupsAndFinals.h"
#include "groups/TDlgGrup.h"
#include "page/Button.h"
#include "page/DataGrid.h"
#include "page/EntryPage.h"
#include "page/Label.h"

#include <cstdint>
#include <functional>

namespace kw::platform {
class MessageBox;
}

namespace kw::groups {

// The group page ("Gruppen") of the entry window: every entry of the regatta with its qualification
// rank, overall rank, colour letter, primary and secondary class; the buttons that start the group
// wizard, end a manual assignment, draw qualification ranks and reset the formation. A "Gruppe" or
// "P-Kl" cell typed into is stored at once.
class TSheetGruppen : public page::EntryPage {
public:
    static constexpr const char* kCaption = "Gruppen";
    static constexpr const char* kDoneMissing =
        "Bei mindestens einem Boote fehlt noch die Gruppenzuordnung!\r\rBitte stellen Sie sicher, dass alle "
        "Boote einer Gruppe zugeordnet sind,\rbevor Sie den Schalter \"Ende der Manuellen Gruppenbildung\" "
        "anklicken.";
    static constexpr const char* kAlreadyDone =
        "Die Gruppeneinteilung für alle Boote ist bereits abgeschlossen!\r\rMöchten Sie trotzdem noch die "
        "Gruppenzuordnung dieses Bootes ändern?";

    page::Label LblGrUeberschrift{"LblGrUeberschrift"};
    page::Button BtnAnfang{"BtnAnfang"};
    page::Button BtnGrNeu{"BtnGrNeu"};
    page::Button BtnFinal{"BtnFinal"};
    page::Button BtnManualDone{"BtnManualDone"};
    page::Button BtnRandomizeQuali{"BtnRandomizeQuali"};
    page::Button BtnReset{"BtnReset"};
    page::DataGrid tvGruppen{"tvGruppen"};

    TSheetGruppen(groups::GroupsAndFinals& state, scoring::ScoringEngine& engine,
                  platform::MessageBox& messages);

    groups::TDlgGrup& wizard() { return wizard_; }
    groups::GroupFormation& formation() { return formation_; }
    const groups::GroupColumns& columns() const { return columns_; }

    // The seed of the random qualification ranks; by default from the clock.
    std::function<std::uint32_t()> RandomSeed;

    void pageEntered() override;
    void regattaOpened() override;
    void regattaClosed() override;

    void BtnAnfangClick() { wizard_.startFirstFormation(); }
    void BtnGrNeuClick() { wizard_.startNewFormation(); }
    void BtnFinalClick() { wizard_.startFinalGroups(); }
    void BtnManualDoneClick();
    void BtnRandomizeQualiClick();
    void BtnResetClick();
    // A cell typed into: shown row, column, text.
    void cellEdited(int row, int column, const std::string& text);
    void titleClicked(int column);

private:
    void showColumns();
    std::string keyOfRow(int shownRow) const;
    void groupTyped(const std::string& key, const std::string& text);
    void classTyped(const std::string& key, const std::string& text);
    bool mayChangeFinishedAssignment();

    groups::GroupsAndFinals& state_;
    platform::MessageBox& messages_;
    groups::GroupColumns columns_;
    groups::GroupFormation formation_;
    groups::TDlgGrup wizard_;
    bool keyDescending_ = true;
};

} // namespace kw::groups
