// kielwasser-cli: headless access to the regatta files and the scoring engine. It links no Qt: the
// verbs that write printed lists and `serve` load the list renderer and the results server as
// plug-ins from the program's folder or the installed library folder.
#include "cli/CommandLine.h"

#include "platform/ProgramArguments.h"
#include "platform/SharedLibrary.h"
#include "shell/Plugins.h"
#include "shell/SettingsFolderChooser.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The folder of the program file, or else of the name it was started by; empty when neither is known.
std::string programFolder(const char* argv0) {
    std::string folder = kw::platform::programFolder();
    if (!folder.empty()) return folder;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::absolute(argv0 ? argv0 : "", ec);
    return ec || !program.has_parent_path() ? std::string() : program.parent_path().string();
}

// The settings INI file the desktop program uses when it is installed beside this tool: its
// settings folder found as the desktop program finds it (the folder files in the program folder, or
// in the user's configuration folder when installed), without writing the folder files. Empty when
// the program's folder is not known.
std::string desktopSettingsFile(const std::string& programFolder) {
    if (programFolder.empty()) return {};
    return kw::shell::SettingsFolderChooser(programFolder, kw::cli::kDesktopProgramName,
                                            kw::shell::UserFolders::fromEnvironment())
        .lookUp()
        .settingsIniFile;
}

} // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A file that reaches the size limit fails its write like a full disk, with the program's message
    // and the stored group left as it was, instead of ending the program at once.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const std::vector<std::string> args = kw::platform::programArguments(argc, argv);
    const std::string folder = programFolder(argc > 0 ? argv[0] : nullptr);
    kw::shell::Plugins plugins(kw::shell::Plugins::installedFolders(folder));
    const kw::cli::DesktopSettingsFile settings([&folder] { return desktopSettingsFile(folder); });
    return kw::cli::runCommandLine(args, std::cout, std::cerr, nullptr, settings, &plugins);
}
