/*
 * Converts a regatta's options between its Regatta record and the defaults kept in the settings
 * INI file. The kFlagOptions table drives the flag loops of all four conversions: `field` names
 * the record field, and `section` and `key` name the INI entry. `fromRecord` and `writeRecord`
 * copy every option. `fromIni` and `writeIni` handle only the options the INI file keeps, and turn
 * the unit and layout choices between digit text and integers.
 */
#include "shell/RegattaOptions.h"

#include "store/RegattaUnits.h"
#include "store/View.h"
#include "util/IniFile.h"

#include <cmath>

namespace kw::shell {

// Adding an entry adds one flag to the record, the INI file and the `flags` map at once, because
// every flag conversion loops over this table.
const std::vector<FlagOption> kFlagOptions = {
    {"Land", "Daten", "Land"},
    {"CheckIn", "Daten", "CheckIn"},
    {"MeldeKarte", "Daten", "MeldeKarte"},
    {"SegelAnw", "Daten", "SegelAnweisung"},
    {"YachtNa_SNr", "Daten", "YachtName"},
    {"Schiedsrichter", "Daten", "Schiedsrichter"},
    {"YNameListe", "Daten", "NurYachtNameAufListe"},
    {"IndYstK", "Daten", "IndivYstKorrektur"},
    {"JGLang", "Daten", "Geburtsdatum"},
    {"DSV", "Daten", "KeineDSVNr"},
    {"BugNr_SNr", "Daten", "Bugnummer"},
    {"BugNr_Liste", "Daten", "NurBugNrAufListe"},
    {"NmGeld", "Daten", "NachmeldeGeld"},
    {"NamenNeben", "Drucken", "NamenInReihe"},
    {"MarginsErweit", "Drucken", "Listenränder"},
    {"Grafik", "Drucken", "Logo"},
    {"WerbeGraf", "Drucken", "Footer"},
    {"HTM_KopfErweit", "HTML", "Erweit_Kopf"},
    {"HTM_Club", "HTML", "VeranstClub"},
    {"HTM_Veranst", "HTML", "VeranstName"},
    {"HTM_ErgKl", "HTML", "WertKlasse"},
    {"HTM_Datum", "HTML", "VeranstDatum"},
    {"HTM_PktSyst", "HTML", "PktSyst"},
    {"HTM_WertArt", "HTML", "WertArt"},
    {"HTM_WFLTR", "HTML", "WFLtr"},
    {"HTM_Jury", "HTML", "Jury"},
    {"HTM_Revier", "HTML", "Revier"},
};

namespace {

// A unit or layout key of the INI file: its digit when the value is 1 or more, else empty.
std::string digitOf(const util::IniFile& ini, const char* section, const char* key) {
    // The default of -1 makes a missing key, 0 and negative values all give "": Wind=2 gives "2",
    // Wind=0 gives "".
    const int value = ini.readInteger(section, key, -1);
    return value >= 1 ? std::to_string(value) : std::string();
}

} // namespace

bool RegattaOptions::flag(const std::string& field) const {
    const auto it = flags.find(field);
    // A field that has no entry in `flags` counts as off.
    return it != flags.end() && it->second;
}

RegattaOptions RegattaOptions::fromRecord(const store::View& regatta) {
    RegattaOptions o;
    for (const FlagOption& f : kFlagOptions)
        o.flags[f.field] = regatta.asBool(f.field);
    o.KombiWert = regatta.asInt("KombiWert");
    o.Wind = regatta.asText("Wind");
    o.Bahn = regatta.asText("Bahn");
    o.NamenStrukt = regatta.asText("NamenStrukt");
    o.GrafikForm = regatta.asText("GrafikForm");
    o.TopMargin = regatta.asNumber("TopMargin");
    o.BottomMargin = regatta.asNumber("BottomMargin");
    o.Sprache = regatta.asText("Sprache");
    o.GrafikName = regatta.asText("GrafikName");
    o.FontHTMKopf = regatta.asText("FontHTMKopf");
    return o;
}

void RegattaOptions::writeRecord(store::View& regatta) const {
    for (const FlagOption& f : kFlagOptions)
        regatta.setBool(f.field, flag(f.field));
    regatta.setInt("KombiWert", KombiWert);
    regatta.setText("Wind", Wind);
    regatta.setText("Bahn", Bahn);
    regatta.setText("NamenStrukt", NamenStrukt);
    regatta.setText("GrafikForm", GrafikForm);
    regatta.setNumber("TopMargin", TopMargin);
    regatta.setNumber("BottomMargin", BottomMargin);
    regatta.setText("Sprache", Sprache);
    regatta.setText("GrafikName", GrafikName);
    regatta.setText("FontHTMKopf", FontHTMKopf);
}

RegattaOptions RegattaOptions::fromIni(const util::IniFile& ini) {
    RegattaOptions o;
    for (const FlagOption& f : kFlagOptions)
        o.flags[f.field] = ini.readBool(f.section, f.key, false);
    // The combined-scoring count is kept under the INI key "SekWert", not under its record field
    // name.
    o.KombiWert = ini.readInteger("Daten", "SekWert", 0);
    o.Wind = digitOf(ini, "Daten", "Wind");
    o.Bahn = digitOf(ini, "Daten", "Bahn");
    o.GrafikForm = digitOf(ini, "Drucken", "LogoForm");
    o.NamenStrukt = digitOf(ini, "Drucken", "NamensStruktur");
    // The margins are read as whole numbers; `writeIni` rounds them back with `lround`, so 12.5 is
    // stored as 13.
    o.TopMargin = ini.readInteger("Drucken", "Rand_Oben", 0);
    o.BottomMargin = ini.readInteger("Drucken", "Rand_Unten", 0);
    return o;
}

// Sprache, GrafikName and FontHTMKopf are not written here, which is why `fromIni` leaves them
// empty.
void RegattaOptions::writeIni(util::IniFile& ini) const {
    for (const FlagOption& f : kFlagOptions)
        ini.writeBool(f.section, f.key, flag(f.field));
    ini.writeInteger("Daten", "SekWert", KombiWert);
    ini.writeInteger("Daten", "Wind", store::windUnitOf(Wind, store::kWindMetresPerSecond));
    ini.writeInteger("Daten", "Bahn", store::courseUnitOf(Bahn, store::kCourseKilometres));
    ini.writeInteger("Drucken", "LogoForm", store::storedChoice(GrafikForm, 3, 1));
    ini.writeInteger("Drucken", "NamensStruktur", store::storedChoice(NamenStrukt, 3, 1));
    // `lround` rounds halves away from zero: 2.5 gives 3 and 2.4 gives 2.
    ini.writeInteger("Drucken", "Rand_Oben", static_cast<int>(std::lround(TopMargin)));
    ini.writeInteger("Drucken", "Rand_Unten", static_cast<int>(std::lround(BottomMargin)));
}

} // namespace kw::shell
