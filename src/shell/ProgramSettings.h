#pragma once

#include <map>
#include <string>

namespace kw::util {
class IniFile;
}

namespace kw::shell {

// The windows whose position is kept in section "Fenster" ("MeldeImpProt" is read, never written).
inline constexpr const char* kWindowNames[] = {"FormA",      "SeglerWahlZE", "DlgMehrKl",  "DialogClub",
                                               "DlgClSuche", "DialogBoot",   "DlgBoSuche", "DialogStmAdr",
                                               "DlgStaCol",  "DlgStaSeCol",  "DlgGrup",    "DlgStartZt",
                                               "Option",     "MeldeImp",     "Kaenguruh"};
inline constexpr const char* kReadOnlyWindowName = "MeldeImpProt";

// The keys of section "Verzeichnis": last folders of the file dialogs, and the club and boat-type
// files in use ("ClubLesen", "BootLesen", full names).
inline constexpr const char* kFolderKeys[] = {
    "DatenLesen",     "DatenSpeichern", "TextDatei",    "HtmlDatei",      "CSVImportDatei",
    "CSVExportDatei", "MeldeCSVDatei",  "StammLesen",   "StammSpeichern", "StammLoeschen",
    "StammExport",    "BackupInput",    "BackupOutput", "ClubLesen",      "BootLesen"};

// The settings of the installation, as read from the settings INI file at start. Members carry
// the names of their INI keys; a missing key gives the default shown here.
struct ProgramSettings {
    std::map<std::string, std::string> Fenster;     // window name -> position text (WindowPosition)
    std::map<std::string, std::string> Verzeichnis; // key of kFolderKeys -> folder or file name
    std::string FontGroesse = "111111111";          // "HTML": nine font size steps
    int Siegerehrung = 1;                           // "Drucken": 1 all, 2 first third, 3 first n
    int TeamStreicher = -1;                         // "Drucken": discards of team scoring
    std::string GrafikDir;                          // "Drucken": folder of logo and advert pictures
    bool UTF8CSV = false;                           // "Daten": registration CSV file is UTF-8
    std::string StromFaktor;                        // "Daten": current factor
    std::string WfDauer;                            // "Kaenguruh"
    int WfNr = 0;                                   // "Kaenguruh"
    int TagWfDauer = 0;                             // "Kaenguruh"
    int QualiPKl = 0;                               // "MO-Finale"

    static ProgramSettings read(const util::IniFile& ini);
    // Writes what the program keeps at exit (window positions, the "Verzeichnis" keys,
    // "FontGroesse", "Siegerehrung", "TeamStreicher" and "UTF8CSV"), each only where it differs from
    // `atStart`, the settings as read at start: a key that this run left as it was keeps what
    // another program (kielwasser-cli, a second desktop program) wrote into the file meanwhile.
    // Other keys are written by the operations they belong to and stay as they are in the file.
    void writeChanges(util::IniFile& ini, const ProgramSettings& atStart) const;

    std::string folder(const std::string& key) const;
};

} // namespace kw::shell
