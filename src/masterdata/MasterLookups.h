#pragma once

#include "entry/EntryLookups.h"

namespace kw::entry {
class TSheetSegler;
}

namespace kw::masterdata {

class BoatTypeLookup;
class ClubLookup;
class TDialogStmAdr;
class TDlgBoSuche;
class TDlgClSuche;

// The entry page's lookups in the open club and boat-type files and its choice dialogs: the club
// search list for a person, the boat-type search list and the helmsman's address dialog.
class MasterLookups : public entry::EntryLookups {
public:
    MasterLookups(ClubLookup& clubs, BoatTypeLookup& boats, TDlgClSuche& clubSearch, TDlgBoSuche& boatSearch,
                  TDialogStmAdr& address);

    // The entry page whose typed texts the dialogs start from.
    void setEntryPage(entry::TSheetSegler* page) { page_ = page; }

    bool clubFileOpen() const override;
    bool boatFileOpen() const override;
    Result lookUpClub(const std::string& abbreviation) override;
    std::optional<std::string> clubOfNumber(const std::string& number) override;
    Result lookUpBoat(const std::string& type) override;
    void openClubChoice(int person) override;
    void openBoatChoice() override;
    void openAddress() override;

private:
    ClubLookup& clubs_;
    BoatTypeLookup& boats_;
    TDlgClSuche& clubSearch_;
    TDlgBoSuche& boatSearch_;
    TDialogStmAdr& address_;
    entry::TSheetSegler* page_ = nullptr;
};

} // namespace kw::masterdata
