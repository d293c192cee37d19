#pragma once

#include <map>
#include <string>
#include <vector>

namespace kw::store {
class View;
}
namespace kw::util {
class IniFile;
}

namespace kw::shell {

// One yes/no option of a regatta: its field in the Regatta record and its default in the settings
// INI file.
struct FlagOption {
    const char* field;
    const char* section;
    const char* key;
};

// The yes/no options, in the order of the options dialog.
extern const std::vector<FlagOption> kFlagOptions;

// The options of a regatta as its Regatta record holds them. The settings INI file keeps the same
// options as defaults for the next new regatta.
struct RegattaOptions {
    std::map<std::string, bool> flags; // by field name, for every entry of kFlagOptions
    int KombiWert = 0;                 // number of secondary scorings, 0 to 5
    std::string Wind;                  // "1" m/s, "2" Beaufort, "3" knots, empty
    std::string Bahn;                  // "1" km, "2" nautical miles, empty
    std::string NamenStrukt;           // "1", "2", "3", empty
    std::string GrafikForm;            // "1", "2", "3", empty
    double TopMargin = 0;
    double BottomMargin = 0;
    std::string Sprache; // "Deutsch" or "Englisch"
    std::string GrafikName;
    std::string FontHTMKopf;

    bool flag(const std::string& field) const;
    void setFlag(const std::string& field, bool on) { flags[field] = on; }

    // Reads the options of the record shown in (or being edited in) the view.
    static RegattaOptions fromRecord(const store::View& regatta);
    // Writes them into the record being edited in the view.
    void writeRecord(store::View& regatta) const;

    // The defaults of the settings INI file: flags false, "SekWert" 0, "Wind", "Bahn", "LogoForm" and
    // "NamensStruktur" as their digit when 1 or more (else empty), margins 0. Language, picture
    // names and font sizes are not kept there and stay empty.
    static RegattaOptions fromIni(const util::IniFile& ini);
    // Writes the defaults: every flag and "SekWert"; "Wind" 1 to 3, "Bahn" 1 or 2, "LogoForm" and
    // "NamensStruktur" 1 to 3 (the dialog's choices, so never empty), the margins as numbers.
    void writeIni(util::IniFile& ini) const;
};

} // namespace kw::shell
