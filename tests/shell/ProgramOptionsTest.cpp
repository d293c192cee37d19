/*
 * Runs the options dialog inside the whole program without windows. Commands are found on the main
 * form by name and executed, and questions are answered by the scripted platform. The fixture
 * writes a settings file before Settings reads it, so a new regatta's record can be checked for
 * the defaults taken from that file.
 */
#include "shell/Program.h"

#include "shell/Settings.h"
#include "shell/TestFolders.h"
#include "support/ScriptedPlatform.h"
#include "util/IniFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using kw::platform::Answer;
using kw::platform::MsgKind;

// The options dialog in the whole program without windows.
class ProgramOptionsTest : public ::testing::Test {
protected:
    static kw::shell::ProgramFolders foldersIn(const std::string& folder) {
        return kw::test::foldersIn(folder);
    }
    static std::string withIni(const std::string& folder, const std::string& text) {
        std::ofstream(folder + "kielwasser.ini") << text;
        return folder;
    }
    void SetUp() override { program.files().setRegattaFolder(dir.path()); }
    kw::page::Command& command(const std::string& name) { return program.mainForm().command(name); }

    kw::test::TempDir dir;
    kw::test::ScriptedPlatform ui;
    // dir is declared before settings, so its folder exists when the file with Wind=2 and Land=1
    // is written and read here; settings in turn precedes program, which is built from it.
    kw::shell::Settings settings{foldersIn(withIni(dir.path() + "/", "[Daten]\nWind=2\nLand=1\n"))};
    kw::shell::Program program{ui.platform, settings, kw::store::WriteSafety::Fast};
};

TEST_F(ProgramOptionsTest, OptionsNeedAnOpenRegattaWhoseRecordHasTheDefaults) {
    EXPECT_FALSE(command("ActOptionen").enabled());
    EXPECT_FALSE(command("ActOptDaten").enabled());
    command("ActNeu").execute();
    ASSERT_TRUE(program.files().isOpen());
    EXPECT_TRUE(command("ActOptionen").enabled());
    kw::store::View& regatta = program.data().view(kw::store::ViewId::Regatta);
    // Wind and Land come from the fixture's settings file, while Sprache is "Deutsch" though the
    // file has no key for it.
    EXPECT_EQ(regatta.asText("Wind"), "2");
    EXPECT_TRUE(regatta.asBool("Land"));
    EXPECT_EQ(regatta.asText("Sprache"), "Deutsch");

    command("ActOptHtml").execute();
    EXPECT_TRUE(program.options().visible());
    EXPECT_EQ(program.options().PgCtrlOption.activePage(), 3);
    // Confirming with OK marks the open regatta changed.
    program.options().BtnOK.click();
    EXPECT_TRUE(program.files().isChanged());
    command("ActOptionen").execute();
    EXPECT_EQ(program.options().PgCtrlOption.activePage(), 3)
        << "the tool-bar button opens the page opened last";
    program.options().BtnAbbrechen.click();

    // The save question is queued before the close command runs; answering No lets the close go
    // on.
    ui.messages.expect(MsgKind::Confirmation, "Daten in  'Unbenannt.R47'*", Answer::No);
    command("ActSchliessen").execute();
    EXPECT_FALSE(command("ActOptionen").enabled());
}

} // namespace
