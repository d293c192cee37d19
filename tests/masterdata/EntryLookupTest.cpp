/*
 * Tests the lookups behind the entry page's club and boat type fields. Typing a club abbreviation
 * or boat type looks it up in the club or boat table and fills the number or yardstick, or opens a
 * modal search list. From that list, a dialog can store a new record on the spot. Each test
 * replaces ShowModal with a lambda that acts as the user while the list or dialog is open. The
 * test then checks both the page's edits and the stored Segler, Clubs and Boote records
 * afterwards.
 */
#include "EntryMasterFixture.h"

namespace kw::masterdata::test {
namespace {

class EntryLookupTest : public EntryMasterFixture {
protected:
    // What the club search list showed when it opened: its lines and the line it started at.
    std::vector<std::string> shownLines;
    std::string startLine;
    // The lines and the selected line are read the moment ShowModal runs, before answer acts. That
    // way the checks later see the list as it first opened, not after the answer changed it.
    void answerClubSearch(std::function<void()> answer) {
        master.clubSearch.ShowModal = [this, answer] {
            shownLines = master.clubSearch.LBoxClubs.items();
            startLine = master.clubSearch.LBoxClubs.selectedItem();
            answer();
        };
    }
};

// The fixture adds five clubs, so the club search list shows five lines. Two of them are "SVX" and
// one of those carries the "#Stammverein" mark, which lets the lookup pick it without asking.
TEST_F(EntryLookupTest, TypedClubGetsItsNumberOrOpensTheListAtTheNearestClub) {
    addClub("ABC", "11111");
    addClub("SVX", "12345");
    addClub("SVX", "23456", "#Stammverein");
    addClub("SVY", "34567");
    addClub("SVY", "45678");
    defineClass(1, "Jollen", 0);
    chooseEntryClass("1");
    enterBoat("101", "Meyer");
    View& s = view(ViewId::Segler);
    page::Edit& club = *page.persons[0].Club;
    page::Edit& dsv = *page.persons[0].DSV;

    // Several "SVX", one marked with "#": its number, no list.
    master.clubSearch.ShowModal = [] { FAIL() << "no list expected"; };
    type(club, "SVX");
    EXPECT_EQ(dsv.text(), "23456");
    EXPECT_EQ(s.asText("StmDSV"), "23456");
    EXPECT_FALSE(s.isEditing()) << "the entry is stored";

    // Several "SVY", none marked: the list opens at SVY; a double click takes the line.
    answerClubSearch([this] {
        // The list opens on the first SVY line (34567). Double clicking the line after it picks
        // the second SVY, number 45678.
        master.clubSearch.LBoxClubs.viewDoubleClicked(master.clubSearch.LBoxClubs.itemIndex() + 1);
    });
    type(club, "SVY");
    EXPECT_EQ(shownLines.size(), 5u);
    EXPECT_EQ(startLine, "SVY\t34567\t\t");
    EXPECT_EQ(s.asText("StmClub"), "SVY");
    EXPECT_EQ(s.asText("StmDSV"), "45678");
    EXPECT_FALSE(master.clubSearch.visible());

    // Not in the file: the number is cleared and the list opens at the nearest abbreviation;
    // closed without a choice, club and number are emptied.
    answerClubSearch([this] { master.clubSearch.BtnSchliessen.click(); });
    // Lower-case "sv" matches no club, so the list opens at the first abbreviation that sorts
    // after it: SVX with 12345.
    type(club, "sv");
    EXPECT_EQ(startLine, "SVX\t12345\t\t");
    EXPECT_EQ(club.text(), "");
    EXPECT_EQ(dsv.text(), "");
    EXPECT_EQ(s.asText("StmClub"), "");
    EXPECT_EQ(s.asText("StmDSV"), "");
}

TEST_F(EntryLookupTest, AMissingClubIsAddedOnTheSpot) {
    addClub("SVX", "12345");
    defineClass(1, "Jollen", 0);
    chooseEntryClass("1");
    enterBoat("101", "Meyer");
    TDialogClub& dialog = master.dialogClub;
    // "KYC" is unknown, so the search list opens. Its new-club button opens the club dialog, which
    // starts out holding the typed abbreviation.
    answerClubSearch([&] { master.clubSearch.BtnNeuerClub.click(); });
    dialog.ShowModal = [&] {
        EXPECT_EQ(dialog.EdClub.text(), "KYC");
        // Empty abbreviation: refused, the dialog stays.
        type(dialog.EdClub, "");
        ui.messages.expect(MsgKind::Warning, TDialogClub::emptyMessage());
        dialog.BtnSpeichern.click();
        EXPECT_TRUE(dialog.visible());
        type(dialog.EdClub, "KYC");
        type(dialog.EdDSVNr, "07001");
        type(dialog.EdClubName, "Kieler Yacht-Club; \"Seglerhaus\"");
        dialog.BtnSpeichern.click();
    };
    type(*page.persons[0].Club, "KYC");
    EXPECT_FALSE(dialog.visible());
    EXPECT_FALSE(master.clubSearch.visible());
    EXPECT_EQ(view(ViewId::Segler).asText("StmClub"), "KYC");
    EXPECT_EQ(view(ViewId::Segler).asText("StmDSV"), "07001");
    ASSERT_TRUE(view(ViewId::Clubs).locate("Club", {"KYC"}));
    // The stored index holds the abbreviation padded to eight characters, then "01".
    EXPECT_EQ(view(ViewId::Clubs).asText("ClubIndex"), "KYC     01");
    EXPECT_EQ(view(ViewId::Clubs).asText("ClubName"), "Kieler Yacht-Club; \"Seglerhaus\"");
    // The name is found with lower-case "kyc", so this lookup ignores case.
    EXPECT_EQ(master.clubs.clubName("kyc", "07001"), "Kieler Yacht-Club; \"Seglerhaus\"");

    // The same club again: refused, the dialog stays with what was typed; cancel empties the slot.
    page.NavSeEinfuegen.click();
    type(*page.persons[0].Name, "Schulz");
    type(page.EdSNr, "102");
    dialog.ShowModal = [&] {
        EXPECT_EQ(dialog.EdClub.text(), "KYX");
        type(dialog.EdClub, "KYC");
        type(dialog.EdDSVNr, "07001");
        ui.messages.expect(MsgKind::Warning, TDialogClub::duplicateMessage("KYC", "07001"));
        dialog.BtnSpeichern.click();
        EXPECT_TRUE(dialog.visible());
        EXPECT_EQ(dialog.EdDSVNr.text(), "07001");
        ui.messages.expect(MsgKind::Information, "Der Club  \"KYC\"  wurde  n i c h t  gespeichert!");
        dialog.BtnAbbrechen.click();
    };
    answerClubSearch([&] {
        master.clubSearch.BtnNeuerClub.click();
        master.clubSearch.BtnSchliessen.click();
    });
    // The dialog is refused as a duplicate and cancelled, and the search list is then closed. The
    // club count stays at two (SVX and KYC), and the new entry's club is left empty.
    type(*page.persons[0].Club, "KYX");
    EXPECT_EQ(view(ViewId::Clubs).recordCount(), 2);
    EXPECT_EQ(view(ViewId::Segler).asText("StmClub"), "");
    EXPECT_EQ(
        TDialogClub::duplicateMessage("KYC", "07001"),
        "Die Clubabkürzung \"KYC\" mit der DSV-Nr \"07001\"  \rexistiert bereits!\rEine doppelte Speicherung "
        "ist  n i c h t  möglich.");
}

TEST_F(EntryLookupTest, BoatTypeFillsTheYardstickOnlyWhereTheClassUsesIt) {
    addBoat("Laser", 113);
    addBoat("Pirat", 113, "");
    addBoat("Folkeboot", 109, "");
    // The last argument of defineClass picks the scoring mode. Mode 0 takes no yardstick unless
    // always-yardstick is switched on on the page.
    defineClass(1, "Jollen", 0);    // class scoring with places: no yardstick
    defineClass(2, "Yardstick", 1); // stopped times: yardstick looked up
    chooseEntryClass("1");
    enterBoat("101", "Meyer");
    type(page.EdBoot, "Laser");
    EXPECT_EQ(view(ViewId::Segler).asText("Ystck"), "");
    page.setAlwaysYardstick(true);
    // Typing "Laser " first makes the field's text change before "Laser" is typed again with
    // always-yardstick now on.
    type(page.EdBoot, "Laser ");
    type(page.EdBoot, "Laser");
    EXPECT_EQ(view(ViewId::Segler).asText("Ystck"), "113");
    page.setAlwaysYardstick(false);

    chooseEntryClass("2");
    enterBoat("201", "Schulz");
    // Inactive: asked, and activated on Yes.
    ui.messages.expect(MsgKind::Confirmation, BoatTypeLookup::inactiveQuestion("Pirat"), Answer::Yes);
    type(page.EdBoot, "Pirat");
    EXPECT_EQ(view(ViewId::Segler).asText("Ystck"), "113");
    ASSERT_TRUE(view(ViewId::Boote).locate("Boot", {"Pirat"}));
    EXPECT_EQ(view(ViewId::Boote).asText("Aktiv"), "x");
    // With the automatic activation ticked in the search list: no question.
    master.boatSearch.ChBAutoAktiv.setChecked(true);
    type(page.EdBoot, "Folkeboot");
    EXPECT_EQ(view(ViewId::Segler).asText("Ystck"), "109");
    ASSERT_TRUE(view(ViewId::Boote).locate("Boot", {"Folkeboot"}));
    EXPECT_EQ(view(ViewId::Boote).asText("Aktiv"), "x");

    // Unknown type: the search list; a new type stored on the spot, active, with its yardstick.
    TDialogBoot& dialog = master.dialogBoot;
    master.boatSearch.ShowModal = [&] { master.boatSearch.BtnNeuerBoot.click(); };
    dialog.ShowModal = [&] {
        EXPECT_EQ(dialog.EdBoot.text(), "Hansa 303");
        // Each bad yardstick raises its own error and empties the field. 9 and 1000 are out of
        // range, and "1x" holds a non-digit.
        for (const auto& [bad, message] :
             {std::pair{"9", TDialogBoot::rangeMessage()}, std::pair{"1x", TDialogBoot::digitsMessage()},
              std::pair{"1000", TDialogBoot::rangeMessage()}}) {
            ui.messages.expect(MsgKind::Error, message);
            type(dialog.EdYstick, bad);
            EXPECT_EQ(dialog.EdYstick.text(), "");
        }
        // Saving with an empty yardstick gives only a warning, and the second save with 131 stores
        // the type.
        ui.messages.expect(MsgKind::Warning, TDialogBoot::emptyYardstickMessage());
        dialog.BtnSpeichern.click();
        type(dialog.EdYstick, "131");
        dialog.BtnSpeichern.click();
    };
    type(page.EdBoot, "Hansa 303");
    EXPECT_EQ(view(ViewId::Segler).asText("Boot"), "Hansa 303");
    EXPECT_EQ(view(ViewId::Segler).asText("Ystck"), "131");
    ASSERT_TRUE(view(ViewId::Boote).locate("Boot", {"Hansa 303"}));
    EXPECT_EQ(view(ViewId::Boote).asText("Aktiv"), "x");
    EXPECT_EQ(view(ViewId::Boote).asInt("Yst"), 131);
    // The index holds the type padded to 30 characters, here 9 letters plus 21 spaces, then "01".
    EXPECT_EQ(view(ViewId::Boote).asText("BootIndex"), "Hansa 303" + std::string(21, ' ') + "01");
}

TEST_F(EntryLookupTest, SearchListShowsOnlyActiveTypesUnlessSeveralWereFound) {
    addBoat("J/24", 99);
    addBoat("J/24", 98, "");
    addBoat("Kielzugvogel", 120, "");
    addBoat("Laser", 113);
    defineClass(2, "Yardstick", 1);
    chooseEntryClass("2");
    enterBoat("201", "Schulz");
    std::vector<std::string> lines;
    master.boatSearch.ShowModal = [&] {
        lines = master.boatSearch.LBoxBoote.items();
        master.boatSearch.BtnSchliessen.click();
    };
    // J/24 is stored twice, once inactive, so several are found. The list then shows all four
    // types, and closing it leaves the boat field empty.
    type(page.EdBoot, "J/24"); // several: the list with the inactive ones too
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(view(ViewId::Segler).asText("Boot"), "");
    type(page.EdBoot, "Kiel"); // unknown: only the active ones
    // An unknown type brings up the list with active types only: the active J/24 (99) and Laser.
    EXPECT_EQ(lines, (std::vector<std::string>{"J/24\t99\t\t\t\t", "Laser\t113\t\t\t\t"}));
    // Unticking the active-only box refills the list with all four types.
    master.boatSearch.ChBNurAktive.viewToggled(false);
    EXPECT_EQ(master.boatSearch.LBoxBoote.items().size(), 4u);
}

} // namespace
} // namespace kw::masterdata::test
