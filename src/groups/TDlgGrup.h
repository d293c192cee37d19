#pragma once

#include "groups/GroupColumns.h"
#include "groups/GroupFormation.h"
#include "groups/GroupsAndFinals.h"
#include "page/Button.h"
#include "page/CheckBox.h"
#include "page/Label.h"
#include "page/Page.h"
#include "page/Panel.h"
#include "page/RadioButton.h"
#include "page/SpinEdit.h"

#include <array>
#include <functional>

namespace kw::platform {
class MessageBox;
}

namespace kw::groups {

// The group wizard ("Gruppen bilden für Gruppenwertung"): numbered pages through which the operator
// forms the start groups before the first start, after sailed races, or as gold and silver groups.
// "Weiter" runs the step of the page shown; a step that fails shows its error and closes the wizard
// without changing an entry.
class TDlgGrup : public page::Page {
public:
    static constexpr const char* kCaption = "Gruppen bilden für Gruppenwertung";
    static constexpr const char* kWindowName = "DlgGrup";
    static constexpr int kPages = 15;

    page::Label LblUeberschrift{"LblUeberschrift"};
    std::array<page::Panel, kPages> Seiten = panels();
    page::Button BtnZurueck{"BtnZurueck"};
    page::Button BtnWeiter{"BtnWeiter"};
    page::Button BtnAbbrech{"BtnAbbrech"};
    // page 1
    page::RadioButton RBtnMeander{"RBtnMeander"};
    page::RadioButton RBtnFest{"RBtnFest"};
    // page 2
    page::SpinEdit SpinEdGrZahl{"SpinEdGrZahl"};
    // pages 11 and 12
    page::RadioButton RBtnAuto11{"RBtnAuto11"};
    page::RadioButton RBtnManuell11{"RBtnManuell11"};
    page::RadioButton RBtnAuto12{"RBtnAuto12"};
    page::RadioButton RBtnManuell12{"RBtnManuell12"};
    // pages 5 and 13: the pair choices
    std::array<page::RadioButton, 3> RBtnPaar = pairButtons("RBtnPaar");
    std::array<page::RadioButton, 3> RBtnPaarM = pairButtons("RBtnPaarM");
    // page 7
    page::RadioButton RBtnNeuePaare{"RBtnNeuePaare"};
    page::RadioButton RBtnNeueEinteilung{"RBtnNeueEinteilung"};
    // page 9
    page::SpinEdit SpinEdGoldKl{"SpinEdGoldKl"};
    page::SpinEdit SpinEdSilberKl{"SpinEdSilberKl"};
    page::SpinEdit SpinEdGoldZahl{"SpinEdGoldZahl"};
    // page 10
    page::CheckBox ChBoxWarnung{"ChBoxWarnung"};

    TDlgGrup(GroupsAndFinals& state, GroupFormation& formation, GroupColumns& columns,
             platform::MessageBox& messages);

    static const char* pairText(int pair);
    int currentPage() const { return page_; }
    int backLink(int page) const { return back_.at(std::size_t(page - 1)); }

    // The group page was shown: the wizard's presets follow the stored settings.
    void presetFromSettings();
    // The three start buttons of the group page; false when the wizard did not open.
    bool startFirstFormation();
    bool startNewFormation();
    bool startFinalGroups();

    void BtnWeiterClick();
    void BtnZurueckClick();
    // "Abbrechen" (also the window's close box): what the wizard changed in memory on its way goes
    // back to how it was when it opened.
    void BtnAbbrechClick();

    // The grid is to be sorted by the entry key (the manual pages).
    std::function<void()> OnSortByKey;
    // The columns or the entries changed: the group page redraws.
    std::function<void()> OnColumnsChanged;
    // The last step ended with this error code (0 none).
    int lastError() const { return error_; }

private:
    static std::array<page::Panel, kPages> panels();
    static std::array<page::RadioButton, 3> pairButtons(const std::string& prefix);
    void showPage(int page);
    void followColumns(int page);
    int step(int page);
    void finish(int code);
    bool openAt(int target);
    void keepStartState();
    void restoreStartState();
    int chosenPair(const std::array<page::RadioButton, 3>& buttons) const;
    void choosePair(std::array<page::RadioButton, 3>& buttons, int pair);

    GroupsAndFinals& state_;
    GroupFormation& formation_;
    GroupColumns& columns_;
    platform::MessageBox& messages_;
    int page_ = 0;
    std::array<int, kPages> back_{};
    bool recolour_ = false;
    int error_ = 0;
    bool closes_ = false;
    int targetAfterWarning_ = 0;
    // The group settings, slots and columns as they were when the wizard opened.
    GroupSettings startGroup_;
    GroupColumns startColumns_;
};

} // namespace kw::groups
