// The desktop program: chooses the settings folder, reads the settings, opens the main window.

#include "shell/Program.h"
#include "shell/Settings.h"
#include "shell/SettingsFolderChooser.h"
#include "shell/Startup.h"
#include "shell/TMainForm.h"
#include "shell/TUserPath.h"
#include "ui/EntryWindowSetup.h"
#include "ui/GermanDialogs.h"
#include "ui/MainWindow.h"
#include "ui/OptionDialog.h"
#include "ui/QtPlatform.h"
#include "ui/RegistrationDialog.h"
#include "ui/RegistrationProtocolWindow.h"

#include "Version.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <cstring>
#include <iostream>

namespace {

constexpr const char* kUsage =
    "Aufruf: kielwasser [REGATTA.r47]\n"
    "Startet Kielwasser, die Auswertung von Segel- und Windsurf-Regatten, und öffnet die genannte\n"
    "Regatta (ihre Hauptdatei .r47).\n"
    "  --version  zeigt die Programmversion\n"
    "  --help     zeigt diesen Text\n";

// A folder of the user for the program, with a separator at the end; "" when there is none.
std::string userFolder(QStandardPaths::StandardLocation location) {
    const QString folder = QStandardPaths::writableLocation(location);
    return folder.isEmpty() ? std::string() : QDir::toNativeSeparators(folder + "/").toStdString();
}

// The program folder is the folder of the program file; when the program is installed, the
// settings go to the user's configuration folder and the copies of what it brings along to the
// user's data folder.
kw::shell::ProgramFolders chooseFolders() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return kw::shell::SettingsFolderChooser(QDir::toNativeSeparators(program.absolutePath()).toStdString(),
                                            program.fileName().toStdString(),
                                            {userFolder(QStandardPaths::AppConfigLocation),
                                             userFolder(QStandardPaths::AppDataLocation)})
        .choose();
}

} // namespace

int main(int argc, char** argv) {
    // Answered before any window is made, also without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "kielwasser " << kw::kProgramVersion << " (" << kw::kProgramCaption << ")\n";
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << kUsage;
            return 0;
        }
    }
    QApplication app(argc, argv);
    // The user's folders are named after the program: ~/.config/Kielwasser, ~/.local/share/Kielwasser.
    QCoreApplication::setApplicationName("Kielwasser");
    QCoreApplication::setApplicationVersion(kw::kProgramVersion);
    kw::ui::GermanDialogs::install(app);
    kw::ui::QtPlatform qt;
    kw::shell::Settings settings(chooseFolders());
    kw::shell::Program program(qt.platform, settings);
    kw::shell::TUserPath userPath(qt.platform, settings);
    kw::ui::MainWindow window(program.mainForm(), userPath);
    qt.desktop.OnViewerFailed = [&program](const std::string& path) {
        program.mainForm().viewerFailed(path);
    };
    kw::ui::OptionDialog options(program.options(), &window);
    program.mainForm().setOptionsDialog([&options](const std::string& page) { options.run(page); });
    options.keepPosition(settings);
    kw::ui::RegistrationDialog registrations(program.registrations().dialog(), &window);
    kw::ui::RegistrationProtocolWindow registrationProtocol(program.registrations().protocolWindow(),
                                                            &window);
    registrations.keepPosition(settings);
    registrationProtocol.usePosition(settings.values().Fenster[kw::shell::kReadOnlyWindowName]);
    kw::ui::EntryWindowSetup entryWindow(program, window);
    // The whole screen, also where no window manager maximises it: the entry grids show as many
    // rows and columns as fit.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableGeometry().size());
    window.showMaximized();

    kw::shell::Startup startup(qt.messages);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        startup.checkScreenWidth(screen->geometry().width());
    startup.checkTableFolder(settings.folders().programFolder);
    // A regatta named on the command line (a double click on its main file) opens once the window shows.
    // (The toolkit has taken its own options out by now. Its list of arguments holds the names as
    // Windows passes them, also with letters outside the Windows code page.)
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(QLatin1Char('-'))) continue;
        const QString& given = arguments[i];
        const std::string mainFile = QDir::toNativeSeparators(QFileInfo(given).absoluteFilePath()).toStdString();
        QTimer::singleShot(0, &window, [&program, mainFile] { program.files().openRegattaFile(mainFile); });
        break;
    }
    return app.exec();
}
