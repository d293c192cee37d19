#pragma once

#include "masterdata/ClubChoice.h"
#include "page/Button.h"
#include "page/CheckBox.h"
#include "page/ListBox.h"
#include "page/Page.h"
#include "store/RecordOrder.h"

#include <vector>

namespace kw::store {
class DataModule;
}

namespace kw::masterdata {

class BoatTypeLookup;
class TDialogBoot;

// The boat-type search list ("Bootstyp suchen ..."): the boat types (type, yardstick, A/B, definition,
// category, remark, separated by tabs), only the active ones while "Nur aktivierte (x) Boote zeigen?"
// is ticked, starting at the type nearest to what was typed. A double click takes type and yardstick
// into the entry (and activates the type when "Gewählte Boote automatisch aktivieren (x)?" is
// ticked); "Neuer Bootstyp" stores a missing one; "Schließen" without a choice empties type and
// yardstick.
class TDlgBoSuche : public page::Page {
public:
    static constexpr const char* kWindowName = "DlgBoSuche";

    page::ListBox LBoxBoote{"LBoxBoote"};
    page::CheckBox ChBNurAktive{"ChBNurAktive"};
    page::CheckBox ChBAutoAktiv{"ChBAutoAktiv"};
    page::Button BtnNeuerBoot{"BtnNeuerBoot"};
    page::Button BtnSchliessen{"BtnSchliessen"};

    TDlgBoSuche(store::DataModule& dm, BoatTypeLookup& lookup, TDialogBoot& newType, ChoiceTargets& targets);

    void execute(const std::string& typedType);
    std::function<void()> ShowModal;
    // After a lookup found several types of a name, the next list shows the inactive types too.
    void showAllNextTime() { showAllOnce_ = true; }
    bool autoActivate() const { return ChBAutoAktiv.checked(); }

    void fill();
    void LBoxBooteClick();
    void ChBNurAktiveClick() { fill(); }
    void BtnNeuerBootClick();
    void BtnSchliessenClick();

private:
    store::DataModule& dm_;
    BoatTypeLookup& lookup_;
    TDialogBoot& newType_;
    ChoiceTargets& targets_;
    std::vector<store::RecordId> ids_;
    std::string typed_;
    bool showAll_ = false;
    bool showAllOnce_ = false;
    bool chosen_ = false;
};

} // namespace kw::masterdata
