#pragma once

#include "page/Button.h"
#include "page/CheckBox.h"
#include "page/Label.h"
#include "page/Page.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace kw::store {
class ClassParams;
}

namespace kw::entry {

// The class choice dialog ("Auswahl von Klassen"): several classes chosen at once with "M" on the
// results page, the print page or the race protocol page. Each use has its own selection mark in the
// class parameters; the dialog shows the marks of its use and writes them back on "OK".
//
//   dlg.ShowModal = [&] { view.exec(); };           // the Qt view; tests tick and click instead
//   const auto& outcome = dlg.execute(TDlgMehrKl::Purpose::Protocol, leadClass);
//   if (outcome.accepted && !outcome.tickedText.empty()) EdWfKlName.setText(outcome.tickedText);
class TDlgMehrKl : public page::Page {
public:
    static constexpr const char* kWindowName = "DlgMehrKl"; // its position in section "Fenster"

    enum class Purpose { ResultEntry = 1, Print = 2, Protocol = 3 };

    struct Outcome {
        bool accepted = false;   // "OK" was pressed
        std::string tickedText;  // the ticked numbers joined by ", "; empty when none was ticked
        int firstTicked = 0;     // the lowest ticked class, 0 for none
        bool groupClass = false; // results: a ticked class has group scoring
        int leadClass = 0;       // protocol: the lead class after the choice
    };

    page::Label LblUeberschrift{"LblUeberschrift"};
    page::Label LblHinweis{"LblHinweis"};
    std::array<std::unique_ptr<page::CheckBox>, 15> ChBKl;
    page::Button BtnOK{"BtnOK"};
    page::Button BtnAbbrechen{"BtnAbbrechen"};

    explicit TDlgMehrKl(store::ClassParams& params);

    // Fills the boxes for a purpose and shows the dialog. `primaryOnly` (print page, lists of primary
    // classes) enables only existing primary classes; `leadClass` is the protocol page's lead class.
    void open(Purpose purpose, bool primaryOnly = false, int leadClass = 0);
    // open(), then ShowModal, which returns when the dialog is closed; the outcome of that run.
    const Outcome& execute(Purpose purpose, bool primaryOnly = false, int leadClass = 0);
    const Outcome& outcome() const { return outcome_; }

    page::CheckBox& box(int classNumber) { return *ChBKl.at(std::size_t(classNumber - 1)); }

    // Set by the view: shows the dialog modally.
    std::function<void()> ShowModal;

    void BtnOKClick();
    void BtnAbbrechenClick();

private:
    bool enabledFor(int classNumber) const;

    store::ClassParams& params_;
    Purpose purpose_ = Purpose::Protocol;
    bool primaryOnly_ = false;
    Outcome outcome_;
};

} // namespace kw::entry
