/*
 * Runs the options dialog of a regatta, with pages for the organising club, data, lists and HTML.
 * Its values live in three places: the Regatta record (RegattaOptions, written inside
 * postRegatta), the settings INI file (club, defaults for new regattas, current factor, graphics
 * folder) and the shared Settings values (StromFaktor, FontGroesse, GrafikDir, QualiPKl).
 * applyRegattaOptions() sets units, pictures and factor from an opened regatta, and
 * fillRegattaFromDefaults() fills a new one from the INI file. open() shows the record and takes a
 * snapshot; OK stores into the record and then the INI file, while Cancel restores the snapshot.
 * Other windows hear of changes through the links_ callbacks.
 */
#include "shell/TOption.h"

#include "platform/Platform.h"
#include "shell/Settings.h"
#include "store/DataModule.h"
#include "store/RegattaUnits.h"
#include "util/DecimalText.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"
#include "util/FilePaths.h"
#include "util/IniFile.h"
#include "util/Utf8.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

namespace kw::shell {

using util::fileExists;
using util::fileNameOf;
using util::folderOf;

namespace {

// One size digit per HTML heading line, each 1; used when the stored sizes are too short.
constexpr const char* kDefaultFontSizes = "111111111";
// Decimal comma, like the combo's items; used when the settings hold no factor.
constexpr const char* kDefaultFactor = "1,00";
// Step numbers handed to ErrorContext::Step while a logo or advert file is chosen.
constexpr int kLogoChoiceError = 700;
constexpr int kAdvertChoiceError = 702;

// Flag names and captions of the HTML heading lines, indexed like ChBHtm and SpinEdHtm;
// flagControls() pairs each box with its field by this index.
const char* const kHtmlLineFields[TOption::kHtmlLines] = {"HTM_Club",  "HTM_Veranst", "HTM_ErgKl",
                                                          "HTM_Datum", "HTM_PktSyst", "HTM_WertArt",
                                                          "HTM_WFLTR", "HTM_Jury",    "HTM_Revier"};
const char* const kHtmlLineCaptions[TOption::kHtmlLines] = {"Name des veranstaltenden Clubs",
                                                            "Name der Veranstaltung",
                                                            "Name der Wertungsklasse",
                                                            "Datum der Veranstaltung",
                                                            "Punktsystem",
                                                            "Art der Wertung",
                                                            "Wettfahrtleiter",
                                                            "Obmann des Schiedsgerichts",
                                                            "Revier, auf dem die Regatta gesegelt wurde"};

// An empty name gives an empty path, so fileExists() later fails for a picture that has no name;
// an empty folder leaves the bare name.
std::string inFolder(const std::string& folder, const std::string& name) {
    if (name.empty()) return {};
    if (folder.empty()) return name;
    return util::textOf(util::pathOf(folder) / util::pathOf(name));
}

// The radio button of a stored digit: "2" the second, "3" the third, anything else `otherwise`.
int choiceIndex(const std::string& digit, int last, int otherwise) {
    // Stored choices count from 1 and radio indexes from 0, so the fallback is shifted up by one
    // and the result down by one: with last 3 and otherwise 0, "3" gives index 2 and anything else
    // gives index 0.
    return store::storedChoice(digit, last, otherwise + 1) - 1;
}

// The factor texts the dialog offers: 0,75 to 1,00 in steps of 0,05.
std::vector<std::string> factorTexts() {
    // Gives six items, "0,75" at index 0 through "1,00" at index 5; showFactor() relies on this
    // order and step.
    std::vector<std::string> texts;
    for (int hundredths = 75; hundredths <= 100; hundredths += 5)
        texts.push_back(util::decimalText(hundredths / 100.0, 2));
    return texts;
}

} // namespace

TOption::TOption(platform::Platform& platform, Settings& settings, store::DataModule& dm,
                 util::ErrorContext& errors)
    : Page("TOption"), platform_(platform), settings_(settings), dm_(dm), errors_(errors) {
    // The per-line controls are named from 1 (ChBHtm1, SpinEdHtm1, ...) and must exist before
    // setUpControls() and addControls() index into them.
    for (int line = 1; line <= kHtmlLines; ++line) {
        ChBHtm.push_back(std::make_unique<page::CheckBox>("ChBHtm" + std::to_string(line)));
        SpinEdHtm.push_back(std::make_unique<page::SpinEdit>("SpinEdHtm" + std::to_string(line)));
    }
    setUpControls();
    addControls();
    // The club fields and ImmerYstick come from the INI file at once, so the first page is filled
    // before any regatta is open.
    readOrganisingClub();
    showSizeFields();
    // Until a regatta sets the factor, the combo shows its first item.
    ComboStromFaktor.setItemIndex(0);
    // The snapshot is taken last, so a Cancel before the first open() puts back exactly these
    // starting values.
    opened_ = dialogState();
}

void TOption::addControls() {
    for (page::Control* c : std::initializer_list<page::Control*>{&PgCtrlOption,
                                                                  &TabVeranstalter,
                                                                  &TabDaten,
                                                                  &TabListen,
                                                                  &TabHtml,
                                                                  &EdClubAbk,
                                                                  &EdClubName,
                                                                  &EdClubStrasse,
                                                                  &EdClubOrt,
                                                                  &EdClubTel,
                                                                  &EdClubRevier,
                                                                  &ChBLand,
                                                                  &ChBCheckIn,
                                                                  &ChBMeldeKarte,
                                                                  &ChBSegelAnw,
                                                                  &SpinEdSekWert,
                                                                  &ChBYachtName,
                                                                  &ChBSchiedsrichter,
                                                                  &ChBYNameListe,
                                                                  &ChBIndYstK,
                                                                  &ChBJGLang,
                                                                  &ChBDSV,
                                                                  &ChBImmerYstick,
                                                                  &ChBBugNr,
                                                                  &ChBBugNrListe,
                                                                  &ChBNmGeld,
                                                                  &RGrpWind,
                                                                  &RGrpBahn,
                                                                  &ComboStromFaktor,
                                                                  &RGrpNamen,
                                                                  &ChBNamenNeben,
                                                                  &ChBRaender,
                                                                  &SpinEdRandOben,
                                                                  &SpinEdRandUnten,
                                                                  &ChBGrafik,
                                                                  &EdLogoDatei,
                                                                  &BtnLogoDurchsuchen,
                                                                  &RGrpGrafikForm,
                                                                  &ChBWerbeGraf,
                                                                  &EdWerbeDatei,
                                                                  &BtnWerbeDurchsuchen,
                                                                  &RGrpSprache,
                                                                  &RGrpHtmKopf})
        add(*c);
    // The heading-line controls go in pairs after the fixed controls and before OK and Cancel.
    for (int i = 0; i < kHtmlLines; ++i) {
        add(*ChBHtm[static_cast<std::size_t>(i)]);
        add(*SpinEdHtm[static_cast<std::size_t>(i)]);
    }
    add(BtnOK);
    add(BtnAbbrechen);
}

std::vector<TOption::FlagControl> TOption::flagControls() {
    // showOptions() and optionsShown() both walk this list, so a box added here is shown from the
    // record and stored into it. ChBImmerYstick is left out because it lives only in the INI file
    // (readOrganisingClub(), writeIniDefaults()).
    std::vector<FlagControl> list = {{&ChBLand, "Land"},
                                     {&ChBCheckIn, "CheckIn"},
                                     {&ChBMeldeKarte, "MeldeKarte"},
                                     {&ChBSegelAnw, "SegelAnw"},
                                     {&ChBYachtName, "YachtNa_SNr"},
                                     {&ChBSchiedsrichter, "Schiedsrichter"},
                                     {&ChBYNameListe, "YNameListe"},
                                     {&ChBIndYstK, "IndYstK"},
                                     {&ChBJGLang, "JGLang"},
                                     {&ChBDSV, "DSV"},
                                     {&ChBBugNr, "BugNr_SNr"},
                                     {&ChBBugNrListe, "BugNr_Liste"},
                                     {&ChBNmGeld, "NmGeld"},
                                     {&ChBNamenNeben, "NamenNeben"},
                                     {&ChBRaender, "MarginsErweit"},
                                     {&ChBGrafik, "Grafik"},
                                     {&ChBWerbeGraf, "WerbeGraf"}};
    for (int i = 0; i < kHtmlLines; ++i)
        list.push_back({ChBHtm[static_cast<std::size_t>(i)].get(), kHtmlLineFields[i]});
    return list;
}

void TOption::setUpControls() {
    setCaption(kCaption);
    TabVeranstalter.setCaption(kPages[0]);
    TabDaten.setCaption(kPages[1]);
    TabListen.setCaption(kPages[2]);
    TabHtml.setCaption(kPages[3]);
    EdClubAbk.setCaption("Club-Abkürzung");
    EdClubName.setCaption("Club-Name");
    EdClubStrasse.setCaption("Strasse");
    EdClubOrt.setCaption("PLZ - Ort");
    EdClubTel.setCaption("Telefon");
    EdClubRevier.setCaption("Revier");

    ChBLand.setCaption("Landes-Kennzeichen gewünscht?");
    ChBCheckIn.setCaption("Check-In-Kennzeichen verwenden?");
    ChBMeldeKarte.setCaption("Meldekarte registrieren?");
    ChBSegelAnw.setCaption("Ausgabe der Segelanweisung registrieren");
    SpinEdSekWert.setCaption("Anzahl Sekundär-Wertungen?");
    SpinEdSekWert.setRange(0, 5);
    ChBYachtName.setCaption("Yacht-Name zusätzlich zur Segel-Nr.?");
    ChBSchiedsrichter.setCaption("Obmann des Schiedsgerichts eingeben?");
    ChBYNameListe.setCaption("Auf Listen nur Yacht-Name (keine S-Nr)?");
    ChBIndYstK.setCaption("Individuelle Yardstick-Korrektur ?");
    ChBJGLang.setCaption("Langes Geburtsdatum (TTMMJJ) ?");
    ChBDSV.setCaption("DSV-Nummer unterdrücken ?");
    ChBImmerYstick.setCaption("Yardstick immer einsteuern ?");
    ChBBugNr.setCaption("Bug-Nr. zusätzlich zur Segel-Nr.?");
    ChBBugNrListe.setCaption("Auf Listen nur Bug-Nr. (keine S-Nr.)?");
    ChBNmGeld.setCaption("Nachmeldegeld gesondert erfassen?");
    RGrpWind.setCaption(" Windstärke / Bahnlänge ");
    RGrpWind.setItems(
        {"Windstärke in Meter/Sekunde (m/s)", "Windstärke in Beaufort (Bft)", "Windstärke in Knoten (Kn)"});
    RGrpBahn.setItems({"Bahnlänge in Kilometer (km)", "Bahnlänge in Seemeilen (sm)"});
    ComboStromFaktor.setCaption("Strom-Faktor für Stromwertung");
    ComboStromFaktor.setItems(factorTexts());

    RGrpNamen.setCaption(" Struktur der Segler-Name ");
    RGrpNamen.setItems({"Hans Mustermann", "Mustermann Hans", "Mustermann, Hans"});
    ChBNamenNeben.setCaption("Mannschaft nebeneinander in einem Datensatz");
    ChBRaender.setCaption("Seiten-Ränder vergrößern  (oben und/oder unten)");
    SpinEdRandOben.setCaption("Rand oben (mm)");
    SpinEdRandOben.setRange(0, 60);
    SpinEdRandUnten.setCaption("Rand unten (mm)");
    SpinEdRandUnten.setRange(0, 60);
    ChBGrafik.setCaption("Grafik oben links auf Ergebnislisten?");
    EdLogoDatei.setReadOnly(true);
    BtnLogoDurchsuchen.setCaption("Durchsuchen...");
    RGrpGrafikForm.setCaption(" Darstellung der Grafik ");
    RGrpGrafikForm.setItems({"Quadrat / Kreis", "Rechteck horizontal", "Rechteck vertikal"});
    ChBWerbeGraf.setCaption("Werbegrafik am unteren Seitenrand ?");
    EdWerbeDatei.setReadOnly(true);
    BtnWerbeDurchsuchen.setCaption("Durchsuchen...");
    RGrpSprache.setCaption("Listenkopf in ...");
    RGrpSprache.setItems({"Deutsch", "Englisch"});

    RGrpHtmKopf.setItems({"Standard Kopf für HTML-Liste", "Erweiterter Kopf für HTML-Liste"});
    for (int i = 0; i < kHtmlLines; ++i) {
        ChBHtm[static_cast<std::size_t>(i)]->setCaption(kHtmlLineCaptions[i]);
        SpinEdHtm[static_cast<std::size_t>(i)]->setRange(1, 4);
    }
    BtnOK.setCaption("OK");
    BtnAbbrechen.setCaption("Abbrechen");

    // Wind defaults to the third item, knots; every other group starts on its first item.
    RGrpWind.setItemIndex(2);
    RGrpBahn.setItemIndex(0);
    RGrpNamen.setItemIndex(0);
    RGrpGrafikForm.setItemIndex(0);
    RGrpSprache.setItemIndex(0);
    RGrpHtmKopf.setItemIndex(0);

    ChBCheckIn.OnClick = [this] { ChBCheckInClick(); };
    ChBYachtName.OnClick = [this] { ChBYachtNameClick(); };
    ChBBugNr.OnClick = [this] { ChBBugNrClick(); };
    ChBSchiedsrichter.OnClick = [this] { ChBSchiedsrichterClick(); };
    ChBIndYstK.OnClick = [this] { ChBIndYstKClick(); };
    // These two boxes only change which of their dependent controls are enabled.
    for (page::CheckBox* box : {&ChBRaender, &ChBWerbeGraf})
        box->OnClick = [this] { enableDependents(); };
    // The graphic box also reloads the preview, whose visibility depends on it.
    ChBGrafik.OnClick = [this] {
        enableDependents();
        loadPreview();
    };
    RGrpHtmKopf.OnChange = [this] { enableDependents(); };
    RGrpGrafikForm.OnChange = [this] { RGrpGrafikFormClick(); };
    // The factor is taken when the combo loses focus, not on every change of its selection.
    ComboStromFaktor.OnExit = [this] { ComboStromFaktorExit(); };
    BtnLogoDurchsuchen.OnClick = [this] { BtnLogoDurchsuchenClick(); };
    BtnWerbeDurchsuchen.OnClick = [this] { BtnWerbeDurchsuchenClick(); };
    BtnOK.OnClick = [this] { BtnOKClick(); };
    BtnAbbrechen.OnClick = [this] { BtnAbbrechenClick(); };
}

// ---- enabling --------------------------------------------------------------------------------

void TOption::enableDependents() {
    // Meldekarte and Segelanweisung need check-in. Yacht name and bow number exclude each other: a
    // checked one disables the other. The list-only options need their base option, and the margin
    // and picture controls need their boxes. The heading-line controls work only with the extended
    // heading, index 1.
    ChBMeldeKarte.setEnabled(ChBCheckIn.checked());
    ChBSegelAnw.setEnabled(ChBCheckIn.checked());
    ChBBugNr.setEnabled(!ChBYachtName.checked());
    ChBYachtName.setEnabled(!ChBBugNr.checked());
    ChBYNameListe.setEnabled(ChBYachtName.checked());
    ChBBugNrListe.setEnabled(ChBBugNr.checked());
    SpinEdRandOben.setEnabled(ChBRaender.checked());
    SpinEdRandUnten.setEnabled(ChBRaender.checked());
    for (page::Control* c :
         std::initializer_list<page::Control*>{&EdLogoDatei, &BtnLogoDurchsuchen, &RGrpGrafikForm})
        c->setEnabled(ChBGrafik.checked());
    EdWerbeDatei.setEnabled(ChBWerbeGraf.checked());
    BtnWerbeDurchsuchen.setEnabled(ChBWerbeGraf.checked());
    const bool extended = RGrpHtmKopf.itemIndex() == 1;
    for (int i = 0; i < kHtmlLines; ++i) {
        ChBHtm[static_cast<std::size_t>(i)]->setEnabled(extended);
        SpinEdHtm[static_cast<std::size_t>(i)]->setEnabled(extended);
    }
}

void TOption::ChBCheckInClick() {
    enableDependents();
    // Other windows are told only when check-in is switched off.
    if (!ChBCheckIn.checked() && links_.checkInCleared) links_.checkInCleared();
}

void TOption::ChBYachtNameClick() {
    // Clearing the base option also clears its list-only option; otherwise a disabled but still
    // checked box would be stored by optionsShown().
    if (!ChBYachtName.checked()) ChBYNameListe.setChecked(false);
    enableDependents();
}

void TOption::ChBBugNrClick() {
    if (!ChBBugNr.checked()) ChBBugNrListe.setChecked(false);
    enableDependents();
}

void TOption::ChBSchiedsrichterClick() {
    // The jury field of the entry window follows the box at once, before OK; BtnAbbrechenClick()
    // turns it back if the choice is dropped.
    if (links_.showJuryField) links_.showJuryField(ChBSchiedsrichter.checked());
}

void TOption::ChBIndYstKClick() {
    if (!ChBIndYstK.checked() && links_.yardstickCorrectionCleared) links_.yardstickCorrectionCleared();
}

void TOption::ComboStromFaktorExit() {
    // Settings change immediately; BtnAbbrechenClick() compares them with the snapshot to decide
    // whether to report the factor again.
    settings_.values().StromFaktor = ComboStromFaktor.selectedItem();
    if (links_.currentFactorChanged) links_.currentFactorChanged(ComboStromFaktor.selectedItem());
}

const std::string& TOption::currentFactor() const {
    return settings_.values().StromFaktor;
}

// ---- the options shown and stored ------------------------------------------------------------

void TOption::showOptions(const RegattaOptions& options) {
    // Only the flags, the count of secondary scorings, the margins and the language are set here;
    // the unit, shape, name and heading groups are set by the callers.
    for (const FlagControl& c : flagControls())
        c.box->setChecked(options.flag(c.field));
    SpinEdSekWert.setValue(options.KombiWert);
    // The record keeps margins as real numbers; the spin edits take whole millimetres, so 12.5 is
    // shown as 13.
    SpinEdRandOben.setValue(static_cast<int>(std::lround(options.TopMargin)));
    SpinEdRandUnten.setValue(static_cast<int>(std::lround(options.BottomMargin)));
    RGrpSprache.setItemIndex(options.Sprache == "Englisch" ? 1 : 0);
    enableDependents();
}

RegattaOptions TOption::optionsShown(const RegattaOptions& base) {
    // Starting from the record's own options keeps every field the dialog does not show.
    RegattaOptions o = base;
    for (const FlagControl& c : flagControls())
        o.setFlag(c.field, c.box->checked());
    o.KombiWert = SpinEdSekWert.value();
    o.TopMargin = SpinEdRandOben.value();
    o.BottomMargin = SpinEdRandUnten.value();
    o.Sprache = RGrpSprache.itemIndex() == 1 ? "Englisch" : "Deutsch";
    // Radio indexes become 1-based stored digits: wind index 2 (knots) gives "3", 1 gives "2", and
    // any other gives "1".
    o.Wind = std::to_string(RGrpWind.itemIndex() == 2 ? 3 : RGrpWind.itemIndex() == 1 ? 2 : 1);
    o.Bahn = RGrpBahn.itemIndex() == 1 ? "2" : "1";
    // The shape and name groups map the same way: index 1 to "2", 2 to "3", else "1".
    o.GrafikForm = std::to_string(RGrpGrafikForm.itemIndex() == 1   ? 2
                                  : RGrpGrafikForm.itemIndex() == 2 ? 3
                                                                    : 1);
    o.NamenStrukt = std::to_string(RGrpNamen.itemIndex() == 1 ? 2 : RGrpNamen.itemIndex() == 2 ? 3 : 1);
    o.GrafikName = pictures_.text();
    o.setFlag("HTM_KopfErweit", RGrpHtmKopf.itemIndex() == 1);
    // The size digits are stored only with the extended heading; takeSizeFields() also replaces
    // Settings' FontGroesse as it goes.
    if (RGrpHtmKopf.itemIndex() == 1) {
        takeSizeFields();
        o.FontHTMKopf = settings_.values().FontGroesse;
    }
    return o;
}

void TOption::showSizeFields() {
    const std::string& sizes = settings_.values().FontGroesse;
    for (int i = 0; i < kHtmlLines; ++i) {
        // A missing digit or one outside 1 to 9, '0' included, is shown as 1; for example "12x"
        // gives 1, 2, 1 and then 1 for each missing place.
        const char digit =
            static_cast<std::size_t>(i) < sizes.size() ? sizes[static_cast<std::size_t>(i)] : '1';
        SpinEdHtm[static_cast<std::size_t>(i)]->setValue(digit >= '1' && digit <= '9' ? digit - '0' : 1);
    }
}

void TOption::takeSizeFields() {
    std::string sizes = settings_.values().FontGroesse;
    // A shorter stored string is replaced by the defaults as a whole, so its digits are lost
    // before the spin values are written over them.
    if (sizes.size() < static_cast<std::size_t>(kHtmlLines)) sizes = kDefaultFontSizes;
    for (int i = 0; i < kHtmlLines; ++i) {
        const int value = SpinEdHtm[static_cast<std::size_t>(i)]->value();
        if (value >= 0 && value <= 9) sizes[static_cast<std::size_t>(i)] = static_cast<char>('0' + value);
    }
    settings_.values().FontGroesse = sizes;
}

void TOption::setCaptions(const std::string& language) {
    // The captions depend on the current units and the language, so this runs after windUnit_ and
    // courseUnit_ are set.
    captions_ = lists::UnitCaptions::of(windUnit_, courseUnit_, language == "Englisch");
}

// ---- new regatta, open regatta ---------------------------------------------------------------

void TOption::resetForRegatta() {
    // Only names and files are cleared; the folders stay as start folders for the file dialogs.
    pictures_.reset();
    logoFile_.clear();
    advertFile_.clear();
}

util::IniFile TOption::loadIni() const {
    return util::IniFile::load(settings_.folders().settingsIniFile);
}

bool TOption::regattaOpen() const {
    // Every access to the record checks this first; with either the table or the view closed, the
    // dialog neither opens nor stores anything.
    return dm_.table(store::TableId::Regatta).isOpen() && dm_.view(store::ViewId::Regatta).isOpen();
}

void TOption::fillFromDefaults(store::View& regatta) {
    const util::IniFile ini = loadIni();
    // For a new regatta the INI defaults replace the options, except for the record's language
    // (Deutsch when empty), its picture names (the current ones when empty) and its HTML font
    // sizes.
    const RegattaOptions current = RegattaOptions::fromRecord(regatta);
    RegattaOptions o = RegattaOptions::fromIni(ini);
    o.Sprache = current.Sprache.empty() ? "Deutsch" : current.Sprache;
    o.GrafikName = current.GrafikName.empty() ? pictures_.text() : current.GrafikName;
    o.FontHTMKopf = current.FontHTMKopf;
    // The record is written before the dialog shows the values, so the two agree.
    o.writeRecord(regatta);
    showOptions(o);
    // Unknown stored units fall back to knots and kilometres; the unit members then follow the
    // radio groups.
    RGrpWind.setItemIndex(store::windUnitOf(o.Wind, store::kWindKnots) - 1);
    RGrpBahn.setItemIndex(store::courseUnitOf(o.Bahn, store::kCourseKilometres) - 1);
    RGrpGrafikForm.setItemIndex(choiceIndex(o.GrafikForm, 3, 0));
    RGrpNamen.setItemIndex(choiceIndex(o.NamenStrukt, 3, 0));
    RGrpHtmKopf.setItemIndex(o.flag("HTM_KopfErweit") ? 1 : 0);
    windUnit_ = RGrpWind.itemIndex() + 1;
    courseUnit_ = RGrpBahn.itemIndex() + 1;
    setCaptions(o.Sprache);
    showDefaultsExtras(ini);
}

void TOption::showDefaultsExtras(const util::IniFile& ini) {
    // The factor and the graphics folder in Settings are replaced from the INI file. The logo is
    // kept only if its file exists in that folder, and then that folder becomes the logo dialog's
    // start folder.
    settings_.values().StromFaktor = ini.readString("Daten", "StromFaktor");
    showFactor();
    settings_.values().GrafikDir = ini.readString("Drucken", "GrafikDir");
    logoFile_ = inFolder(settings_.values().GrafikDir, lists::PictureNames::fileName(pictures_.logo()));
    if (fileExists(logoFile_)) {
        logoFolder_ = settings_.values().GrafikDir;
    } else {
        logoFile_.clear();
    }
    showLogoFile();
    showAdvertFile(ini.readString("Drucken", "FooterGrafik"));
    showSizeFields();
}

void TOption::showLogoFile() {
    // An empty logo hides the preview; a logo that is present is not shown here, which is left to
    // loadPreview().
    EdLogoDatei.setText(logoFile_.empty() ? std::string() : fileNameOf(logoFile_));
    if (logoFile_.empty()) {
        preview_.visible = false;
        if (OnPreviewChanged) OnPreviewChanged();
    }
}

// The advert of the defaults: its full name is kept in the INI file. The name also goes into the
// picture names, so that what the dialog shows is what the lists print.
void TOption::showAdvertFile(const std::string& fullName) {
    const std::string name = fileNameOf(fullName);
    // A missing file or a name longer than the limit, counted in characters, leaves only the field
    // empty; advertFile_ and the picture names keep their previous values.
    if (!fileExists(fullName) || util::characterCount(name) > lists::PictureNames::kMaxFileNameLength) {
        EdWerbeDatei.setText({});
        return;
    }
    advertFile_ = fullName;
    advertFolder_ = folderOf(fullName);
    // The stored name drops the last four characters, the extension: "werbung.bmp" becomes
    // "werbung".
    pictures_.setAdvert(util::cutToCharacters(name, util::characterCount(name) - 4));
    EdWerbeDatei.setText(name);
}

void TOption::showFactor() {
    const std::string text =
        settings_.values().StromFaktor.empty() ? kDefaultFactor : settings_.values().StromFaktor;
    // Both a decimal comma and a point are accepted, since the stored text may have either.
    std::optional<double> value = util::parseDecimal(text);
    if (!value) value = util::parseDecimal(text, '.');
    const std::vector<std::string>& items = ComboStromFaktor.items();
    // A text that cannot be parsed picks the last item, "1,00".
    int index = static_cast<int>(items.size()) - 1;
    if (value) {
        // The value is clamped to 0,75 to 1,00, and the +2 rounds to the nearest step: "0,87"
        // gives (87 - 75 + 2) / 5 = 2, item "0,85"; "0,88" gives 15 / 5 = 3, item "0,90"; "1.5"
        // gives 100, item "1,00".
        const long hundredths = std::clamp(std::lround(*value * 100.0), 75L, 100L);
        index = static_cast<int>((hundredths - 75 + 2) / 5);
    }
    ComboStromFaktor.setItemIndex(index);
    if (links_.currentFactorChanged) links_.currentFactorChanged(ComboStromFaktor.selectedItem());
}

void TOption::postRegatta(const std::function<void(store::View&)>& fill, bool marksChanged) {
    // Nothing happens when no regatta is open or the record cannot be edited; the flag callback
    // runs inside the edit, before post(), and only when marksChanged is set.
    if (!regattaOpen()) return;
    store::View& regatta = dm_.view(store::ViewId::Regatta);
    if (!regatta.edit()) return;
    fill(regatta);
    if (marksChanged && links_.flagRegattaPostChanged) links_.flagRegattaPostChanged();
    regatta.post();
}

void TOption::fillRegattaFromDefaults() {
    postRegatta([this](store::View& regatta) { fillFromDefaults(regatta); }, true);
}

void TOption::applyRegattaOptions() {
    if (!regattaOpen()) return;
    store::View& regatta = dm_.view(store::ViewId::Regatta);
    // An empty regatta view leaves the dialog and Settings as they are.
    if (regatta.isEmpty()) return;
    // An empty language is stored as Deutsch in a post of its own, before the options are read, so
    // the captions below use it.
    if (regatta.asText("Sprache").empty())
        postRegatta([](store::View& r) { r.setText("Sprache", "Deutsch"); }, false);
    const RegattaOptions o = RegattaOptions::fromRecord(regatta);
    windUnit_ = store::regattaWindUnit(o.Wind);
    RGrpWind.setItemIndex(windUnit_ - 1);
    // An empty course unit means nautical miles, while a text that is not empty but unknown means
    // kilometres.
    courseUnit_ =
        o.Bahn.empty() ? store::kCourseNauticalMiles : store::courseUnitOf(o.Bahn, store::kCourseKilometres);
    RGrpBahn.setItemIndex(courseUnit_ - 1);
    setCaptions(o.Sprache);

    const util::IniFile ini = loadIni();
    settings_.values().GrafikDir = ini.readString("Drucken", "GrafikDir");
    pictures_.set(o.GrafikName);
    logoFile_ = inFolder(settings_.values().GrafikDir, lists::PictureNames::fileName(pictures_.logo()));
    advertFile_ = inFolder(settings_.values().GrafikDir, lists::PictureNames::fileName(pictures_.advert()));
    // Both file dialogs start in the graphics folder, whether or not the picture files exist
    // there.
    logoFolder_ = advertFolder_ = settings_.values().GrafikDir;
    EdLogoDatei.setText(lists::PictureNames::fileName(pictures_.logo()));
    EdWerbeDatei.setText(lists::PictureNames::fileName(pictures_.advert()));

    // An empty shape chooses the horizontal rectangle, index 1; any other unknown value chooses
    // index 0.
    RGrpGrafikForm.setItemIndex(o.GrafikForm.empty() ? 1 : choiceIndex(o.GrafikForm, 3, 0));
    RGrpNamen.setItemIndex(choiceIndex(o.NamenStrukt, 3, 0));
    RGrpHtmKopf.setItemIndex(o.flag("HTM_KopfErweit") ? 1 : 0);
    // Sizes shorter than nine digits are replaced by the defaults before the spin edits show them.
    settings_.values().FontGroesse = o.FontHTMKopf.size() < 9 ? kDefaultFontSizes : o.FontHTMKopf;
    showSizeFields();
    // showOptions() comes after the radio groups, so enableDependents() sees the heading group
    // already set.
    showOptions(o);
    loadPreview();

    // QualiPKl falls back to 0 when the INI file has no entry.
    settings_.values().QualiPKl = ini.readInteger("MO-Finale", "QualiPKl", 0);
    settings_.values().StromFaktor = ini.readString("Daten", "StromFaktor");
    showFactor();
    // Other windows are told only after units, pictures and factor are all set.
    if (links_.regattaParametersLoaded) links_.regattaParametersLoaded();
}

void TOption::readOrganisingClub() {
    const util::IniFile ini = loadIni();
    club_ = lists::OrganisingClub::read(ini);
    EdClubAbk.setText(club_.Abkuerzung);
    EdClubName.setText(club_.Name);
    EdClubStrasse.setText(club_.Strasse);
    EdClubOrt.setText(club_.Ort);
    EdClubTel.setText(club_.Tel);
    EdClubRevier.setText(club_.Revier);
    ChBImmerYstick.setChecked(ini.readBool("Daten", "ImmerYstick", false));
}

// ---- the dialog ------------------------------------------------------------------------------

void TOption::open(const std::string& pageCaption) {
    if (!regattaOpen()) return;
    int index = 0;
    // An unknown caption opens the first page.
    for (int i = 0; i < 4; ++i)
        if (pageCaption == kPages[i]) index = i;
    PgCtrlOption.setActivePage(index);
    store::View& regatta = dm_.view(store::ViewId::Regatta);
    // The check boxes show the record each time the dialog opens, which drops any changes left
    // from earlier.
    if (!regatta.isEmpty()) showOptions(RegattaOptions::fromRecord(regatta));
    // The snapshot is taken after the record is shown, so Cancel returns to what the dialog showed
    // on opening.
    opened_ = dialogState();
    show();
    FormShow();
    FormActivate();
}

void TOption::FormShow() {
    enableDependents();
    // Each picture option that is checked but has no existing file gets its own message at
    // opening.
    if (ChBGrafik.checked() && !fileExists(logoFile_))
        platform_.messages.information(logoMissingMessage(logoFile_) + "\r" + choosePictureHint());
    if (ChBWerbeGraf.checked() && !fileExists(advertFile_))
        platform_.messages.information(advertMissingMessage(advertFile_) + "\r" + choosePictureHint());
}

void TOption::FormActivate() {
    if (ChBGrafik.checked()) loadPreview();
}

void TOption::setPreviewSize() {
    // Preview sizes per shape index: square or circle, horizontal rectangle, vertical rectangle;
    // the clamp keeps an index of -1 or higher within the table.
    static constexpr int kSizes[3][2] = {{74, 74}, {90, 55}, {74, 90}};
    const int shape = std::clamp(RGrpGrafikForm.itemIndex(), 0, 2);
    preview_.width = kSizes[shape][0];
    preview_.height = kSizes[shape][1];
}

void TOption::RGrpGrafikFormClick() {
    setPreviewSize();
    if (OnPreviewChanged) OnPreviewChanged();
}

void TOption::loadPreview() {
    setPreviewSize();
    preview_.file = logoFile_;
    preview_.visible = ChBGrafik.checked() && fileExists(logoFile_);
    // Without a loading callback, an existing file is enough for the preview to be visible; a
    // failed load hides it and reports an error.
    if (preview_.visible && loadPicture_ && !loadPicture_(logoFile_)) {
        preview_.visible = false;
        platform_.messages.error(pictureLoadMessage(logoFile_));
    }
    if (OnPreviewChanged) OnPreviewChanged();
}

void TOption::BtnLogoDurchsuchenClick() {
    if (!ChBGrafik.checked()) return;
    // The choice runs under runGuarded, with the step number set for its duration.
    util::runGuarded(errors_, platform_.messages, [this] {
        util::ErrorContext::Step step(errors_, kLogoChoiceError);
        choosePicture(true);
    });
}

void TOption::BtnWerbeDurchsuchenClick() {
    if (!ChBWerbeGraf.checked()) return;
    util::runGuarded(errors_, platform_.messages, [this] {
        util::ErrorContext::Step step(errors_, kAdvertChoiceError);
        choosePicture(false);
    });
}

void TOption::choosePicture(bool logo) {
    platform::FileDialogRequest request;
    request.title = logo ? "Öffnen Logo-Grafik" : "Öffnen Werbegrafik";
    request.filter = logo ? "Logo oben links (*.bmp)|*.bmp" : "Werbegrafik unterer Seitenrand (*.bmp)|*.bmp";
    request.startFolder = logo ? logoFolder_ : advertFolder_;
    request.defaultExtension = "bmp";
    const std::optional<std::string> file = platform_.files.openFile(request);
    // A cancelled dialog or an empty name leaves everything unchanged.
    if (!file || file->empty()) return;
    if (!fileExists(*file)) {
        platform_.messages.information(logo ? logoMissingMessage(*file) : advertMissingMessage(*file));
        return;
    }
    const std::string name = fileNameOf(*file);
    // The limit counts characters, not bytes, so umlauts count once.
    if (util::characterCount(name) > lists::PictureNames::kMaxFileNameLength) {
        platform_.messages.error(logo ? logoNameTooLongMessage(name) : advertNameTooLongMessage(name));
        return;
    }
    takePicture(logo, *file);
}

void TOption::takePicture(bool logo, const std::string& file) {
    const std::string name = fileNameOf(file);
    // The extension of four characters is dropped for the stored picture name, as in
    // showAdvertFile().
    const std::string stem = util::cutToCharacters(name, util::characterCount(name) - 4);
    if (logo) {
        pictures_.setLogo(stem);
        logoFile_ = file;
        logoFolder_ = folderOf(file);
        EdLogoDatei.setText(name);
    } else {
        pictures_.setAdvert(stem);
        advertFile_ = file;
        advertFolder_ = folderOf(file);
        EdWerbeDatei.setText(name);
    }
    loadPreview();
}

void TOption::BtnOKClick() {
    // Without an open regatta OK only closes: neither the record nor the INI file is written.
    if (!regattaOpen()) {
        close();
        return;
    }
    RegattaOptions confirmed;
    postRegatta(
        [&](store::View& regatta) {
            // The shown values are laid over the record's current options, so fields outside the
            // dialog stay as stored.
            confirmed = optionsShown(RegattaOptions::fromRecord(regatta));
            confirmed.writeRecord(regatta);
        },
        true);
    windUnit_ = store::windUnitOf(confirmed.Wind, store::kWindKnots);
    courseUnit_ = store::courseUnitOf(confirmed.Bahn, store::kCourseKilometres);
    setCaptions(confirmed.Sprache);
    // Other windows are told only when the DSV number is to be suppressed.
    if (confirmed.flag("DSV") && links_.federationNumbersSuppressed) links_.federationNumbersSuppressed();
    close();
    // The INI defaults are written after the dialog closes; they include the club fields and the
    // options just confirmed.
    writeIniDefaults(confirmed);
    if (links_.refreshEntryWindow) links_.refreshEntryWindow();
}

void TOption::writeIniDefaults(const RegattaOptions& options) {
    util::IniFile ini = loadIni();
    club_ = {EdClubAbk.text(), EdClubName.text(), EdClubStrasse.text(),
             EdClubOrt.text(), EdClubTel.text(),  EdClubRevier.text()};
    club_.write(ini);
    ini.writeBool("Daten", "ImmerYstick", ChBImmerYstick.checked());
    options.writeIni(ini);
    settings_.values().StromFaktor = ComboStromFaktor.selectedItem();
    ini.writeString("Daten", "StromFaktor", settings_.values().StromFaktor);
    // The graphics folder follows the logo's folder only when a logo file is set; otherwise the
    // old folder is written back.
    if (!logoFile_.empty()) settings_.values().GrafikDir = folderOf(logoFile_);
    ini.writeString("Drucken", "GrafikDir", settings_.values().GrafikDir);
    ini.save(settings_.folders().settingsIniFile);
}

// A cancel leaves the regatta as it was when the dialog opened: the Regatta record is not touched,
// the organising club is read again from the INI file, and every choice made since the dialog
// opened (units, picture names, current factor, jury field) is put back.
void TOption::BtnAbbrechenClick() {
    readOrganisingClub();
    // Compared before the restore, which puts Settings' factor back to the snapshot's value.
    const bool factorChanged = settings_.values().StromFaktor != opened_.factorText;
    restoreDialogState(opened_);
    if (regattaOpen() && !dm_.view(store::ViewId::Regatta).isEmpty()) {
        const RegattaOptions stored = RegattaOptions::fromRecord(dm_.view(store::ViewId::Regatta));
        const bool jury = stored.flag("Schiedsrichter");
        // The jury field is told only when the box differs from the stored flag.
        if (ChBSchiedsrichter.checked() != jury && links_.showJuryField) links_.showJuryField(jury);
        // The check boxes go back to the record; the club was read again above and the remaining
        // values come from the snapshot.
        showOptions(stored);
    }
    if (factorChanged && links_.currentFactorChanged)
        links_.currentFactorChanged(ComboStromFaktor.selectedItem());
    close();
}

TOption::DialogState TOption::dialogState() const {
    // The snapshot holds everything Cancel must put back that is neither in the Regatta record nor
    // in the club fields: radio and combo indexes, spin values, Settings' factor and font sizes,
    // picture names, files, folders and the preview.
    DialogState state;
    state.wind = RGrpWind.itemIndex();
    state.course = RGrpBahn.itemIndex();
    state.shape = RGrpGrafikForm.itemIndex();
    state.names = RGrpNamen.itemIndex();
    state.heading = RGrpHtmKopf.itemIndex();
    state.factor = ComboStromFaktor.itemIndex();
    for (const auto& spin : SpinEdHtm)
        state.sizes.push_back(spin->value());
    state.factorText = settings_.values().StromFaktor;
    state.fontSizes = settings_.values().FontGroesse;
    state.pictures = pictures_;
    state.logoFile = logoFile_;
    state.advertFile = advertFile_;
    state.logoFolder = logoFolder_;
    state.advertFolder = advertFolder_;
    state.logoName = EdLogoDatei.text();
    state.advertName = EdWerbeDatei.text();
    state.preview = preview_;
    return state;
}

void TOption::restoreDialogState(const DialogState& state) {
    RGrpWind.setItemIndex(state.wind);
    RGrpBahn.setItemIndex(state.course);
    RGrpGrafikForm.setItemIndex(state.shape);
    RGrpNamen.setItemIndex(state.names);
    RGrpHtmKopf.setItemIndex(state.heading);
    ComboStromFaktor.setItemIndex(state.factor);
    // Only as many values are restored as both the controls and the snapshot have.
    for (std::size_t i = 0; i < SpinEdHtm.size() && i < state.sizes.size(); ++i)
        SpinEdHtm[i]->setValue(state.sizes[i]);
    settings_.values().StromFaktor = state.factorText;
    settings_.values().FontGroesse = state.fontSizes;
    pictures_ = state.pictures;
    logoFile_ = state.logoFile;
    advertFile_ = state.advertFile;
    logoFolder_ = state.logoFolder;
    advertFolder_ = state.advertFolder;
    EdLogoDatei.setText(state.logoName);
    EdWerbeDatei.setText(state.advertName);
    preview_ = state.preview;
    // The view is told even when nothing changed, so it redraws the restored preview.
    if (OnPreviewChanged) OnPreviewChanged();
}

// ---- messages --------------------------------------------------------------------------------

std::string TOption::logoMissingMessage(const std::string& file) {
    // Message texts use "\r" to break lines, like the program's other messages.
    return "Die Grafik für das Logo oben links\r" + file + "\r" + "wurde nicht gefunden!";
}

std::string TOption::advertMissingMessage(const std::string& file) {
    return "Die Werbegrafik für den unteren Seitenrand\r" + file + "\r" + "wurde nicht gefunden!";
}

std::string TOption::choosePictureHint() {
    return "Bitte wählen Sie unter \"Optionen > Listendruck\" eine Grafikdatei.";
}

std::string TOption::pictureLoadMessage(const std::string& file) {
    return "Beim Laden der Grafik \"" + file + "\"" + "\r" + "ist ein Fehler aufgetreten!";
}

std::string TOption::logoNameTooLongMessage(const std::string& name) {
    return "Der Dateiname der Logo-Datei \"" + name + "\" ist zu lang!" + "\r" +
           "Maximal sind 18 Zeichen erlaubt.";
}

std::string TOption::advertNameTooLongMessage(const std::string& name) {
    return "Der Dateiname der Werbegrafik \"" + name + "\" ist zu lang!" + "\r" +
           "Maximal sind 18 Zeichen erlaubt.";
}

} // namespace kw::shell
