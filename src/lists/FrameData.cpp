/*
 * Fills the list frame's options from the regatta record and the settings file, then derives from
 * those options which identification columns a list shows and how names are formatted. readRegatta
 * supplies GrafikName, which readSettings turns into the logo path. Because of that, readRegatta
 * has to run before readSettings.
 */
#include "lists/FrameData.h"

#include "lists/NameFormatter.h"
#include "lists/PictureNames.h"
#include "lists/RecordText.h"
#include "store/RegattaUnits.h"
#include "util/IniFile.h"
#include "util/FilePaths.h"

#include <filesystem>

namespace kw::lists {

// Only the first record of the regatta table is read.
void FrameData::readRegatta(const store::Table& regatta) {
    const RecordText r = RecordText::first(regatta);
    RegName = r.text("RegName");
    RegDatum = r.text("RegDatum");
    WfLeiter = r.text("WfLeiter");
    Schiedsrichter = r.flag("Schiedsrichter");
    SchiedsrName = r.text("SchiedsrName");
    // English captions apply only when the stored language is exactly "Englisch"; any other text
    // selects German.
    english = r.text("Sprache") == "Englisch";
    windUnit = store::regattaWindUnit(r.text("Wind"));
    courseUnit = store::courseUnitOf(r.text("Bahn"), store::kCourseNauticalMiles);
    NamenStrukt = r.text("NamenStrukt");
    Land = r.flag("Land");
    YachtNa_SNr = r.flag("YachtNa_SNr");
    YNameListe = r.flag("YNameListe");
    BugNr_SNr = r.flag("BugNr_SNr");
    BugNr_Liste = r.flag("BugNr_Liste");
    DSV = r.flag("DSV");
    IndYstK = r.flag("IndYstK");
    MarginsErweit = r.flag("MarginsErweit");
    TopMargin = r.number("TopMargin");
    BottomMargin = r.number("BottomMargin");
    Grafik = r.flag("Grafik");
    GrafikName = r.text("GrafikName");
    GrafikForm = store::storedChoice(r.text("GrafikForm"), 3, 1);
    WerbeGraf = r.flag("WerbeGraf");
}

void FrameData::readSettings(const util::IniFile& ini) {
    club = OrganisingClub::read(ini);
    // An empty logo name leaves logoPath empty, instead of producing the bare picture folder.
    const std::string logo = PictureNames::fileName(PictureNames(GrafikName).logo());
    const std::string folder = ini.readString("Drucken", "GrafikDir");
    logoPath = logo.empty() ? std::string() : util::textOf(util::pathOf(folder) / util::pathOf(logo));
    bannerPath = ini.readString("Drucken", "FooterGrafik");
}

// The sail number is hidden only when a yacht column is on and one of the replace options is set.
// For example, YachtNa_SNr on with both YNameListe and BugNr_Liste off still shows the sail
// number.
bool FrameData::showsSailNo() const {
    return !((YachtNa_SNr || BugNr_SNr) && (YNameListe || BugNr_Liste));
}

std::string FrameData::name(std::string_view surname, std::string_view firstName) const {
    return formatName(surname, firstName, NamenStrukt);
}

} // namespace kw::lists
