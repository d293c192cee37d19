#pragma once

#include "lists/Captions.h"
#include "lists/OrganisingClub.h"

#include <string>

namespace kw::store {
class Table;
}
namespace kw::util {
class IniFile;
}

namespace kw::lists {

// What the frame of every list reads from the regatta and the installation: event, organiser,
// language, the identification and name options, margins and pictures.
struct FrameData {
    std::string RegName;
    std::string RegDatum;
    std::string WfLeiter;
    bool Schiedsrichter = false;
    std::string SchiedsrName;
    OrganisingClub club;
    bool english = false;
    int windUnit = 2;   // 1 m/s, 2 Beaufort, 3 knots
    int courseUnit = 2; // 1 km, 2 nautical miles
    std::string NamenStrukt;
    bool Land = false;        // country column
    bool YachtNa_SNr = false; // yacht names
    bool YNameListe = false;  // yacht names instead of sail numbers
    bool BugNr_SNr = false;   // bow numbers
    bool BugNr_Liste = false; // bow numbers instead of sail numbers
    bool DSV = false;         // federation numbers suppressed
    bool IndYstK = false;     // individual yardstick corrections
    bool MarginsErweit = false;
    double TopMargin = 0;
    double BottomMargin = 0;
    std::string GrafikName; // "," + logo name + ";" + banner name
    bool Grafik = false;
    int GrafikForm = 1;     // 1 square or circle, 2 horizontal rectangle, 3 vertical rectangle
    std::string logoPath;   // the logo picture file, empty when none is loaded
    bool WerbeGraf = false; // advertising banner at the foot of each page
    std::string bannerPath; // its file
    std::string timestamp;  // when the list was made, as the header shows it

    // The regatta's options from its record; organiser, pictures and timestamp stay as they are.
    void readRegatta(const store::Table& regatta);
    // The organising club and the picture files from the settings INI file ("Club", "Drucken").
    void readSettings(const util::IniFile& ini);
    Captions captions() const { return Captions(english, windUnit, courseUnit); }

    // Identification columns: the country, the sail number and the yacht column (bow number or
    // yacht name, whose header and field are given by yachtHeader/yachtField).
    bool showsSailNo() const;
    bool showsCountry() const { return Land && showsSailNo(); }
    bool showsYachtColumn() const { return YachtNa_SNr || BugNr_SNr; }
    std::string yachtHeader() const { return BugNr_SNr ? "Bug-Nr" : "Yachtname"; }
    std::string yachtField() const { return BugNr_SNr ? "BugNr" : "YachtName"; }
    std::string name(std::string_view surname, std::string_view firstName) const;
};

} // namespace kw::lists
