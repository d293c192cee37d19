/*
 * Reads and writes the organising club's six text fields under one INI section, each under a key
 * named like its field.
 */
#include "lists/OrganisingClub.h"

#include "util/IniFile.h"

namespace kw::lists {

namespace {
constexpr const char* kSection = "Club";
}

OrganisingClub OrganisingClub::read(const util::IniFile& ini) {
    // The braced list fills the fields in declaration order, so reordering the struct or these
    // calls would swap the values.
    return {ini.readString(kSection, "Abkuerzung"), ini.readString(kSection, "Name"),
            ini.readString(kSection, "Strasse"),    ini.readString(kSection, "Ort"),
            ini.readString(kSection, "Tel"),        ini.readString(kSection, "Revier")};
}

void OrganisingClub::write(util::IniFile& ini) const {
    ini.writeString(kSection, "Abkuerzung", Abkuerzung);
    ini.writeString(kSection, "Name", Name);
    ini.writeString(kSection, "Strasse", Strasse);
    ini.writeString(kSection, "Ort", Ort);
    ini.writeString(kSection, "Tel", Tel);
    ini.writeString(kSection, "Revier", Revier);
}

} // namespace kw::lists
