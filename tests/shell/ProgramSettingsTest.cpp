#include "shell/ProgramSettings.h"
#include "shell/Settings.h"

#include "support/ScriptedPlatform.h"
#include "util/IniFile.h"

#include <gtest/gtest.h>

using kw::shell::ProgramSettings;
using kw::util::IniFile;

TEST(ProgramSettings, MissingKeysGiveTheirDefaults) {
    const ProgramSettings s = ProgramSettings::read(IniFile::parse("[HTML]\nFontGroesse=1234\n"));
    EXPECT_EQ(s.FontGroesse, "111111111") << "shorter than nine digits";
    EXPECT_EQ(s.Siegerehrung, 1);
    EXPECT_EQ(s.TeamStreicher, -1);
    EXPECT_FALSE(s.UTF8CSV);
    EXPECT_EQ(s.WfNr, 0);
    EXPECT_EQ(s.QualiPKl, 0);
    EXPECT_EQ(s.folder("DatenLesen"), "");
    EXPECT_TRUE(s.Fenster.empty());
}

TEST(ProgramSettings, ReadsEveryKey) {
    const ProgramSettings s = ProgramSettings::read(IniFile::parse(
        "[Fenster]\nDlgGrup=1,2,3,4,0\nMeldeImpProt=5,6\n[Verzeichnis]\nStammExport=/x/\n"
        "[HTML]\nFontGroesse=123412341\n[Drucken]\nSiegerehrung=3\nTeamStreicher=2\nGrafikDir=/bilder/\n"
        "[Daten]\nUTF8CSV=1\nStromFaktor=0,5\n[Kaenguruh]\nWfDauer=01:30\nWfNr=4\nTagWfDauer=1\n"
        "[MO-Finale]\nQualiPKl=7\n"));
    EXPECT_EQ(s.Fenster.at("DlgGrup"), "1,2,3,4,0");
    EXPECT_EQ(s.Fenster.at("MeldeImpProt"), "5,6");
    EXPECT_EQ(s.folder("StammExport"), "/x/");
    EXPECT_EQ(s.FontGroesse, "123412341");
    EXPECT_EQ(s.Siegerehrung, 3);
    EXPECT_EQ(s.TeamStreicher, 2);
    EXPECT_EQ(s.GrafikDir, "/bilder/");
    EXPECT_TRUE(s.UTF8CSV);
    EXPECT_EQ(s.StromFaktor, "0,5");
    EXPECT_EQ(s.WfDauer, "01:30");
    EXPECT_EQ(s.WfNr, 4);
    EXPECT_EQ(s.TagWfDauer, 1);
    EXPECT_EQ(s.QualiPKl, 7);
}

TEST(ProgramSettings, SavingAtExitWritesItsKeysAndKeepsTheRest) {
    kw::test::TempDir dir;
    kw::shell::ProgramFolders folders;
    folders.settingsIniFile = dir.file("kielwasser.ini");
    {
        IniFile ini;
        ini.writeString("Daten", "StromFaktor", "0,7");
        ini.writeString("Fenster", "MeldeImpProt", "1,1");
        ini.writeString("Eigenes", "Wert", "bleibt");
        ASSERT_TRUE(ini.save(folders.settingsIniFile));
    }
    kw::shell::Settings settings(folders);
    settings.values().Siegerehrung = 2;
    settings.values().Verzeichnis["DatenLesen"] = "/regatten/";
    settings.addExitStep([](ProgramSettings& s) { s.Fenster["DlgGrup"] = "10,20,300,200,0"; });
    settings.addExitStep([](ProgramSettings& s) { s.UTF8CSV = true; });
    ASSERT_TRUE(settings.saveAtExit());

    const IniFile saved = IniFile::load(folders.settingsIniFile);
    EXPECT_EQ(saved.readInteger("Drucken", "Siegerehrung", 0), 2);
    EXPECT_EQ(saved.readInteger("Drucken", "TeamStreicher", 0), -1);
    EXPECT_EQ(saved.readString("HTML", "FontGroesse"), "111111111");
    EXPECT_EQ(saved.readString("Verzeichnis", "DatenLesen"), "/regatten/");
    EXPECT_EQ(saved.readString("Fenster", "DlgGrup"), "10,20,300,200,0");
    EXPECT_TRUE(saved.readBool("Daten", "UTF8CSV", false));
    EXPECT_EQ(saved.readString("Daten", "StromFaktor"), "0,7");
    EXPECT_EQ(saved.readString("Fenster", "MeldeImpProt"), "1,1");
    EXPECT_EQ(saved.readString("Eigenes", "Wert"), "bleibt");
}
