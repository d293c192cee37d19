// The scoring page: choosing a class, the race, fixing and detail boxes, discards, the secondary-class
// choice, Start with the engine behind it and the result grid it fills.

#include "entry/TSheetWertung.h"
#include "platform/Platform.h"
#include "scoring/GroupFinalLinks.h"
#include "scoring/RegattaFixture.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"

#include <gtest/gtest.h>

namespace kw::entry {
namespace {

using platform::Answer;
using platform::MsgKind;
using Row = std::vector<std::string>;

// Final and group settings a test can set for the page to read.
struct FinalSettings : scoring::GroupFinalLinks {
    // Exercises the scoring page against a regatta fixture that supplies the tables, the class
    // parameters, a scripted platform and helpers for classes, entries, results and protocols.
    // Page builds a scoring engine and the page on one FinalSettings object, whose group and final
    // settings a test sets directly, and counts each regatta change notice. PlacesPage and
    // TimesPage each build classes with stored results. A test chooses a class by typing into the
    // number field and leaving it, ticks races and presses Start. It then reads the grid, the
    // class record and the entries. Expected message boxes are announced before the step that
    // shows them.
    scoring::GroupFinalSettings settings;
    // The same settings are returned for every class number; the argument is not used.
    scoring::GroupFinalSettings settingsFor(int) override { return settings; }
};

struct Page : scoring::test::RegattaFixture {
    FinalSettings finals;
    // The engine and the page share one FinalSettings object, so a test's change is seen by both.
    scoring::ScoringEngine finalEngine{tables.dm, params, platform.platform, errors, finals};
    TSheetWertung page{tables.dm, params, finalEngine, finals, platform.messages};
    int changes = 0;

    Page() {
        // Each regatta change notice from the page raises changes, which tests compare before and
        // after an action.
        page.OnRegattaChanged = [this] { ++changes; };
    }

    // The operator types a class number and leaves the field.
    void choose(const std::string& text) {
        // The text comes first, then the focus loss on which the page checks it.
        page.EdWeKlNr.viewTextEdited(text);
        page.EdWeKlNr.viewFocusChanged(false);
    }
    // Edits one class record in place; a failed ASSERT returns from this helper only.
    void setClassField(int n, const std::string& field, const std::string& value) {
        store::View& k = view(store::ViewId::Klass);
        ASSERT_TRUE(k.findKey({n}));
        k.edit();
        k.setText(field, value);
        ASSERT_TRUE(k.post());
    }
    void setEntryField(const std::string& key, const std::string& field, const std::string& value) {
        store::View& s = view(store::ViewId::Segler);
        ASSERT_TRUE(s.findKey({key}));
        s.edit();
        s.setText(field, value);
        ASSERT_TRUE(s.post());
    }
    // Sets a boolean option in the first regatta record.
    void setRegattaOption(const std::string& field) {
        store::View& r = view(store::ViewId::Regatta);
        r.first();
        r.edit();
        r.setBool(field, true);
        r.post();
    }
    // Covers race boxes 1 to 6 only; higher boxes are checked one by one where a test needs them.
    std::vector<bool> ticked() {
        std::vector<bool> out;
        for (int w = 1; w <= 6; ++w)
            out.push_back(page.raceBox(w).checked());
        return out;
    }
    std::vector<bool> enabled() {
        std::vector<bool> out;
        for (int w = 1; w <= 6; ++w)
            out.push_back(page.raceBox(w).enabled());
        return out;
    }
    Row gridRow(int row) { return page.StrGridE.row(row); }
};

// Class 3: four boats, three races (the boats 101 and 102 also sail in the secondary class 8).
struct PlacesPage : Page {
    PlacesPage() {
        addClass(3);
        // Class 8 gets the codes K, R and S, and S is the code the entry tests use for a secondary
        // class. The first two boats list 8 among their classes.
        addClass(8, "K", "R", "S");
        b1 = addEntry("101", 3, {8});
        b2 = addEntry("102", 3, {8});
        b3 = addEntry("103", 3);
        b4 = addEntry("104", 3);
        addResult(b1, 1, {{"GesegRang", "1"}});
        addResult(b2, 1, {{"GesegRang", "2"}});
        addResult(b3, 1, {{"GesegRang", "3"}});
        // Race 1 has three places and a DNF.
        addResult(b4, 1, {{"DNF", "DNF"}});
        // In race 2, boat 101 has RDG with granted points of 1,5, and boat 103 has place 2 with
        // ZFP and a penalty count of 1.
        addResult(b1, 2, {{"DNF", "RDG"}, {"WiedgutPkt", "1,5"}});
        addResult(b2, 2, {{"GesegRang", "1"}});
        addResult(b3, 2, {{"GesegRang", "2"}, {"DNF", "ZFP"}, {"AnzZFP", "1"}});
        addResult(b4, 2, {{"GesegRang", "3"}});
        addResult(b1, 3, {{"GesegRang", "2"}});
        addResult(b2, 3, {{"GesegRang", "1"}});
        addResult(b3, 3, {{"GesegRang", "3"}});
        // In race 3, boat 104 has DNE.
        addResult(b4, 3, {{"DNF", "DNE"}});
    }
    std::string b1, b2, b3, b4;
};

TEST(TSheetWertung, ClassNumbersOutsideOneToFifteenAreRefused) {
    // Each text is tried on a fresh page, so the refusals do not depend on each other; the message
    // quotes the text as typed.
    for (const std::string text : {"16", "0", "A", "1 6", "01"}) {
        PlacesPage p;
        p.platform.messages.expect(
            MsgKind::Error,
            text + "  ist keine gültige Klassen-Nr.! \rGültige Klassennummern sind 1 bis 15 ");
        p.choose(text);
        EXPECT_EQ(p.page.EdWeKlNr.text(), "") << text;
        // takeFocusRequest reports whether the page asked for the field to get focus.
        EXPECT_TRUE(p.page.EdWeKlNr.takeFocusRequest()) << text;
        EXPECT_EQ(p.page.currentClass(), 0) << text;
        EXPECT_FALSE(p.page.WeStart.enabled()) << text;
    }
}

TEST(TSheetWertung, ClassWithLeadingBlankIsShownRightAligned) {
    PlacesPage p;
    // A leading blank is accepted, the number is shown right-aligned, and the name comes from the
    // fixture's default.
    p.choose(" 3");
    EXPECT_EQ(p.page.EdWeKlNr.text(), "  3");
    EXPECT_EQ(p.page.EdWeKlName.text(), "Klasse 3");
    EXPECT_EQ(p.page.currentClass(), 3);
    EXPECT_TRUE(p.page.WeStart.enabled());
    EXPECT_TRUE(p.page.WeAbbrechen.enabled());
}

TEST(TSheetWertung, MissingClassAndClassWithoutResultsAreNotShown) {
    PlacesPage p;
    p.platform.messages.expect(MsgKind::Error, "Die Klassen-Nr. 5  existiert nicht!");
    p.choose("5");
    EXPECT_EQ(p.page.EdWeKlNr.text(), "");
    EXPECT_EQ(p.page.currentClass(), 0);

    // Class 6 has an entry and a note but no results: after the warning the page is cleared, note
    // included.
    p.addClass(6);
    p.setClassField(6, "KlHinweis", "Nur Hinweis");
    p.addEntry("601", 6);
    p.platform.messages.expect(MsgKind::Warning,
                               "Für die Klassen-Nr. 6  wurden bisher keine Ergebnisse eingegeben!");
    p.choose("6");
    EXPECT_EQ(p.page.EdWeKlNr.text(), "");
    EXPECT_EQ(p.page.EdWeKlName.text(), "");
    EXPECT_EQ(p.page.MemoKlHinweis.text(), "");
    EXPECT_EQ(p.page.currentClass(), 0);
    EXPECT_FALSE(p.page.raceBox(1).enabled());
}

TEST(TSheetWertung, RaceBoxesUpToTheLargestRaceShowTheStoredMarks) {
    PlacesPage p;
    // Marks of races beyond the largest race with results are dropped; "2" ticks the box of a
    // class without group scoring or final too.
    p.setClassField(3, "Gewert_Wf", "1021100");
    p.setClassField(3, "Anz_Strei", "2");
    p.choose("3");
    // Races 1 to 3 have results, so boxes 1 to 3 are enabled.
    EXPECT_EQ(p.enabled(), (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_FALSE(p.page.raceBox(15).enabled());
    // From 1021100 only the first three marks count: 1, 0 and 2 give ticked, unticked and ticked.
    EXPECT_EQ(p.ticked(), (std::vector<bool>{true, false, true, false, false, false}));
    for (int w = 1; w <= 15; ++w)
        EXPECT_FALSE(p.page.fixingBox(w).visible()) << w;
    EXPECT_FALSE(p.page.LblWeWfF.visible());
    EXPECT_TRUE(p.page.SpinEdWeStreich.enabled());
    // The two stored discards are shown, since three races allow them.
    EXPECT_EQ(p.page.SpinEdWeStreich.value(), 2);
    EXPECT_FALSE(p.page.GrBoxWe3.visible());
}

TEST(TSheetWertung, DiscardsNeedTwoRaces) {
    PlacesPage p;
    p.addClass(5);
    p.setClassField(5, "Anz_Strei", "1");
    p.addResult(p.addEntry("501", 5), 1, {{"GesegRang", "1"}});
    p.choose("5");
    // With one race the discard spinner is disabled and reads 0, although the class stored 1.
    EXPECT_FALSE(p.page.SpinEdWeStreich.enabled());
    EXPECT_EQ(p.page.SpinEdWeStreich.value(), 0);
}

TEST(TSheetWertung, GroupAndFinalClassesShowTheFixingBoxes) {
    PlacesPage p;
    p.params.at(3).GroupScoring = true;
    // In a group-scored class, 2 means ticked and fixed: race 1 is ticked, and race 2 is ticked
    // and fixed.
    p.setClassField(3, "Gewert_Wf", "120");
    p.choose("3");
    EXPECT_TRUE(p.page.LblWeWfF.visible());
    EXPECT_TRUE(p.page.fixingBox(1).visible());
    EXPECT_EQ(p.ticked(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_FALSE(p.page.fixingBox(1).checked());
    EXPECT_TRUE(p.page.fixingBox(2).checked());
    EXPECT_TRUE(p.page.fixingBox(2).enabled());

    // In a final class a fixed race cannot be changed.
    p.params.at(3).GroupScoring = false;
    p.params.at(3).Final = true;
    p.params.at(3).FinalRole = store::FinalRole::Final;
    // A trailing blank is accepted, and choosing again reloads the boxes under the new parameters.
    p.choose("3 ");
    EXPECT_TRUE(p.page.fixingBox(2).visible());
    EXPECT_TRUE(p.page.fixingBox(2).checked());
    EXPECT_FALSE(p.page.fixingBox(2).enabled());
    EXPECT_FALSE(p.page.raceBox(2).enabled());
    EXPECT_TRUE(p.page.raceBox(1).enabled());
}

TEST(TSheetWertung, FleetFinalNotSailedCountsUpToTheFinalRace) {
    PlacesPage p;
    p.params.at(3).Final = true;
    p.params.at(3).FinalRole = store::FinalRole::FleetGroup;
    p.finals.settings.FleetFinalNotSailed = true;
    p.finals.settings.FinalRace = 5;
    p.choose("3");
    // Final race 5 extends the enabled boxes to race 5, although results only reach race 3; its
    // fixing box is shown.
    EXPECT_EQ(p.enabled(), (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_TRUE(p.page.fixingBox(5).visible());
}

TEST(TSheetWertung, SecondaryClassOfOnePrimaryClassOffersTheTakeOver) {
    PlacesPage p;
    p.addResult(p.b1, 4, {{"GesegRang", "1"}}); // class 8 sees the results of its boats
    p.choose("8");
    EXPECT_TRUE(p.page.GrBoxWe3.visible());
    EXPECT_TRUE(p.page.RBtnWe2.checked()); // PrimWert stored true
    EXPECT_FALSE(p.page.RBtnWe1.checked());
    p.page.RBtnWe1.viewChosen();
    EXPECT_TRUE(p.page.RBtnWe1.checked());
    EXPECT_FALSE(p.page.RBtnWe2.checked());

    // An empty PrimWert selects the first button instead.
    p.setClassField(8, "PrimWert", "");
    p.choose("8 ");
    EXPECT_TRUE(p.page.RBtnWe1.checked());
    EXPECT_FALSE(p.page.RBtnWe2.checked());

    // Boats from two primary classes: no choice.
    p.addClass(4);
    p.addEntry("401", 4, {8});
    // Class 8 now holds a boat from class 4 too, so the choice group is hidden.
    p.choose(" 8");
    EXPECT_FALSE(p.page.GrBoxWe3.visible());
    EXPECT_TRUE(p.page.raceBox(1).enabled());
}

TEST(TSheetWertung, StartScoresTheTickedRacesAndFillsTheGrid) {
    PlacesPage p;
    // Land adds the nationality column. The ranking-list parameters add the RL column with a
    // factor of 1.25.
    p.setRegattaOption("Land");
    p.params.at(3).RankingList = true;
    p.params.at(3).RankingFactor = 1.25f;
    p.choose("3");
    for (int w : {1, 2, 3})
        p.page.raceBox(w).viewToggled(true);
    // One discard over three races.
    p.page.SpinEdWeStreich.viewValueChanged(1);
    p.page.WeStart.click();

    EXPECT_EQ(p.page.lastOutcome(), scoring::RunOutcome::Written);
    // Start stores the ticked races as a fifteen-character mark string, together with the discard
    // count.
    EXPECT_EQ(p.klass(3, "Gewert_Wf"), "111000000000000");
    EXPECT_EQ(p.klass(3, "Anz_Strei"), "1");
    EXPECT_EQ(p.entry(p.b2, "GesamtRg"), "1");
    // After Start, Abbrechen is disabled and Start stays enabled.
    EXPECT_FALSE(p.page.WeAbbrechen.enabled());
    EXPECT_TRUE(p.page.WeStart.enabled());

    // The grid has two header rows and four boats.
    ASSERT_EQ(p.page.StrGridE.rowCount(), 6);
    EXPECT_EQ(p.page.StrGridE.fixedRows(), 2);
    EXPECT_EQ(p.gridRow(0), (Row{"Ges", "", "", "", "W 1", "", "W 2", "", "W 3", "", "Ges", "RL-"}));
    EXPECT_EQ(p.gridRow(1), (Row{"Pl", "Land", "Segel-Nr.", "Steuermann/frau", "Pl", "Pkt", "Pl", "Pkt", "Pl",
                                 "Pkt", "Pkt", "Pkt"}));
    // Boat 102 places 2, 1 and 1 and scores 2, 1 and 1; the 2 is discarded, for a total of 2,0.
    // Down the four places the RL column reads 125,00, 93,75, 62,50 and 31,25, which is 1,25 times
    // 100, 75, 50 and 25.
    EXPECT_EQ(p.gridRow(2),
              (Row{"1", "GER", "102", "Name102", "2", "(2,0)", "1", "1,0", "1", "1,0", "2,0", "125,00"}));
    // Boat 101's RDG scores its granted 1,5 with the suffix w. Its 2 in race 3 is discarded, so
    // the total is 1 + 1,5 = 2,5.
    EXPECT_EQ(p.gridRow(3),
              (Row{"2", "GER", "101", "Name101", "1", "1,0", "RDG", "1,5w", "2", "(2,0)", "2,5", "93,75"}));
    // Boat 103's ZFP race shows 3,0 with the suffix z. Its 3 in race 1 is discarded, so the total
    // is 3 + 3 = 6,0.
    EXPECT_EQ(p.gridRow(4),
              (Row{"3", "GER", "103", "Name103", "3", "(3,0)", "ZFP", "3,0z", "3", "3,0", "6,0", "62,50"}));
    // Boat 104's DNF and DNE each score 5,0 in a class of four boats. The DNF is discarded, so the
    // total is 3 + 5 = 8,0.
    EXPECT_EQ(p.gridRow(5),
              (Row{"4", "GER", "104", "Name104", "DNF", "(5,0)", "3", "3,0", "DNE", "5,0", "8,0", "31,25"}));
    // Column 5 holds points and is right-aligned.
    EXPECT_EQ(p.page.StrGridE.alignment(5), page::StringGrid::Align::Right);
}

TEST(TSheetWertung, OnlyTheTickedRacesAreScoredAndShown) {
    PlacesPage p;
    p.setClassField(3, "Gewert_Wf", "111");
    p.choose("3");
    // With race 2 unticked, it is marked 0 in the stored string and left out of the grid, and its
    // points stay unwritten.
    p.page.raceBox(2).viewToggled(false);
    p.page.WeStart.click();
    EXPECT_EQ(p.klass(3, "Gewert_Wf"), "101000000000000");
    EXPECT_EQ(p.gridRow(0), (Row{"Ges", "", "", "W 1", "", "W 3", "", "Ges"}));
    EXPECT_EQ(p.result(p.b1, 2, "WfPkt"), "");
}

// Ranks are three digits wide: a class of 999 boats is scored, one of 1000 is refused before the run
// starts and its stored results stay as they were.
TEST(TSheetWertung, AClassOfMoreThan999BoatsIsRefusedBeforeTheRun) {
    Page p;
    p.addClass(4);
    std::string slowest;
    // 999 boats, each on a different place in race 1.
    for (int boat = 1; boat <= 999; ++boat) {
        slowest = p.addEntry(std::to_string(1000 + boat), 4);
        p.addResult(slowest, 1, {{"GesegRang", std::to_string(boat)}});
    }
    p.choose("4");
    p.page.raceBox(1).viewToggled(true);
    p.page.WeStart.click();
    ASSERT_EQ(p.page.lastOutcome(), scoring::RunOutcome::Written);
    EXPECT_EQ(p.entry(slowest, "GesamtRg"), "999");

    // A thousandth boat is added and the marks are reset, so the test can see that the refused run
    // leaves them alone.
    const std::string last = p.addEntry("2000", 4);
    p.addResult(last, 1, {{"GesegRang", "999"}});
    p.setClassField(4, "Gewert_Wf", "000000000000000");
    p.choose("4");
    p.page.raceBox(1).viewToggled(true);
    p.platform.messages.expect(MsgKind::Error,
                               "Eine Klasse mit mehr als 999 Booten kann nicht gewertet werden");
    p.page.WeStart.click();
    EXPECT_EQ(p.page.lastOutcome(), scoring::RunOutcome::Aborted);
    // allExpectedShown confirms that the refusal message was actually raised.
    EXPECT_TRUE(p.platform.messages.allExpectedShown());
    EXPECT_EQ(p.entry(last, "GesamtRg"), "") << "nothing written";
    EXPECT_EQ(p.klass(4, "Gewert_Wf"), "000000000000000");
}

TEST(TSheetWertung, StartWithoutTickedRacesWritesNothing) {
    PlacesPage p;
    p.choose("3");
    p.platform.messages.expect(MsgKind::Warning, "Es wurden keine Wettfahrten zur Wertung markiert!");
    p.page.WeStart.click();
    // The page keeps its class; only the grid stays empty, and the class is not marked scored.
    EXPECT_EQ(p.page.lastOutcome(), scoring::RunOutcome::NoMarks);
    EXPECT_EQ(p.page.StrGridE.rowCount(), 0);
    EXPECT_EQ(p.klass(3, "Gewert_Ok"), "");
    EXPECT_EQ(p.page.currentClass(), 3);
}

TEST(TSheetWertung, RepeatedStartsScoreFromTheTables) {
    PlacesPage p;
    p.params.at(3).GroupScoring = true;
    p.choose("3");
    for (int w : {1, 2, 3})
        p.page.raceBox(w).viewToggled(true);
    p.page.SpinEdWeStreich.viewValueChanged(1);
    p.page.WeStart.click();
    ASSERT_EQ(p.entry(p.b2, "GesamtPk"), "2,0");
    // Race 1 fixed now: its stored points count again as they were written, discard included.
    p.page.fixingBox(1).viewToggled(true);
    p.page.WeStart.click();
    // The fixed race 1 is stored as 2 in the mark string.
    EXPECT_EQ(p.klass(3, "Gewert_Wf"), "211000000000000");
    // The totals match the first run: 2,0, 2,5 and 8,0.
    EXPECT_EQ(p.entry(p.b2, "GesamtPk"), "2,0");
    EXPECT_EQ(p.entry(p.b1, "GesamtPk"), "2,5");
    EXPECT_EQ(p.entry(p.b4, "GesamtPk"), "8,0");
}

TEST(TSheetWertung, FailedCheckClearsThePage) {
    PlacesPage p;
    // An empty result row for boat 101 in race 4 fails the check; the scripted answer Cancel
    // aborts the run.
    p.addResult(p.b1, 4, {});
    p.choose("3");
    p.page.raceBox(4).viewToggled(true);
    p.platform.messages.expect(MsgKind::Error, "Segel-Nr. GER 101\r   Wettfahrt 4\r*", Answer::Cancel);
    p.page.WeStart.click();
    EXPECT_EQ(p.page.lastOutcome(), scoring::RunOutcome::Aborted);
    EXPECT_TRUE(p.page.aborted());
    EXPECT_EQ(p.page.EdWeKlNr.text(), "");
    EXPECT_EQ(p.page.EdWeKlName.text(), "");
    EXPECT_EQ(p.page.currentClass(), 0);
    EXPECT_TRUE(p.page.EdWeKlNr.takeFocusRequest());
    // The race boxes are disabled again, as on a page with no class.
    EXPECT_FALSE(p.page.raceBox(1).enabled());
    EXPECT_EQ(p.entry(p.b1, "GesamtPk"), "");
}

TEST(TSheetWertung, CancelClearsModelAndPage) {
    PlacesPage p;
    p.choose("3");
    p.page.WeAbbrechen.click();
    EXPECT_TRUE(p.page.aborted());
    EXPECT_EQ(p.page.EdWeKlNr.text(), "");
    // Cancel also empties the engine's model.
    EXPECT_EQ(p.finalEngine.model().entryCount(), 0);
    EXPECT_FALSE(p.page.WeStart.enabled());
}

TEST(TSheetWertung, TakeOverShowsTheSecondaryBoatsRankedInThePrimaryClass) {
    PlacesPage p;
    p.setClassField(8, "PrimWert", "");
    p.choose("8");
    // PrimWert is stored empty, but choosing the second button before Start makes Start store
    // True.
    p.page.RBtnWe2.viewChosen();
    for (int w : {1, 2, 3})
        p.page.raceBox(w).viewToggled(true);
    p.page.WeStart.click();
    ASSERT_EQ(p.page.lastOutcome(), scoring::RunOutcome::Written);
    EXPECT_EQ(p.klass(8, "Gewert_Ok"), "J");
    EXPECT_EQ(p.klass(8, "PrimWert"), "True");
    // The grid has two header rows and the two boats of class 8.
    ASSERT_EQ(p.page.StrGridE.rowCount(), 4);
    // Ranked in class 3 without discards (102: 2 + 1 + 1, 101: 1 + 1.5 + 2), then cut to class 8.
    EXPECT_EQ(p.gridRow(2)[1], "102");
    EXPECT_EQ(p.gridRow(2)[0], "1");
    EXPECT_EQ(p.gridRow(3)[1], "101");
    EXPECT_EQ(p.gridRow(3)[0], "2");
}

// Class 5: yardstick, stopped times, one race started at 10:00:00.
struct TimesPage : Page {
    TimesPage() {
        addClass(5, "Y", "Z");
        a = addEntry("201", 5, {}, "110");
        b = addEntry("202", 5, {}, "100");
        // Boat 202 has yardstick 100 plus an individual correction of 5, shown as 100+5 once
        // IndYstK is set; boat 201 has 110.
        setEntryField(b, "YstckK", "5");
        setEntryField(a, "StmClub", "SVH");
        setEntryField(a, "Boot", "Conger");
        addResult(a, 1, {{"GestopZeit", "11:06:00"}});
        addResult(b, 1, {{"GestopZeit", "11:00:00"}});
        setRegattaOption("IndYstK");
    }
    std::string a, b;
};

TEST(TSheetWertung, DetailBoxesComeFromTheClassAndAddTheirColumns) {
    TimesPage p;
    p.setClassField(5, "WeDetails", "15");
    p.setClassField(5, "Gewert_Wf", "1");
    p.choose("5");
    EXPECT_FALSE(p.page.ChBoxWeClub.checked()); // loaded at Start
    EXPECT_TRUE(p.page.ChBoxWeGesZt.enabled());
    EXPECT_TRUE(p.page.ChBoxWeBerZt.enabled());
    // The boat box names its second column after the class kind: Yardstick here, ORC in an ORC
    // class.
    EXPECT_EQ(p.page.ChBoxWeBoot.caption(), "Boot/Yardstick");
    p.page.WeStart.click();
    ASSERT_EQ(p.page.lastOutcome(), scoring::RunOutcome::Written);
    EXPECT_TRUE(p.page.ChBoxWeClub.checked());
    EXPECT_TRUE(p.page.ChBoxWeBerZt.checked());
    EXPECT_EQ(p.gridRow(0), (Row{"Ges", "", "", "", "", "Yard-", "W 1", "", "", "", "Ges"}));
    EXPECT_EQ(p.gridRow(1), (Row{"Pl", "Segel-Nr.", "Steuermann/frau", "Club", "Bootstyp", "stick", "Pl",
                                 "Geseg.", "Berechn.", "Pkt", "Pkt"}));
    // 3600 s under 105 (100 + 5): 3429 s; 3960 s under 110: 3600 s.
    EXPECT_EQ(p.gridRow(2),
              (Row{"1", "202", "Name202", "", "", "100+5", "1", "01:00:00", "00:57:09", "1,0", "1,0"}));
    EXPECT_EQ(p.gridRow(3), (Row{"2", "201", "Name201", "SVH", "Conger", "110", "2", "01:06:00", "01:00:00",
                                 "2,0", "2,0"}));

    // A click stores the boxes and draws the grid again.
    p.changes = 0;
    p.page.ChBoxWeClub.viewToggled(false);
    p.page.ChBoxWeGesZt.viewToggled(false);
    // Each click writes the boxes to WeDetails and sends one change notice, two in all.
    EXPECT_EQ(p.klass(5, "WeDetails"), "10");
    EXPECT_EQ(p.changes, 2);
    EXPECT_EQ(p.gridRow(1), (Row{"Pl", "Segel-Nr.", "Steuermann/frau", "Bootstyp", "stick", "Pl", "Berechn.",
                                 "Pkt", "Pkt"}));
}

TEST(TSheetWertung, DetailBoxesWithoutTimesStayDisabledAndUnticked) {
    PlacesPage p;
    p.setClassField(3, "WeDetails", "15");
    p.setClassField(3, "Gewert_Wf", "1");
    p.choose("3");
    EXPECT_TRUE(p.page.ChBoxWeClub.enabled());
    // A place class has no times, so both time boxes are disabled.
    EXPECT_FALSE(p.page.ChBoxWeGesZt.enabled());
    EXPECT_FALSE(p.page.ChBoxWeBerZt.enabled());
    p.page.WeStart.click();
    EXPECT_TRUE(p.page.ChBoxWeBoot.checked());
    EXPECT_FALSE(p.page.ChBoxWeGesZt.checked());
    p.page.ChBoxWeBoot.viewToggled(false);
    EXPECT_EQ(p.klass(3, "WeDetails"), "1"); // the disabled boxes count as unticked
}

TEST(TSheetWertung, OrcClassesShowTheirFactors) {
    Page p;
    p.addClass(7, "G", "Z");
    const std::string a = p.addEntry("701", 7);
    // The factors are typed with decimal commas. The grid shows PLT with three decimals, so 0,9876
    // appears as 0,988.
    p.setEntryField(a, "GPH", "612,3");
    p.setEntryField(a, "PLT", "0,9876");
    p.setEntryField(a, "PLD", "75,5");
    p.addResult(a, 1, {{"GestopZeit", "11:00:00"}});
    // A valid protocol record for race 1 of class 7, with a course length.
    p.addProtocol("0701G1", 7, 1, "Gültige Wf", {{"BahnLaenge", "10"}});
    p.setClassField(7, "WeDetails", "2");
    p.setClassField(7, "Gewert_Wf", "1");
    p.choose("7");
    EXPECT_EQ(p.page.ChBoxWeBoot.caption(), "Boot/ORC");
    p.page.WeStart.click();
    ASSERT_EQ(p.page.lastOutcome(), scoring::RunOutcome::Written);
    EXPECT_EQ(p.gridRow(1), (Row{"Pl", "Segel-Nr.", "Steuermann/frau", "Bootstyp", "GPH", "PLT", "PLD", "Pl",
                                 "Pkt", "Pkt"}));
    EXPECT_EQ(p.gridRow(2)[4], "612,3");
    EXPECT_EQ(p.gridRow(2)[5], "0,988");
    EXPECT_EQ(p.gridRow(2)[6], "75,5");
}

TEST(TSheetWertung, ClassNoteIsStoredWhenLeftOrWhenTheClassChanges) {
    PlacesPage p;
    p.setClassField(3, "KlHinweis", "alt");
    p.choose("3");
    EXPECT_EQ(p.page.MemoKlHinweis.text(), "alt");
    p.page.MemoKlHinweis.viewTextEdited("Vorläufig");
    p.page.MemoKlHinweis.viewFocusChanged(false);
    // Leaving the memo writes the note to class 3.
    EXPECT_EQ(p.klass(3, "KlHinweis"), "Vorläufig");

    p.page.MemoKlHinweis.viewTextEdited("Endgültig");
    // Typing in the number field first stores the pending note of class 3, then clears the memo
    // and the current class.
    p.page.EdWeKlNr.viewTextEdited("8");
    EXPECT_EQ(p.klass(3, "KlHinweis"), "Endgültig");
    EXPECT_EQ(p.page.MemoKlHinweis.text(), "");
    EXPECT_EQ(p.page.currentClass(), 0);
}

// A line added to the note counts as a change at once and is stored before a command works on the
// tables, though the memo was never left.
TEST(TSheetWertung, ATypedClassNoteIsTakenWithoutLeavingTheMemo) {
    PlacesPage p;
    p.choose("3");
    p.page.MemoKlHinweis.viewFocusChanged(true);
    p.page.MemoKlHinweis.viewTextEdited("Protest 4 offen");
    // The change notice comes with the keystroke, before anything is written.
    EXPECT_GT(p.changes, 0);
    EXPECT_EQ(p.klass(3, "KlHinweis"), "");
    // takePendingEdits does what a command does first, before it works on the tables.
    p.page.takePendingEdits();
    EXPECT_EQ(p.klass(3, "KlHinweis"), "Protest 4 offen");
}

TEST(TSheetWertung, ClassNoteHoldsAtMost250Characters) {
    PlacesPage p;
    p.choose("3");
    // 249 characters pass quietly. 251 raise the warning once and are cut to 250, which the focus
    // loss then stores.
    p.page.MemoKlHinweis.viewTextEdited(std::string(249, 'x'));
    p.platform.messages.expect(MsgKind::Warning,
                               "Sie haben für diesen Hinweis 250 Zeichen eingegeben.\rDies ist "
                               "leider die maximal mögliche Anzahl!");
    p.page.MemoKlHinweis.viewTextEdited(std::string(251, 'x'));
    EXPECT_EQ(p.page.MemoKlHinweis.text(), std::string(250, 'x'));
    p.page.MemoKlHinweis.viewFocusChanged(false);
    EXPECT_EQ(p.klass(3, "KlHinweis"), std::string(250, 'x'));
}

TEST(TSheetWertung, ClassListOffersEveryClassAndTakesThePick) {
    PlacesPage p;
    // A double click on the number field opens the list of defined classes, number and name
    // separated by a tab.
    p.page.controlDoubleClicked("EdWeKlNr");
    EXPECT_TRUE(p.page.lbxWeKlNr.visible());
    EXPECT_EQ(p.page.lbxWeKlNr.items(), (std::vector<std::string>{" 3\tKlasse 3", " 8\tKlasse 8"}));
    // With two classes the list is 97 high; with eight classes it grows to 199.
    EXPECT_EQ(p.page.classListHeight(), 97);
    // Picking item 0 closes the list and chooses class 3 as if it were typed.
    p.page.lbxWeKlNr.viewDoubleClicked(0);
    EXPECT_FALSE(p.page.lbxWeKlNr.visible());
    EXPECT_EQ(p.page.EdWeKlNr.text(), "  3");
    EXPECT_EQ(p.page.currentClass(), 3);

    for (int n : {1, 2, 4, 5, 6, 7})
        p.addClass(n);
    p.page.controlDoubleClicked("EdWeKlNr");
    EXPECT_EQ(p.page.classListHeight(), 199);
}

TEST(TSheetWertung, LeavingThePageClearsGridAndModel) {
    PlacesPage p;
    p.setClassField(3, "Gewert_Wf", "111");
    p.choose("3");
    p.page.WeStart.click();
    ASSERT_GT(p.page.StrGridE.rowCount(), 0);
    // leavePage returns true and empties both the grid and the engine model.
    EXPECT_TRUE(p.page.leavePage());
    EXPECT_EQ(p.page.StrGridE.rowCount(), 0);
    EXPECT_EQ(p.finalEngine.model().entryCount(), 0);
    // Coming back prepares the class again from the tables.
    p.page.pageEntered();
    EXPECT_EQ(p.page.currentClass(), 3);
    EXPECT_EQ(p.ticked(), (std::vector<bool>{true, true, true, false, false, false}));
}

// Back on the page after the print page or the results page, the operator sees the class's last
// result again, not an empty grid; a class left without a result shown comes back without one.
TEST(TSheetWertung, ComingBackShowsTheLastResultOfTheClass) {
    PlacesPage p;
    p.choose("3");
    for (int w : {1, 2, 3})
        p.page.raceBox(w).viewToggled(true);
    p.page.SpinEdWeStreich.viewValueChanged(1);
    p.page.WeStart.click();
    std::vector<Row> shown;
    for (int row = 0; row < p.page.StrGridE.rowCount(); ++row)
        shown.push_back(p.gridRow(row));
    ASSERT_EQ(shown.size(), 6u);
    // The change count is kept so the test can show that the redisplay sends no notice.
    const int changes = p.changes;
    ASSERT_TRUE(p.page.leavePage());
    p.page.pageEntered();
    std::vector<Row> again;
    for (int row = 0; row < p.page.StrGridE.rowCount(); ++row)
        again.push_back(p.gridRow(row));
    EXPECT_EQ(again, shown);
    EXPECT_EQ(p.changes, changes) << "showing the result again does not change the regatta";
    EXPECT_EQ(p.page.SpinEdWeStreich.value(), 1);
    EXPECT_FALSE(p.page.WeAbbrechen.enabled()) << "as after Start";

    // A class chosen but never started comes back chosen, with an empty grid.
    PlacesPage q;
    q.choose("3");
    ASSERT_TRUE(q.page.leavePage());
    q.page.pageEntered();
    EXPECT_EQ(q.page.StrGridE.rowCount(), 0);
    EXPECT_EQ(q.page.currentClass(), 3);
}

// "Hilfe" asks for the guide's section of the page; no message box (the scripted box fails on any).
TEST(TSheetWertung, HelpAsksForThePagesSection) {
    PlacesPage p;
    std::vector<std::string> asked;
    // Without OnHelp set, the click does nothing.
    p.page.WeHilfe.click(); // nothing plugged in: nothing happens
    p.page.OnHelp = [&asked](const std::string& window) { asked.push_back(window); };
    p.page.WeHilfe.click();
    EXPECT_EQ(asked, (std::vector<std::string>{"TSheetWertung"}));
    EXPECT_TRUE(p.platform.messages.shown().empty());
}

} // namespace
} // namespace kw::entry
