#pragma once

#include <string>

namespace kw::util {
class IniFile;
}

namespace kw::lists {

// The club that organises the event, printed in the list headings; kept only in the settings INI
// file, section "Club".
struct OrganisingClub {
    std::string Abkuerzung;
    std::string Name;
    std::string Strasse;
    std::string Ort;
    std::string Tel;
    std::string Revier;

    static OrganisingClub read(const util::IniFile& ini);
    void write(util::IniFile& ini) const;
    bool operator==(const OrganisingClub&) const = default;
};

} // namespace kw::lists
