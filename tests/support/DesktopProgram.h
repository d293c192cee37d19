#pragma once

// The desktop program as main.cpp puts it together, for the widget tests that walk it as a whole:
// the program on a scripted platform whose message boxes and file dialogs answer Cancel to
// everything, in a settings folder of its own, with its main window shown. Include it only from
// tests/ui (it needs the widgets).

#include "shell/Program.h"
#include "shell/Settings.h"
#include "shell/TUserPath.h"
#include "support/ScriptedPlatform.h"
#include "ui/EntryWindowSetup.h"
#include "ui/MainWindow.h"
#include "ui/OptionDialog.h"
#include "ui/RegistrationDialog.h"
#include "ui/RegistrationProtocolWindow.h"

#include <QCoreApplication>

#include <functional>
#include <string>

namespace kw::test {

// The example data beside the test programs: the example regatta and the club and boat-type files,
// which a fresh installation takes over into its settings folder.
inline std::string exampleData() {
    return QCoreApplication::applicationDirPath().toStdString() + "/Beisp-Daten/";
}

// Every folder of the program in `program` (ending in a separator), the example data beside the tests.
inline shell::ProgramFolders programFoldersIn(const std::string& program) {
    shell::ProgramFolders f;
    f.exampleDataFolder = exampleData();
    f.programFolder = f.folderFileFolder = f.settingsFolder = program;
    f.programFileName = "kielwasser";
    f.settingsIniFile = program + "kielwasser.ini";
    return f;
}

struct DesktopProgram {
    TempDir dir;
    ScriptedPlatform p;
    shell::Settings settings{programFoldersIn(dir.path() + "/")};
    shell::Program program{p.platform, settings, store::WriteSafety::Fast};
    shell::TUserPath userPath{p.platform, settings};
    ui::MainWindow window{program.mainForm(), userPath};
    ui::OptionDialog options{program.options(), &window};
    ui::RegistrationDialog registrations{program.registrations().dialog(), &window};
    ui::RegistrationProtocolWindow registrationProtocol{program.registrations().protocolWindow(), &window};
    ui::EntryWindowSetup entryWindow{program, window};

    // `prepare` runs once the options dialog is wired, before the answers are scripted and the main
    // window is shown (a test puts files into the program folder or names the regatta folder there).
    explicit DesktopProgram(const std::function<void(DesktopProgram&)>& prepare = {}) {
        program.mainForm().setOptionsDialog([this](const std::string& page) { options.run(page); });
        if (prepare) prepare(*this);
        p.messages.allowAll(platform::Answer::Cancel);
        p.files.cancelAll();
        window.resize(1200, 800);
        window.show();
    }
};

} // namespace kw::test
