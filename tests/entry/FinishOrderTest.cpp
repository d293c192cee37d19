// Finishing-order entry: the candidates of the finish-order window, automatic places, the running
// number and the last place given, the search by sail number, and deleting the last result.

#include "ResultsFixture.h"

namespace kw::entry::test {

namespace {

// Class 1 with places (boats 11 to 18, two of them with sail number 12), class 2 with places, class 3
// timed by stopwatch.
class FinishOrder : public ResultsFixture {
protected:
    void SetUp() override {
        addClass(1, "R");
        addClass(2, "R");
        addClass(3, "Z");
        for (int i = 11; i <= 17; ++i)
            addEntry(std::to_string(i), 1);
        addEntry("12", 1, "DEN");
        for (int i = 21; i <= 24; ++i)
            addEntry(std::to_string(i), 2);
        for (int i = 31; i <= 33; ++i)
            addEntry(std::to_string(i), 3);
        addEntry("a7", 3);
        ready();
    }
    void finishOrder(const std::string& classText, const std::string& race) {
        choose(classText, race);
        page.BtnZieleinlauf.click();
        ASSERT_TRUE(page.finishOrderMode());
    }
    int lastPlace(int classNo) { return params.at(classNo).LastPlaceGiven; }
};

// The three places typed in list mode, 13, 11 and 14, become the first three rows of the window in
// place order.
TEST_F(FinishOrder, PlacesFromListModeAreNumberedFirstAndTheNextBoatGetsTheNextPlace) {
    choose("1", "1");
    placeOf("13", "1");
    placeOf("11", "2");
    placeOf("14", "3");
    page.BtnZieleinlauf.click();
    EXPECT_TRUE(page.zielEinlauf.visible());
    EXPECT_EQ(page.rowCount(), 3);
    EXPECT_EQ(page.cellText(0, 1), "13");
    EXPECT_EQ(page.cellText(2, 1), "14");
    // Eight boats in class 1 less the three already placed leave five candidates.
    EXPECT_EQ(candidates(), 5);
    // Clicking a candidate records it with place 4, one above the highest place given so far, and
    // makes it the current boat.
    clickCandidate("16");
    EXPECT_EQ(stored("16", 1), "4");
    EXPECT_EQ(page.rowCount(), 4);
    EXPECT_EQ(page.seg().asText("SNr"), "16") << "the recorded boat is the current one";
    EXPECT_EQ(candidates(), 4);
    EXPECT_EQ(page.seg().asInt("Count"), 1004) << "three boats were numbered: the running number is 4";
    // In finish-order mode the place field and the DNC button are locked, so places come only from
    // the window.
    EXPECT_FALSE(page.EdRang.enabled());
    EXPECT_FALSE(page.BtnDNC.enabled());
}

TEST_F(FinishOrder, TheNextPlaceFollowsTheHighestPlaceGivenEvenWithGapsAndTies) {
    choose("1", "1");
    placeOf("11", "1");
    placeOf("13", "2");
    // Places 1, 2 and 5 leave a gap; the next place is 5 + 1 = 6, not the number of placed boats
    // plus one.
    placeOf("14", "5");
    page.BtnZieleinlauf.click();
    clickCandidate("15");
    EXPECT_EQ(stored("15", 1), "6");

    // The list-mode button leaves finish-order mode and hides the window.
    page.BtnSeglerliste.click();
    EXPECT_FALSE(page.finishOrderMode());
    EXPECT_FALSE(page.zielEinlauf.visible());
    choose("1", "2");
    placeOf("11", "1");
    placeOf("13", "2");
    placeOf("14", "3");
    // Confirming the tie gives 14 and 15 both place 3, so four boats hold places but the highest
    // is 3 and the next is 4.
    messages.expect(MsgKind::Confirmation, "Der eingegebene Rangplatz existiert*", Answer::Yes);
    placeOf("15", "3");
    page.BtnZieleinlauf.click();
    clickCandidate("16");
    EXPECT_EQ(stored("16", 2), "4");
}

TEST_F(FinishOrder, EachChosenClassHasItsOwnLastPlace) {
    // Replaces the class dialog: it marks classes 1 and 2 for result entry and returns them as the
    // choice, so M enters both at once.
    page.ChooseSeveralClasses = [&] {
        params.setMark(1, store::ClassMark::ResultEntry, true);
        params.setMark(2, store::ClassMark::ResultEntry, true);
        return TSheetErgebnisse::ClassChoice{true, "1, 2", false};
    };
    finishOrder("M", "1");
    // Eight boats of class 1 plus four of class 2 make twelve candidates.
    EXPECT_EQ(candidates(), 12);
    // Alternating between the classes shows that each keeps its own count: 11 and 21 both get
    // place 1, 13 and 22 both get 2.
    for (const char* sail : {"11", "21", "13", "22"})
        clickCandidate(sail);
    EXPECT_EQ(stored("11", 1), "1");
    EXPECT_EQ(stored("21", 1), "1");
    EXPECT_EQ(stored("13", 1), "2");
    EXPECT_EQ(stored("22", 1), "2");
    EXPECT_EQ(lastPlace(1), 2);
    EXPECT_EQ(lastPlace(2), 2);
}

TEST_F(FinishOrder, ATimedBoatIsRecordedWithoutAPlaceAndTheFocusGoesToItsStoppedTime) {
    finishOrder("3", "1");
    // Class 3 is timed, so the boat found becomes current without a place or a result row; the row
    // appears once its stopped time is typed, and then the focus goes back to the search field.
    search("32");
    EXPECT_EQ(page.seg().asText("SNr"), "32");
    EXPECT_EQ(working("32"), "");
    EXPECT_EQ(stored("32", 1), "<none>") << "no result row before the stopped time";
    EXPECT_EQ(focused, "EdZielZeit");
    type(page.EdZielZeit, "01:02:03");
    EXPECT_EQ(stored("32", 1, "GestopZeit"), "01:02:03");
    EXPECT_EQ(focused, "EdSuchSNr");
    search("A7"); // typed in upper case, stored in lower case
    EXPECT_EQ(page.seg().asText("SNr"), "a7");
}

TEST_F(FinishOrder, TwoBoatsWithTheSearchedSailNumberAreOfferedInAChoiceList) {
    finishOrder("1", "1");
    // Two boats share sail number 12, so the search records neither and lists both, beeps once and
    // moves the focus to the list; each item holds nationality, sail number and class separated by
    // tabs.
    search("12");
    ASSERT_TRUE(page.LBoxSuchSNr.visible());
    ASSERT_EQ(page.LBoxSuchSNr.items().size(), 2u);
    EXPECT_EQ(page.LBoxSuchSNr.items()[0], "DEN\t12\t1\t");
    EXPECT_EQ(page.LBoxSuchSNr.items()[1], "GER\t12\t1\t");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(focused, "LBoxSuchSNr");
    EXPECT_EQ(page.rowCount(), 0) << "nothing recorded yet";
    // Escape closes the choice, clears the search text and leaves nothing recorded.
    page.LBoxSuchSNrEscape();
    EXPECT_EQ(page.EdSuchSNr.text(), "");
    EXPECT_EQ(focused, "EdSuchSNr");

    search("12");
    // Double-clicking the second item records the GER boat with place 1, leaving seven of the
    // eight boats as candidates.
    page.LBoxSuchSNr.viewDoubleClicked(1);
    EXPECT_EQ(page.seg().asText("Nat"), "GER");
    EXPECT_EQ(page.seg().asText("GesegRg"), "1");
    EXPECT_EQ(working("12"), "") << "the Danish 12 is still a candidate";
    EXPECT_EQ(candidates(), 7);
    EXPECT_EQ(focused, "EdSuchSNr");
}

TEST_F(FinishOrder, ANumberThatAlreadyHasAResultIsShownWithAWarning) {
    finishOrder("1", "1");
    // 11 and 13 are recorded first, so searching 11 again finds a boat that already has a result.
    search("11");
    search("13");
    messages.expect(MsgKind::Warning,
                    "Diese Segel-Nr. wurde im Hauptfenster gefunden und hat bereits Ergebnisse!");
    // The repeated number is only made current, with a warning, and the search field is cleared.
    search("11");
    EXPECT_EQ(page.seg().asText("SNr"), "11");
    EXPECT_EQ(page.EdSuchSNr.text(), "");
    messages.expect(
        MsgKind::Error,
        "Diese Segel-Nr. wurde  w e d e r  im Zieleinlauf-Fenster  n o c h  im Hauptfenster gefunden!");
    // An unknown sail number is an error and records nothing: the window still holds two rows.
    search("99");
    EXPECT_EQ(page.rowCount(), 2);
}

TEST_F(FinishOrder, DeletingTheLastResultGivesItsPlaceBack) {
    finishOrder("1", "1");
    for (const char* sail : {"11", "13", "14", "15", "16"})
        search(sail);
    EXPECT_EQ(stored("16", 1), "5");
    // Deleting the last result removes 16's row, lowers the last place from 5 to 4 and returns 16
    // to the candidates, which are then the two 12s, 16 and 17.
    page.BtnLetztesLoeschen.click();
    EXPECT_EQ(stored("16", 1), "<none>");
    EXPECT_EQ(working("16"), "");
    EXPECT_EQ(lastPlace(1), 4);
    EXPECT_EQ(page.rowCount(), 4);
    EXPECT_EQ(candidates(), 4);
    search("17");
    // With the last place back at 4, the next boat gets 5 again.
    EXPECT_EQ(stored("17", 1), "5");
    EXPECT_EQ(page.seg().asInt("Count"), 1005) << "the running number went back by one";
}

TEST_F(FinishOrder, ANotFinishedCodeOnARecordedBoatClosesTheGapAndLowersTheLastPlace) {
    finishOrder("1", "1");
    for (const char* sail : {"11", "13", "14", "15", "16"})
        search(sail);
    messages.expect(MsgKind::Warning, "Das Boot mit der Segel-Nr. 16 hat den Rang 5 im Zieleinlauf.*",
                    Answer::Yes);
    // Confirming the code on place 5 empties the place but keeps the row with its code, and the
    // last place drops to 4, so 17 takes 5.
    type(page.EdDNF, "DNF"); // the current boat is 16, place 5
    EXPECT_EQ(stored("16", 1), "");
    EXPECT_EQ(stored("16", 1, "DNF"), "DNF");
    EXPECT_EQ(lastPlace(1), 4);
    search("17");
    EXPECT_EQ(stored("17", 1), "5");
}

// The current boat is just the last one recorded: a code typed for it while it holds a place is a
// question, and No leaves its place, the class's last place and the next place as they were.
TEST_F(FinishOrder, ACodeForABoatThatHoldsAPlaceIsTakenOnlyWhenConfirmed) {
    finishOrder("1", "1");
    for (const char* sail : {"11", "13", "14", "15", "16"})
        search(sail);
    messages.expect(MsgKind::Warning,
                    "Das Boot mit der Segel-Nr. 16 hat den Rang 5 im Zieleinlauf.\rSoll es wirklich den Code "
                    "\"DNF\" erhalten?\r(Der Rang wird dann gelöscht, die höheren Ränge rücken um einen "
                    "Platz vor.)",
                    Answer::No);
    type(page.EdDNF, "DNF");
    // After No, the stored and working values are unchanged: 16 keeps place 5 and no code.
    EXPECT_EQ(stored("16", 1), "5");
    EXPECT_EQ(stored("16", 1, "DNF"), "");
    EXPECT_EQ(working("16"), "5");
    EXPECT_EQ(working("16", "DNF"), "");
    EXPECT_EQ(page.EdDNF.text(), "") << "the code field shows the stored code again";
    EXPECT_FALSE(page.seg().isEditing());
    EXPECT_EQ(lastPlace(1), 5);
    EXPECT_EQ(focused, "EdSuchSNr");
    // The last place stayed at 5, so 17 gets 6.
    search("17");
    EXPECT_EQ(stored("17", 1), "6");

    // A code that keeps the place is asked about too; Yes takes it.
    messages.expect(MsgKind::Warning,
                    "Das Boot mit der Segel-Nr. 17 hat den Rang 6 im Zieleinlauf.\rSoll es wirklich den Code "
                    "\"DSQ\" erhalten?",
                    Answer::Yes);
    // Typed in lower case, the code is stored as DSQ, and after Yes 17 still holds place 6.
    type(page.EdDNF, "dsq");
    EXPECT_EQ(stored("17", 1), "6");
    EXPECT_EQ(stored("17", 1, "DNF"), "DSQ");
    type(page.EdDNF, "DSQ"); // the same code again: nothing to ask

    // A timed boat holds no place: its code is taken at once.
    choose("3", "1");
    // Choosing another class leaves the page in finish-order mode.
    ASSERT_TRUE(page.finishOrderMode());
    search("31");
    type(page.EdDNF, "DNF");
    EXPECT_EQ(stored("31", 1, "DNF"), "DNF");
}

TEST_F(FinishOrder, LeavingWithEndeRebuildsTheListFromTheResultRows) {
    finishOrder("1", "1");
    search("14");
    search("11");
    // Ende leaves the window and rebuilds list mode from the stored rows: the six boats without a
    // result come first, then the placed ones in place order, 14 with 1 and then 11 with 2.
    page.zielEinlauf.BtnEndeClick();
    EXPECT_FALSE(page.finishOrderMode());
    EXPECT_FALSE(page.zielEinlauf.visible());
    EXPECT_EQ(page.rowCount(), 8) << "list mode shows every boat of the class";
    EXPECT_EQ(page.cellText(6, 1), "14");
    EXPECT_EQ(page.cellText(7, 1), "11");
}

TEST_F(FinishOrder, AWholeRaceIsRecordedFromTheKeyboard) {
    // In class 2, race 4, each search records the boat and hands the focus straight back to the
    // search field, so a whole race is keyed without the mouse.
    finishOrder("2", "4");
    EXPECT_EQ(focused, "EdSuchSNr");
    for (const char* sail : {"23", "21", "24", "22"}) {
        search(sail);
        EXPECT_EQ(focused, "EdSuchSNr") << sail;
    }
    EXPECT_EQ(stored("23", 4), "1");
    EXPECT_EQ(stored("21", 4), "2");
    EXPECT_EQ(stored("24", 4), "3");
    EXPECT_EQ(stored("22", 4), "4");
    // Once all four boats are recorded, no candidates remain and the candidate grid is disabled.
    EXPECT_EQ(candidates(), 0);
    EXPECT_FALSE(page.zielEinlauf.tvSeglerWahl.enabled());
}

TEST_F(FinishOrder, AnotherClassEmptiesTheWindowAndItsGridNeverReadsAMissingRow) {
    finishOrder("1", "1");
    ASSERT_EQ(candidates(), 8);
    type(page.EdErgKlNr, "3"); // the race is cleared: no candidates until a race is loaded
    EXPECT_EQ(candidates(), 0);
    // Reading a row past the end of an emptied grid, in the window or on the page, gives an empty
    // text.
    EXPECT_EQ(page.zielEinlauf.cellText(5, 1), "");
    EXPECT_EQ(page.cellText(3, 1), "");
    // Loading race 1 of class 3 fills the window with its four boats: 31, 32, 33 and a7.
    type(page.EdErgWfNr, "1");
    EXPECT_EQ(candidates(), 4);
}

TEST_F(FinishOrder, TheWindowSortsTheCandidatesByHeader) {
    finishOrder("1", "1");
    EXPECT_EQ(page.zielEinlauf.cellText(0, 1), "11");
    // Two clicks on the sail-number header reverse the order, so 17 comes first instead of 11.
    page.zielEinlauf.titleClicked(1);
    page.zielEinlauf.titleClicked(1);
    EXPECT_EQ(page.zielEinlauf.cellText(0, 1), "17");
    EXPECT_FALSE(page.zielEinlauf.columns()[0].visible) << "no nationality column without the option";
}

} // namespace
} // namespace kw::entry::test
