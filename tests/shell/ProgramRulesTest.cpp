#include "shell/Program.h"

#include "shell/Settings.h"
#include "shell/TestFolders.h"
#include "store/ClassNumberCheck.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

using kw::platform::MsgKind;
using kw::store::ViewId;

namespace {

// The program's record rules work on the open regatta's tables: a stored class makes the regatta
// changed, a refused one shows its message, and a class with a crew of four gets the crew table.
class ProgramRulesTest : public ::testing::Test {
protected:
    static kw::shell::ProgramFolders foldersIn(const std::string& folder) {
        return kw::test::foldersIn(folder);
    }
    void SetUp() override {
        program.files().setRegattaFolder(dir.path());
        ASSERT_TRUE(program.files().newRegatta());
        program.files().markUnchanged();
    }

    kw::test::TempDir dir;
    kw::test::ScriptedPlatform ui;
    kw::shell::Settings settings{foldersIn(dir.path() + "/")};
    kw::shell::Program program{ui.platform, settings, kw::store::WriteSafety::Fast};
};

TEST_F(ProgramRulesTest, ClassesPassTheRulesOfTheOpenRegatta) {
    kw::store::View& klassen = program.data().view(ViewId::Klassen);
    ASSERT_TRUE(klassen.insert());
    klassen.setInt("KlNr", 3);
    klassen.setText("Msch_St", "4");
    ASSERT_TRUE(klassen.post());
    EXPECT_TRUE(program.files().isChanged());
    EXPECT_EQ(klassen.asText("W_Art"), "Klassen-Wertung"); // the defaults of a new class

    program.rules().classParamsRebuild().rebuild();
    EXPECT_TRUE(program.classParams().at(3).Defined);
    EXPECT_TRUE(program.files().hasCrewTable());

    ASSERT_TRUE(klassen.insert());
    klassen.setInt("KlNr", 3);
    ui.messages.expect(MsgKind::Error, kw::store::ClassNumberCheck::existsMessage(3));
    EXPECT_FALSE(klassen.post());
}

} // namespace
