/*
 * Reads the settings INI file at start and, at exit, writes back only the keys this run changed.
 * `read` fills every member and falls back to the struct's defaults for keys that are missing.
 * `writeChanges` compares each kept value with a second `ProgramSettings` read at start, so a key
 * left unchanged keeps whatever another program wrote into the file meanwhile. `folder` gives ""
 * for a key that has no entry.
 */
#include "shell/ProgramSettings.h"

#include "util/IniFile.h"

namespace kw::shell {

namespace {
constexpr const char* kDefaultFontSizes = "111111111";

// An empty or missing value adds no map entry, and `writeChanges` reads a missing entry as "", so
// the two cases look the same.
void readWindow(const util::IniFile& ini, const char* name, std::map<std::string, std::string>& into) {
    std::string value = ini.readString("Fenster", name);
    if (!value.empty()) into[name] = std::move(value);
}
} // namespace

ProgramSettings ProgramSettings::read(const util::IniFile& ini) {
    ProgramSettings s;
    for (const char* name : kWindowNames)
        readWindow(ini, name, s.Fenster);
    // Read like the other windows, but `writeChanges` loops only over kWindowNames, so this
    // position is never written back.
    readWindow(ini, kReadOnlyWindowName, s.Fenster);
    // Every folder key gets an entry, even when it is empty, so `folder` never has to tell a
    // missing key from an empty one.
    for (const char* key : kFolderKeys)
        s.Verzeichnis[key] = ini.readString("Verzeichnis", key);
    s.FontGroesse = ini.readString("HTML", "FontGroesse", kDefaultFontSizes);
    // A value shorter than nine steps is replaced as a whole, so "1111" becomes "111111111"; a
    // longer value is kept as it is.
    if (s.FontGroesse.size() < 9) s.FontGroesse = kDefaultFontSizes;
    s.Siegerehrung = ini.readInteger("Drucken", "Siegerehrung", 1);
    s.TeamStreicher = ini.readInteger("Drucken", "TeamStreicher", -1);
    s.GrafikDir = ini.readString("Drucken", "GrafikDir");
    s.UTF8CSV = ini.readBool("Daten", "UTF8CSV", false);
    s.StromFaktor = ini.readString("Daten", "StromFaktor");
    s.WfDauer = ini.readString("Kaenguruh", "WfDauer");
    s.WfNr = ini.readInteger("Kaenguruh", "WfNr", 0);
    s.TagWfDauer = ini.readInteger("Kaenguruh", "TagWfDauer", 0);
    s.QualiPKl = ini.readInteger("MO-Finale", "QualiPKl", 0);
    return s;
}

void ProgramSettings::writeChanges(util::IniFile& ini, const ProgramSettings& atStart) const {
    const auto text = [](const std::map<std::string, std::string>& values, const std::string& key) {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    };
    for (const char* name : kWindowNames) {
        const std::string position = text(Fenster, name);
        // An empty position is never written, so a window position cleared in this run leaves the
        // file's value untouched.
        if (!position.empty() && position != text(atStart.Fenster, name)) ini.writeString("Fenster", name, position);
    }
    for (const char* key : kFolderKeys)
        if (folder(key) != atStart.folder(key)) ini.writeString("Verzeichnis", key, folder(key));
    if (FontGroesse != atStart.FontGroesse) ini.writeString("HTML", "FontGroesse", FontGroesse);
    if (Siegerehrung != atStart.Siegerehrung) ini.writeInteger("Drucken", "Siegerehrung", Siegerehrung);
    if (TeamStreicher != atStart.TeamStreicher) ini.writeInteger("Drucken", "TeamStreicher", TeamStreicher);
    if (UTF8CSV != atStart.UTF8CSV) ini.writeBool("Daten", "UTF8CSV", UTF8CSV);
}

std::string ProgramSettings::folder(const std::string& key) const {
    const auto it = Verzeichnis.find(key);
    return it == Verzeichnis.end() ? std::string() : it->second;
}

} // namespace kw::shell
