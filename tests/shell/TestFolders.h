#pragma once

#include "shell/ProgramFolders.h"

#include <string>

namespace kw::test {

// Program, settings and folder-file folder all in one test folder (ending in a separator), with the
// settings file "kielwasser.ini" there.
inline shell::ProgramFolders foldersIn(const std::string& folder) {
    shell::ProgramFolders f;
    f.programFolder = f.folderFileFolder = f.settingsFolder = folder;
    f.programFileName = "kielwasser";
    f.settingsIniFile = folder + "kielwasser.ini";
    return f;
}

} // namespace kw::test
