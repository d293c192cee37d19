// kielwasser-cli: headless access to the regatta files and the scoring engine.
#include "cli/CommandLine.h"

#ifdef KW_WITH_RENDER
#include "ui/render/QtListRenderer.h"
#endif
#ifdef KW_WITH_LIVE
#include "live/Transport.h"
#include "liveserver/LiveHttpServer.h"
#endif

#include "shell/SettingsFolderChooser.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The settings INI file the desktop program uses when it is installed beside this tool: its
// settings folder found as the desktop program finds it (the folder files in the program folder, or
// in the user's configuration folder when installed), without writing the folder files. Empty when
// the program file cannot be found.
std::string desktopSettingsFile(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) program = fs::absolute(argv0 ? argv0 : "", ec);
    if (ec || !program.has_parent_path()) return {};
    return kw::shell::SettingsFolderChooser(program.parent_path().string(), kw::cli::kDesktopProgramName,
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
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef KW_WITH_LIVE
    kw::live::setServeFunction(kw::liveserver::serveUntilInterrupted);
#endif
#ifdef KW_WITH_RENDER
    kw::ui::QtListRenderer lists;
    return kw::cli::runCommandLine(args, std::cout, std::cerr, &lists, desktopSettingsFile(argv[0]));
#else
    return kw::cli::runCommandLine(args, std::cout, std::cerr, nullptr, desktopSettingsFile(argv[0]));
#endif
}
