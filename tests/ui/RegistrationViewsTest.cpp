// The registration import's dialog and protocol window: every control of their models has its
// widget, the dialog comes up modally from the main window's command, and the protocol window shows
// its lines when the import has something to say.

#include "shell/Program.h"
#include "shell/Settings.h"
#include "support/ScriptedPlatform.h"
#include "ui/RegistrationDialog.h"
#include "ui/RegistrationProtocolWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>

using namespace kw;

namespace {

// Sets up a program in a temporary folder with a scripted platform and creates a new regatta
// there. It also writes a field-mapping ini file and a three-line CSV file. The test then runs the
// import command, which shows the registration dialog modally. A zero-delay timer, firing inside
// that modal loop, inspects the dialog and clicks Weiter. After the import, the dialog is gone and
// the protocol window lists the one faulty line.
shell::ProgramFolders foldersIn(const std::string& folder) {
    shell::ProgramFolders f;
    // Program, folder-list and settings folders all point at the same folder.
    f.programFolder = f.folderFileFolder = f.settingsFolder = folder;
    f.programFileName = "kielwasser";
    // The folder must end in a separator, as `Desktop` passes `dir.path() + "/"`.
    f.settingsIniFile = folder + "kielwasser.ini";
    return f;
}

struct Desktop {
    test::TempDir dir;
    test::ScriptedPlatform p;
    shell::Settings settings{foldersIn(dir.path() + "/")};
    // Depends on `p` and `settings`, which are declared above it, so the members are initialised
    // in a usable order.
    shell::Program program{p.platform, settings, store::WriteSafety::Fast};
    QWidget window;
    ui::RegistrationDialog dialog{program.registrations().dialog(), &window};
    ui::RegistrationProtocolWindow protocol{program.registrations().protocolWindow(), &window};

    Desktop() {
        // The regatta folder is set first; then the new-regatta command runs directly through its
        // handler.
        program.files().setRegattaFolder(dir.path());
        program.mainForm().command("ActNeu").OnExecute();
        std::ofstream(dir.file("MeldeDatenRaceOffice.ini"))
            << "[MeldeDatenfelder in der CSV-Datei]\n"
               "Segel-Nr=1\nSteuermann-Name=2\nLandesKenner=3\n";
        // Binary mode keeps the "\r\n" line ends. The third line has only empty fields, which
        // gives the protocol line about the missing sail number.
        std::ofstream(dir.file("melde.csv"), std::ios::binary) << "12;Meier;GER\r\n7;Schulz;GER\r\n;;\r\n";
    }
};

} // namespace

class RegistrationViewsTest : public QObject {
    Q_OBJECT

private slots:
    void importFromTheDialogShowsTheProtocolWindow() {
        Desktop d;
        // The queued file name answers the file dialog that the import opens.
        d.p.files.queue(d.dir.file("melde.csv"));
        d.p.messages.expect(platform::MsgKind::Information, exchange::RegistrationRun::summary(3, true));
        bool shownModally = false;
        // The timer's context is the dialog, so the lambda runs once the dialog's modal loop is
        // processing events.
        QTimer::singleShot(0, &d.dialog, [&] {
            shownModally = d.dialog.isVisible();
            auto* list = d.dialog.findChild<QListWidget*>("LBoxFelder");
            QVERIFY(list);
            // Three mapped fields, matching the three entries in the ini file.
            QCOMPARE(list->count(), 3);
            QVERIFY(!d.dialog.findChild<QCheckBox*>("ChBUTF8")->isVisible());
            QVERIFY(!d.dialog.findChild<QPushButton*>("BtnIniDatei")->isEnabled());
            QTest::mouseClick(d.dialog.findChild<QPushButton*>("BtnWeiter"), Qt::LeftButton);
        });
        d.program.mainForm().command("ActRaceOfficeImport").OnExecute();
        // The flag was set inside the modal loop, so the dialog was visible while the command was
        // still running.
        QVERIFY(shownModally);
        QVERIFY(!d.dialog.isVisible());
        QVERIFY(d.protocol.isVisible());
        auto* lines = d.protocol.findChild<QListWidget*>("LBoxProtokoll");
        // Two protocol lines come from the one faulty CSV line.
        QCOMPARE(lines->count(), 2);
        QCOMPARE(lines->item(0)->text(), QString::fromUtf8(" SNr FEHLT\t\tNAME FEHLT\t\tSegel-Nr fehlt!"));
        QCOMPARE(d.protocol.findChild<QLabel*>("LblDatum")->text(), QString("14.06.2026  15:30"));
        // The close button hides the protocol window.
        QTest::mouseClick(d.protocol.findChild<QPushButton*>("BtnSchliessen"), Qt::LeftButton);
        QVERIFY(!d.protocol.isVisible());
    }
};

QTEST_MAIN(RegistrationViewsTest)
#include "RegistrationViewsTest.moc"
