/*
 * Tests the dialog that moves the settings INI files to another folder. Each test starts from a
 * program folder that holds the settings file and a backdated registration map. It opens the
 * dialog on a scripted platform, types or browses a folder, queues the expected message boxes and
 * their answers, and then clicks a button. The checks read the dialog's fields, the folders held
 * by Settings, and the INI files written into the program folder and the chosen folder. Every
 * expected message must be queued with expect before the click that shows it.
 */
#include "shell/TUserPath.h"

#include "shell/Settings.h"
#include "shell/TestFolders.h"
#include "support/ScriptedPlatform.h"
#include "util/IniFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

using kw::platform::Answer;
using kw::platform::MsgKind;
using kw::shell::Settings;
using kw::shell::TUserPath;
using kw::util::IniFile;
namespace fs = std::filesystem;

namespace {

// Program and settings folder "prog/" with a settings INI file and the registration maps.
class TUserPathTest : public ::testing::Test {
protected:
    // Static, so the default member initializer of settings can call it; program, settings and
    // folder-file folder all start as the same "prog/" folder.
    static kw::shell::ProgramFolders foldersIn(const std::string& folder) {
        return kw::test::foldersIn(folder);
    }
    void SetUp() override {
        fs::create_directories(program);
        // The settings file holds one known value, 3, which the new-folder test reads back from
        // the copy to show that the contents moved with it.
        write(program + "kielwasser.ini", "[Drucken]\nSiegerehrung=3\n");
        write(program + "MeldeDatenRaceOffice.ini", "[Felder]\nName=1\n");
        // Backdated by 48 hours so that a copy that kept the source's modification time can be
        // told apart from a freshly written file.
        fs::last_write_time(program + "MeldeDatenRaceOffice.ini",
                            fs::file_time_type::clock::now() - std::chrono::hours(48));
        // Opened before every test; each test expects the dialog to stay visible until a
        // successful take-over or a cancel.
        dialog.open();
    }
    static void write(const std::string& path, const std::string& text) {
        // Binary mode writes "\n" unchanged, so the INI text is the same on every platform.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Feeds the text in as an edit of the field; this is the path that enables BtnUebernehmen in
    // the first test.
    void type(const std::string& text) { dialog.EdOrdner.viewTextEdited(text); }

    // Members initialize in declaration order: dir exists before program reads its path, and
    // settings is built before dialog receives it.
    kw::test::TempDir dir;
    std::string program = dir.path() + "/prog/";
    kw::test::ScriptedPlatform p;
    Settings settings{foldersIn(program)};
    TUserPath dialog{p.platform, settings};
};

// The take button starts disabled because the field holds the current folder; any different text,
// here the folder with "x" appended, enables it.
TEST_F(TUserPathTest, OpensWithTheCurrentFolderAndTakesOnlyAfterAChange) {
    EXPECT_TRUE(dialog.visible());
    EXPECT_EQ(dialog.caption(), "Ordner für Ini-Dateien wählen...");
    EXPECT_EQ(dialog.EdOrdner.text(), program);
    EXPECT_FALSE(dialog.BtnUebernehmen.enabled());
    type(program + "x");
    EXPECT_TRUE(dialog.BtnUebernehmen.enabled());
}

TEST_F(TUserPathTest, RefusesTheCurrentFolder) {
    // These are three spellings of the current folder: with a separator, without one, and with a
    // "./" step. Each one is refused, so the comparison treats them as one folder.
    for (const std::string& typed :
         {program, program.substr(0, program.size() - 1), dir.path() + "/./prog"}) {
        type(typed);
        // The message quotes the text exactly as typed; "\r" separates its lines.
        p.messages.expect(
            MsgKind::Error,
            "Das ursprüngliche Verzeichnisses\r" + typed +
                "\rwurde nicht geändert!\rBitte ein anderes Verzeichnis wählen oder abbrechen!");
        dialog.BtnUebernehmen.click();
        // After the refusal the button is disabled again and the dialog stays open for another
        // choice.
        EXPECT_FALSE(dialog.BtnUebernehmen.enabled()) << typed;
        EXPECT_TRUE(dialog.visible()) << typed;
    }
    // None of the refused attempts changed the settings folder.
    EXPECT_EQ(settings.folders().settingsFolder, program);
}

TEST_F(TUserPathTest, MissingFolderNotCreatedPutsTheCurrentFolderBack) {
    const std::string wanted = dir.path() + "/neu";
    type(wanted);
    // Answering No to the create question makes no folder; the field falls back to the current
    // folder and the button is disabled.
    p.messages.expect(MsgKind::Confirmation,
                      "Das Verzeichnis\r" + wanted +
                          "\rexistiert nicht!\rSoll das Verzeichnis erzeugt werden?",
                      Answer::No);
    dialog.BtnUebernehmen.click();
    EXPECT_FALSE(fs::exists(wanted));
    EXPECT_EQ(dialog.EdOrdner.text(), program);
    EXPECT_FALSE(dialog.BtnUebernehmen.enabled());
    EXPECT_TRUE(dialog.visible());
}

TEST_F(TUserPathTest, FolderThatCannotBeCreatedIsReported) {
    // A plain file named "datei" makes "datei/unter" impossible to create, so the Yes below leads
    // into the error path.
    write(dir.file("datei"), "kein Ordner");
    const std::string wanted = dir.path() + "/datei/unter";
    type(wanted);
    // The trailing "*" matches the rest of the create question, which the previous test already
    // checks in full.
    p.messages.expect(MsgKind::Confirmation, "Das Verzeichnis\r*", Answer::Yes);
    p.messages.expect(MsgKind::Error,
                      "Beim erzeugen des Verzeichnisses\r" + wanted +
                          "\rist ein Fehler aufgetreten!\rBitte überprüfen Sie, ob die Eingabe evtl. "
                          "ungültige Zeichen enthält!");
    dialog.BtnUebernehmen.click();
    // After the failed create the field reverts and the settings keep the program folder.
    EXPECT_EQ(dialog.EdOrdner.text(), program);
    EXPECT_EQ(settings.folders().settingsFolder, program);
}

TEST_F(TUserPathTest, NewFolderGetsTheSettingsFilesAndBecomesTheSettingsFolder) {
    const std::string wanted = dir.path() + "/neu";
    // The stored folder is the typed text with a separator appended, so every expected path is
    // built from now, not from wanted.
    const std::string now = wanted + kw::test::kFolderSeparator;
    type(wanted);
    p.messages.expect(MsgKind::Confirmation, "Das Verzeichnis\r*", Answer::Yes);
    dialog.BtnUebernehmen.click();

    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(settings.folders().settingsFolder, now);
    EXPECT_EQ(settings.folders().settingsIniFile, now + "kielwasser.ini");
    // Both the folder file and its backup stay in the program folder and point at the new folder
    // and at its settings file.
    for (const char* name : {"IniDateiOrdner.ini", "IniDateiOrdnerBU.ini"}) {
        const IniFile ini = IniFile::load(program + name);
        EXPECT_EQ(ini.readString("Gemeinsamer", "Ordner"), now) << name;
        EXPECT_EQ(ini.readString("KielwasserIni", "IniDatei"), now + "kielwasser.ini") << name;
    }
    EXPECT_EQ(IniFile::load(now + "kielwasser.ini").readInteger("Drucken", "Siegerehrung", 0), 3);
    // MeldeDaten.ini never existed in the program folder, so no file of that name appears in the
    // new one.
    EXPECT_FALSE(fs::exists(now + "MeldeDaten.ini")) << "only files that exist are copied";
    // Equal times show that the copy kept the source's modification time; the 48-hour backdate in
    // SetUp makes a fresh time stamp visible.
    EXPECT_EQ(fs::last_write_time(now + "MeldeDatenRaceOffice.ini"),
              fs::last_write_time(program + "MeldeDatenRaceOffice.ini"));
    // A second folder file is written inside the new folder itself. The "<fehlt>" default makes a
    // missing LetztesLW key show up as a mismatch.
    const IniFile second = IniFile::load(now + "IniDateiOrdner_2.ini");
    EXPECT_EQ(second.readString("Gemeinsamer", "Ordner"), now);
    EXPECT_EQ(second.readString("Gemeinsamer", "LetztesLW", "<fehlt>"), kw::test::driveLetterOf(now));
    EXPECT_EQ(second.readString("KielwasserIni", "IniDatei"), now + "kielwasser.ini");
}

TEST_F(TUserPathTest, BrowsedExistingFolderKeepsItsOwnSecondFolderFile) {
    const std::string other = dir.path() + "/andere";
    fs::create_directories(other);
    // The browsed folder already has a second folder file with its own values; the final check
    // shows that its LetztesLW "*" is not rewritten.
    write(other + "/IniDateiOrdner_2.ini", "[Gemeinsamer]\nOrdner=/frueher/\nLetztesLW=*\n");
    // A queued nullopt is the browse returning no folder.
    p.files.queue(std::nullopt);
    dialog.BtnOrdnerWahl.click();
    EXPECT_FALSE(dialog.BtnUebernehmen.enabled()) << "a cancelled browse changes nothing";
    p.files.queue(other);
    dialog.BtnOrdnerWahl.click();
    // The browse request uses the dialog's caption as its title.
    EXPECT_EQ(p.files.requests().back().title, "Ordner für Ini-Dateien wählen...");
    // The browsed folder is shown with a separator appended.
    EXPECT_EQ(dialog.EdOrdner.text(), other + kw::test::kFolderSeparator);
    ASSERT_TRUE(dialog.BtnUebernehmen.enabled());
    dialog.BtnUebernehmen.click();
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(settings.folders().settingsFolder, other + kw::test::kFolderSeparator);
    EXPECT_EQ(IniFile::load(other + "/IniDateiOrdner_2.ini").readString("Gemeinsamer", "LetztesLW"), "*");
}

TEST_F(TUserPathTest, CancelChangesNothing) {
    // The test types a new folder and then cancels: the dialog closes, the settings folder stays,
    // and no folder file is written in the program folder.
    type(dir.path() + "/neu");
    dialog.BtnAbbrechen.click();
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(settings.folders().settingsFolder, program);
    EXPECT_FALSE(fs::exists(program + "IniDateiOrdner.ini"));
}

} // namespace
