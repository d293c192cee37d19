#include "shell/ProgramFolders.h"

#include "shell/FolderPath.h"
#include "util/FilePaths.h"

#include <cstdlib>
#include <filesystem>

namespace kw::shell {

namespace fs = std::filesystem;

namespace {

constexpr const char* kApplicationName = "Kielwasser";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The application's folder below `base`, or "" when there is no base.
std::string below(const fs::path& base) {
    if (base.empty()) return {};
    return folder_path::withSeparator((base / kApplicationName).string());
}

} // namespace

std::string ProgramFolders::settingsIniFileIn(const std::string& folder) const {
    return folder + util::textOf(util::pathOf(programFileName).replace_extension(".ini"));
}

UserFolders UserFolders::fromEnvironment() {
#ifdef _WIN32
    return {below(environment("LOCALAPPDATA")), below(environment("APPDATA"))};
#else
    const std::string home = environment("HOME");
    // A relative XDG folder is invalid and ignored, as the toolkit does.
    const auto xdg = [&](const char* name, const char* underHome) {
        const fs::path set = environment(name);
        if (set.is_absolute()) return set;
        return home.empty() ? fs::path() : fs::path(home) / underHome;
    };
    return {below(xdg("XDG_CONFIG_HOME", ".config")), below(xdg("XDG_DATA_HOME", ".local/share"))};
#endif
}

} // namespace kw::shell
