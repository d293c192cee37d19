/*
 * Tests the print page TSheetDrucken from the operator's side: choosing a list kind in its group,
 * typing class and race numbers, the refusals these raise, the print-of entries, the choices
 * stored with a class, and the preview. PrintPage builds the page over the ScoredRegatta data and
 * swaps its callbacks for recorders. FrameSource and Metrics hand over the fixture's frame and
 * metrics, ShowPreview keeps each document and copy count, ChooseSeveralClasses puts the Print
 * mark on the classes in chosen, and OnMarkChanged counts stored changes. Each expected message is
 * queued on the scripted platform before the step that raises it.
 */
#include "lists/TSheetDrucken.h"
#include "DocumentQuery.h"
#include "ScoredRegatta.h"
#include "lists/ListKinds.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kw::lists {
namespace {

using platform::Answer;
using platform::MsgKind;
using test::columnTexts;

// The print page on the scored class 3 (races 1, 2, 5; stored status final), with class 6 a
// secondary class and class 7 marked for team scoring.
struct PrintPage : test::ScoredRegatta {
    // Class 6 is the secondary class and class 7 the one marked for team scoring. All callbacks
    // are set before regattaOpened is called.
    PrintPage() {
        addClass(6, "K", "R", "S");
        addClass(7);
        params.at(3).Name = "Pirat";
        params.at(6).Name = "Pirat Jugend";
        page.FrameSource = [this] { return frame; };
        page.Metrics = [this]() -> const FontMetrics& { return metrics; };
        page.ShowPreview = [this](const Document& d, int copies) {
            previews.push_back(d);
            previewCopies.push_back(copies);
        };
        // Records whether the page asked for primary classes only and marks each number in chosen
        // for printing. It returns false when chosen is empty.
        page.ChooseSeveralClasses = [this](bool primaryOnly) {
            askedPrimaryOnly = primaryOnly;
            for (int n : chosen)
                params.setMark(n, store::ClassMark::Print, true);
            return !chosen.empty();
        };
        page.OnMarkChanged = [this] { ++changes; };
        page.regattaOpened();
    }
    // Picks the entry of a kind in its group, as the operator clicks it.
    void chooseKind(ListKind kind, int group) {
        page.RGrpDrAuswahl.viewSelected(group);
        const auto& items = page.RGrpDrListe[std::size_t(group)].items();
        const ListKindInfo* info = listKindInfo(kind);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == info->caption) page.RGrpDrListe[std::size_t(group)].viewSelected(int(i));
    }
    // Focuses, edits and leaves the field in that order, so whatever check the page runs on
    // editing or on leaving the field takes place.
    void type(page::Edit& field, const std::string& text) {
        field.viewFocusChanged(true);
        field.viewTextEdited(text);
        field.viewFocusChanged(false);
    }
    TSheetDrucken page{tables.dm, params, engine, platform.messages, errors};
    std::vector<Document> previews;
    std::vector<int> previewCopies;
    std::vector<int> chosen;
    bool askedPrimaryOnly = false;
    int changes = 0;
};

// By default the page shows the four-race result list in group 2. The status combo and the
// end-of-list box are visible and the race number is hidden. Single race shows the race number and
// hides the status. Fifteen races changes the description to "1 bis 12".
TEST(TSheetDrucken, DefaultsAndTheFieldsOfAResultList) {
    PrintPage p;
    EXPECT_EQ(p.page.listKind(), ListKind::FourRaces);
    EXPECT_EQ(p.page.RGrpDrAuswahl.itemIndex(), 2);
    EXPECT_TRUE(p.page.RGrpDrListe[2].visible());
    EXPECT_FALSE(p.page.RGrpDrListe[0].visible());
    EXPECT_TRUE(p.page.CbDrErg.visible());
    EXPECT_TRUE(p.page.GrBoxDrEnde.visible());
    EXPECT_FALSE(p.page.EdDrWfNr.visible());
    EXPECT_EQ(p.page.Description.text().substr(0, 41), "Gesamt-Ergebnis für 1 bis 4 Wettfahrten.");
    p.chooseKind(ListKind::SingleRace, 3);
    EXPECT_EQ(p.page.listKind(), ListKind::SingleRace);
    EXPECT_TRUE(p.page.EdDrWfNr.visible());
    EXPECT_FALSE(p.page.CbDrErg.visible());
    p.chooseKind(ListKind::FifteenRaces, 3);
    EXPECT_EQ(p.page.listKind(), ListKind::FifteenRaces);
    EXPECT_EQ(p.page.Description.text().substr(0, 42), "Gesamt-Ergebnis für 1 bis 12 Wettfahrten.");
}

// On the team list, "M" is refused with an error. The field is cleared, no class is selected and
// the status combo stays disabled.
TEST(TSheetDrucken, TeamListRefusesSeveralClasses) {
    PrintPage p;
    p.chooseKind(ListKind::TeamList, 2);
    p.platform.messages.expect(MsgKind::Error,
                               "Zum Druck der Ergebnisliste für \"Teamwertung\" geben Sie bitte "
                               "die Klassennummer ein!\r\"M\" für \"Mehrere Klassen ist hier nicht "
                               "zulässig!.");
    p.type(p.page.EdDrKlNr, "M");
    EXPECT_TRUE(p.page.selectedClasses().empty());
    EXPECT_EQ(p.page.EdDrKlNr.text(), "");
    EXPECT_FALSE(p.page.CbDrErg.enabled());
}

// Class 6 is secondary. The start check in group 1 refuses it and clears the field. The entry list
// in group 0 accepts it, shows the number padded to three places and fills in the class name.
TEST(TSheetDrucken, SecondaryClassRefusedForStartCheckAcceptedForEntryList) {
    PrintPage p;
    p.chooseKind(ListKind::StartCheck, 1);
    p.platform.messages.expect(MsgKind::Error, "Die Klassen-Nr. 6 gehört zu einer Sekundär-Klasse!\rFür den "
                                               "gewählten Listentyp sind nur Primär-Klassen zulässig.");
    p.type(p.page.EdDrKlNr, "6");
    EXPECT_EQ(p.page.EdDrKlNr.text(), "");
    EXPECT_TRUE(p.page.selectedClasses().empty());
    p.chooseKind(ListKind::EntryList, 0);
    p.type(p.page.EdDrKlNr, "6");
    EXPECT_EQ(p.page.EdDrKlNr.text(), "  6");
    EXPECT_EQ(p.page.EdDrKlName.text(), "Pirat Jugend");
    EXPECT_EQ(p.page.selectedClasses(), std::vector<int>{6});
}

// 16 is out of the range 1 to 15, class 9 was never added, and class 3 is not marked for team
// scoring, so the team list refuses it. None of the three selects a class.
TEST(TSheetDrucken, ClassNumbersThatAreRefused) {
    PrintPage p;
    p.platform.messages.expect(
        MsgKind::Error,
        "Eine ungültige Klassen-Nr. wurde eingegeben! \rGültige Klassennummern sind 1 bis 15! ");
    p.type(p.page.EdDrKlNr, "16");
    p.platform.messages.expect(MsgKind::Error, "Die Klassen-Nr. 9 existiert nicht!");
    p.type(p.page.EdDrKlNr, "9");
    p.chooseKind(ListKind::TeamList, 2);
    p.platform.messages.expect(MsgKind::Error,
                               "Diese Klasse ist nicht als \"Teamwertung\" gekennzeichnet!\rBitte "
                               "setzen Sie dieses Kennzeichen in der Funktion \"Klassen\".");
    p.type(p.page.EdDrKlNr, "3");
    EXPECT_TRUE(p.page.selectedClasses().empty());
}

// Both 16 and 0 give the same message naming 1 to 15, and each clears the field.
TEST(TSheetDrucken, RaceNumbersOutsideOneTo15AreRefusedNaming15) {
    PrintPage p;
    p.chooseKind(ListKind::SingleRace, 2);
    p.type(p.page.EdDrKlNr, "3");
    for (const char* race : {"16", "0"}) {
        p.platform.messages.expect(
            MsgKind::Error,
            "Eine ungültige Wettfahrt-Nr. wurde eingegeben! \rGültige Wettfahrt-Nrn. sind 1 bis 15 !");
        p.type(p.page.EdDrWfNr, race);
        EXPECT_EQ(p.page.EdDrWfNr.text(), "");
    }
}

// Class 3 scores races 1, 2 and 5, so race 3 warns and is cleared while race 5 is kept.
TEST(TSheetDrucken, SingleRaceOfARaceNotScoredWarnsAndClearsTheRace) {
    PrintPage p;
    p.chooseKind(ListKind::SingleRace, 2);
    p.type(p.page.EdDrKlNr, "3");
    p.platform.messages.expect(MsgKind::Error,
                               "WARNUNG !\rDie Wettfahrt 3 wurde in der Funktion \"Wertung\" nicht "
                               "gewertet.\rDie Wettfahrt, die für diese Ergebnisliste ausgewählt "
                               "wird, muß auch in der Funktion \"Wertung\" markiert sein.");
    p.type(p.page.EdDrWfNr, "3");
    EXPECT_EQ(p.page.EdDrWfNr.text(), "");
    p.type(p.page.EdDrWfNr, "5");
    EXPECT_EQ(p.page.EdDrWfNr.text(), "5");
}

// The status combo takes class 3's stored Erg_Status 2. The preview gets the list with 3 copies,
// and the copy count then returns to 1. A refused preview returns it to 1 as well.
TEST(TSheetDrucken, PreviewShowsTheListAndTheCopiesReadOneAgain) {
    PrintPage p;
    p.chooseKind(ListKind::SixRaces, 3);
    p.type(p.page.EdDrKlNr, "3");
    EXPECT_EQ(p.page.CbDrErg.itemIndex(), 2); // the class's stored status
    p.page.SpinEdDrKop.viewValueChanged(3);
    p.page.BtnDrVorschau.click();
    ASSERT_EQ(p.previews.size(), 1u);
    EXPECT_EQ(p.previewCopies, std::vector<int>{3});
    EXPECT_EQ(columnTexts(p.previews[0], "sailno"), (std::vector<std::string>{"101", "103", "102"}));
    EXPECT_FALSE(columnTexts(p.previews[0], "organiser").empty()); // final status: the organiser block
    EXPECT_EQ(p.page.SpinEdDrKop.value(), 1);
    // A single-race list without race number is refused; the copies still return to 1.
    p.chooseKind(ListKind::SingleRace, 3);
    p.page.SpinEdDrKop.viewValueChanged(2);
    p.platform.messages.expect(MsgKind::Error, "Bitte eine Wettfahrt-Nr. eingegeben!");
    p.page.BtnDrVorschau.click();
    EXPECT_EQ(p.previews.size(), 1u);
    EXPECT_EQ(p.page.SpinEdDrKop.value(), 1);
}

// A lowercase "m" is shown as "M", and the name field shows the several-classes text. For a result
// list the class choice is not restricted to primary classes. Class 6 has no results, so the run
// warns and only class 3 is printed, on one page. The start check does ask for primary classes
// only.
TEST(TSheetDrucken, SeveralClassesThroughTheClassChoiceEachWithItsList) {
    PrintPage p;
    p.chosen = {3, 6};
    p.chooseKind(ListKind::SixRaces, 3);
    p.type(p.page.EdDrKlNr, "m");
    EXPECT_FALSE(p.askedPrimaryOnly);
    EXPECT_EQ(p.page.EdDrKlNr.text(), "M");
    EXPECT_EQ(p.page.EdDrKlName.text(), " >> Mehrere Klassen <<");
    EXPECT_EQ(p.page.options().classes, (std::vector<int>{3, 6}));
    // Class 6 has no results: the run's warning, and only class 3 is printed.
    p.platform.messages.expect(MsgKind::Warning,
                               "Für die Klassen-Nr. 6  wurden bisher keine Ergebnisse eingegeben!");
    p.page.BtnDrVorschau.click();
    ASSERT_EQ(p.previews.size(), 1u);
    EXPECT_EQ(p.previews[0].pages.size(), 1u);
    p.chooseKind(ListKind::StartCheck, 1);
    p.type(p.page.EdDrKlNr, "M");
    EXPECT_TRUE(p.askedPrimaryOnly);
}

// Choosing status 1 writes Erg_Status "1" to class 3 at once. Ticking race times and the regatta
// notice turns the stored DrProtokoll from 0 into "6". Each store reaches OnMarkChanged, so at
// least two changes are counted.
TEST(TSheetDrucken, StatusAndEndOfListChoicesAreStoredWithTheSelectedClass) {
    PrintPage p;
    p.type(p.page.EdDrKlNr, "3");
    p.page.CbDrErg.viewSelected(1);
    EXPECT_EQ(p.klass(3, "Erg_Status"), "1");
    p.page.CbDrWfZeit.viewToggled(true);
    p.page.CbDrRegHinweis.viewToggled(true);
    EXPECT_EQ(p.klass(3, "DrProtokoll"), "6");
    EXPECT_GE(p.changes, 2);
    // The remark: typing enables the buttons, "Übernehmen" stores it.
    EXPECT_TRUE(p.page.PanelDrHinweis.visible());
    EXPECT_FALSE(p.page.BtnDrHinweisOk.enabled());
    p.page.MemoDrHinweis.viewTextEdited("Protest Nr. 4 entschieden");
    EXPECT_TRUE(p.page.BtnDrHinweisOk.enabled());
    p.page.BtnDrHinweisOk.click();
    EXPECT_EQ(p.klass(3, "KlHinweis"), "Protest Nr. 4 entschieden");
    EXPECT_FALSE(p.page.BtnDrHinweisOk.enabled());
    p.page.MemoDrHinweis.viewTextEdited("verworfen");
    p.page.BtnDrHinweisAbbr.click();
    EXPECT_EQ(p.page.MemoDrHinweis.text(), "Protest Nr. 4 entschieden");
}

// Writes one boolean on the first Regatta record. The tests then either type a class or call
// regattaOptionsChanged so the page applies it.
void setRegattaOption(PrintPage& p, const char* field, bool on) {
    store::View& regatta = p.view(store::ViewId::Regatta);
    regatta.first();
    ASSERT_TRUE(regatta.edit());
    regatta.setBool(field, on);
    ASSERT_TRUE(regatta.post());
}

// The array order has to match the PrintOfEntry values, because the tests compare a button's index
// with the entry that options().printOf reports.
page::RadioButton& printOfButton(TSheetDrucken& page, int entry) {
    page::RadioButton* buttons[] = {&page.RbDrClubName, &page.RbDrBoot, &page.RbDrYstK, &page.RbDrORC};
    return *buttons[entry];
}

// Each row sets class 4's Wert_Art, the Kangaroo flag and both regatta options, chooses an entry,
// types class 4, and then checks which entries are enabled or shown and which one stays chosen.
// Read from the rows: the yardstick reason needs IndYstK and a Y, S, G or kangaroo K class. ORC
// factors show for G on the entry list and in both result-list rows. DSV disables club names on
// the entry list only. A barred entry falls back to the boat type.
TEST(TSheetDrucken, DruckenVonOffersWhatTheClassAndTheRegattaOptionsAllow) {
    using E = TSheetDrucken::PrintOfEntry;
    const struct {
        const char* scoring; // Wert_Art of class 4
        bool kangaroo;
        ListKind kind;
        bool dsv, individual;   // the regatta's options "DSV" and "IndYstK"
        int chosen;             // entry chosen before the class is typed
        bool club, reason, orc; // club names enabled, yardstick reason enabled, ORC factors shown
        int after;              // entry chosen once the class is accepted
    } cases[] = {
        {"K", false, ListKind::EntryList, false, true, E::YardstickReason, true, false, false, E::BoatType},
        {"K", true, ListKind::EntryList, false, true, E::YardstickReason, true, true, false,
         E::YardstickReason},
        {"Y", false, ListKind::EntryList, false, true, E::YardstickReason, true, true, false,
         E::YardstickReason},
        {"S", false, ListKind::EntryList, false, true, E::YardstickReason, true, true, false,
         E::YardstickReason},
        {"Y", false, ListKind::EntryList, false, false, E::YardstickReason, true, false, false, E::BoatType},
        {"I", false, ListKind::EntryList, false, true, E::YardstickReason, true, false, false, E::BoatType},
        {"G", false, ListKind::EntryList, false, true, E::OrcFactors, true, true, true, E::OrcFactors},
        {"Y", false, ListKind::EntryList, false, true, E::OrcFactors, true, true, false, E::BoatType},
        {"I", false, ListKind::EntryList, false, true, E::OrcFactors, true, false, false, E::BoatType},
        {"Y", false, ListKind::EntryList, true, true, E::ClubNames, false, true, false, E::BoatType},
        {"G", false, ListKind::EntryList, true, false, E::ClubNames, false, false, true, E::BoatType},
        {"Y", false, ListKind::EntryList, false, true, E::ClubNames, true, true, false, E::ClubNames},
        // Away from the entry list the club names and the ORC entry stay; the yardstick rules hold.
        {"Y", false, ListKind::FourRaces, true, true, E::ClubNames, true, true, true, E::ClubNames},
        {"K", false, ListKind::FourRaces, false, true, E::YardstickReason, true, false, true, E::BoatType},
    };
    for (const auto& c : cases) {
        PrintPage p;
        p.addClass(4, c.scoring);
        p.params.at(4).Kangaroo = c.kangaroo;
        setRegattaOption(p, "DSV", c.dsv);
        setRegattaOption(p, "IndYstK", c.individual);
        p.chooseKind(c.kind, c.kind == ListKind::EntryList ? 0 : 2);
        printOfButton(p.page, c.chosen).viewChosen();
        p.type(p.page.EdDrKlNr, "4");
        const std::string label = std::string(c.scoring) + (c.kangaroo ? " kangaroo" : "") + " kind " +
                                  std::to_string(kindNumber(c.kind)) + (c.dsv ? " DSV" : "") +
                                  (c.individual ? " IndYstK" : "") + " chosen " + std::to_string(c.chosen);
        ASSERT_EQ(p.page.selectedClasses(), std::vector<int>{4}) << label;
        EXPECT_EQ(p.page.RbDrClubName.enabled(), c.club) << label;
        EXPECT_TRUE(p.page.RbDrBoot.enabled()) << label;
        EXPECT_EQ(p.page.RbDrYstK.enabled(), c.reason) << label;
        EXPECT_EQ(p.page.RbDrORC.visible(), c.orc) << label;
        EXPECT_EQ(p.page.options().printOf, c.after) << label;
        for (int entry = 0; entry < 4; ++entry) // exactly one entry stays chosen
            EXPECT_EQ(printOfButton(p.page, entry).checked(), entry == c.after)
                << label << " entry " << entry;
    }
}

// With IndYstK on and only class 4 (G) chosen, ORC stays visible and chosen and the reason stays
// enabled. When classes 3 and 5 join, ORC is hidden, the reason is disabled and the boat type is
// chosen. printOfBarNow gives the kind of bar and class 3 as the first class that bars each entry,
// and club names have no bar.
TEST(TSheetDrucken, SeveralClassesAreOfferedAnEntryOnlyWhenEachClassAllowsIt) {
    using Bar = TSheetDrucken::PrintOfBar;
    PrintPage p;
    p.addClass(4, "G");
    p.addClass(5, "Y");
    setRegattaOption(p, "IndYstK", true);
    p.chooseKind(ListKind::EntryList, 0);
    p.page.RbDrORC.viewChosen();
    p.chosen = {4};
    p.type(p.page.EdDrKlNr, "M");
    EXPECT_TRUE(p.page.RbDrORC.visible());
    EXPECT_TRUE(p.page.RbDrORC.checked());
    EXPECT_TRUE(p.page.RbDrYstK.enabled());
    // A yardstick class beside the time-on-distance class takes the ORC factors away, a class-scoring
    // class the yardstick reason; the page names the first class that bars an entry.
    p.params.setMarkOfAll(store::ClassMark::Print, false);
    p.chosen = {3, 4, 5};
    p.type(p.page.EdDrKlNr, "M");
    EXPECT_EQ(p.page.selectedClasses(), (std::vector<int>{3, 4, 5}));
    EXPECT_FALSE(p.page.RbDrORC.visible());
    EXPECT_FALSE(p.page.RbDrYstK.enabled());
    EXPECT_TRUE(p.page.RbDrBoot.checked());
    int classNo = 0;
    EXPECT_EQ(p.page.printOfBarNow(TSheetDrucken::OrcFactors, &classNo), Bar::NotTimeOnDistance);
    EXPECT_EQ(classNo, 3);
    EXPECT_EQ(p.page.printOfBarNow(TSheetDrucken::YardstickReason, &classNo), Bar::PlainClassScoring);
    EXPECT_EQ(classNo, 3);
    EXPECT_EQ(p.page.printOfBarNow(TSheetDrucken::ClubNames), Bar::None);
}

// Choosing the reason gives printOf 2. Turning IndYstK off and calling regattaOptionsChanged
// disables the reason and falls back to 1, the boat type. DSV does the same to club names even
// once they are chosen. With the class field empty, the change waits until class 4 is typed again.
TEST(TSheetDrucken, ClearingTheYardstickCorrectionOptionTakesTheReasonAway) {
    PrintPage p;
    p.addClass(4, "Y");
    setRegattaOption(p, "IndYstK", true);
    p.chooseKind(ListKind::EntryList, 0);
    p.type(p.page.EdDrKlNr, "4");
    p.page.RbDrYstK.viewChosen();
    EXPECT_EQ(p.page.options().printOf, 2);
    setRegattaOption(p, "IndYstK", false);
    p.page.regattaOptionsChanged();
    EXPECT_FALSE(p.page.RbDrYstK.enabled());
    EXPECT_EQ(p.page.options().printOf, 1);
    setRegattaOption(p, "DSV", true);
    p.page.RbDrClubName.viewChosen(); // as if chosen before the option was set
    p.page.regattaOptionsChanged();
    EXPECT_FALSE(p.page.RbDrClubName.enabled());
    EXPECT_EQ(p.page.options().printOf, 1);
    // Without a class the options are not applied: the next class applies them.
    setRegattaOption(p, "IndYstK", true);
    p.page.EdDrKlNr.viewTextEdited("");
    p.page.regattaOptionsChanged();
    EXPECT_FALSE(p.page.RbDrYstK.enabled());
    p.type(p.page.EdDrKlNr, "4");
    EXPECT_TRUE(p.page.RbDrYstK.enabled());
}

// Choosing the receipt entry only shows the information and switches back to the entry list item.
TEST(TSheetDrucken, ReceiptEntryPointsToTheEntryPageAndReturnsToTheEntryList) {
    PrintPage p;
    p.platform.messages.expect(MsgKind::Information,
                               "Zum Drucken von Quittungen gehen Sie bitte in die Funktion  "
                               "\"Segler\" !*");
    p.chooseKind(ListKind::Receipt, 0);
    EXPECT_EQ(p.page.listKind(), ListKind::EntryList);
    EXPECT_EQ(p.page.RGrpDrListe[0].selectedItem(), "Melde-Liste ...");
}

// Picking the second choice of the CbDrSeg combo without the check-in option warns and resets the
// combo to index 0.
TEST(TSheetDrucken, CheckInSelectionWithoutTheCheckInOptionGoesBackToAll) {
    PrintPage p;
    p.chooseKind(ListKind::EntryList, 0);
    p.platform.messages.expect(MsgKind::Warning,
                               "Diese Auswahl von \"Segler drucken\" ist nur wirksam,\rwenn unter "
                               "Optionen das \"CheckIn-Kennzeichen\" aktiviert wird!");
    p.page.CbDrSeg.viewSelected(1);
    EXPECT_EQ(p.page.CbDrSeg.itemIndex(), 0);
}

// openForPrinting empties the class number, the class name and the selection, and sets the copies
// back to 1 after they were set to 5.
TEST(TSheetDrucken, PrintCommandClearsTheClassAndTheCopies) {
    PrintPage p;
    p.type(p.page.EdDrKlNr, "3");
    p.page.SpinEdDrKop.viewValueChanged(5);
    p.page.openForPrinting();
    EXPECT_EQ(p.page.EdDrKlNr.text(), "");
    EXPECT_EQ(p.page.EdDrKlName.text(), "");
    EXPECT_EQ(p.page.SpinEdDrKop.value(), 1);
    EXPECT_TRUE(p.page.selectedClasses().empty());
}

// Classes 3, 7 and 8 are chosen for both mark-control kinds, and both ask for primary classes and
// print one page with one class line. With sail numbers, the five entries print as 71, 81, 101,
// 102, 103. Without them, the 20 boats from SpinEdDrBoote give 20 numbered lines.
TEST(TSheetDrucken, CourseMarkControlForThreeClassesPrintsOneSheetSet) {
    PrintPage p;
    p.addClass(8);
    p.addEntry("71", 7);
    p.addEntry("81", 8);
    p.chosen = {3, 7, 8};
    for (ListKind kind : {ListKind::MarkControlWithSailNos, ListKind::MarkControl}) {
        p.previews.clear();
        p.chooseKind(kind, 1);
        p.type(p.page.EdDrKlNr, "M");
        EXPECT_TRUE(p.askedPrimaryOnly);
        p.page.SpinEdDrBoote.viewValueChanged(20);
        p.page.BtnDrVorschau.click();
        ASSERT_EQ(p.previews.size(), 1u) << kind;
        const Document& d = p.previews[0];
        ASSERT_EQ(d.pages.size(), 1u) << kind;
        EXPECT_EQ(columnTexts(d, "classline"), std::vector<std::string>{"Klasse 3,  Klasse 7,  Klasse 8"});
        EXPECT_EQ(columnTexts(d, "title"), std::vector<std::string>{"Bahnmarken-Kontrolle"});
        if (kind == ListKind::MarkControlWithSailNos)
            EXPECT_EQ(columnTexts(d, "sailno"), (std::vector<std::string>{"71", "81", "101", "102", "103"}));
        else
            EXPECT_EQ(columnTexts(d, "nr").size(), 20u);
    }
}

// EntryCount 3 presets the boat count to 3. A count of 0 is refused for both the finish sheet and
// the mark control, and the finish list needs a race. With race 5 it prints 103, 102, 101 against
// values 1, 2, 3, following the places stored for race 5.
TEST(TSheetDrucken, BlankSheetsNeedTheirLinesAndTheFinishListItsRace) {
    PrintPage p;
    p.params.at(3).EntryCount = 3;
    p.chooseKind(ListKind::FinishSheet, 1);
    p.type(p.page.EdDrKlNr, "3");
    EXPECT_EQ(p.page.SpinEdDrBoote.value(), 3); // the registered boats of the selected classes
    p.page.SpinEdDrBoote.viewValueChanged(0);
    p.platform.messages.expect(MsgKind::Error, "Bitte die max. Anzahl Boote für den Zieleinlauf eingegeben!");
    p.page.BtnDrVorschau.click();
    p.chooseKind(ListKind::MarkControl, 1);
    p.platform.messages.expect(MsgKind::Error,
                               "Bitte die max. Anzahl Boote für die Bahnmarken-Kontrolle eingegeben!");
    p.page.BtnDrVorschau.click();
    EXPECT_TRUE(p.previews.empty());
    p.chooseKind(ListKind::FinishList, 1);
    EXPECT_TRUE(p.page.EdDrWfNr.visible());
    p.platform.messages.expect(MsgKind::Error, "Bitte eine Wettfahrt-Nr. eingegeben!");
    p.page.BtnDrVorschau.click();
    EXPECT_TRUE(p.previews.empty());
    p.type(p.page.EdDrWfNr, "5");
    p.page.BtnDrVorschau.click();
    ASSERT_EQ(p.previews.size(), 1u);
    EXPECT_EQ(columnTexts(p.previews[0], "value"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(columnTexts(p.previews[0], "sailno"), (std::vector<std::string>{"103", "102", "101"}));
}

// FrameSource throws in every case, so no list can be built and no preview appears. The message
// carries 404 for the mark control, check-in and check-out lists, 402 for the entry and finish
// lists, and 403 for the result and prize-giving lists. errors reads 0 afterwards.
TEST(TSheetDrucken, AFailingListShowsTheErrorNumberOfItsKind) {
    struct Case {
        ListKind kind;
        int group, number;
        const char* race;
    };
    for (const Case& c : {Case{ListKind::MarkControlWithSailNos, 1, 404, ""},
                          Case{ListKind::CheckInList, 0, 404, ""}, Case{ListKind::CheckOut, 1, 404, ""},
                          Case{ListKind::EntryList, 0, 402, ""}, Case{ListKind::FinishList, 1, 402, "1"},
                          Case{ListKind::FourRaces, 2, 403, ""}, Case{ListKind::PrizeGiving, 1, 403, ""}}) {
        PrintPage p;
        p.page.FrameSource = []() -> FrameData { throw std::runtime_error("disk gone"); };
        p.chooseKind(c.kind, c.group);
        p.type(p.page.EdDrKlNr, "3");
        if (*c.race) p.type(p.page.EdDrWfNr, c.race);
        p.platform.messages.expect(MsgKind::Error, "Fehler-Nr.:  " + std::to_string(c.number) + "\r*");
        p.page.BtnDrVorschau.click();
        EXPECT_TRUE(p.previews.empty()) << c.kind;
        EXPECT_EQ(p.errors.current(), 0) << c.kind;
    }
    // A failure while the preview shows the list: 401.
    PrintPage p;
    // A throw from ShowPreview gives 401 instead, and the copies still return to 1.
    p.page.ShowPreview = [](const Document&, int) { throw std::runtime_error("no window"); };
    p.chooseKind(ListKind::SixRaces, 3);
    p.type(p.page.EdDrKlNr, "3");
    p.platform.messages.expect(MsgKind::Error, "Fehler-Nr.:  401\r*");
    p.page.BtnDrVorschau.click();
    EXPECT_EQ(p.page.SpinEdDrKop.value(), 1);
}

// Class 3 is marked for team scoring in both the store and params. Boats b1 and b2 form team 1 and
// b3 forms team 2. The team list enables team discards and the regatta notice but not wind data,
// and team2 shows b3's stored GesamtPk. One team discard would leave team 2 with no boat, so that
// preview is refused and the copies return to 1.
TEST(TSheetDrucken, TeamListPreparationStopsWhenTeamDiscardsLeaveNoBoat) {
    PrintPage p;
    store::View& k = p.view(store::ViewId::Klass);
    ASSERT_TRUE(k.findKey({3}));
    k.edit();
    k.setBool("TeamWertung", true);
    k.post();
    p.params.at(3).TeamScoring = true;
    store::View& s = p.view(store::ViewId::Segler);
    for (const std::string& key : {p.b1, p.b2, p.b3}) {
        ASSERT_TRUE(s.findKey({key}));
        s.edit();
        s.setText("Team", key == p.b3 ? "2" : "1");
        s.post();
    }
    p.chooseKind(ListKind::TeamList, 2);
    p.type(p.page.EdDrKlNr, "3");
    EXPECT_TRUE(p.page.SpinEdTeamStreich.enabled());
    EXPECT_FALSE(p.page.CbDrWind.enabled());
    EXPECT_TRUE(p.page.CbDrRegHinweis.enabled());
    p.page.BtnDrVorschau.click();
    ASSERT_EQ(p.previews.size(), 1u);
    EXPECT_EQ(columnTexts(p.previews[0], "team2"), std::vector<std::string>{p.entry(p.b3, "GesamtPk")});
    // Team 2 has one boat: one team discard leaves it none.
    p.page.SpinEdTeamStreich.viewValueChanged(1);
    p.platform.messages.expect(MsgKind::Error,
                               "Bei mindestens einem Team ist die Zahl der Boote des Teams\r*");
    p.page.BtnDrVorschau.click();
    EXPECT_EQ(p.previews.size(), 1u);
    EXPECT_EQ(p.page.SpinEdDrKop.value(), 1);
}

} // namespace
} // namespace kw::lists
