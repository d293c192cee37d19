// The registration import from the main window: the dialog in both variants, the import it starts,
// and the protocol window with its saved text.
#include "shell/Program.h"

#include "shell/Settings.h"
#include "shell/TestFolders.h"
#include "support/ScriptedPlatform.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using kw::platform::Answer;
using kw::platform::MsgKind;

namespace {

// Fixture: each test starts in a new regatta opened through ActNeu in a temporary folder that
// holds one class, number 1. A registration for class 1 is therefore accepted, and any other class
// number is reported. The members are built in order of declaration: dir must come before
// settings, which takes its path; ui and settings before program; and program before the dialog
// and protocol references taken from it.
class RegistrationCommandsTest : public ::testing::Test {
protected:
    // ASSERT_TRUE only ends SetUp, and gtest then skips the test body. The rebuild runs after the
    // post, so the class parameters it builds from include class 1.
    void SetUp() override {
        program.files().setRegattaFolder(dir.path());
        program.mainForm().command("ActNeu").OnExecute();
        ASSERT_TRUE(program.files().isOpen());
        kw::store::View& k = program.data().view(kw::store::ViewId::Klassen);
        ASSERT_TRUE(k.insert());
        k.setInt("KlNr", 1);
        ASSERT_TRUE(k.post());
        program.rules().classParamsRebuild().rebuild();
    }

    // Checking enabled() first makes a disabled command fail with its name in the message, instead
    // of running OnExecute anyway. The assert ends only this helper.
    void run(const std::string& command) {
        ASSERT_TRUE(program.mainForm().command(command).enabled()) << command;
        program.mainForm().command(command).OnExecute();
    }

    // Binary mode writes the bytes with no newline translation. The temporary stream is closed at
    // the end of the statement, so the file is complete before its path is returned and queued.
    std::string write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
        return dir.file(name);
    }

    // The number of records in the Segler table, which is where imported registrations end up.
    int entries() { return program.data().table(kw::store::TableId::Segler).recordCount(); }

    kw::test::TempDir dir;
    kw::test::ScriptedPlatform ui;
    kw::shell::Settings settings{kw::test::foldersIn(dir.path() + "/")};
    kw::shell::Program program{ui.platform, settings, kw::store::WriteSafety::Fast};
    kw::shell::TMeldeImp& dialog = program.registrations().dialog();
    kw::shell::TMeldeImpProt& protocol = program.registrations().protocolWindow();
};

// The RaceOffice variant reads the fixed map MeldeDatenRaceOfficeBU.ini from the regatta folder.
// Its four numbered fields appear in the list, the UTF-8 choice is hidden and the map cannot be
// edited.
TEST_F(RegistrationCommandsTest, RaceOfficeImportWithItsFixedMapAndTheProtocolWindow) {
    write("MeldeDatenRaceOfficeBU.ini",
          "[MeldeDatenfelder in der CSV-Datei]\n"
          "Prim\xC3\xA4rklassen-Nr=1\nLandesKenner=2\nSegel-Nr=3\nSteuermann-Name=4\n");
    // Expectations are queued before the action that shows the message. The trailing * lets the
    // rest of the warning text vary.
    ui.messages.expect(MsgKind::Warning, "Die Ini-Datei für den Import der RaceOffice-Meldedaten*");
    run("ActRaceOfficeImport");
    EXPECT_TRUE(dialog.visible());
    EXPECT_EQ(dialog.caption(), "Meldedaten aus CSV-Datei importieren . . .");
    // Each field is shown as its column number, right-aligned after four spaces, then a tab and
    // then the field name.
    EXPECT_EQ(dialog.LBoxFelder.items(),
              (std::vector<std::string>{"    01\tPrimärklassen-Nr", "    02\tLandesKenner",
                                        "    03\tSegel-Nr", "    04\tSteuermann-Name"}));
    EXPECT_FALSE(dialog.ChBUTF8.visible());
    EXPECT_FALSE(dialog.BtnIniDatei.enabled());
    EXPECT_EQ(dialog.LblHinweis.caption(), kw::shell::TMeldeImp::kRaceOfficeHint);

    // The queued path answers the open-file dialog that BtnWeiter starts. A header line beginning
    // with '#' is followed by two rows. Class 1 exists and class 3 does not, so the summary counts
    // 2 and the protocol lists only the row for class 3.
    ui.files.queue(write("melde.csv", "#Kl;Land;Nr;Name\r\n1;GER;7;M\xFCller\r\n3;GER;8;Schmidt\r\n"));
    ui.messages.expect(MsgKind::Information, kw::exchange::RegistrationRun::summary(2, true));
    dialog.BtnWeiter.click();
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(entries(), 2);
    EXPECT_TRUE(program.files().isChanged());

    ASSERT_TRUE(protocol.visible());
    EXPECT_EQ(protocol.caption(), "Fehlerprotokoll für Meldedaten-Import");
    EXPECT_EQ(protocol.LBoxProtokoll.items(),
              std::vector<std::string>{"         8\tGER\tSchmidt\t\tPrimär-Klasse 3 existiert nicht!"});
    // This checks the date and time shown in the protocol window.
    EXPECT_EQ(protocol.LblDatum.caption(), "14.06.2026  15:30");

    const std::string saved = dir.file("protokoll.txt");
    // The queued path answers the save dialog whose title is checked on the next line.
    ui.files.queue(saved);
    protocol.BtnSpeichern.click();
    EXPECT_EQ(ui.files.requests().back().title, "Drucken in Datei: ");
    std::ifstream in(saved, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file holds the printed text converted from UTF-8 to Windows-1252, not the UTF-8 text
    // itself.
    EXPECT_EQ(text, kw::util::utf8ToWindows1252(protocol.printText()));
    EXPECT_NE(text.find("Prim\xE4r-Klasse 3"), std::string::npos);
    std::string printed;
    // The printer is replaced by a capture, so BtnDrucken can be checked without a real printer.
    protocol.setPrinter([&](const std::string& t) { printed = t; });
    protocol.BtnDrucken.click();
    EXPECT_EQ(printed, protocol.printText());
    protocol.BtnSchliessen.click();
    EXPECT_FALSE(protocol.visible());
}

// The general variant uses MeldeDaten.ini in the settings folder. If that file is missing, the
// variant creates it with no fields and warns about it.
TEST_F(RegistrationCommandsTest, GeneralImportCreatesItsMapAndKeepsTheUtf8ChoiceForTheRun) {
    // The stored setting decides the first state of the UTF-8 check box.
    settings.values().UTF8CSV = true;
    const std::string map = dir.path() + "/MeldeDaten.ini"; // in the settings folder as the settings name it
    // The message names the new map in quotes after two carriage returns.
    ui.messages.expect(MsgKind::Warning, "Die Ini-Datei zum Import der Meldedaten\r\r\"" + map + "\"*");
    run("ActMeldeImport");
    EXPECT_TRUE(std::filesystem::exists(map));
    EXPECT_TRUE(dialog.LBoxFelder.items().empty());
    EXPECT_TRUE(dialog.ChBUTF8.visible());
    EXPECT_TRUE(dialog.ChBUTF8.checked());
    EXPECT_TRUE(dialog.BtnIniDatei.enabled());
    // viewToggled stands for the user unchecking the box. The next opening checks that this choice
    // beats the stored setting.
    dialog.ChBUTF8.viewToggled(false);
    // BtnIniDatei closes the dialog and hands the map to the desktop editor, which records the
    // path.
    dialog.BtnIniDatei.click();
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(ui.desktop.edited, std::vector<std::string>{map});

    std::ofstream(map) << "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=1\nSteuermann-Name=2\n";
    run("ActMeldeImport");
    EXPECT_FALSE(dialog.ChBUTF8.checked()) << "the choice holds for the rest of the run";
    EXPECT_EQ(dialog.LBoxFelder.items().size(), 2u);
    // Cancelling imports nothing, even though the map now has two fields.
    dialog.BtnAbbrechen.click();
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(entries(), 0);

    // ActMeldeIni opens the same map without the dialog, so the editor has now seen two requests.
    run("ActMeldeIni");
    EXPECT_EQ(ui.desktop.edited.size(), 2u);
}

// markUnchanged comes first so that closing asks no save question, which the scripted platform has
// not been told to expect. Both imports need an open regatta; editing the map does not.
TEST_F(RegistrationCommandsTest, ImportCommandsNeedAnOpenRegatta) {
    program.files().markUnchanged();
    program.mainForm().command("ActSchliessen").OnExecute();
    ASSERT_FALSE(program.files().isOpen());
    EXPECT_FALSE(program.mainForm().command("ActMeldeImport").enabled());
    EXPECT_FALSE(program.mainForm().command("ActRaceOfficeImport").enabled());
    EXPECT_TRUE(program.mainForm().command("ActMeldeIni").enabled());
}

} // namespace
