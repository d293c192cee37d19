#include "shell/ProgramFolders.h"

#include "shell/FolderPath.h"
#include "util/FilePaths.h"

#include <cstdlib>
#include <string>
#include <filesystem>

namespace kw::shell {

namespace fs = std::filesystem;

namespace {

constexpr const char* kApplicationName = "Kielwasser";

// A folder named by the environment. On Windows it is read in its wide form: a user name with
// letters outside the Windows code page ("C:\\Users\\Jürgen") reaches the folder as it is written.
fs::path environmentPath(const char* name) {
#ifdef _WIN32
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = ::_wgetenv(wideName.c_str());
    return value ? fs::path(value) : fs::path();
#else
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
#endif
}

// The application's folder below `base`, or "" when there is no base.
std::string below(const fs::path& base) {
    if (base.empty()) return {};
    return folder_path::withSeparator(util::textOf(base / kApplicationName));
}

} // namespace

std::string ProgramFolders::settingsIniFileIn(const std::string& folder) const {
    return folder + util::textOf(util::pathOf(programFileName).replace_extension(".ini"));
}

UserFolders UserFolders::fromEnvironment() {
#ifdef _WIN32
    return {below(environmentPath("LOCALAPPDATA")), below(environmentPath("APPDATA"))};
#else
    const fs::path home = environmentPath("HOME");
    // A relative XDG folder is invalid and ignored, as the toolkit does.
    const auto xdg = [&](const char* name, const char* underHome) {
        const fs::path set = environmentPath(name);
        if (set.is_absolute()) return set;
        return home.empty() ? fs::path() : home / underHome;
    };
    return {below(xdg("XDG_CONFIG_HOME", ".config")), below(xdg("XDG_DATA_HOME", ".local/share"))};
#endif
}

} // namespace kw::shell
