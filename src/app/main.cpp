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

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>

namespace {

// The program folder is the folder of the program file; the user's configuration folder takes
// the settings where the program folder is not writable.
kw::shell::ProgramFolders chooseFolders() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return kw::shell::SettingsFolderChooser(
               QDir::toNativeSeparators(program.absolutePath()).toStdString(),
               program.fileName().toStdString(),
               QDir::toNativeSeparators(QDir(config).filePath("Kielwasser")).toStdString())
        .choose();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
    return app.exec();
}
