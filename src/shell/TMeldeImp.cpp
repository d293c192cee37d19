/*
 * Runs the registration-import dialog in two variants. open() stores the variant, gets the column
 * map for it from the run, lists each column with its field label and shows the dialog, modally
 * when a runner is set. "Weiter" closes the dialog and hands the map and the chosen options to the
 * run, keeping its outcome for lastOutcome(); "Ini-Datei" closes it and lets the run edit the
 * general map. The UTF-8 check box appears only for the general variant.
 */
#include "shell/TMeldeImp.h"

namespace kw::shell {

using exchange::RegistrationVariant;

TMeldeImp::TMeldeImp(exchange::RegistrationRun& run, std::function<bool()> utf8Default)
    : Page("TMeldeImp"), run_(run), utf8Default_(std::move(utf8Default)) {
    for (page::Control* c :
         std::initializer_list<page::Control*>{&LblKopf, &LBoxFelder, &LblHinweis, &ChBPlausi, &ChBUTF8,
                                               &BtnWeiter, &BtnAbbrechen, &BtnIniDatei})
        add(*c);
    setCaption(kCaption);
    LblKopf.setCaption(kListHeader);
    ChBPlausi.setCaption("Plausibilitätsprüfung beim Import ");
    ChBPlausi.setChecked(true);
    ChBUTF8.setCaption("CSV-Datei im UTF8-Format");
    BtnWeiter.setCaption("Weiter");
    BtnAbbrechen.setCaption("Abbrechen");
    BtnIniDatei.setCaption("Ini-Datei");
    BtnWeiter.OnClick = [this] { BtnWeiterClick(); };
    BtnAbbrechen.OnClick = [this] { BtnAbbrechenClick(); };
    BtnIniDatei.OnClick = [this] { BtnIniDateiClick(); };
}

void TMeldeImp::open(RegistrationVariant variant) {
    variant_ = variant;
    const bool general = variant == RegistrationVariant::General;
    // The default is asked for only on the first general open of this dialog object; later opens
    // keep whatever the user left checked.
    if (general && !utf8Known_) {
        ChBUTF8.setChecked(utf8Default_ && utf8Default_());
        utf8Known_ = true;
    }
    map_ = run_.loadMap(variant);
    std::vector<std::string> lines;
    for (const exchange::RegistrationColumn& c : map_.columns())
        lines.push_back("    " + exchange::RegistrationMap::columnText(c.column) + "\t" + c.field->label);
    LBoxFelder.setItems(std::move(lines));
    // In the other variant the UTF-8 box is hidden and the map's INI file cannot be edited,
    // because its column order is fixed.
    ChBUTF8.setVisible(general);
    BtnIniDatei.setEnabled(general);
    LblHinweis.setCaption(general ? kGeneralHint : kRaceOfficeHint);
    show();
    if (modalRunner_) modalRunner_();
}

void TMeldeImp::BtnWeiterClick() {
    exchange::RegistrationOptions options;
    options.plausibility = ChBPlausi.checked();
    // A box still checked from a general import has no effect on the other variant.
    options.utf8 = variant_ == RegistrationVariant::General && ChBUTF8.checked();
    const exchange::RegistrationMap map = map_;
    close();
    // outcome_ is reset neither by open() nor by Abbrechen, so lastOutcome() reports the most
    // recent run, and Cancelled only until the first one.
    outcome_ = run_.run(map, options);
}

void TMeldeImp::BtnIniDateiClick() {
    close();
    run_.editGeneralMap();
}

} // namespace kw::shell
