// The results page in list mode: class and race choice, places with ties, insertions and gaps, times,
// codes and points, and the mirror of every stored change into the race's result rows.

#include "ResultsFixture.h"

namespace kw::entry::test {

namespace {

// The question asked when a typed place already exists: is it a tie? In these tests a No to it is
// followed by kInsert.
constexpr const char* kTie =
    "Der eingegebene Rangplatz existiert in dieser Klasse schon! \rSoll dies als Totes*";
// The second question for an existing place: insert it and move the boats from that place upward.
constexpr const char* kInsert =
    "Der eingegebene Rangplatz existiert in dieser Klasse schon! \rSoll dieser Rangplatz*";
// Asked when a place is deleted: should the gap it leaves be closed?
constexpr const char* kCloseGap = "Sie haben den Rang gelöscht!*";

// Class 1 with places, six boats 11 to 16; class 2 timed by stopwatch, class 3 by clock, class 4 with
// individual starts, class 5 secondary.
class ResultEntry : public ResultsFixture {
protected:
    // Class 5 gets no boats and is only chosen to be refused as secondary; one test adds boats and
    // calls ready() again.
    void SetUp() override {
        addClass(1, "R");
        addClass(2, "Z");
        addClass(3, "U");
        addClass(4, "S");
        addClass(5, "R", "S");
        for (int i = 11; i <= 16; ++i)
            addEntry(std::to_string(i), 1);
        for (int i = 21; i <= 23; ++i)
            addEntry(std::to_string(i), 2);
        for (int i = 31; i <= 32; ++i)
            addEntry(std::to_string(i), 3);
        for (int i = 41; i <= 42; ++i)
            addEntry(std::to_string(i), 4);
        ready();
    }
    // Types each place in the given order, so later places meet the ones already given and can
    // raise questions.
    void places(const std::vector<std::pair<std::string, std::string>>& given) {
        for (const auto& [sail, place] : given)
            placeOf(sail, place);
    }
    // Joins the working places of boats 11 to 16 with commas, leaving a field empty for a boat
    // without a place: 1, 3, 4, 5, 2 and none give "1,3,4,5,2,".
    std::string placesOfClass1() {
        std::string s;
        for (int i = 11; i <= 16; ++i)
            s += (i > 11 ? "," : "") + working(std::to_string(i));
        return s;
    }
};

TEST_F(ResultEntry, ClassChoiceRefusesSecondaryUnknownAndInvalidNumbersAndOpensTheChoiceForM) {
    messages.expect(MsgKind::Error, "Die ausgewählte Klasse ist eine Sekundär-Klasse (S) !*");
    // A secondary class is refused; the field is emptied and keeps the focus.
    type(page.EdErgKlNr, "5");
    EXPECT_EQ(page.EdErgKlNr.text(), "");
    EXPECT_EQ(focused, "EdErgKlNr");
    messages.expect(MsgKind::Error, "Die Klassen-Nr. 9 existiert nicht!");
    type(page.EdErgKlNr, "9");
    messages.expect(MsgKind::Error, "Eine ungültige Klassen-Nr. wurde eingegeben! *");
    // 16 draws the invalid-number message rather than the one for a missing class.
    type(page.EdErgKlNr, "16");

    int asked = 0;
    // Replaces the class dialog and counts its calls; it marks classes 1 and 2 and returns their
    // names.
    page.ChooseSeveralClasses = [&] {
        ++asked;
        params.setMark(1, store::ClassMark::ResultEntry, true);
        params.setMark(2, store::ClassMark::ResultEntry, true);
        return TSheetErgebnisse::ClassChoice{true, "1, 2", false};
    };
    // The leading blank and the lower case are accepted: the choice opens once, the field shows
    // "M" and the name field lists the chosen classes.
    type(page.EdErgKlNr, " m");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(page.EdErgKlNr.text(), "M");
    EXPECT_EQ(page.EdErgKlName.text(), "1, 2");
    EXPECT_EQ(focused, "EdErgWfNr");
    messages.expect(MsgKind::Error,
                    "Eine ungültige Wettfahrt-Nr. wurde eingegeben! \rGültige Wettfahrt-Nrn. sind 1 "
                    "bis 15 !");
    // Race 0 lies outside 1 to 15 and is refused; 2 is accepted and shown padded to three
    // characters.
    type(page.EdErgWfNr, "0");
    type(page.EdErgWfNr, "2");
    EXPECT_EQ(page.EdErgWfNr.text(), "  2");
    EXPECT_EQ(page.rowCount(), 9); // the boats of classes 1 and 2
    // With both classes chosen, the place and finish-time fields show, while the individual start
    // field stays hidden.
    EXPECT_TRUE(page.EdRang.visible());
    EXPECT_TRUE(page.EdZielZeit.visible());
    EXPECT_FALSE(page.EdStartZt.visible());
    EXPECT_EQ(page.LblKlStartZt.caption(), "Zeitversatz");
}

TEST_F(ResultEntry, PlacesAreStoredAndMirroredIntoTheResultRowsOfTheRace) {
    choose("1", "3");
    places({{"11", "1"}, {"12", "2"}});
    // Both places go to race 3 only; race 1 has no row for 12.
    EXPECT_EQ(stored("11", 3), "1");
    EXPECT_EQ(stored("12", 3), "2");
    EXPECT_EQ(stored("12", 1), "<none>");
    EXPECT_EQ(focused, "EdSuchSNr");
    messages.expect(MsgKind::Warning, kCloseGap, Answer::No);
    // Emptying the place and declining to close the gap removes the boat's row altogether.
    placeOf("12", "");
    EXPECT_EQ(stored("12", 3), "<none>") << "a result emptied removes its row";
}

TEST_F(ResultEntry, InsertingAPlaceShiftsOnlyUpToTheFirstFreePlace) {
    choose("1", "1");
    places({{"11", "1"}, {"12", "2"}, {"13", "3"}, {"14", "5"}});
    messages.expect(MsgKind::Confirmation, kTie, Answer::No)
        .expect(MsgKind::Confirmation, kInsert, Answer::Yes);
    placeOf("15", "2");
    // The boats at 2 and 3 move to 3 and 4; the shift stops at the free place 4, so 14 keeps 5.
    EXPECT_EQ(placesOfClass1(), "1,3,4,5,2,");
    EXPECT_EQ(stored("12", 1), "3");
    EXPECT_EQ(stored("13", 1), "4");
}

TEST_F(ResultEntry, InsertingIntoAFullRunOfPlacesGoesPastTheNumberOfEntries) {
    choose("1", "1");
    places({{"11", "2"}, {"12", "3"}, {"13", "4"}, {"14", "5"}, {"15", "6"}});
    messages.expect(MsgKind::Confirmation, kTie, Answer::No)
        .expect(MsgKind::Confirmation, kInsert, Answer::Yes);
    // Places 2 to 6 form a run with no free place, so every boat moves up and 15 ends at 7, above
    // the six boats entered.
    placeOf("16", "2");
    EXPECT_EQ(placesOfClass1(), "3,4,5,6,7,2");
    EXPECT_EQ(stored("15", 1), "7");
}

TEST_F(ResultEntry, ATieKeepsBothPlacesAndNoRefusesThePlace) {
    choose("1", "1");
    places({{"11", "3"}});
    messages.expect(MsgKind::Confirmation, kTie, Answer::Yes);
    placeOf("12", "3");
    EXPECT_EQ(working("11"), "3");
    EXPECT_EQ(stored("12", 1), "3");

    messages.expect(MsgKind::Confirmation, kTie, Answer::No)
        .expect(MsgKind::Confirmation, kInsert, Answer::No);
    // Declining both questions refuses the place: nothing is kept, the field is emptied and keeps
    // the focus, and the row is no longer being edited.
    placeOf("13", "3");
    EXPECT_EQ(working("13"), "");
    EXPECT_EQ(page.EdRang.text(), "");
    EXPECT_EQ(focused, "EdRang");
    EXPECT_FALSE(page.seg().isEditing());

    messages.expect(MsgKind::Warning, "Der eingegebene Rangplatz ist grösser als die Zahl der Segler*",
                    Answer::No);
    // 7 exceeds the six boats of class 1; declining the warning keeps no place.
    placeOf("13", "7");
    EXPECT_EQ(working("13"), "");
    messages.expect(MsgKind::Error,
                    "\"x1\"  ist kein gültiger Rang!\rBitte den gesegelten Rang in Ziffern eingeben!");
    // A place that is not a number is an error and leaves no row.
    placeOf("13", "x1");
    EXPECT_EQ(stored("13", 1), "<none>");
}

TEST_F(ResultEntry, RemovingAPlaceClosesTheGapOnRequestAndATiedPlaceWithoutAQuestion) {
    choose("1", "1");
    places({{"11", "1"}, {"12", "2"}, {"13", "3"}, {"14", "4"}, {"15", "5"}, {"16", "6"}});
    messages.expect(MsgKind::Warning, kCloseGap, Answer::Yes);
    // Yes closes the gap: 15 and 16 move from 5 and 6 down to 4 and 5.
    placeOf("14", "");
    EXPECT_EQ(placesOfClass1(), "1,2,3,,4,5");
    EXPECT_EQ(stored("16", 1), "5");

    messages.expect(MsgKind::Confirmation, kTie, Answer::Yes);
    // Confirmed as a tie, 14 shares place 4 with 15.
    placeOf("14", "4");
    placeOf("14", ""); // the other 4 stays: no question, no gap
    EXPECT_EQ(placesOfClass1(), "1,2,3,,4,5");
}

TEST_F(ResultEntry, APlaceIsRefusedForANotFinishedCodeButAcceptedWithRetOrDsq) {
    choose("1", "1");
    go("11");
    // Typed in lower case, the code is stored as DNS.
    type(page.EdDNF, "dns");
    EXPECT_EQ(stored("11", 1, "DNF"), "DNS");
    messages.expect(MsgKind::Error,
                    "Für diese Wettfahrt wurde bereits  \"DNS\"  als Ergebnis eingegeben!\rEin Rang "
                    "kann nicht eingegeben werden, da kein Zieldurchgang vorliegt!");
    // A boat with DNS gets no place: the error is shown and the place stays empty.
    placeOf("11", "1");
    EXPECT_EQ(working("11"), "");
    // RET and DSQ keep a place; each round removes it again, declining to close the gap, so the
    // next code starts from an empty place.
    for (const char* code : {"RET", "DSQ"}) {
        go("12");
        type(page.EdDNF, code);
        placeOf("12", "1");
        EXPECT_EQ(stored("12", 1), "1") << code;
        EXPECT_EQ(stored("12", 1, "DNF"), code);
        messages.expect(MsgKind::Warning, kCloseGap, Answer::No);
        placeOf("12", "");
    }
}

TEST_F(ResultEntry, ANoStoppedTimeCodeRemovesThePlaceAndClosesTheGapWithoutAQuestion) {
    choose("1", "1");
    places({{"11", "1"}, {"12", "2"}, {"13", "3"}, {"14", "4"}});
    go("13");
    // DNF drops the place without a question and closes the gap: 14 moves from 4 to 3, and 13
    // keeps its row with an empty place.
    type(page.EdDNF, "DNF");
    EXPECT_EQ(placesOfClass1(), "1,2,,3,,");
    EXPECT_EQ(stored("13", 1), "");
    EXPECT_EQ(stored("13", 1, "DNF"), "DNF");
    EXPECT_EQ(stored("14", 1), "3");

    messages.expect(MsgKind::Error, "Der eingegebene Wert \"XYZ\" ist ungültig! *");
    go("11");
    // An unknown code is refused; the field is emptied and keeps the focus.
    type(page.EdDNF, "xyz");
    EXPECT_EQ(page.EdDNF.text(), "");
    EXPECT_EQ(focused, "EdDNF");
}

TEST_F(ResultEntry, StoppedTimesFollowTheResultKind) {
    struct Case {
        const char* classNo;
        const char* sail;
        const char* time;
        const char* message; // "" when accepted
    } cases[] = {
        {"3", "31", "25:10:00",
         "Der eingegebene Wert \"25:10:00\" stellt keine gültige Uhrzeit dar!\rFür die Ergebnisart*"},
        {"2", "21", "25:10:00", ""},
        {"2", "22", "12:60:00",
         "Der eingegebene Wert \"12:60:00\" stellt keine gültige Zeit dar!\rMinuten bzw.*"},
        {"3", "32", "12:60:00",
         "Der eingegebene Wert \"12:60:00\" stellt keine gültige Zeit dar!\rMinuten bzw.*"},
        {"2", "23", "1:00:00",
         "Der eingegebene Wert \"1:00:00\" stellt keine gültige Zeit dar!\rStunden, Minuten*"},
    };
    // Class 3 gets a start for race 1, so its clock times are checked without the missing-start
    // warning shown in the clock-time test.
    setClassStart(3, 1, "10:00:00");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        choose(c.classNo, "1");
        // An empty message marks a time that is accepted; otherwise the warning is expected,
        // nothing is stored and the focus stays on the time field.
        if (*c.message) messages.expect(MsgKind::Warning, c.message);
        go(c.sail);
        type(page.EdZielZeit, c.time);
        EXPECT_EQ(stored(c.sail, 1, "GestopZeit"), *c.message ? "<none>" : c.time);
        if (*c.message) {
            EXPECT_EQ(focused, "EdZielZeit");
        }
    }
    // Class 2 has no start here, so the sailed time equals the stopped 25:10:00, which the
    // stopwatch kind accepts beyond 24 hours.
    EXPECT_EQ(stored("21", 1, "GesegZeit"), "25:10:00");
}

// The sailed-time field and its label belong to the timed result kinds; the search follows the
// bow-number option as soon as the options are confirmed.
TEST_F(ResultEntry, TheFormFollowsTheResultKindAndTheOptions) {
    struct Case {
        const char* classNo;
        bool times;
    } cases[] = {{"1", false}, {"2", true}, {"3", true}, {"1", false}};
    // Class 1 comes last again to show that the sailed-time field hides once more after a timed
    // class.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classNo);
        choose(c.classNo, "1");
        EXPECT_EQ(page.EdGesegZt.visible(), c.times);
        EXPECT_EQ(page.LblGesegZt.visible(), c.times);
        // The class label and its field are shown or hidden together.
        EXPECT_EQ(page.LblKlasse.visible(), page.EdKlasse.visible());
    }
    EXPECT_EQ(page.LblSuchSNr.caption(), "S&uche Seg-Nr");
    store::View& r = dm.view(ViewId::Regatta);
    ASSERT_TRUE(r.edit());
    // Switches the regatta option to bow numbers; the search caption changes once applyOptions is
    // called.
    r.setBool("BugNr_SNr", true);
    ASSERT_TRUE(r.post());
    page.applyOptions();
    EXPECT_EQ(page.LblSuchSNr.caption(), "S&uche Bug-Nr");
    EXPECT_FALSE(page.EdGesegZt.visible()); // class 1 is still chosen
}

TEST_F(ResultEntry, ANegativeElapsedTimeBecomesZeroWithItsMessage) {
    setClassStart(2, 1, "10:00:00");
    choose("2", "1");
    go("21");
    // The class start of 10:00:00 shows for the class's boats.
    EXPECT_EQ(page.EdKlStartZt.text(), "10:00:00");
    messages.expect(MsgKind::Error, "Die errechnete gesegelte Zeit hat einen negativen Wert!*");
    // One second before the start gives a negative elapsed time, which is stored as 00:00:00.
    type(page.EdZielZeit, "09:59:59");
    EXPECT_EQ(stored("21", 1, "GesegZeit"), "00:00:00");
    go("22");
    // 11:02:03 minus 10:00:00 gives 01:02:03.
    type(page.EdZielZeit, "11:02:03");
    EXPECT_EQ(stored("22", 1, "GesegZeit"), "01:02:03");
    messages.expect(MsgKind::Warning, "Die eingegebene Zeit existiert in dieser Klasse schon! *", Answer::No);
    go("23");
    // The same stopped time again in class 2: declining the warning stores nothing for 23.
    type(page.EdZielZeit, "11:02:03");
    EXPECT_EQ(stored("23", 1, "GestopZeit"), "<none>");
}

TEST_F(ResultEntry, AClockTimeClassWithoutStartTimeWarnsOncePerRace) {
    choose("3", "1");
    // Expected once, this warning covers both boats; with no start, the second time is stored as
    // the sailed time unchanged.
    messages.expect(MsgKind::Warning, "Für die Klasse 3 wurde als Ergebnisart \"Uhrzeit\" definiert!*");
    go("31");
    type(page.EdZielZeit, "12:00:00");
    go("32");
    type(page.EdZielZeit, "12:00:01");
    EXPECT_EQ(stored("32", 1, "GesegZeit"), "12:00:01");
}

TEST_F(ResultEntry, IndividualStartTimesAreRefusedForANotStartedCode) {
    choose("4", "1");
    go("41");
    // Typing the individual start moves the focus to the finish time; the sailed time is 10:30:15
    // minus 10:00:00.
    type(page.EdStartZt, "10:00:00");
    EXPECT_EQ(focused, "EdZielZeit");
    type(page.EdZielZeit, "10:30:15");
    EXPECT_EQ(stored("41", 1, "IndStartZt"), "10:00:00");
    EXPECT_EQ(stored("41", 1, "GesegZeit"), "00:30:15");
    messages.expect(MsgKind::Warning, "Der eingegebene Wert \"24:00:00\" stellt keine gültige Uhrzeit dar!*");
    // 24:00:00 is not a clock time, so the field is cleared.
    type(page.EdStartZt, "24:00:00");
    EXPECT_EQ(page.EdStartZt.text(), "");

    go("42");
    type(page.EdDNF, "DNS");
    messages.expect(MsgKind::Error,
                    "Für diese Wettfahrt wurde bereits  \"DNS\"  als Ergebnis eingegeben!\rEine "
                    "Startzeit kann nicht eingegeben werden, da dies Boot nicht gestartet ist!");
    // After DNS a start time is refused, and neither the field nor the row keeps it.
    type(page.EdStartZt, "10:00:00");
    EXPECT_EQ(page.EdStartZt.text(), "");
    EXPECT_EQ(stored("42", 1, "IndStartZt"), "");
}

TEST_F(ResultEntry, RedressPointsAndPenaltyPlacesAreCheckedAgainstTheClass) {
    // Four more boats give class 1 ten, the limit that redress points are checked against.
    for (int i = 17; i <= 20; ++i)
        addEntry(std::to_string(i), 1); // ten boats
    ready();
    choose("1", "1");
    go("11");
    EXPECT_FALSE(page.EdWiedGutPk.enabled());
    // RDG enables the redress field and moves the focus into it.
    type(page.EdDNF, "RDG");
    EXPECT_TRUE(page.EdWiedGutPk.enabled());
    EXPECT_EQ(focused, "EdWiedGutPk") << "the redress points are the next keystrokes";
    EXPECT_EQ(page.LblWiedGutPk.caption(), "W’&GutPkt");
    messages.expect(MsgKind::Warning, "Der eingegebene Wert übersteigt die Anzahl der Boote dieser "
                                      "Klasse.\rIn dieser Klasse sind 10 Boote gemeldet");
    // 12,5 exceeds the ten boats and is refused, 0 is refused as a place, and 7 is accepted and
    // shown with a decimal comma as 7,0.
    type(page.EdWiedGutPk, "12,5");
    EXPECT_EQ(page.EdWiedGutPk.text(), "");
    messages.expect(MsgKind::Warning, "Der Wert 0 ist kein gültiger Rangplatz");
    type(page.EdWiedGutPk, "0");
    type(page.EdWiedGutPk, "7");
    EXPECT_EQ(page.EdWiedGutPk.text(), "7,0");
    EXPECT_EQ(stored("11", 1, "WiedgutPkt"), "7,0");

    // SCP relabels the field as a penalty; DSQ then locks it and clears the stored points.
    type(page.EdDNF, "SCP");
    EXPECT_EQ(page.LblWiedGutPk.caption(), "Strafe");
    type(page.EdDNF, "DSQ");
    EXPECT_FALSE(page.EdWiedGutPk.enabled());
    EXPECT_EQ(stored("11", 1, "WiedgutPkt"), "");
}

TEST_F(ResultEntry, ZfpSetsTheCountToOneAndShowsIt) {
    choose("1", "1");
    go("11");
    EXPECT_FALSE(page.SpinEdAnzZFP.visible());
    // ZFP shows the count and stores 1; the spin box changes it to 3, and clearing the code hides
    // it again.
    type(page.EdDNF, "ZFP");
    EXPECT_TRUE(page.SpinEdAnzZFP.visible());
    EXPECT_EQ(stored("11", 1, "AnzZFP"), "1");
    page.SpinEdAnzZFP.viewValueChanged(3);
    EXPECT_EQ(stored("11", 1, "AnzZFP"), "3");
    type(page.EdDNF, "");
    EXPECT_FALSE(page.SpinEdAnzZFP.visible());
}

TEST_F(ResultEntry, ThePickListWritesTheChosenCode) {
    choose("1", "1");
    go("12");
    page.controlDoubleClicked("EdDNF");
    ASSERT_TRUE(page.LBoxDNF.visible());
    // The pick list starts with DNC, each item being the code followed by a tab; item 1 is DNS.
    EXPECT_EQ(page.LBoxDNF.items().front().substr(0, 4), "DNC\t");
    page.LBoxDNF.viewDoubleClicked(1); // DNS
    EXPECT_EQ(stored("12", 1, "DNF"), "DNS");
    EXPECT_FALSE(page.LBoxDNF.visible());
}

TEST_F(ResultEntry, RemainingBoatsGetDncAndDeleteAllEmptiesTheRace) {
    choose("1", "1");
    places({{"11", "1"}, {"12", "2"}});
    // DNC goes only to the four boats without a place, which with the two places gives six result
    // rows.
    page.BtnDNC.click();
    EXPECT_EQ(stored("11", 1, "DNF"), "");
    for (const char* sail : {"13", "14", "15", "16"})
        EXPECT_EQ(stored(sail, 1, "DNF"), "DNC") << sail;
    EXPECT_EQ(dm.table(store::TableId::Ergeb).recordCount(), 6);

    messages.expect(MsgKind::Warning, "Wollen Sie die Ergebnisse dieser Wettfahrt *", Answer::Yes);
    // Deleting all removes every result row of the race, yet the list still shows the six boats.
    page.BtnAlleLoeschen.click();
    EXPECT_EQ(dm.table(store::TableId::Ergeb).recordCount(), 0);
    EXPECT_EQ(page.rowCount(), 6);
}

TEST_F(ResultEntry, ARaceIsReloadedFromTheResultRows) {
    choose("1", "2");
    places({{"13", "1"}, {"11", "2"}});
    go("12");
    type(page.EdDNF, "DNF");
    choose("1", "1"); // another race empties the working columns
    EXPECT_EQ(working("13"), "");
    // Typing race 2 again reloads its places and codes from the stored rows.
    type(page.EdErgWfNr, "2");
    EXPECT_EQ(working("13"), "1");
    EXPECT_EQ(working("12", "DNF"), "DNF");
    // place order: places first by place, the boats without result before them, codes last
    EXPECT_EQ(page.cellText(0, 1), "14");
    // Boats 14, 15 and 16 have no result and fill rows 0 to 2; 13 and 11 follow by place, and 12
    // with its code comes last.
    EXPECT_EQ(page.cellText(3, 1), "13");
    EXPECT_EQ(page.cellText(4, 1), "11");
    EXPECT_EQ(page.cellText(5, 1), "12");
    page.tvErgebnisseTitleClick(1); // by sail number
    EXPECT_EQ(page.cellText(0, 1), "11");
    page.tvErgebnisseTitleClick(1); // reversed
    EXPECT_EQ(page.cellText(0, 1), "16");
}

} // namespace
} // namespace kw::entry::test
