#pragma once

#include <string>

namespace kw::shell {

// The files that tell where the settings live.
inline constexpr const char* kFolderFile = "IniDateiOrdner.ini";
inline constexpr const char* kFolderFileBackup = "IniDateiOrdnerBU.ini";
inline constexpr const char* kSecondFolderFile = "IniDateiOrdner_2.ini";
inline constexpr const char* kGridViewFile = "GridView.ini";
inline constexpr const char* kExampleDataFolder = "Beisp-Daten";

// The folders every part of the program works from; each folder ends with a separator.
struct ProgramFolders {
    std::string programFolder;     // folder of the program file
    std::string programFileName;   // name of the program file, without folder
    std::string folderFileFolder;  // where "IniDateiOrdner.ini" and its back-up live: the program
                                   // folder, or the user's configuration folder where the program
                                   // folder is not writable
    std::string settingsFolder;    // folder of the settings INI file and its companions
    std::string settingsIniFile;   // full name of the settings INI file
    std::string exampleDataFolder; // program folder + "Beisp-Daten"

    // The settings INI file of a settings folder: the program file's name with extension ".ini".
    std::string settingsIniFileIn(const std::string& folder) const;
};

} // namespace kw::shell
