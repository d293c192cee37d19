// The options dialog seen through its widgets, opened from the menu of an open regatta. With
// KW_SCREENSHOT_DIR set, each of its four pages is also saved there as a picture.

#include "ui/OptionDialog.h"
#include "shell/Program.h"
#include "shell/Settings.h"
#include "shell/TUserPath.h"
#include "support/ScriptedPlatform.h"
#include "ui/MainWindow.h"
#include "util/IniFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <fstream>

using namespace kw;

namespace {

// Puts the program, folder-file and settings folders all into one folder. The folder must end with
// a separator, because the ini name is appended directly: "/tmp/a/" gives "/tmp/a/kielwasser.ini".
shell::ProgramFolders foldersIn(const std::string& folder) {
    shell::ProgramFolders f;
    f.programFolder = f.folderFileFolder = f.settingsFolder = folder;
    f.programFileName = "kielwasser";
    f.settingsIniFile = folder + "kielwasser.ini";
    return f;
}

// Writes the settings the first test reads back: the club abbreviation "SVX", Wind=3 (the test
// expects the third wind button checked), Land, CheckIn and the printed logo. It returns the
// folder so that it can run inside the member initializer of settings, before Settings is built.
std::string withIni(const std::string& folder) {
    // The temporary ofstream is flushed and closed at the end of this full expression, so the file
    // is complete before the caller goes on.
    std::ofstream(folder + "kielwasser.ini") << "[Club]\nAbkuerzung=SVX\nName=Segelverein Kielwasser\n"
                                                "[Daten]\nWind=3\nLand=1\nCheckIn=1\n[Drucken]\nLogo=1\n";
    return folder;
}

// The desktop program as main.cpp puts it together, on scripted dialogs.
struct Desktop {
    // Members are built in declaration order, and each one uses the ones before it. The temporary
    // folder exists before settings names it, and program exists before window and options take
    // parts of it.
    test::TempDir dir;
    test::ScriptedPlatform p;
    shell::Settings settings{foldersIn(withIni(dir.path() + "/"))};
    shell::Program program{p.platform, settings, store::WriteSafety::Fast};
    shell::TUserPath userPath{p.platform, settings};
    ui::MainWindow window{program.mainForm(), userPath};
    // The dialog takes the main window as its parent, so findChild on the window also reaches the
    // dialog's widgets.
    ui::OptionDialog options{program.options(), &window};

    Desktop() {
        program.files().setRegattaFolder(dir.path());
        // Routes the main form's request for the options into this dialog's run, with the page to
        // show. Without it, triggering a menu entry would not reach the Qt dialog.
        program.mainForm().setOptionsDialog([this](const std::string& page) { options.run(page); });
    }
    // Searches all descendants by object name. It gives null when no widget has that name or the
    // widget has another type.
    template <class W> W* widget(const char* name) { return options.findChild<W*>(name); }
};

// Runs `step` once the modal dialog is up; a step that failed before closing it leaves it closed
// all the same, so the test ends.
void whenShown(QDialog& dialog, std::function<void()> step) {
    // A zero-delay single shot waits for the event loop, which the modal dialog's own loop runs
    // once the dialog is up. With the dialog as the context object, the call is dropped if the
    // dialog is gone first. The step is copied into the lambda, since the caller's function ends
    // before the lambda runs.
    QTimer::singleShot(0, &dialog, [&dialog, step] {
        if (dialog.isVisible()) step();
        // A failing QVERIFY returns from the step early. This close then lets the modal run return
        // instead of blocking the test.
        if (dialog.isVisible()) dialog.reject();
    });
}

} // namespace

class OptionDialogTest : public QObject {
    Q_OBJECT

private slots:
    void opensFromTheMenuOfAnOpenRegatta() {
        Desktop d;
        auto* menuEntry = d.window.findChild<QAction*>("ActOptDaten");
        QVERIFY(menuEntry);
        // The entry stays disabled until a regatta is open; ActNeu opens a new one.
        QVERIFY(!menuEntry->isEnabled());
        d.window.findChild<QAction*>("ActNeu")->trigger();
        QVERIFY(d.program.files().isOpen());
        QVERIFY(menuEntry->isEnabled());
        QVERIFY(d.window.findChild<QAction*>("ActOptionen")->isEnabled());

        // The logo option is set but no logo was chosen yet.
        d.p.messages.expect(platform::MsgKind::Information, "Die Grafik für das Logo oben links*");
        // Set only at the end of the step. A check that fails inside the step returns before this
        // point, so the check after the trigger fails too.
        bool checked = false;
        whenShown(d.options, [&] {
            auto* tabs = d.widget<QTabWidget>("PgCtrlOption");
            QCOMPARE(tabs->count(), 4);
            // Index 1 is the page this menu entry asks for, not the first tab.
            QCOMPARE(tabs->currentIndex(), 1);
            QCOMPARE(tabs->tabText(0), QString::fromUtf8("Veranstaltender Club"));
            QCOMPARE(tabs->tabText(3), QString("HTML-Datei"));
            QCOMPARE(d.widget<QLineEdit>("EdClubAbk")->text(), QString("SVX"));
            QVERIFY(d.widget<QCheckBox>("ChBLand")->isChecked());
            QVERIFY(d.widget<QCheckBox>("ChBMeldeKarte")->isEnabled());
            auto* knots = d.widget<QGroupBox>("RGrpWind")->findChildren<QRadioButton*>().at(2);
            QVERIFY(knots->isChecked());
            QCOMPARE(d.widget<QComboBox>("ComboStromFaktor")->currentText(), QString("1,00"));

            // Choosing the yacht name disables the bow-number box and enables the name list box.
            QTest::mouseClick(d.widget<QCheckBox>("ChBYachtName"), Qt::LeftButton);
            QVERIFY(!d.widget<QCheckBox>("ChBBugNr")->isEnabled());
            QVERIFY(d.widget<QCheckBox>("ChBYNameListe")->isEnabled());
            saveScreenshots(*tabs);
            checked = true;
            // OK stores the choice. That is why the regatta view then holds YachtNa_SNr and the
            // regatta counts as changed.
            QTest::mouseClick(d.widget<QPushButton>("BtnOK"), Qt::LeftButton);
        });
        // The trigger returns only after the modal dialog closes; the queued step runs in between.
        menuEntry->trigger();
        QVERIFY(checked);
        QVERIFY(d.p.messages.allExpectedShown());
        // The logo notice is the only message shown.
        QCOMPARE(d.p.messages.shown().size(), std::size_t(1));
        QVERIFY(!d.options.isVisible());
        QVERIFY(d.program.data().view(store::ViewId::Regatta).asBool("YachtNa_SNr"));
        QVERIFY(d.program.files().isChanged());
    }

    // The dialog opens where the operator left it last time, and is kept there for the next run.
    void keepsItsWindowPosition() {
        Desktop d;
        d.settings.values().Fenster["Option"] = "123,45";
        // Reads the stored "x,y" text and moves the dialog there.
        d.options.keepPosition(d.settings);
        QCOMPARE(d.options.pos(), QPoint(123, 45));
        d.options.move(200, 80);
        QVERIFY(d.settings.saveAtExit());
        const auto ini = util::IniFile::load(d.settings.folders().settingsIniFile);
        // Only the prefix is checked, so anything the settings write after the coordinates does
        // not matter.
        QVERIFY(QString::fromStdString(ini.readString("Fenster", "Option")).startsWith("200,80"));
    }

    void previewShowsPngAndJpegPicturesToo() {
        Desktop d;
        d.window.findChild<QAction*>("ActNeu")->trigger();
        const std::string logo = d.dir.file("Logo.bmp");
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // The name ends in .bmp while the content is PNG, so the preview must go by the content.
        QVERIFY(picture.save(QString::fromStdString(logo), "PNG")); // a PNG under the .bmp name
        // Answers every message with Ok, the logo notice included.
        d.p.messages.allowAll(platform::Answer::Ok);
        whenShown(d.options, [&] {
            // The next browse of the scripted file dialog returns this path.
            d.p.files.queue(logo);
            QTest::mouseClick(d.widget<QPushButton>("BtnLogoDurchsuchen"), Qt::LeftButton);
            auto* preview = d.widget<QLabel>("ImgLogo");
            QVERIFY(preview->isVisibleTo(&d.options));
            QVERIFY(!preview->pixmap().isNull());
            // The preview keeps 74 by 74 although the picture is 20 by 20.
            QCOMPARE(preview->size(), QSize(74, 74));
            QCOMPARE(d.widget<QLineEdit>("EdLogoDatei")->text(), QString("Logo.bmp"));

            // Overwrites the same file as JPEG, so the second browse loads another format under
            // the same name.
            QVERIFY(picture.save(QString::fromStdString(logo), "JPEG"));
            d.p.files.queue(logo);
            QTest::mouseClick(d.widget<QPushButton>("BtnLogoDurchsuchen"), Qt::LeftButton);
            QVERIFY(preview->isVisibleTo(&d.options));
            QTest::mouseClick(d.widget<QPushButton>("BtnAbbrechen"), Qt::LeftButton);
        });
        // This menu entry opens the same dialog.
        d.window.findChild<QAction*>("ActOptListenDruck")->trigger();
        QVERIFY(!d.options.isVisible());
        // "Abbrechen" stores none of the chosen pictures.
        QCOMPARE(QString::fromStdString(d.program.data().view(store::ViewId::Regatta).asText("GrafikName")),
                 QString(",;"));
    }

private:
    // Each page of the dialog as a picture, when a folder is named for them.
    static void saveScreenshots(QTabWidget& tabs) {
        const QString folder = qEnvironmentVariable("KW_SCREENSHOT_DIR");
        // With no folder named, no pictures are taken.
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        for (int i = 0; i < tabs.count(); ++i) {
            tabs.setCurrentIndex(i);
            // Lets the newly chosen page paint before the window is grabbed.
            QApplication::processEvents();
            // Grabs the whole dialog window; the files are numbered from 1, e.g. tab 0 becomes
            // "Optionen-1.png".
            QVERIFY(tabs.window()->grab().save(QDir(folder).filePath(QString("Optionen-%1.png").arg(i + 1))));
        }
        // Goes back to page 1, where the dialog opened.
        tabs.setCurrentIndex(1);
    }
};

// Creates the application object the widgets need and runs each private slot as a test.
QTEST_MAIN(OptionDialogTest)
#include "OptionDialogTest.moc"
