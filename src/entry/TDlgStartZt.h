#pragma once

#include "page/Button.h"
#include "page/Edit.h"
#include "page/Label.h"
#include "page/Page.h"

#include <array>
#include <functional>
#include <memory>

namespace kw::store {
class ClassParams;
class DataModule;
} // namespace kw::store

namespace kw::entry {

// The start-time dialog (" Startzeit"): for the race chosen on the results page, the start clock time
// (result kind "U") or the time offset of the stopwatch (result kind "Z") of every primary class.
// "OK" writes the typed times into the race's slot of each class's StartZeit.
class TDlgStartZt : public page::Page {
public:
    static constexpr const char* kWindowName = "DlgStartZt"; // its position in section "Fenster"

    page::Label LblTitel{"LblTitel"};
    std::array<std::unique_ptr<page::Label>, 15> LblKl;
    std::array<std::unique_ptr<page::Edit>, 15> EdStartZt;
    page::Button BtnOK{"BtnOK"};
    page::Button BtnAbbrechen{"BtnAbbrechen"};

    TDlgStartZt(store::DataModule& dm, store::ClassParams& params);

    page::Edit& field(int classNumber) { return *EdStartZt.at(static_cast<std::size_t>(classNumber - 1)); }

    // Fills the rows for a race and shows the dialog; ShowModal returns when it is closed. True when
    // "OK" stored the times.
    bool execute(int race);
    std::function<void()> ShowModal;
    // The regatta becomes changed by "OK".
    std::function<void()> OnMarkChanged;

    void BtnOKClick();
    void BtnAbbrechenClick() { close(); }

private:
    void fill(int race);

    store::DataModule& dm_;
    store::ClassParams& params_;
    int race_ = 0;
    bool accepted_ = false;
};

} // namespace kw::entry
