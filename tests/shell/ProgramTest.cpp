/*
 * Drives the whole program without windows through the main form's commands by name, with message
 * boxes and file dialogs answered from scripts queued on the scripted platform. The tests follow
 * which file commands are enabled as a regatta is created, changed and closed, and the two
 * questions asked when the main window closes. They also cover CSV export and how the folder the
 * regatta dialogs start in is carried between runs through the Verzeichnis/DatenLesen key.
 */
#include "shell/Program.h"

#include "shell/Settings.h"
#include "shell/TestFolders.h"
#include "support/ScriptedPlatform.h"

#include "util/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>

using kw::platform::Answer;
using kw::platform::MsgKind;

namespace {

// The whole program without windows: the main window's file commands run the regatta file group.
class ProgramTest : public ::testing::Test {
protected:
    static kw::shell::ProgramFolders foldersIn(const std::string& folder) {
        return kw::test::foldersIn(folder);
    }
    void SetUp() override { program.files().setRegattaFolder(dir.path()); }

    bool enabled(const std::string& command) { return program.mainForm().command(command).enabled(); }
    // run refuses a disabled command before calling its OnExecute handler, so a test cannot run an
    // action a user could not reach.
    void run(const std::string& command) {
        ASSERT_TRUE(enabled(command)) << command;
        program.mainForm().command(command).OnExecute();
    }

    kw::test::TempDir dir;
    kw::test::ScriptedPlatform ui;
    // settings is declared before program, which is built from it; further programs can share it,
    // as in the folder tests below.
    kw::shell::Settings settings{foldersIn(dir.path() + "/")};
    kw::shell::Program program{ui.platform, settings, kw::store::WriteSafety::Fast};
};

TEST_F(ProgramTest, FileCommandsFollowTheStateOfTheRegatta) {
    EXPECT_TRUE(enabled("ActNeu"));
    EXPECT_TRUE(enabled("ActOeffnen"));
    EXPECT_TRUE(enabled("ActDatenKopieren"));
    EXPECT_TRUE(enabled("ActDateiLoeschen"));
    // With no regatta open, only the commands that create, open, copy or delete a file are
    // enabled.
    EXPECT_FALSE(enabled("ActSchliessen"));
    EXPECT_FALSE(enabled("ActSpeichernUnter"));
    EXPECT_FALSE(enabled("ActSpeichern"));

    run("ActNeu");
    EXPECT_TRUE(program.files().isOpen());
    EXPECT_TRUE(enabled("ActSchliessen"));
    EXPECT_TRUE(enabled("ActSpeichernUnter"));
    // Save is the changed flag: the first post of a new regatta's Regatta record (the record rules
    // see it) makes it changed, so a new regatta can be saved at once.
    EXPECT_TRUE(enabled("ActSpeichern"));
    // Switching the flag by hand switches Save with it.
    program.files().markUnchanged();
    EXPECT_FALSE(enabled("ActSpeichern"));
    program.files().markChanged();
    EXPECT_TRUE(enabled("ActSpeichern"));

    // The save question must be queued before ActSchliessen runs, and No lets the close finish.
    ui.messages.expect(MsgKind::Confirmation, "Daten in  'Unbenannt.R47'*", Answer::No);
    run("ActSchliessen");
    EXPECT_FALSE(program.files().isOpen());
    EXPECT_FALSE(enabled("ActSchliessen"));
    EXPECT_FALSE(enabled("ActSpeichern"));
}

TEST_F(ProgramTest, ExitWithUnsavedChangesAndCancelInTheSaveQuestionKeepsTheRegattaOpen) {
    run("ActNeu");
    program.files().markChanged();
    // Closing the main window asks first whether to quit, then whether to save the changed
    // regatta; Cancel in the second makes FormCloseQuery refuse.
    ui.messages.expect(MsgKind::Confirmation, "Möchten Sie Kielwasser wirklich beenden?", Answer::Yes);
    ui.messages.expect(MsgKind::Confirmation, "Daten in  'Unbenannt.R47'*", Answer::Cancel);
    EXPECT_FALSE(program.mainForm().FormCloseQuery());
    EXPECT_TRUE(program.files().isOpen());

    ui.messages.expect(MsgKind::Confirmation, "Möchten Sie Kielwasser wirklich beenden?", Answer::Yes);
    // No in the save question lets the window close and closes the regatta.
    ui.messages.expect(MsgKind::Confirmation, "Daten in  'Unbenannt.R47'*", Answer::No);
    EXPECT_TRUE(program.mainForm().FormCloseQuery());
    EXPECT_FALSE(program.files().isOpen());
}

TEST_F(ProgramTest, CsvCommandsNeedAnOpenRegattaAndRunTheExchangeFile) {
    EXPECT_FALSE(enabled("ActCsvExport"));
    EXPECT_FALSE(enabled("ActCsvImport"));
    run("ActNeu");
    ASSERT_TRUE(enabled("ActCsvImport"));

    // The save dialog is answered with Sommer.csv, and the file written gets "_V4.7" before
    // ".csv".
    ui.files.queue(dir.file("Sommer.csv"));
    run("ActCsvExport");
    EXPECT_TRUE(std::filesystem::exists(dir.file("Sommer_V4.7.csv")));
    // The save dialog starts in the folder used last, also in the next run of the program.
    EXPECT_TRUE(settings.saveAtExit());
    const auto ini = kw::util::IniFile::load(settings.folders().settingsIniFile);
    EXPECT_NE("", ini.readString("Verzeichnis", "CSVExportDatei"));
}

TEST_F(ProgramTest, RegattaDialogsStartInTheFolderUsedLastAlsoInTheNextRun) {
    const std::string examples = dir.path() + "/Beisp-Daten/";
    settings.values().Verzeichnis["DatenLesen"] = examples;
    // A second Program built on the same settings starts its regatta dialogs in DatenLesen.
    kw::shell::Program next{ui.platform, settings, kw::store::WriteSafety::Fast};
    EXPECT_EQ(examples, next.files().regattaFolder());

    next.files().setRegattaFolder(dir.path());
    // The folder set in the program is written to DatenLesen exactly as given, here without a
    // trailing slash.
    EXPECT_TRUE(settings.saveAtExit());
    EXPECT_EQ(
        dir.path(),
        kw::util::IniFile::load(settings.folders().settingsIniFile).readString("Verzeichnis", "DatenLesen"));
}

TEST_F(ProgramTest, OnAFreshInstallationTheRegattaDialogsStartInTheExampleData) {
    kw::shell::ProgramFolders folders = foldersIn(dir.path() + "/");
    folders.exampleDataFolder = dir.path() + "/Beisp-Daten/";
    std::filesystem::create_directory(folders.exampleDataFolder);
    kw::shell::Settings fresh{folders};
    // A fresh settings file has no DatenLesen, so the program falls back to the example-data
    // folder.
    ASSERT_EQ("", fresh.values().folder("DatenLesen"));
    kw::shell::Program program{ui.platform, fresh, kw::store::WriteSafety::Fast};
    EXPECT_EQ(folders.exampleDataFolder, program.files().regattaFolder());

    // The open dialog is answered with no file, and its single recorded request shows the folder
    // it started in.
    ui.files.queue(std::nullopt);
    program.files().openRegatta();
    ASSERT_EQ(1u, ui.files.requests().size());
    EXPECT_EQ(folders.exampleDataFolder, ui.files.requests().back().startFolder);
}

} // namespace
