// Start-up of the desktop program: from nothing to the main window shown with its entry window
// (settings read, program objects, every page and dialog built), and opening the example regatta
// in it. Goal on the reference machine: under 1 s each. Runs on the offscreen platform when no
// display is set; needs the example data beside the program (built with the program).

#include "BenchPlatform.h"
#include "platform/Platform.h"
#include "shell/Program.h"
#include "shell/Settings.h"
#include "shell/TUserPath.h"
#include "ui/EntryWindowSetup.h"
#include "ui/MainWindow.h"
#include "ui/OptionDialog.h"
#include "ui/RegistrationDialog.h"
#include "ui/RegistrationProtocolWindow.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace kw;

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_startup";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Answers the open dialog with one file, every other dialog with Cancel.
class OneFile : public bench::NoFiles {
public:
    std::optional<std::string> openFile(const platform::FileDialogRequest&) override { return file; }
    std::string file;
};

struct Platform {
    bench::SilentMessages messages;
    OneFile files;
    bench::NoDesktop desktop;
    bench::FixedClock clock;
    platform::Platform platform{messages, files, desktop, clock};
};

shell::ProgramFolders foldersIn(const std::string& folder) {
    shell::ProgramFolders f;
    f.programFolder = f.folderFileFolder = f.settingsFolder = folder;
    f.programFileName = "kielwasser";
    f.settingsIniFile = folder + "kielwasser.ini";
    f.exampleDataFolder = QCoreApplication::applicationDirPath().toStdString() + "/Beisp-Daten/";
    return f;
}

// The desktop program as its main() puts it together, shown.
struct Desktop {
    shell::Settings settings;
    shell::Program program;
    shell::TUserPath userPath;
    ui::MainWindow window;
    ui::OptionDialog options;
    ui::RegistrationDialog registrations;
    ui::RegistrationProtocolWindow registrationProtocol;
    ui::EntryWindowSetup entryWindow;

    Desktop(Platform& p, const std::string& folder)
        : settings(foldersIn(folder)), program(p.platform, settings), userPath(p.platform, settings),
          window(program.mainForm(), userPath), options(program.options(), &window),
          registrations(program.registrations().dialog(), &window),
          registrationProtocol(program.registrations().protocolWindow(), &window),
          entryWindow(program, window) {
        program.mainForm().setOptionsDialog([this](const std::string& page) { options.run(page); });
        window.show();
        QApplication::processEvents();
    }
};

void BM_StartToShownMainWindow(benchmark::State& state) {
    application();
    Platform p;
    QTemporaryDir dir;
    for (auto _ : state) {
        auto desktop = std::make_unique<Desktop>(p, dir.path().toStdString() + "/");
        benchmark::DoNotOptimize(desktop->window.isVisible());
        state.PauseTiming();
        desktop.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToShownMainWindow)->Unit(benchmark::kMillisecond);

// A copy of the example regatta is opened and shown on the class page; closing it is not timed.
void BM_OpenExampleRegatta(benchmark::State& state) {
    application();
    Platform p;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    const std::filesystem::path examples =
        QCoreApplication::applicationDirPath().toStdString() + "/Beisp-Daten";
    for (const auto& f : std::filesystem::directory_iterator(examples))
        if (f.path().stem() == "Beispielregatta")
            std::filesystem::copy_file(f.path(), folder + f.path().filename().string());
    p.files.file = folder + "Beispielregatta.r47";
    Desktop desktop(p, folder);
    for (auto _ : state) {
        desktop.program.files().openRegatta();
        QApplication::processEvents();
        if (!desktop.program.files().isOpen()) state.SkipWithError("the example regatta did not open");
        state.PauseTiming();
        desktop.program.files().closeRegatta();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenExampleRegatta)->Unit(benchmark::kMillisecond);

} // namespace
