#pragma once

#include "shell/ProgramFolders.h"

#include <optional>
#include <string>

namespace kw::util {
class IniFile;
}

namespace kw::shell {

// Decides at start where the settings live, and keeps the folder files up to date.
//
// "IniDateiOrdner.ini" (with its back-up "IniDateiOrdnerBU.ini") beside the program names the
// settings folder; "IniDateiOrdner_2.ini" in the settings folder remembers the drive letter of the
// program folder at the last start. A fresh installation ships "ErsterStart=1" and "LetztesLW=*";
// the first start then takes the program folder and writes the default folders of the file dialogs
// once. When the program is started from another drive letter, the stored folders follow it.
//
// An installed program (its shipped files in kInstalledDataFolder beside its folder, or a program
// folder it cannot write) writes nothing into its own folder: the folder files live in the user's
// configuration folder, which then also stands in for the program folder as the default settings
// folder. The first start of each user counts as a fresh installation: the default folders of the
// file dialogs are written, and the files the program brings along (example data, club and
// boat-type files, column maps of the registration import) are copied into the user's folders, the
// example data into "Beisp-Daten" of the user's data folder, where the file dialogs start.
class SettingsFolderChooser {
public:
    // programFolder ends with a separator; programFileName is the name of the program file.
    SettingsFolderChooser(std::string programFolder, std::string programFileName, UserFolders user);

    // Chooses the settings folder, writes what the rules write and returns all program folders.
    ProgramFolders choose();
    // The folders the program would choose, found without writing anything: for the tools beside
    // the program, which use its settings but leave the folder files to it. Before the program's
    // first start the settings folder is the folder of the folder files.
    ProgramFolders lookUp() const;

    static bool isWritableFolder(const std::string& folder);
    bool installed() const { return installed_; }

private:
    std::string folderFromFolderFile();
    std::string folderFromBackup();
    ProgramFolders foldersIn(const std::string& settingsFolder) const;
    void updateSecondFolderFile(const ProgramFolders& folders) const;
    void writeInstallationDefaults(const ProgramFolders& folders) const;
    void copyShippedFiles(const ProgramFolders& folders) const;
    void moveFoldersToDrive(const ProgramFolders& folders) const;
    std::string driveText() const;

    std::string programFolder_;
    std::string programFileName_;
    std::string home_; // the folder of the folder files, default settings folder
    std::string shipped_;  // the files the program brings along
    std::string userData_; // installed: the user's data folder; else empty
    bool installed_ = false;
    std::optional<char> drive_;
};

} // namespace kw::shell
