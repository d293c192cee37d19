#pragma once

#include "exchange/RegistrationRun.h"
#include "page/Button.h"
#include "page/CheckBox.h"
#include "page/Label.h"
#include "page/ListBox.h"
#include "page/Page.h"

#include <functional>

namespace kw::shell {

// The import dialog of the registration import ("Meldedaten aus CSV-Datei importieren . . ."): the
// columns of the map in their order, the plausibility check, the UTF-8 option of the general import,
// and "Weiter", "Abbrechen" and "Ini-Datei". The two main-window commands open it in their variant.
class TMeldeImp : public page::Page {
public:
    static constexpr const char* kCaption = "Meldedaten aus CSV-Datei importieren . . .";
    static constexpr const char* kListHeader = " Feldfolge    Feldname";
    static constexpr const char* kGeneralHint =
        "Bitte vergleichen Sie die Reihenfolge der Felder (Feldfolge) mit den Spalten der CSV-Datei.\r"
        "Stimmt sie nicht, korrigieren Sie die Ini-Datei mit der Schaltfläche \"Ini-Datei\".";
    static constexpr const char* kRaceOfficeHint =
        "Die Reihenfolge der Felder entspricht dem Download der Meldeliste von RaceOffice\r"
        "und darf nicht verändert werden.";

    page::Label LblKopf{"LblKopf"};
    page::ListBox LBoxFelder{"LBoxFelder"};
    page::Label LblHinweis{"LblHinweis"};
    page::CheckBox ChBPlausi{"ChBPlausi"};
    page::CheckBox ChBUTF8{"ChBUTF8"};
    page::Button BtnWeiter{"BtnWeiter"};
    page::Button BtnAbbrechen{"BtnAbbrechen"};
    page::Button BtnIniDatei{"BtnIniDatei"};

    // utf8Default: the settings' "UTF8CSV", read on the first general import of a program run.
    TMeldeImp(exchange::RegistrationRun& run, std::function<bool()> utf8Default);

    // The dialog of a variant: its map is found or made, its columns listed, and the dialog shown.
    // The desktop program shows it modally through the runner it sets.
    void open(exchange::RegistrationVariant variant);
    void setModalRunner(std::function<void()> runner) { modalRunner_ = std::move(runner); }

    void BtnWeiterClick();
    void BtnAbbrechenClick() { close(); }
    void BtnIniDateiClick();

    exchange::RegistrationVariant variant() const { return variant_; }
    exchange::RegistrationOutcome lastOutcome() const { return outcome_; }

private:
    exchange::RegistrationRun& run_;
    std::function<bool()> utf8Default_;
    std::function<void()> modalRunner_;
    exchange::RegistrationVariant variant_ = exchange::RegistrationVariant::General;
    exchange::RegistrationMap map_;
    bool utf8Known_ = false;
    exchange::RegistrationOutcome outcome_ = exchange::RegistrationOutcome::Cancelled;
};

} // namespace kw::shell
