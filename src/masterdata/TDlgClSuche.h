#pragma once

#include "masterdata/ClubChoice.h"
#include "page/Button.h"
#include "page/ListBox.h"
#include "page/Page.h"

#include <vector>

namespace kw::store {
class DataModule;
}

namespace kw::masterdata {

class TDialogClub;

// The club search list ("Segelclub suchen ..."): every club of the club file, one line each
// (abbreviation, number, name, remark, separated by tabs), starting at the club nearest to what was
// typed. A click takes the club into the person slot; "Neuer Club" stores a missing one; "Schließen"
// without a choice empties the slot.
class TDlgClSuche : public page::Page {
public:
    static constexpr const char* kWindowName = "DlgClSuche";

    page::ListBox LBoxClubs{"LBoxClubs"};
    page::Button BtnNeuerClub{"BtnNeuerClub"};
    page::Button BtnSchliessen{"BtnSchliessen"};

    TDlgClSuche(store::DataModule& dm, TDialogClub& newClub, ChoiceTargets& targets);

    // Fills the list and shows the dialog for a person slot.
    void execute(int person, const std::string& typedClub);
    std::function<void()> ShowModal;
    // Federation numbers are not used in this regatta: a chosen club leaves the number empty.
    void setNoDsvNumbers(bool on) { noDsvNumbers_ = on; }

    void fill(const std::string& typedClub);
    void LBoxClubsClick();
    void BtnNeuerClubClick();
    void BtnSchliessenClick();

private:
    store::DataModule& dm_;
    TDialogClub& newClub_;
    ChoiceTargets& targets_;
    std::vector<std::pair<std::string, std::string>> clubs_; // abbreviation, number per line
    std::string typed_;
    int person_ = 1;
    bool chosen_ = false;
    bool noDsvNumbers_ = false;
};

// The line to start a search list at: the first line whose first column (lower case) begins with
// the typed text (lower case), else the first that sorts after it, else the last; 0 for nothing typed.
int nearestLine(const std::vector<std::string>& firstColumns, const std::string& typed);

} // namespace kw::masterdata
