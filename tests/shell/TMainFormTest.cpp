/*
 * Tests the main window shell: command captions and shortcuts, which commands and menus are
 * enabled for the regatta state and the shown page, the hooks run before file commands, the exit
 * prompt, help lookup and the status bar. Each test gets a fresh fixture with a scripted platform,
 * Settings rooted in a temporary folder, a FakeRegatta and a TMainForm wired to all three. Tests
 * attach operations with plugIn and then read command state or execute commands. The recorded
 * names in ran show which operations ran and in what order.
 */
#include "shell/TMainForm.h"

#include "shell/NoRegatta.h"
#include "shell/Settings.h"
#include "shell/TestFolders.h"
#include "support/ScriptedPlatform.h"
#include "util/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using kw::platform::Answer;
using kw::platform::MsgKind;
using kw::shell::TMainForm;
namespace fs = std::filesystem;

namespace {

// A regatta that can be opened, and whose close the operator may cancel.
class FakeRegatta : public kw::shell::RegattaState {
public:
    bool isOpen() const override { return open; }
    // Returns whether the regatta is still open afterwards, so true means the close was cancelled.
    // Every call is counted in closeCalls, cancelled or not, which the exit tests check.
    bool closeRegatta() override {
        ++closeCalls;
        if (!cancelClose) open = false;
        return open;
    }
    bool open = false;
    // When set, closeRegatta leaves open untouched, as when the operator cancels the close.
    bool cancelClose = false;
    int closeCalls = 0;
};

class TMainFormTest : public ::testing::Test {
protected:
    static kw::shell::ProgramFolders foldersIn(const std::string& folder) {
        return kw::test::foldersIn(folder);
    }
    // Sets the fake's state first and then notifies the form, so the form re-reads isOpen and
    // updates command and menu enablement from it.
    void openRegatta(bool open) {
        regatta.open = open;
        form.regattaOpenChanged();
    }
    bool enabled(const std::string& name) const { return form.command(name).enabled(); }
    // Each named command gets an operation that appends its name to ran. The lambda captures this
    // and the name pointer, which stays valid because the arguments are string literals.
    void plugIn(std::initializer_list<const char*> names) {
        for (const char* name : names)
            form.setOperation(name, [this, name] { ran.push_back(name); });
    }

    // Members are initialised in declaration order. dir must exist before settings uses its path,
    // and form comes last because it holds the platform, settings and regatta.
    kw::test::TempDir dir;
    kw::test::ScriptedPlatform p;
    // The trailing slash matters because tests build file paths by appending a file name directly
    // to the folder string.
    kw::shell::Settings settings{foldersIn(dir.path() + "/")};
    FakeRegatta regatta;
    TMainForm form{p.platform, settings, regatta};
    std::vector<std::string> ran;
};

TEST_F(TMainFormTest, CommandsCarryTheirCaptionsAndShortcuts) {
    EXPECT_EQ(form.caption(), "Kielwasser Plus Version 4.7b");
    struct Case {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    const Case cases[] = {
        {"ActNeu", "&Neu", "Ctrl+N"},
        {"ActOeffnen", "Ö&ffnen...", "Ctrl+O"},
        {"ActSchliessen", "S&chließen", ""},
        {"ActSpeichern", "&Speichern", "Ctrl+S"},
        {"ActMeldeImport", "&Meldedaten importieren...", "Ctrl+M"},
        {"ActMeldeIni", "Meldedaten &Ini-Datei...", "Ctrl+I"},
        {"ActRaceOfficeImport", "RaceOffice-Meldedaten importieren...", "Ctrl+R"},
        {"ActKaenguruh", "Känguruh-Startliste erstellen...", "Ctrl+U"},
        {"ActDrucken", "&Drucken", "Ctrl+P"},
        {"ActClubEditieren", "Editieren und Einzel-Auswahl", ""},
        {"ActInfo", "Inf&o...", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(form.command(c.name).caption(), c.caption);
        EXPECT_EQ(form.command(c.name).shortcut(), c.shortcut) << c.name;
    }
    EXPECT_EQ(form.toolBar(), (std::vector<std::string>{"ActNeu", "ActOeffnen", "ActSpeichern", "ActDrucken",
                                                        "", "ActOptionen", "ActHilfe"}));
    // Index 6 is the seventh and last entry, whose menu has the caption "?".
    ASSERT_EQ(form.menuBar().size(), 7u);
    EXPECT_EQ(form.menu(form.menuBar()[6].name).caption(), "?");
}

TEST_F(TMainFormTest, WithoutARegattaOnlyTheFileCommandsWork) {
    plugIn({"ActNeu", "ActOeffnen", "ActDatenKopieren", "ActDateiLoeschen", "ActSpeichernUnter", "ActDrucken",
            "ActSchliessen", "ActCsvImport", "ActCsvExport", "ActMeldeImport", "ActRaceOfficeImport",
            "ActKaenguruh"});
    // With an options dialog present, ActOptionen still being disabled below can only come from
    // there being no regatta.
    form.setOptionsDialog([](const std::string&) {});
    // These commands stay enabled with no regatta. ActHilfe and ActDruckerEinrichtung are enabled
    // here even though plugIn never gave them an operation.
    for (const char* name : {"ActNeu", "ActOeffnen", "ActDatenKopieren", "ActDateiLoeschen", "ActHilfe",
                             "ActDruckerEinrichtung"})
        EXPECT_TRUE(enabled(name)) << name;
    for (const char* name :
         {"ActSpeichernUnter", "ActDrucken", "ActSchliessen", "ActCsvImport", "ActCsvExport",
          "ActMeldeImport", "ActRaceOfficeImport", "ActKaenguruh", "ActOptionen", "ActOptDaten"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_FALSE(form.menu("MenuOptionen").enabled());
    EXPECT_FALSE(form.menu("MenuBearbeiten").enabled());

    openRegatta(true);
    for (const char* name :
         {"ActSpeichernUnter", "ActDrucken", "ActSchliessen", "ActCsvImport", "ActKaenguruh", "ActOptionen"})
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_TRUE(form.menu("MenuOptionen").enabled());
    // Closing the regatta again must disable the regatta commands once more, not just leave them
    // as they were.
    openRegatta(false);
    EXPECT_FALSE(enabled("ActDrucken"));
}

TEST_F(TMainFormTest, CommandWithoutOperationStaysDisabled) {
    openRegatta(true);
    // A regatta is open, yet ActNeu is disabled only because it has no operation yet.
    EXPECT_FALSE(enabled("ActNeu"));
    EXPECT_FALSE(enabled("ActDrucken"));
    // Executing a command that has no operation must be tolerated. Nothing is recorded, because
    // plugIn has not run at this point.
    form.command("ActNeu").execute();
    plugIn({"ActNeu"});
    EXPECT_TRUE(enabled("ActNeu"));
    // An explicit disallow overrides an attached operation, so the command turns disabled again.
    form.setCommandAllowed("ActNeu", false);
    EXPECT_FALSE(enabled("ActNeu"));
}

TEST_F(TMainFormTest, FileCommandsUndoTemporaryGroupsFirst) {
    form.setBeforeFileCommand([this] { ran.push_back("Gruppen"); });
    plugIn({"ActNeu", "ActDatenKopieren", "ActDrucken"});
    openRegatta(true);
    form.command("ActNeu").execute();
    form.command("ActDatenKopieren").execute();
    form.command("ActDrucken").execute();
    // The hook ran before ActNeu and ActDrucken but not before ActDatenKopieren, so only some file
    // commands undo temporary groups first.
    EXPECT_EQ(ran,
              (std::vector<std::string>{"Gruppen", "ActNeu", "ActDatenKopieren", "Gruppen", "ActDrucken"}));
}

TEST_F(TMainFormTest, MenusFollowTheShownPage) {
    plugIn({"ActRegattaBemerkung", "ActStartzeit"});
    openRegatta(true);
    // On the class page the Bearbeiten menu offers ActRegattaBemerkung and hides ActStartzeit. On
    // the result page it is the other way round.
    form.pageShown(TMainForm::kClassPage);
    EXPECT_TRUE(form.menu("MenuBearbeiten").enabled());
    EXPECT_TRUE(form.command("ActRegattaBemerkung").visible());
    EXPECT_TRUE(enabled("ActRegattaBemerkung"));
    EXPECT_FALSE(form.command("ActStartzeit").visible());
    EXPECT_FALSE(form.menu("MenuClubs").enabled());
    form.pageShown(TMainForm::kResultPage);
    EXPECT_FALSE(form.command("ActRegattaBemerkung").visible());
    EXPECT_TRUE(form.command("ActStartzeit").visible());
    // A command that follows a button of its page is asked again each time the menu opens.
    bool buttonEnabled = false;
    form.setCommandCondition("ActStartzeit", [&] { return buttonEnabled; });
    // The condition is asked as soon as it is set, so the command turns disabled at once while
    // buttonEnabled is false.
    EXPECT_FALSE(enabled("ActStartzeit"));
    buttonEnabled = true;
    // Changing the captured flag alone does not show up until refreshCommands asks every condition
    // again.
    form.refreshCommands();
    EXPECT_TRUE(enabled("ActStartzeit"));
    // On the club page only the Clubs menu of the three master-file menus is enabled.
    form.pageShown(TMainForm::kClubPage);
    EXPECT_TRUE(form.menu("MenuClubs").enabled());
    EXPECT_FALSE(form.menu("MenuBoote").enabled());
    EXPECT_FALSE(form.menu("MenuStammdaten").enabled());
}

// Choosing a command of the "Stammdaten", "Clubs" or "Boote" menu on another page shows its page
// first; the page may refuse to be left, and once shown it decides whether the command runs.
TEST_F(TMainFormTest, MasterFileCommandsShowTheirPageFirst) {
    bool refuse = false;
    std::vector<std::string> shown;
    form.setPageSwitch([&](const std::string& page) {
        // Refusing returns before recording, so shown and the form's page stay as they were.
        if (refuse) return false;
        shown.push_back(page);
        // Disallowing the export before reporting the page lets the form see the page's decision
        // once the switch is done. The form then has to skip the command and show the reason for
        // it.
        if (page == TMainForm::kBoatPage) form.setCommandAllowed("ActBootExport", false); // an empty file
        form.pageShown(page);
        return true;
    });
    plugIn({"ActClubOeffnen", "ActStammNeu", "ActSeglerGitterSpalten", "ActBootExport"});
    // On the class page all three master-file menus are enabled, because their commands can switch
    // to their own page first.
    form.pageShown(TMainForm::kClassPage);
    for (const char* menu : {"MenuStammdaten", "MenuClubs", "MenuBoote"})
        EXPECT_TRUE(form.menu(menu).enabled()) << menu;
    const struct {
        const char* command;
        const char* page;
    } cases[] = {{"ActClubOeffnen", TMainForm::kClubPage},
                 {"ActStammNeu", TMainForm::kMasterPage},
                 {"ActSeglerGitterSpalten", TMainForm::kMasterPage}};
    for (const auto& c : cases) {
        // Each case starts again from the class page, so every execute has to go through the page
        // switch.
        form.pageShown(TMainForm::kClassPage);
        form.command(c.command).execute();
        EXPECT_EQ(shown.back(), c.page) << c.command;
        EXPECT_EQ(ran.back(), c.command);
    }
    form.pageShown(TMainForm::kClassPage);
    form.command("ActBootExport").execute();
    EXPECT_EQ(shown.back(), TMainForm::kBoatPage);
    // The last recorded run is still the previous case, so the export did not run after its page
    // disallowed it. The status bar shows the reason instead.
    EXPECT_EQ(ran.back(), "ActSeglerGitterSpalten") << "the boat page switched the export off";
    EXPECT_EQ(form.StatusHint.caption(), "Erst die Datei öffnen; oder sie hat keine Einträge.");

    refuse = true;
    // The entry page is shown so that ActClubOeffnen needs a switch to the club page, which the
    // callback now refuses.
    form.pageShown(TMainForm::kEntryPage);
    const std::size_t runs = ran.size();
    form.command("ActClubOeffnen").execute();
    EXPECT_EQ(ran.size(), runs) << "the page shown kept the window on it";
}

// A greyed-out command says why in its hint, which the status bar shows; enabled, it has its own.
TEST_F(TMainFormTest, ADisabledCommandSaysWhy) {
    plugIn({"ActDrucken", "ActSpeichern", "ActLetztesErgLoeschen", "ActClubMarkierteLoeschen",
            "ActRegattaBemerkung"});
    const std::string noRegatta =
        "Erst eine Regatta öffnen (Datei > Öffnen...) oder neu anlegen (Datei > Neu).";
    // With no regatta open, disabledReason gives the same text for a disabled command whether or
    // not an operation is attached.
    EXPECT_EQ(form.disabledReason("ActDrucken"), noRegatta);
    // A disabled command's hint is its short caption with a marker, then a bar, then the reason.
    // Once enabled, the part after the bar is the command's own long hint.
    EXPECT_EQ(form.command("ActDrucken").hint(), "Drucken – nicht möglich|" + noRegatta);
    openRegatta(true);
    EXPECT_EQ(form.command("ActDrucken").hint(), "Drucken|Listen drucken");
    EXPECT_EQ(form.disabledReason("ActDrucken"), "");

    form.setCommandAllowed("ActSpeichern", false);
    // A false condition and an explicit disallow each give their own command-specific reason, as
    // the cases below show.
    form.setCommandCondition("ActLetztesErgLoeschen", [] { return false; });
    form.setCommandAllowed("ActClubMarkierteLoeschen", false);
    const struct {
        const char* command;
        const char* reason;
    } cases[] = {
        {"ActSpeichern", "Die Regatta hat keine ungespeicherten Änderungen."},
        {"ActLetztesErgLoeschen", "Nur bei der Eingabe nach Zieleinlauf, wenn schon Boote erfasst sind."},
        {"ActClubMarkierteLoeschen", "Erst Zeilen im Gitter markieren (Suchen und Multi-Auswahl)."},
        {"ActKaenguruh", "Diese Funktion steht in diesem Programm nicht zur Verfügung."},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(enabled(c.command)) << c.command;
        EXPECT_EQ(form.disabledReason(c.command), c.reason);
        // Passing the full hint through ApplicationHint checks that the status bar shows only the
        // reason after the bar.
        form.ApplicationHint(form.command(c.command).hint());
        EXPECT_EQ(form.StatusHint.caption(), c.reason);
    }

    // "Bearbeiten" is greyed out on a page that has nothing in it.
    form.pageShown("TSheetWertung");
    EXPECT_FALSE(form.menu("MenuBearbeiten").enabled());
    // Showing the class page after it enables the Bearbeiten menu again, so the state follows the
    // page and is not stuck.
    form.pageShown(TMainForm::kClassPage);
    EXPECT_TRUE(form.menu("MenuBearbeiten").enabled());
}

TEST_F(TMainFormTest, OptionsButtonOpensThePageOpenedLast) {
    std::vector<std::string> pages;
    form.setOptionsDialog([&](const std::string& page) { pages.push_back(page); });
    openRegatta(true);
    // The first open uses the club page. ActOptHtml opens the HTML page and is remembered, so the
    // next ActOptionen opens the HTML page again.
    form.command("ActOptionen").execute();
    form.command("ActOptHtml").execute();
    form.command("ActOptionen").execute();
    EXPECT_EQ(pages, (std::vector<std::string>{"Veranstaltender Club", "HTML-Datei", "HTML-Datei"}));
}

TEST_F(TMainFormTest, ExitPromptNoAndCancelKeepTheProgramRunning) {
    for (Answer answer : {Answer::No, Answer::Cancel}) {
        p.messages.expect(MsgKind::Confirmation, "Möchten Sie Kielwasser wirklich beenden?", answer);
        // FormCloseQuery returns whether the window may close. No and Cancel both return false.
        EXPECT_FALSE(form.FormCloseQuery());
    }
    // The prompt must offer Yes, No and Cancel. After No or Cancel the regatta was never asked to
    // close and no settings file was written.
    EXPECT_EQ(p.messages.shown().back().buttons, kw::platform::Buttons::YesNoCancel);
    EXPECT_EQ(regatta.closeCalls, 0);
    EXPECT_FALSE(fs::exists(settings.folders().settingsIniFile));
}

TEST_F(TMainFormTest, ExitPromptYesSavesTheSettings) {
    settings.values().Siegerehrung = 2;
    p.messages.expect(MsgKind::Confirmation, "Möchten Sie Kielwasser wirklich beenden?", Answer::Yes);
    // Yes with no regatta open allows closing and saves the settings. The changed Siegerehrung
    // value of 2 must be read back from the Drucken section.
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_EQ(
        kw::util::IniFile::load(settings.folders().settingsIniFile).readInteger("Drucken", "Siegerehrung", 0),
        2);
}

TEST_F(TMainFormTest, ExitPromptYesWithARegattaThatStaysOpenKeepsRunning) {
    openRegatta(true);
    regatta.cancelClose = true;
    p.messages.expect(MsgKind::Confirmation, "Möchten Sie Kielwasser wirklich beenden?", Answer::Yes);
    // Yes leads to a single closeRegatta call, which returns true here because the regatta stays
    // open. The form must then refuse to close and must not save the settings.
    EXPECT_FALSE(form.FormCloseQuery());
    EXPECT_EQ(regatta.closeCalls, 1);
    EXPECT_FALSE(fs::exists(settings.folders().settingsIniFile));

    regatta.cancelClose = false;
    p.messages.expect(MsgKind::Confirmation, "Möchten Sie Kielwasser wirklich beenden?", Answer::Yes);
    // The second close succeeds, so the form may close and the settings file now exists. The
    // settings are saved only after the regatta is closed.
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_TRUE(fs::exists(settings.folders().settingsIniFile));
}

TEST_F(TMainFormTest, HelpOpensTheHelpFileOrNamesWhereItIsExpected) {
    const std::string folder = settings.folders().programFolder;
    p.messages.expect(MsgKind::Warning,
                      "Die Online-Hilfe für Kielwasser \r\"" + folder +
                          "KW47bHilfe.chm\rwurde nicht gefunden!\r"
                          "Dies Programm wird im gleichen Verzeichnis wie kielwasser erwartet.");
    // With no help file in the program folder, a warning naming the expected path is shown and
    // nothing is handed to the desktop viewer.
    form.command("ActHilfe").execute();
    EXPECT_TRUE(p.desktop.viewed.empty());

    // Creating the compiled help file is enough for the next ActHilfe to hand exactly that path to
    // the desktop.
    std::ofstream(folder + "KW47bHilfe.chm") << "Hilfe";
    form.command("ActHilfe").execute();
    EXPECT_EQ(p.desktop.viewed, (std::vector<std::string>{folder + "KW47bHilfe.chm"}));
}

// Without a compiled help file the HTML guide beside the program is opened in the browser: its
// start page, or the index of a folder of that name; the compiled file comes first.
TEST_F(TMainFormTest, HelpFallsBackToTheHtmlGuide) {
    const std::string folder = settings.folders().programFolder;
    struct Case {
        std::vector<std::string> files; // created in the program folder
        std::string opened;
    } cases[] = {
        {{"KW47bHilfe.html/index.html"}, "KW47bHilfe.html/index.html"},
        {{"KW47bHilfe.html"}, "KW47bHilfe.html"},
        {{"KW47bHilfe.html", "KW47bHilfe.chm"}, "KW47bHilfe.chm"},
    };
    for (const Case& c : cases) {
        // Each case gets its own temporary program folder, Settings and form, so files created for
        // one case cannot affect the next.
        kw::test::TempDir program;
        kw::shell::ProgramFolders folders = foldersIn(program.path() + "/");
        kw::shell::Settings other{folders};
        TMainForm help{p.platform, other, regatta};
        for (const std::string& file : c.files) {
            // The first case needs the folder named like the guide. For plain files the parent is
            // the program folder, which already exists.
            fs::create_directories(fs::path(folders.programFolder + file).parent_path());
            std::ofstream(folders.programFolder + file) << "<html></html>";
        }
        p.desktop.viewed.clear();
        help.command("ActHilfe").execute();
        EXPECT_EQ(p.desktop.viewed, (std::vector<std::string>{folders.programFolder + c.opened})) << c.opened;
    }
    // A guide the desktop cannot show is reported, naming it.
    p.desktop.viewerWorks = false;
    // The guide file is created in the fixture's program folder, which has no compiled help file,
    // so the HTML guide is the one tried.
    std::ofstream(folder + "KW47bHilfe.html") << "<html></html>";
    p.messages.expect(MsgKind::Warning, "Die Online-Hilfe für Kielwasser \r\"" + folder +
                                            "KW47bHilfe.html\"\rkonnte nicht angezeigt werden!");
    form.command("ActHilfe").execute();
}

TEST_F(TMainFormTest, AboutNamesVersionLibrariesAndFolders) {
    // The version passed in is the one the text reports for Qt. Each listed part only has to
    // appear somewhere in the text.
    const std::string about = form.aboutText("6.4.2");
    for (const std::string& part :
         {std::string("Kielwasser Plus Version 4.7b"), std::string("Qt 6.4.2 – GNU Lesser General Public"),
          std::string("SQLite"), std::string("libxlsxwriter – BSD"),
          "Einstellungen: " + settings.folders().settingsIniFile,
          "Programm: " + settings.folders().programFolder})
        EXPECT_NE(about.find(part), std::string::npos) << part;
}

TEST_F(TMainFormTest, StatusBarShowsTheLongHintAndTheClock) {
    form.ApplicationHint("Neu|Eine neue Regatta anlegen");
    EXPECT_EQ(form.StatusHint.caption(), "Eine neue Regatta anlegen");
    // Without a bar the whole hint is shown unchanged.
    form.ApplicationHint("Nur ein Teil");
    EXPECT_EQ(form.StatusHint.caption(), "Nur ein Teil");
    p.clock.time = {2026, 6, 14, 9, 5, 7};
    form.ClockTimer();
    // Day, month and hour are written with two digits and the year with four, so 9:05:07 shows as
    // 09:05:07. Two spaces separate the date from the time.
    EXPECT_EQ(form.StatusClock.caption(), "14.06.2026  09:05:07");
}

// With the program's help window the guide opens there, each help command at its own section; a
// window without a section of its own gets the section of the menus.
TEST_F(TMainFormTest, HelpCommandsOpenTheHelpWindowAtTheirSection) {
    const std::string folder = settings.folders().programFolder;
    std::ofstream(folder + "KW47bHilfe.html") << "<html></html>";
    std::ofstream(folder + "KW47bHilfe.chm") << "Hilfe";
    std::vector<std::pair<std::string, std::string>> shown;
    // With a help window set, the guide opens there and not in the desktop viewer, even though a
    // compiled file exists too. The start page passed is always the HTML guide.
    form.setHelpWindow([&shown](const std::string& start, const std::string& place) {
        shown.push_back({start, place});
    });
    struct Case {
        std::function<void()> ask;
        std::string place;
    } cases[] = {
        {[this] { form.command("ActHilfe").execute(); }, ""},
        {[this] { form.command("ActClubHilfe").execute(); }, "KW47bHilfe/stammdaten.html#clubs"},
        {[this] { form.command("ActBootHilfe").execute(); }, "KW47bHilfe/stammdaten.html#boote"},
        {[this] { form.showHelp("TSheetWertung"); }, "KW47bHilfe/wertung.html#wertung"},
        {[this] { form.showHelp("TOption"); }, "KW47bHilfe/optionen.html#optionen"},
        {[this] { form.showHelp("TDlgGrup"); }, "KW47bHilfe/gruppen.html#gruppen-assistent"},
        {[this] { form.showHelp("KeinFenster"); }, "KW47bHilfe/hauptfenster.html#hauptfenster"},
    };
    for (const Case& c : cases) {
        shown.clear();
        c.ask();
        EXPECT_EQ(shown,
                  (std::vector<std::pair<std::string, std::string>>{{folder + "KW47bHilfe.html", c.place}}))
            << c.place;
    }
    EXPECT_TRUE(p.desktop.viewed.empty());
    // Nothing went to the desktop viewer and no warning was shown in any of the cases.
    EXPECT_TRUE(p.messages.shown().empty());

    // Without the guide the warning names what was looked for, also for a page's help.
    shown.clear();
    fs::remove(folder + "KW47bHilfe.html");
    fs::remove(folder + "KW47bHilfe.chm");
    // Each command warns about the missing compiled file, the general one as well as the club
    // page's help, and the help window is never called.
    for (const char* command : {"ActHilfe", "ActClubHilfe"}) {
        p.messages.expect(MsgKind::Warning,
                          "Die Online-Hilfe für Kielwasser \r\"" + folder +
                              "KW47bHilfe.chm\rwurde nicht gefunden!\r"
                              "Dies Programm wird im gleichen Verzeichnis wie kielwasser erwartet.");
        form.command(command).execute();
    }
    EXPECT_TRUE(shown.empty());
}

// "Im Browser öffnen": a viewer that does not start is reported, naming the page.
TEST_F(TMainFormTest, GuideInTheBrowserSaysWhenNoViewerStarts) {
    form.openHelpInViewer("/hilfe/KW47bHilfe/wertung.html");
    // When the viewer works, the given path is handed to the desktop unchanged and no message is
    // shown.
    EXPECT_EQ(p.desktop.viewed, (std::vector<std::string>{"/hilfe/KW47bHilfe/wertung.html"}));
    p.desktop.viewerWorks = false;
    p.messages.expect(MsgKind::Warning,
                      "Die Online-Hilfe für Kielwasser \r\"/hilfe/KW47bHilfe/wertung.html\"\r"
                      "konnte nicht angezeigt werden!");
    form.openHelpInViewer("/hilfe/KW47bHilfe/wertung.html");
    // A viewer that gives up later: the same for a page of the guide, the file named for others.
    p.messages.expect(MsgKind::Warning,
                      "Die Online-Hilfe für Kielwasser \r\"/hilfe/KW47bHilfe/wertung.html\"\r"
                      "konnte nicht angezeigt werden!");
    // viewerFailed reports a viewer that fails after it was started. A page of the guide gets the
    // help warning, while the INI file gets the message about no program being found to show it.
    form.viewerFailed("/hilfe/KW47bHilfe/wertung.html");
    p.messages.expect(MsgKind::Warning,
                      "Die Datei \r\"/daten/MeldeDaten.ini\"\rkonnte nicht angezeigt werden: es "
                      "wurde kein Programm zum Anzeigen gefunden.");
    form.viewerFailed("/daten/MeldeDaten.ini");
}

} // namespace
