/*
 * Checks ProgramSettings, the program's settings read from an IniFile, and Settings, which holds
 * them for a run and writes them back at exit. Malformed or missing keys give defaults. saveAtExit
 * first runs the registered exit steps on the values, then writes only the keys this run changed
 * into the file as it stands at that moment. Other sections and another program's writes in the
 * meantime survive, and a key changed by both takes this run's value.
 */
#include "shell/ProgramSettings.h"
#include "shell/Settings.h"

#include "support/ScriptedPlatform.h"
#include "util/IniFile.h"

#include <gtest/gtest.h>

using kw::shell::ProgramSettings;
using kw::util::IniFile;

TEST(ProgramSettings, MissingKeysGiveTheirDefaults) {
    // FontGroesse needs nine digits, so the four-digit "1234" gives way to the default, and each
    // missing key reads its default, such as TeamStreicher -1 and Siegerehrung 1.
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
    // [Fenster] keys are window names kept with their raw comma lists, and StromFaktor and WfDauer
    // stay texts with their comma and colon as written.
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
        // The file already holds StromFaktor, a [Fenster] entry and a section the program does not
        // read, and all three must survive the save.
        IniFile ini;
        ini.writeString("Daten", "StromFaktor", "0,7");
        ini.writeString("Fenster", "MeldeImpProt", "1,1");
        ini.writeString("Eigenes", "Wert", "bleibt");
        ASSERT_TRUE(ini.save(folders.settingsIniFile));
    }
    // Settings reads the file here, so the values set below count as this run's changes.
    kw::shell::Settings settings(folders);
    settings.values().Siegerehrung = 2;
    settings.values().Verzeichnis["DatenLesen"] = "/regatten/";
    // Exit steps run inside saveAtExit on the values before they are written, so the window entry
    // and UTF8CSV set in them are saved like direct changes.
    settings.addExitStep([](ProgramSettings& s) { s.Fenster["DlgGrup"] = "10,20,300,200,0"; });
    settings.addExitStep([](ProgramSettings& s) { s.UTF8CSV = true; });
    ASSERT_TRUE(settings.saveAtExit());

    const IniFile saved = IniFile::load(folders.settingsIniFile);
    // Siegerehrung went from its default 1 to 2 and is written.
    EXPECT_EQ(saved.readInteger("Drucken", "Siegerehrung", 0), 2);
    // Left as read at start: not written, the missing keys still read as their defaults.
    EXPECT_EQ(saved.readString("Drucken", "TeamStreicher", "<fehlt>"), "<fehlt>");
    EXPECT_EQ(saved.readString("HTML", "FontGroesse", "<fehlt>"), "<fehlt>");
    EXPECT_EQ(saved.readString("Verzeichnis", "DatenLesen"), "/regatten/");
    EXPECT_EQ(saved.readString("Fenster", "DlgGrup"), "10,20,300,200,0");
    EXPECT_TRUE(saved.readBool("Daten", "UTF8CSV", false));
    // Keys the run never touched keep the values the file already had.
    EXPECT_EQ(saved.readString("Daten", "StromFaktor"), "0,7");
    EXPECT_EQ(saved.readString("Fenster", "MeldeImpProt"), "1,1");
    EXPECT_EQ(saved.readString("Eigenes", "Wert"), "bleibt");
}

// kielwasser-cli (or a second desktop program) writes the same settings file while the desktop
// program runs: at exit the desktop program writes only what it changed itself.
TEST(ProgramSettings, SavingAtExitKeepsWhatAnotherProgramWroteMeanwhile) {
    kw::test::TempDir dir;
    kw::shell::ProgramFolders folders;
    folders.settingsIniFile = dir.file("kielwasser.ini");
    {
        IniFile ini;
        ini.writeInteger("Drucken", "Siegerehrung", 1);
        ini.writeInteger("Drucken", "TeamStreicher", 1);
        ini.writeString("Verzeichnis", "DatenLesen", "/alt/");
        ini.writeString("Verzeichnis", "TextDatei", "/texte/");
        ini.writeString("Fenster", "FormA", "1,2,3,4,0");
        ini.writeString("Fenster", "Option", "5,6");
        ASSERT_TRUE(ini.save(folders.settingsIniFile));
    }
    // The values read here are what this run's later changes are measured against.
    kw::shell::Settings settings(folders);
    {
        // Meanwhile the other program changes some keys ...
        IniFile ini = IniFile::load(folders.settingsIniFile);
        // The other program changes Siegerehrung, TeamStreicher, both folders, the Option window
        // and UTF8CSV, but not FormA.
        ini.writeInteger("Drucken", "Siegerehrung", 3);
        ini.writeInteger("Drucken", "TeamStreicher", 2);
        ini.writeString("Verzeichnis", "DatenLesen", "/von-der-kommandozeile/");
        ini.writeString("Verzeichnis", "TextDatei", "/andere-texte/");
        ini.writeString("Fenster", "Option", "7,8");
        ini.writeBool("Daten", "UTF8CSV", true);
        ASSERT_TRUE(ini.save(folders.settingsIniFile));
    }
    // ... and this run changes others, some of them the same ones, some back and forth.
    settings.values().TeamStreicher = 4;
    settings.values().Verzeichnis["TextDatei"] = "/eigene-texte/";
    settings.values().Verzeichnis["HtmlDatei"] = "/html/";
    settings.addExitStep([](ProgramSettings& s) {
        // FormA ends as "1,2,3,4,0" either way, since the other program left it alone.
        s.Fenster["FormA"] = "1,2,3,4,0"; // placed where it was
        s.Fenster["DlgGrup"] = "10,20,300,200,0";
    });
    // The save reads the file as the other program left it and lays this run's changes on top, so
    // TeamStreicher and TextDatei, changed by both, take this run's values.
    ASSERT_TRUE(settings.saveAtExit());

    const IniFile saved = IniFile::load(folders.settingsIniFile);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Drucken", "Siegerehrung", "3"},                   // the other program's
        {"Verzeichnis", "DatenLesen", "/von-der-kommandozeile/"},
        {"Fenster", "Option", "7,8"},
        {"Daten", "UTF8CSV", "1"},
        {"Drucken", "TeamStreicher", "4"},                  // changed by both: this run's
        {"Verzeichnis", "TextDatei", "/eigene-texte/"},
        {"Verzeichnis", "HtmlDatei", "/html/"},             // this run's only
        {"Fenster", "DlgGrup", "10,20,300,200,0"},
        {"Fenster", "FormA", "1,2,3,4,0"},
        {"Verzeichnis", "BackupInput", "<fehlt>"},          // nobody's
    };
    for (const auto& c : cases)
        EXPECT_EQ(saved.readString(c.section, c.key, "<fehlt>"), c.expected) << c.section << "/" << c.key;

    // A second save in the same run writes only what changed after the first.
    {
        IniFile ini = IniFile::load(folders.settingsIniFile);
        // This run's TeamStreicher 4 was saved already and has not changed since, so the second
        // save leaves the other program's 9.
        ini.writeInteger("Drucken", "TeamStreicher", 9);
        ASSERT_TRUE(ini.save(folders.settingsIniFile));
    }
    ASSERT_TRUE(settings.saveAtExit());
    EXPECT_EQ(IniFile::load(folders.settingsIniFile).readInteger("Drucken", "TeamStreicher", 0), 9);
}
