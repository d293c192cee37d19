/*
 * Tests the options dialog TOption against the Regatta view of a DataModule and the settings INI
 * file. start writes the INI text and builds Settings and TOption, so it must come before
 * newRegatta. newRegatta makes a fresh regatta file whose record is filled from the INI defaults,
 * and reopen closes it and applies its stored options to the dialog. Tests drive controls through
 * their view* and click calls and then press BtnOK, which stores the choices in the record and the
 * INI and signals a changed regatta, or BtnAbbrechen, which must leave everything as it was. Two
 * plain tests cover UnitCaptions::of and the PictureNames text format.
 */
#include "shell/TOption.h"

#include "shell/Settings.h"
#include "store/DataModule.h"
#include "support/ScriptedPlatform.h"
#include "util/ErrorContext.h"
#include "util/IniFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace kw::shell {
namespace {

using lists::PictureNames;
using lists::UnitCaptions;
using platform::MsgKind;
using store::ViewId;

ProgramFolders foldersIn(const test::TempDir& dir) {
    ProgramFolders f;
    // Only the settings folder and INI file are set, both inside the test's temporary folder.
    f.settingsFolder = dir.path();
    f.settingsIniFile = dir.file("Kielwasser.ini");
    return f;
}

class TOptionTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::ScriptedPlatform p;
    util::ErrorContext errors;
    store::DataModule dm{store::WriteSafety::Fast};
    std::unique_ptr<Settings> settings;
    // Settings and TOption are built only in start, after the INI text is on disk, so they see it
    // from the beginning.
    std::unique_ptr<TOption> options;
    // Counts calls of the flagRegattaPostChanged hook. OK is expected to raise it and a cancel
    // must not.
    int flaggedPosts = 0;
    // Numbers the regatta files, so the first newRegatta creates R1.db, the next R2.db and so on.
    int regattaFiles = 0;

    // The settings INI file holds `iniText` before the program starts.
    void start(const std::string& iniText) {
        std::ofstream(dir.file("Kielwasser.ini")) << iniText;
        settings = std::make_unique<Settings>(foldersIn(dir));
        options = std::make_unique<TOption>(p.platform, *settings, dm, errors);
        options->links().flagRegattaPostChanged = [this] { ++flaggedPosts; };
    }

    // A new regatta: an empty Regatta table whose record is filled from the INI defaults.
    void newRegatta() {
        // The previous regatta is closed first, because the same Regatta table is created again
        // under a new file name.
        closeRegatta();
        dm.table(store::TableId::Regatta).create(dir.file("R" + std::to_string(++regattaFiles) + ".db"));
        regatta().open();
        // The dialog's per-regatta state is reset before the record is filled, so nothing is
        // carried over from the previous regatta.
        options->resetForRegatta();
        ASSERT_TRUE(regatta().edit());
        options->fillFromDefaults(regatta());
        ASSERT_TRUE(regatta().post());
    }
    void closeRegatta() {
        regatta().close();
        dm.table(store::TableId::Regatta).close();
    }
    // The same regatta opened again: its options applied.
    void reopen() {
        // The path is read before closing, so the same file can be opened again.
        const std::string file = dm.table(store::TableId::Regatta).path();
        closeRegatta();
        dm.table(store::TableId::Regatta).open(file);
        regatta().open();
        // The stored options are applied after the view is open again, as when the program opens
        // an existing regatta.
        options->applyRegattaOptions();
    }

    store::View& regatta() { return dm.view(ViewId::Regatta); }
    util::IniFile ini() { return util::IniFile::load(dir.file("Kielwasser.ini")); }
    // Passes the opposite of the current state, as the widget would when the user clicks it.
    void click(page::CheckBox& box) { box.viewToggled(!box.checked()); }
    std::string picture(const std::string& name) {
        // Creates a file with that name in the temporary folder and returns its full path for the
        // file dialog.
        std::ofstream(dir.file(name)) << "BM";
        return dir.file(name);
    }
};

TEST_F(TOptionTest, KnotsConfirmedBecomeTheRegattasUnitAndTheNextDefault) {
    start("[Daten]\nWind=1\n");
    newRegatta();
    EXPECT_EQ(regatta().asText("Wind"), "1");
    options->open("Daten-Konfiguration");
    EXPECT_TRUE(options->visible());
    EXPECT_EQ(options->PgCtrlOption.activePage(), 1);
    // Item indexes are the stored unit minus one: Wind=1 in the INI shows index 0, and choosing
    // index 2 stores "3" in the record and the INI.
    EXPECT_EQ(options->RGrpWind.itemIndex(), 0);
    options->RGrpWind.viewSelected(2);
    options->BtnOK.click();
    EXPECT_FALSE(options->visible());
    EXPECT_EQ(regatta().asText("Wind"), "3");
    EXPECT_EQ(ini().readInteger("Daten", "Wind", 0), 3);
    EXPECT_EQ(options->captions().wind, "Windstärke (Kn)");
    // OK signals the changed regatta exactly once.
    EXPECT_EQ(flaggedPosts, 1);

    newRegatta();
    // The next new regatta takes 3 from the INI that OK wrote, and the radio group shows index 2.
    EXPECT_EQ(regatta().asText("Wind"), "3");
    EXPECT_EQ(options->RGrpWind.itemIndex(), 2);
}

TEST_F(TOptionTest, WithoutACourseKeyANewRegattaShowsKmAndListsNauticalMilesOnceReopened) {
    start("[Daten]\nWind=2\n");
    newRegatta();
    // With no Bahn key the new record's course unit is empty and the radio group shows km.
    EXPECT_EQ(regatta().asText("Bahn"), "");
    EXPECT_EQ(options->RGrpBahn.itemIndex(), 0) << "km";
    EXPECT_EQ(regatta().asText("Sprache"), "Deutsch");
    reopen();
    // After reopening, the empty unit reads as 2, so the radio group moves to index 1 and the
    // caption uses sm.
    EXPECT_EQ(options->courseUnit(), 2);
    EXPECT_EQ(options->RGrpBahn.itemIndex(), 1);
    EXPECT_EQ(options->captions().course, "Bahnlänge (sm)");
    EXPECT_EQ(options->captions().wind, "Windstärke (Bft)");
}

TEST_F(TOptionTest, AnEmptyWindUnitReadsAsKnotsWhenOpened) {
    start("");
    newRegatta();
    EXPECT_EQ(regatta().asText("Wind"), "");
    // With no Wind key the new record stays empty while the radio group shows knots. After
    // reopening, windUnit is 3.
    EXPECT_EQ(options->RGrpWind.itemIndex(), 2) << "a missing key shows knots";
    ASSERT_TRUE(regatta().edit());
    regatta().setText("Sprache", "Englisch");
    ASSERT_TRUE(regatta().post());
    reopen();
    EXPECT_EQ(options->windUnit(), 3);
    // Englisch as the language switches both captions to English. The empty course unit again
    // reads as nautical miles.
    EXPECT_EQ(options->captions(), (UnitCaptions{"Wind force (Kn)", "Course length (nm)"}));
}

TEST(UnitCaptions, ByUnitAndLanguage) {
    // The arguments are wind unit, course unit and English. A wind unit of 7 and a course unit of
    // 0 give the m/s and km captions.
    EXPECT_EQ(UnitCaptions::of(1, 1, false), (UnitCaptions{"Windstärke (m/s)", "Bahnlänge (km)"}));
    EXPECT_EQ(UnitCaptions::of(2, 2, false), (UnitCaptions{"Windstärke (Bft)", "Bahnlänge (sm)"}));
    EXPECT_EQ(UnitCaptions::of(3, 2, true), (UnitCaptions{"Wind force (Kn)", "Course length (nm)"}));
    EXPECT_EQ(UnitCaptions::of(7, 0, true), (UnitCaptions{"Wind force (m/s)", "Course length (km)"}));
}

TEST(PictureNames, LogoBetweenCommaAndSemicolonAdvertAfter) {
    PictureNames names("");
    // An empty text still comes out as ",;", with the logo between the comma and the semicolon and
    // the advert after it.
    EXPECT_EQ(names.text(), ",;");
    EXPECT_EQ(names.logo(), "");
    names.setLogo("Wappen");
    names.setAdvert("Sponsor");
    EXPECT_EQ(names.text(), ",Wappen;Sponsor");
    EXPECT_EQ(PictureNames(",Logo;").logo(), "Logo");
    EXPECT_EQ(PictureNames(",;Banner").advert(), "Banner");
    EXPECT_EQ(PictureNames::fileName("Logo"), "Logo.bmp");
    // fileName adds .bmp to a name, but an empty name stays empty.
    EXPECT_EQ(PictureNames::fileName(""), "");
}

TEST_F(TOptionTest, ALogoNameOfMoreThanEighteenCharactersIsRefused) {
    start("");
    newRegatta();
    options->open("Listen-Druck/Text-Datei");
    // Checking the graphics box is what enables the browse button.
    click(options->ChBGrafik);
    EXPECT_TRUE(options->BtnLogoDurchsuchen.enabled());

    // The limit counts the whole file name with its extension: 21 and 19 characters are refused,
    // and the 17 of Wappen-SVX-14.bmp is accepted.
    const std::string longName = "Segelclub-Logo123.bmp"; // 21 characters
    p.files.queue(picture(longName));
    p.messages.expect(MsgKind::Error, "Der Dateiname der Logo-Datei \"" + longName +
                                          "\" ist zu lang!\rMaximal sind 18 Zeichen erlaubt.");
    options->BtnLogoDurchsuchen.click();
    // A refused name leaves the picture names as they were, still ",;".
    EXPECT_EQ(options->pictureNames().text(), ",;");
    EXPECT_EQ(p.files.requests().back().title, "Öffnen Logo-Grafik");
    EXPECT_EQ(p.files.requests().back().filter, "Logo oben links (*.bmp)|*.bmp");

    p.files.queue(picture("Wappen-SVX-2014.bmp")); // 19 characters
    p.messages.expect(MsgKind::Error, "Der Dateiname der Logo-Datei*");
    options->BtnLogoDurchsuchen.click();

    const std::string logo = picture("Wappen-SVX-14.bmp");
    p.files.queue(logo);
    std::string loaded;
    options->setPreviewLoader([&](const std::string& file) {
        loaded = file;
        return true;
    });
    options->BtnLogoDurchsuchen.click();
    // The logo is stored without the .bmp, the edit shows the file name, and the full path goes to
    // the preview loader.
    EXPECT_EQ(options->pictureNames().text(), ",Wappen-SVX-14;");
    EXPECT_EQ(options->EdLogoDatei.text(), "Wappen-SVX-14.bmp");
    EXPECT_EQ(loaded, logo);
    EXPECT_TRUE(options->preview().visible);

    // Choosing a file that does not exist shows an information message. The logo stays
    // Wappen-SVX-14, as the record checked after OK shows.
    p.files.queue(dir.file("fehlt.bmp"));
    p.messages.expect(MsgKind::Information, "Die Grafik für das Logo oben links\r" + dir.file("fehlt.bmp") +
                                                "\rwurde nicht gefunden!");
    options->BtnLogoDurchsuchen.click();

    options->RGrpGrafikForm.viewSelected(2);
    // Shape index 2 gives a 74 by 90 preview and is stored as "3" in GrafikForm.
    EXPECT_EQ(options->preview().width, 74);
    EXPECT_EQ(options->preview().height, 90);
    options->BtnOK.click();
    EXPECT_EQ(regatta().asText("GrafikName"), ",Wappen-SVX-14;");
    EXPECT_EQ(regatta().asText("GrafikForm"), "3");
    // OK stores the folder of the chosen picture as the default graphics folder.
    EXPECT_EQ(ini().readString("Drucken", "GrafikDir"), dir.path());
}

TEST_F(TOptionTest, APictureThatCannotBeLoadedHidesThePreview) {
    start("");
    newRegatta();
    const std::string logo = picture("Logo.bmp");
    ASSERT_TRUE(regatta().edit());
    regatta().setBool("Grafik", true);
    regatta().setText("GrafikName", ",Logo;Fehlt");
    ASSERT_TRUE(regatta().post());
    // The INI is rewritten after start, so that on reopen the stored picture names are looked up
    // in the temporary folder.
    std::ofstream(dir.file("Kielwasser.ini")) << "[Drucken]\nGrafikDir=" << dir.path() << "\n";
    options->setPreviewLoader([](const std::string&) { return false; });
    p.messages.expect(MsgKind::Error, "Beim Laden der Grafik \"" + logo + "\"\rist ein Fehler aufgetreten!");
    // Reopening loads the logo, the loader fails, and an error names the file and hides the
    // preview. The advert name is still shown with .bmp added.
    reopen();
    EXPECT_FALSE(options->preview().visible);
    EXPECT_EQ(options->EdWerbeDatei.text(), "Fehlt.bmp");

    ASSERT_TRUE(regatta().edit());
    // With the advert graphic switched on, its missing file is now reported when the print page
    // opens, and then the logo load fails again.
    regatta().setBool("WerbeGraf", true);
    ASSERT_TRUE(regatta().post());
    p.messages.expect(MsgKind::Information,
                      "Die Werbegrafik für den unteren Seitenrand\r" + dir.file("Fehlt.bmp") +
                          "\rwurde nicht gefunden!\rBitte wählen Sie unter \"Optionen > Listendruck\" eine "
                          "Grafikdatei.");
    p.messages.expect(MsgKind::Error, "Beim Laden der Grafik*");
    options->open("Listen-Druck/Text-Datei");
}

TEST_F(TOptionTest, YachtNameAndBowNumberExcludeEachOther) {
    start("");
    newRegatta();
    options->open("Daten-Konfiguration");
    // The yacht-name list option depends on the yacht name and starts disabled.
    EXPECT_FALSE(options->ChBYNameListe.enabled());
    click(options->ChBYachtName);
    EXPECT_FALSE(options->ChBBugNr.enabled());
    EXPECT_TRUE(options->ChBYNameListe.enabled());
    click(options->ChBYNameListe);
    click(options->ChBYachtName);
    // Unchecking the yacht name also unchecks and disables its list option, and the bow number
    // becomes available again.
    EXPECT_FALSE(options->ChBYNameListe.checked()) << "clearing the yacht name clears the list option";
    EXPECT_FALSE(options->ChBYNameListe.enabled());
    EXPECT_TRUE(options->ChBBugNr.enabled());
    click(options->ChBBugNr);
    // The bow number in turn disables the yacht name and enables its own list option.
    EXPECT_FALSE(options->ChBYachtName.enabled());
    EXPECT_TRUE(options->ChBBugNrListe.enabled());

    EXPECT_FALSE(options->ChBMeldeKarte.enabled());
    int filterResets = 0;
    options->links().checkInCleared = [&] { ++filterResets; };
    click(options->ChBCheckIn);
    EXPECT_TRUE(options->ChBMeldeKarte.enabled());
    click(options->ChBCheckIn);
    // Unchecking check-in calls checkInCleared once. Checking it does not call it.
    EXPECT_EQ(filterResets, 1);
}

// Every field of the Regatta record as text, to compare a whole record before and after.
std::vector<std::string> recordTexts(const store::View& view) {
    std::vector<std::string> texts;
    for (int field = 0; field < view.layout().fieldCount(); ++field)
        texts.push_back(view.layout().field(field).name + "=" + view.asText(field));
    return texts;
}

TEST_F(TOptionTest, AbbrechenLeavesTheRegattaAsItWasWhenTheDialogOpened) {
    // The defaults say m/s, km, no flags; the regatta was set up otherwise and saved.
    start("[Daten]\nWind=1\nBahn=1\nSekWert=0\n[Club]\nAbkuerzung=SVX\nName=Segelverein X\n");
    newRegatta();
    ASSERT_TRUE(regatta().edit());
    for (const char* flag : {"Land", "CheckIn", "MeldeKarte", "SegelAnw", "YachtNa_SNr", "YNameListe",
                             "Schiedsrichter", "MarginsErweit", "HTM_KopfErweit", "HTM_Jury"})
        regatta().setBool(flag, true);
    regatta().setText("Wind", "2");
    regatta().setText("Bahn", "2");
    regatta().setInt("KombiWert", 3);
    regatta().setText("NamenStrukt", "2");
    regatta().setText("GrafikForm", "3");
    regatta().setText("Sprache", "Englisch");
    regatta().setText("FontHTMKopf", "231111114");
    regatta().setNumber("TopMargin", 7);
    ASSERT_TRUE(regatta().post());
    reopen();
    const std::vector<std::string> before = recordTexts(regatta());
    const UnitCaptions captions = options->captions();
    ASSERT_EQ(captions.wind, "Wind force (Bft)");
    int juryShown = -1;
    // juryShown starts at -1, so it stays so if the hook is never called and only a call with
    // false would make it 0.
    options->links().showJuryField = [&](bool visible) { juryShown = visible ? 1 : 0; };
    std::string factor;
    options->links().currentFactorChanged = [&](const std::string& f) { factor = f; };

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"club name", [&] { options->EdClubName.viewTextEdited("Anderer Club"); }},
        {"flags",
         [&] {
             for (page::CheckBox* box : {&options->ChBLand, &options->ChBCheckIn, &options->ChBYachtName,
                                         &options->ChBSchiedsrichter, &options->ChBRaender, &options->ChBDSV})
                 click(*box);
         }},
        {"wind and course units",
         [&] {
             options->RGrpWind.viewSelected(2);
             options->RGrpBahn.viewSelected(0);
         }},
        {"secondary scorings and margin",
         [&] {
             options->SpinEdSekWert.viewValueChanged(5);
             options->SpinEdRandOben.viewValueChanged(20);
         }},
        {"name layout, shape, language",
         [&] {
             options->RGrpNamen.viewSelected(0);
             options->RGrpGrafikForm.viewSelected(0);
             options->RGrpSprache.viewSelected(0);
         }},
        {"HTML heading and sizes",
         [&] {
             options->SpinEdHtm[0]->viewValueChanged(4);
             options->RGrpHtmKopf.viewSelected(0);
         }},
        {"current factor",
         [&] {
             options->ComboStromFaktor.viewSelected(1);
             // The focus in and out after the choice is the same step the OK test uses to get the
             // factor reported.
             options->ComboStromFaktor.viewFocusChanged(true);
             options->ComboStromFaktor.viewFocusChanged(false);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        options->open("Daten-Konfiguration");
        // The index shown before the change is kept, so reopening after the cancel can be checked
        // against it.
        const int factorShown = options->ComboStromFaktor.itemIndex();
        c.change();
        options->BtnAbbrechen.click();
        EXPECT_FALSE(options->visible());
        EXPECT_EQ(recordTexts(regatta()), before);
        EXPECT_EQ(flaggedPosts, 0) << "a cancel does not mark the regatta changed";
        EXPECT_EQ(options->captions().wind, captions.wind);
        EXPECT_EQ(options->captions().course, captions.course);
        // The units stay those of the reopened regatta, 2 for both, whatever was chosen before the
        // cancel.
        EXPECT_EQ(options->windUnit(), 2);
        EXPECT_EQ(options->courseUnit(), 2);
        EXPECT_NE(juryShown, 0) << "the jury field stays shown";
        EXPECT_EQ(options->organisingClub().Name, "Segelverein X");
        EXPECT_EQ(ini().readString("Club", "Name"), "Segelverein X");
        EXPECT_EQ(ini().readInteger("Daten", "Wind", 0), 1) << "the defaults stay as they were";
        EXPECT_EQ(settings->values().StromFaktor, "");

        // Opened again, the dialog shows the regatta's options, not the cancelled choices.
        options->open("Daten-Konfiguration");
        // Each index is the stored value minus one: Wind, Bahn and NamenStrukt "2" give 1, and
        // GrafikForm "3" gives 2.
        EXPECT_EQ(options->RGrpWind.itemIndex(), 1);
        EXPECT_EQ(options->RGrpBahn.itemIndex(), 1);
        EXPECT_EQ(options->RGrpNamen.itemIndex(), 1);
        EXPECT_EQ(options->RGrpGrafikForm.itemIndex(), 2);
        EXPECT_EQ(options->RGrpHtmKopf.itemIndex(), 1);
        EXPECT_EQ(options->RGrpSprache.itemIndex(), 1);
        EXPECT_EQ(options->SpinEdHtm[0]->value(), 2);
        EXPECT_EQ(options->ComboStromFaktor.itemIndex(), factorShown);
        EXPECT_TRUE(options->ChBLand.checked());
        // The spin edit shows the stored KombiWert of 3.
        EXPECT_EQ(options->SpinEdSekWert.value(), 3);
        EXPECT_EQ(options->EdClubName.text(), "Segelverein X");
        options->BtnAbbrechen.click();
    }
    // With no factor in the settings, the factor sent back after a cancel is 1,00.
    EXPECT_EQ(factor, "1,00") << "the scoring page has the factor of the settings back";
}

TEST_F(TOptionTest, OkStoresEveryOptionAndWritesTheDefaults) {
    start("");
    newRegatta();
    options->open("HTML-Datei");
    // This checkbox starts disabled on a new regatta, before any heading choice is made.
    EXPECT_FALSE(options->ChBHtm[0]->enabled());
    options->RGrpHtmKopf.viewSelected(1);
    // Heading choice 1 enables the ninth HTML spin edit.
    EXPECT_TRUE(options->SpinEdHtm[8]->enabled());
    options->SpinEdHtm[1]->viewValueChanged(3);
    options->SpinEdHtm[8]->viewValueChanged(4);
    click(*options->ChBHtm[7]);
    click(options->ChBNmGeld);
    click(options->ChBRaender);
    options->SpinEdRandOben.viewValueChanged(12);
    options->RGrpNamen.viewSelected(2);
    options->RGrpSprache.viewSelected(1);
    options->EdClubName.viewTextEdited("Segelclub X");
    click(options->ChBImmerYstick);
    // Choosing the combo item alone is not checked. The factor is only seen as reported after the
    // focus leaves the combo.
    options->ComboStromFaktor.viewSelected(2);
    std::string factor;
    options->links().currentFactorChanged = [&](const std::string& f) { factor = f; };
    options->ComboStromFaktor.viewFocusChanged(true);
    options->ComboStromFaktor.viewFocusChanged(false);
    EXPECT_EQ(factor, "0,85");
    options->BtnOK.click();

    EXPECT_TRUE(regatta().asBool("HTM_KopfErweit"));
    EXPECT_TRUE(regatta().asBool("HTM_Jury"));
    EXPECT_EQ(regatta().asText("FontHTMKopf"), "131111114");
    EXPECT_TRUE(regatta().asBool("NmGeld"));
    EXPECT_TRUE(regatta().asBool("MarginsErweit"));
    EXPECT_DOUBLE_EQ(regatta().asNumber("TopMargin"), 12);
    // Index 2 is stored as "3" and the English language as "Englisch".
    EXPECT_EQ(regatta().asText("NamenStrukt"), "3");
    EXPECT_EQ(regatta().asText("Sprache"), "Englisch");
    // Bahn was empty in the new record and showed km, so OK now stores "1" for it.
    EXPECT_EQ(regatta().asText("Bahn"), "1");

    const util::IniFile written = ini();
    EXPECT_TRUE(written.readBool("HTML", "Erweit_Kopf", false));
    EXPECT_TRUE(written.readBool("HTML", "Jury", false));
    EXPECT_TRUE(written.readBool("Daten", "NachmeldeGeld", false));
    EXPECT_TRUE(written.readBool("Drucken", "Listenränder", false));
    EXPECT_EQ(written.readInteger("Drucken", "Rand_Oben", 0), 12);
    EXPECT_EQ(written.readInteger("Drucken", "NamensStruktur", 0), 3);
    EXPECT_EQ(written.readInteger("Daten", "Bahn", 0), 1);
    EXPECT_EQ(written.readString("Club", "Name"), "Segelclub X");
    EXPECT_TRUE(written.readBool("Daten", "ImmerYstick", false));
    // The factor keeps its comma in the INI.
    EXPECT_EQ(written.readString("Daten", "StromFaktor"), "0,85");
    // The settings values take the same heading font text that was stored in the record.
    EXPECT_EQ(settings->values().FontGroesse, "131111114");
}

} // namespace
} // namespace kw::shell
