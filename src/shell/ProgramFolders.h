#pragma once

#include <string>

namespace kw::shell {

// The files that tell where the settings live.
inline constexpr const char* kFolderFile = "IniDateiOrdner.ini";
inline constexpr const char* kFolderFileBackup = "IniDateiOrdnerBU.ini";
inline constexpr const char* kSecondFolderFile = "IniDateiOrdner_2.ini";
inline constexpr const char* kGridViewFile = "GridView.ini";
inline constexpr const char* kExampleDataFolder = "Beisp-Daten";
// An installed program finds the files it brings along (user guide, example data, column maps of
// the registration import) in this folder relative to its own folder ("/usr/bin/" ->
// "/usr/share/kielwasser/").
inline constexpr const char* kInstalledDataFolder = "../share/kielwasser";
// On Windows the setup program puts everything into the program folder, with its uninstaller: a
// program folder holding it is an installation.
inline constexpr const char* kUninstallerFile = "Deinstallieren.exe";
// The club and boat-type files an installation brings along.
inline constexpr const char* kShippedClubFile = "Clubs-4_2014.db";
inline constexpr const char* kShippedBoatFile = "Boote-4_2014.db";
// Below the folder of the user's copies: the copies of regattas opened from a folder the user cannot
// write.
inline constexpr const char* kWriteProtectedCopies = "Kopien/";

// The folders every part of the program works from; each folder ends with a separator.
//
// Run from its build folder, the program keeps everything in its own folder. Installed (the files it
// brings along lie in kInstalledDataFolder, the setup program's uninstaller lies beside it, or its
// folder is not writable) it writes nothing there:
// the folder files and the settings go to the user's configuration folder, and the copies of the
// files it brings along (club and boat-type files, example data) to the user's data folder.
struct ProgramFolders {
    std::string programFolder;     // folder of the program file
    std::string programFileName;   // name of the program file, without folder
    std::string folderFileFolder;  // where "IniDateiOrdner.ini" and its back-up live: the program
                                   // folder, or the user's configuration folder when installed
    std::string settingsFolder;    // folder of the settings INI file and its companions
    std::string settingsIniFile;   // full name of the settings INI file
    std::string exampleDataFolder; // where the file dialogs start on a first start: the program
                                   // folder's "Beisp-Daten", installed the user's copy of it
    std::string shippedDataFolder; // the files the program brings along (empty: the program folder)
    std::string userDataFolder;    // the user's copies of them (empty: the settings folder)
    bool installed = false;

    // The settings INI file of a settings folder: the program file's name with extension ".ini".
    std::string settingsIniFileIn(const std::string& folder) const;
    // Where the user guide, the example data and the shipped column maps are read from.
    std::string shippedFolder() const { return shippedDataFolder.empty() ? programFolder : shippedDataFolder; }
    // Where the club and boat-type files the program brings along are copied for use.
    std::string copiesFolder() const { return userDataFolder.empty() ? settingsFolder : userDataFolder; }
};

// The user's own folders for an installed program, each ending with a separator.
struct UserFolders {
    std::string config; // settings: the folder files, the settings INI file and its companions
    std::string data;   // copies of the club and boat-type files and of the example data

    // Found from the environment as the desktop toolkit finds them for the program "Kielwasser":
    // $XDG_CONFIG_HOME (or ~/.config) and $XDG_DATA_HOME (or ~/.local/share), on Windows the local
    // and the roaming application data folders. Empty folders when none of these is set.
    static UserFolders fromEnvironment();
};

} // namespace kw::shell
