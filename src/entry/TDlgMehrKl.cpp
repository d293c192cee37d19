/*
 * Runs the class choice dialog. open() fills the fifteen boxes from the class parameters for one
 * purpose and resets the outcome. On "OK", the ticks are written back as that purpose's mark while
 * the outcome is collected. execute() chains open(), the view's modal loop and close(). Two
 * helpers map a purpose to its class mark and its heading and hint texts, and Protocol is the
 * fallback in both.
 */
#include "entry/TDlgMehrKl.h"

#include "store/ClassParams.h"

namespace kw::entry {

namespace {

// Protocol, and any value outside the enumeration, falls through to the Protocol mark after the
// switch.
store::ClassMark markOf(TDlgMehrKl::Purpose purpose) {
    switch (purpose) {
    case TDlgMehrKl::Purpose::ResultEntry:
        return store::ClassMark::ResultEntry;
    case TDlgMehrKl::Purpose::Print:
        return store::ClassMark::Print;
    case TDlgMehrKl::Purpose::Protocol:
        break;
    }
    return store::ClassMark::Protocol;
}

struct PurposeTexts {
    const char* heading;
    const char* hint;
};

PurposeTexts textsOf(TDlgMehrKl::Purpose purpose) {
    switch (purpose) {
    case TDlgMehrKl::Purpose::ResultEntry:
        return {"Ergebnisse für Klassen . .",
                "Klassen auswählen, für die in dieser Wettfahrt Ergebnisse eingegeben werden sollen."};
    case TDlgMehrKl::Purpose::Print:
        return {"Drucklisten / Dateiausgaben für Klassen . .",
                "Klassen auswählen, die gedruckt oder die in Dateien gespeichert werden sollen."};
    case TDlgMehrKl::Purpose::Protocol:
        break;
    }
    return {"Wf-Protokoll für Klassen . .",
            "Klassen auswählen, für die ein Wf-Protokoll eingegeben werden sollen."};
}

} // namespace

TDlgMehrKl::TDlgMehrKl(store::ClassParams& params) : Page("TDlgMehrKl"), params_(params) {
    setCaption("Auswahl von Klassen");
    add(LblUeberschrift);
    add(LblHinweis);
    for (std::size_t i = 0; i < ChBKl.size(); ++i) {
        ChBKl[i] = std::make_unique<page::CheckBox>("ChBKl" + std::to_string(i + 1));
        add(*ChBKl[i]);
    }
    add(BtnOK);
    add(BtnAbbrechen);
    BtnOK.setCaption("OK");
    BtnAbbrechen.setCaption("Abbrechen");
    BtnOK.OnClick = [this] { BtnOKClick(); };
    BtnAbbrechen.OnClick = [this] { BtnAbbrechenClick(); };
}

bool TDlgMehrKl::enabledFor(int n) const {
    const store::ClassParam& p = params_.at(n);
    if (!p.Defined) return false;
    // Result entry always limits the choice to primary classes; print does so only when
    // primaryOnly was asked; the protocol never does. An undefined class is disabled in every
    // case.
    const bool primaryOnly = purpose_ == Purpose::ResultEntry || (purpose_ == Purpose::Print && primaryOnly_);
    return !primaryOnly || !p.isSecondary();
}

void TDlgMehrKl::open(Purpose purpose, bool primaryOnly, int leadClass) {
    purpose_ = purpose;
    primaryOnly_ = primaryOnly;
    // Resetting the outcome keeps ticks, the group flag and acceptance from an earlier run out of
    // this one.
    outcome_ = Outcome{};
    outcome_.leadClass = leadClass;
    const PurposeTexts texts = textsOf(purpose);
    LblUeberschrift.setCaption(texts.heading);
    LblHinweis.setCaption(texts.hint);
    for (int n = store::ClassParams::kFirstClass; n <= store::ClassParams::kLastClass; ++n) {
        const store::ClassParam& p = params_.at(n);
        page::CheckBox& b = box(n);
        b.setCaption(std::to_string(n) + "  " + (p.Defined ? p.Name : std::string()));
        // Each box shows the stored mark of this purpose, and a disabled box still shows it.
        b.setChecked(params_.mark(n, markOf(purpose)));
        b.setEnabled(enabledFor(n));
        b.setModified(false);
    }
    show();
}

const TDlgMehrKl::Outcome& TDlgMehrKl::execute(Purpose purpose, bool primaryOnly, int leadClass) {
    open(purpose, primaryOnly, leadClass);
    // Without a ShowModal the call returns at once, giving the outcome just reset by open() with
    // accepted false.
    if (ShowModal) ShowModal();
    close();
    return outcome_;
}

void TDlgMehrKl::BtnOKClick() {
    const store::ClassMark mark = markOf(purpose_);
    // Every box is written back, enabled or not. Ticking classes 2 and 5 gives tickedText "2, 5"
    // and firstTicked 2, because the loop runs in ascending order.
    for (int n = store::ClassParams::kFirstClass; n <= store::ClassParams::kLastClass; ++n) {
        const bool ticked = box(n).checked();
        params_.setMark(n, mark, ticked);
        if (!ticked) continue;
        if (!outcome_.tickedText.empty()) outcome_.tickedText += ", ";
        outcome_.tickedText += std::to_string(n);
        if (outcome_.firstTicked == 0) outcome_.firstTicked = n;
        if (params_.at(n).GroupScoring) outcome_.groupClass = true;
    }
    // The first ticked class becomes the protocol's lead class only when the page passed none; it
    // stays 0 when nothing was ticked.
    if (purpose_ == Purpose::Protocol && outcome_.leadClass == 0) outcome_.leadClass = outcome_.firstTicked;
    outcome_.accepted = true;
    close();
}

void TDlgMehrKl::BtnAbbrechenClick() {
    outcome_.accepted = false;
    close();
}

} // namespace kw::entry
