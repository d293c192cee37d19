#include "shell/ProgramFolders.h"

#include <filesystem>

namespace kw::shell {

std::string ProgramFolders::settingsIniFileIn(const std::string& folder) const {
    return folder + std::filesystem::path(programFileName).replace_extension(".ini").string();
}

} // namespace kw::shell
