// Group formation on real tables: the wizard's paths, its error codes (which change nothing), the
// manual cells, random ranks, fixing sailed races, and the group DNF points in the scoring run.

#include "groups/GroupFixture.h"
#include "platform/Platform.h"
#include "store/ClassParams.h"
#include "store/EntryCount.h"

#include <gtest/gtest.h>

#include <set>

using namespace kw;
using kw::platform::Answer;
using kw::platform::MsgKind;

namespace {

struct Formation : groups::test::GroupFixture {
    std::vector<std::string> keys;
    groups::TSheetGruppen page{state, groupEngine, platform.messages};

    // `boats` entries with qualification ranks 1, 2, ... in key order; primary group classes
    // 1..primaries and the overall group class 9 unless `overall` is false.
    Formation(int boats, int primaries, bool overall = true) {
        for (int n = 1; n <= primaries; ++n)
            addMarkedClass(n, "P", true, false);
        if (overall) addMarkedClass(9, "S", true, false);
        for (int b = 1; b <= boats; ++b) {
            keys.push_back(addEntry(std::to_string(100 + b), 0));
            setEntry(keys.back(), "QualRg", std::to_string(b));
            setEntry(keys.back(), "PKl", "");
        }
        store::recountEntries(tables.dm, &params);
        page.regattaOpened();
    }
    groups::TDlgGrup& wizard() { return page.wizard(); }
    void next() { wizard().BtnWeiter.click(); }
    std::string pkl(int boat) { return entry(keys.at(std::size_t(boat - 1)), "PKl"); }
    std::string letter(int boat) { return entry(keys.at(std::size_t(boat - 1)), "Gruppe"); }

    void meanderFirst(int groups) {
        platform.messages.allowAll(Answer::Ok);
        ASSERT_TRUE(wizard().startFirstFormation());
        wizard().RBtnMeander.viewChosen();
        next();
        wizard().SpinEdGrZahl.viewValueChanged(groups);
        next();
        wizard().RBtnAuto11.viewChosen();
        next();
        ASSERT_EQ(wizard().currentPage(), 3);
        next();
    }
};

TEST(GroupFormation, MeanderWithThreeGroupsDealsSevenBoats) {
    Formation f(7, 3);
    // The information about the classes comes once, after the page that chose them.
    f.platform.messages.expect(MsgKind::Information, "Info über die Verwendung von Klassen:*");
    ASSERT_TRUE(f.wizard().startFirstFormation());
    f.wizard().RBtnMeander.viewChosen();
    f.next();
    f.wizard().SpinEdGrZahl.viewValueChanged(3);
    f.next();
    f.next();
    ASSERT_EQ(f.wizard().currentPage(), 3);
    f.next();
    ASSERT_EQ(f.platform.messages.shown().size(), 1u);
    EXPECT_NE(f.platform.messages.shown()[0].text.find("Primärklassen  1, 2 und 3  verwendet!"),
              std::string::npos);
    EXPECT_FALSE(f.wizard().visible());
    const char* expected[] = {"1", "2", "3", "3", "2", "1", "1"};
    for (int b = 1; b <= 7; ++b) {
        EXPECT_EQ(f.pkl(b), expected[b - 1]) << "boat " << b;
        EXPECT_EQ(f.entry(f.keys[std::size_t(b - 1)], "SK1"), "9");
    }
    EXPECT_EQ(f.state.group.GrupArt, 1);
    EXPECT_EQ(f.state.group.GrupZahl, 3);
    EXPECT_EQ(groups::GroupSettings::read(f.tables.dm).GrupArt, 1);
    // entry counts follow the new groups
    EXPECT_EQ(f.params.at(1).EntryCount, 3);
    EXPECT_EQ(f.params.at(3).EntryCount, 2);
}

TEST(GroupFormation, FixedColoursWithPairChoiceTwo) {
    Formation f(8, 2);
    f.platform.messages.allowAll(Answer::Ok);
    ASSERT_TRUE(f.wizard().startFirstFormation());
    f.wizard().RBtnFest.viewChosen();
    f.next();
    ASSERT_EQ(f.wizard().currentPage(), 12);
    f.next();
    ASSERT_EQ(f.wizard().currentPage(), 4);
    f.next();
    ASSERT_EQ(f.wizard().currentPage(), 5);
    EXPECT_EQ(f.wizard().BtnWeiter.caption(), "Beenden");
    f.wizard().RBtnPaar[1].viewChosen();
    f.next();
    const char* letters[] = {"B", "G", "R", "Y", "Y", "R", "G", "B"};
    for (int b = 1; b <= 8; ++b) {
        EXPECT_EQ(f.letter(b), letters[b - 1]) << "boat " << b;
        const bool inTwo = letters[b - 1][0] == 'B' || letters[b - 1][0] == 'R';
        EXPECT_EQ(f.pkl(b), inTwo ? "2" : "1") << "boat " << b;
    }
    EXPECT_EQ(f.state.group.GrupArt, 2);
    EXPECT_EQ(f.state.group.GrupPaare, 2);
}

// Every error code closes the wizard after its message and leaves the tables as they were.
TEST(GroupFormation, ErrorCodesChangeNothing) {
    struct Case {
        const char* name;
        int primaries;
        bool overall;
        int plannedGroups; // 0: colours
        bool quali;
        std::string message;
    };
    const Case cases[] = {
        {"four groups, three classes", 3, true, 4, true,
         "Sie haben  4  Gruppen geplant, es ist/sind aber nur  3  Primärklasse(n) definiert!*"},
        {"no overall class", 0, false, 2, true,
         "Es existiert keine Sekundärklasse mit Kennzeichen \"Gr-W\"!*"},
        {"colours with one class", 1, true, 0, true,
         "Es ist nur  1  Primärklasse mit Kennzeichen \"Gr-W\" definiert!*"},
        {"a boat without quali", 2, true, 2, false,
         "Der Qualifikations-Rang (\"Quali\"-Spalte) wurde lückenhaft*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Formation f(6, c.primaries, c.overall);
        if (!c.quali) f.setEntry(f.keys[2], "QualRg", "0");
        const auto before = f.snapshot();
        f.platform.messages.expect(MsgKind::Error, c.message);
        ASSERT_TRUE(f.wizard().startFirstFormation());
        (c.plannedGroups == 0 ? f.wizard().RBtnFest : f.wizard().RBtnMeander).viewChosen();
        f.next();
        if (f.wizard().visible() && f.wizard().currentPage() == 2) {
            f.wizard().SpinEdGrZahl.viewValueChanged(c.plannedGroups);
            f.next();
        }
        EXPECT_FALSE(f.wizard().visible());
        EXPECT_NE(f.wizard().lastError(), 0);
        EXPECT_EQ(f.snapshot(), before);
        EXPECT_TRUE(f.platform.messages.allExpectedShown());
    }
}

TEST(GroupFormation, GoldAndSilverGroupsAfterRacesAndTheirErrors) {
    Formation f(45, 4);
    f.meanderFirst(2);
    for (int b = 1; b <= 45; ++b)
        f.setEntry(f.keys[std::size_t(b - 1)], "GesamtRg", std::to_string(46 - b));
    f.setClassMarks(1, "110000000000000");
    f.state.collectGroupClasses();
    ASSERT_TRUE(f.state.group.GrupWfn);
    f.platform.messages.clear();

    // A silver class that is no primary group class: code 6, nothing changes.
    const auto before = f.snapshot();
    f.platform.messages.expect(MsgKind::Error,
                               "Die angegebene Klasse  9  ist entweder keine Primärklasse oder*");
    auto openPage9 = [&] {
        ASSERT_TRUE(f.wizard().startFinalGroups());
        ASSERT_EQ(f.wizard().currentPage(), 10);
        f.next();
        f.next();
        ASSERT_EQ(f.wizard().currentPage(), 9);
    };
    openPage9();
    EXPECT_EQ(f.wizard().SpinEdGoldZahl.value(), 30);
    f.wizard().SpinEdGoldKl.viewValueChanged(3);
    f.wizard().SpinEdSilberKl.viewValueChanged(9);
    f.next();
    EXPECT_EQ(f.snapshot(), before);
    f.platform.messages.expect(MsgKind::Error, "Die angegebene Klasse  12  existiert nicht!*");
    openPage9();
    f.wizard().SpinEdGoldKl.viewValueChanged(12);
    f.next();
    EXPECT_EQ(f.snapshot(), before);

    // Gold 3, silver 4, 30 gold boats by overall rank: boat b has rank 46 - b.
    f.platform.messages.allowAll(Answer::Ok);
    openPage9();
    f.wizard().SpinEdGoldKl.viewValueChanged(3);
    f.wizard().SpinEdSilberKl.viewValueChanged(4);
    f.next();
    for (int b = 1; b <= 45; ++b)
        EXPECT_EQ(f.pkl(b), 46 - b <= 30 ? "3" : "4") << "boat " << b;
    EXPECT_EQ(f.state.group.GrupArt, 3);
    EXPECT_EQ(groups::GroupSettings::read(f.tables.dm).GrupSilberKlNr, 4);
    EXPECT_EQ(groups::GroupSettings::read(f.tables.dm).GrupGoldZahl, 30);
}

TEST(GroupFormation, NewFormationFixesTheSailedRaces) {
    Formation f(8, 2);
    f.meanderFirst(2);
    f.setClassMarks(1, "110100000000000");
    f.setClassMarks(2, "111000000000000");
    f.state.collectGroupClasses();
    for (int b = 1; b <= 8; ++b)
        f.addResult(f.keys[std::size_t(b - 1)], 1, {{"GesegRang", std::to_string(b)}});
    f.platform.messages.allowAll(Answer::Ok);
    f.page.pageEntered();
    ASSERT_TRUE(f.page.BtnGrNeu.enabled());
    ASSERT_FALSE(f.page.BtnAnfang.enabled());
    f.wizard().RBtnMeander.viewChosen();
    // A boat outside the overall class: code 7, and nothing changes.
    f.setEntry(f.keys[3], "SK1", "");
    store::recountEntries(f.tables.dm, &f.params);
    const auto before = f.snapshot();
    f.platform.messages.clear();
    f.platform.messages.expect(MsgKind::Error,
                               "Die Zuordnung der Boote zur Sekundärklasse  9  ist lückenhaft*");
    ASSERT_TRUE(f.wizard().startNewFormation());
    f.next();
    ASSERT_EQ(f.wizard().currentPage(), 6);
    f.next();
    EXPECT_EQ(f.wizard().lastError(), 7);
    EXPECT_EQ(f.snapshot(), before);
    f.setEntry(f.keys[3], "SK1", "9");
    f.platform.messages.allowAll(Answer::Ok);
    ASSERT_TRUE(f.wizard().startNewFormation());
    f.wizard().ChBoxWarnung.viewToggled(true);
    f.next();
    ASSERT_EQ(f.wizard().currentPage(), 6);
    f.next();
    EXPECT_EQ(f.klass(1, "Gewert_Wf"), "220200000000000");
    EXPECT_EQ(f.klass(2, "Gewert_Wf"), "222000000000000");
    // The warning page is passed over once its box is ticked.
    ASSERT_TRUE(f.wizard().startNewFormation());
    EXPECT_EQ(f.wizard().currentPage(), 6);
}

// A wizard left with "Abbrechen", or stopped by an error, leaves the group settings and slots as
// they were when it opened: the scoring run keeps the group fleet of the formation in force.
TEST(GroupFormation, CancelledWizardLeavesTheFormationInForce) {
    Formation f(9, 3);
    f.meanderFirst(3);
    f.page.pageEntered();
    const groups::GroupSettings before = f.state.group;
    ASSERT_EQ(before.GrupZahl, 3);
    ASSERT_EQ(before.slot(3), 3);
    const auto tablesBefore = f.snapshot();

    enum class End { Cancel, Error };
    for (End end : {End::Cancel, End::Error}) {
        ASSERT_TRUE(f.wizard().startFirstFormation());
        f.wizard().RBtnMeander.viewChosen();
        f.next();
        f.wizard().SpinEdGrZahl.viewValueChanged(2);
        f.next();
        ASSERT_EQ(f.wizard().currentPage(), 11);
        EXPECT_EQ(f.state.group.GrupZahl, 2); // the wizard's way changes the settings in memory
        EXPECT_EQ(f.state.group.slot(3), 0);
        if (end == End::Cancel) {
            f.wizard().BtnAbbrech.click();
        } else {
            f.wizard().BtnZurueck.click();
            f.wizard().SpinEdGrZahl.viewValueChanged(4); // only three group classes: code 2
            f.platform.messages.clear();
            f.platform.messages.expect(MsgKind::Error, "Sie haben  4  Gruppen geplant*");
            f.next();
            EXPECT_EQ(f.wizard().lastError(), 2);
            f.platform.messages.allowAll(Answer::Ok);
        }
        EXPECT_FALSE(f.wizard().visible());
        EXPECT_EQ(f.state.group.GrupZahl, 3);
        EXPECT_EQ(f.state.group.GrupArt, before.GrupArt);
        EXPECT_EQ(f.state.group.Slots, before.Slots);
        EXPECT_EQ(f.snapshot(), tablesBefore);
    }
}

TEST(GroupFormation, ManualCellsRandomRanksAndReset) {
    Formation f(25, 2);
    f.platform.messages.allowAll(Answer::Yes);
    f.page.BtnRandomizeQuali.click();
    std::set<std::string> ranks;
    for (const std::string& key : f.keys)
        ranks.insert(f.entry(key, "QualRg"));
    EXPECT_EQ(ranks.size(), 25u);
    for (int r = 1; r <= 25; ++r)
        EXPECT_TRUE(ranks.count(std::to_string(r))) << r;

    // Manual colours: page 13 -> 14 clears the boats, then letters are typed.
    f.platform.messages.clear();
    f.platform.messages.allowAll(Answer::Ok);
    ASSERT_TRUE(f.wizard().startFirstFormation());
    f.wizard().RBtnFest.viewChosen();
    f.next();
    f.wizard().RBtnManuell12.viewChosen();
    f.next();
    f.wizard().RBtnPaarM[0].viewChosen();
    f.next();
    ASSERT_EQ(f.wizard().currentPage(), 14);
    f.next();
    EXPECT_EQ(f.state.group.GrupArt, 5);
    EXPECT_TRUE(f.page.BtnManualDone.enabled());
    EXPECT_EQ(f.pkl(1), "");
    const int gruppe = f.page.tvGruppen.columnOf("Gruppe");
    const int klasse = f.page.tvGruppen.columnOf("PKl");
    f.page.cellEdited(0, gruppe, "R");
    EXPECT_EQ(f.letter(1), "R");
    EXPECT_EQ(f.pkl(1), "2");
    EXPECT_EQ(f.entry(f.keys[0], "SK1"), "9");

    f.platform.messages.clear();
    f.platform.messages.expect(MsgKind::Error,
                               "Ungültige Eingabe!\rGültige Gruppenbezeichnugen sind B, G, R, und Y.");
    f.page.cellEdited(0, gruppe, "x"); // refused: the boat keeps its group
    EXPECT_EQ(f.letter(1), "R");
    EXPECT_EQ(f.pkl(1), "2");
    EXPECT_EQ(f.entry(f.keys[0], "SK1"), "9");
    f.page.cellEdited(0, gruppe, ""); // an emptied cell takes it out
    EXPECT_EQ(f.letter(1), "");
    EXPECT_EQ(f.pkl(1), "");
    EXPECT_EQ(f.entry(f.keys[0], "SK1"), "");

    f.platform.messages.expect(MsgKind::Error, std::string(groups::TSheetGruppen::kDoneMissing));
    f.page.BtnManualDone.click();
    EXPECT_EQ(f.state.group.GrupArt, 5);
    for (int row = 0; row < 25; ++row)
        f.page.cellEdited(row, gruppe, "B");
    f.page.BtnManualDone.click();
    EXPECT_EQ(f.state.group.GrupArt, 2);
    EXPECT_FALSE(f.page.BtnManualDone.enabled());

    // Meander manual: a class that is no group class is refused with a message and the boat keeps
    // its class; an emptied cell takes the boat out.
    f.platform.messages.allowAll(Answer::Yes);
    f.page.BtnReset.click();
    EXPECT_EQ(f.state.group.GrupArt, 0);
    EXPECT_EQ(f.letter(1), "");
    f.platform.messages.clear();
    f.platform.messages.allowAll(Answer::Ok);
    ASSERT_TRUE(f.wizard().startFirstFormation());
    f.wizard().RBtnMeander.viewChosen();
    f.next();
    f.wizard().SpinEdGrZahl.viewValueChanged(2);
    f.next();
    f.wizard().RBtnManuell11.viewChosen();
    f.next();
    ASSERT_EQ(f.wizard().currentPage(), 15);
    f.next();
    f.platform.messages.clear();
    f.page.cellEdited(0, klasse, "2");
    EXPECT_EQ(f.pkl(1), "2");
    f.platform.messages.expect(
        MsgKind::Error, "Ungültige Eingabe!\rBitte die Klassennummer einer gültigen Primärklasse eingeben!");
    f.page.cellEdited(0, klasse, "5");
    EXPECT_EQ(f.pkl(1), "2");
    EXPECT_EQ(f.entry(f.keys[0], "SK1"), "9");
    f.page.cellEdited(0, klasse, "");
    EXPECT_EQ(f.pkl(1), "");
    EXPECT_EQ(f.entry(f.keys[0], "SK1"), "");
}

// After a finished formation a typed group or class asks first. "Nein", a typo, or a class that is no
// group class leave the boat where it was; a group class from 10 to 15 is taken like any other; and a
// new formation after sailed races works on the result.
TEST(GroupFormation, AFinishedAssignmentKeepsABoatOnNoOrATypo) {
    Formation f(6, 0);
    f.addMarkedClass(11, "P", true, false);
    f.addMarkedClass(12, "P", true, false);
    store::recountEntries(f.tables.dm, &f.params);
    f.page.pageEntered();
    f.meanderFirst(2);
    ASSERT_EQ(f.state.group.GrupArt, 1);
    ASSERT_EQ(f.pkl(1), "11");
    ASSERT_EQ(f.pkl(2), "12");
    f.page.pageEntered();
    const int klasse = f.page.tvGruppen.columnOf("PKl");

    const std::string question = groups::TSheetGruppen::kAlreadyDone;
    const std::string refused =
        "Ungültige Eingabe!\rBitte die Klassennummer einer gültigen Primärklasse eingeben!";
    struct Case {
        const char* typed;
        std::vector<std::pair<MsgKind, std::pair<std::string, Answer>>> dialogue;
        const char* pkl;
        const char* sk1;
    };
    const Case cases[] = {
        {"12", {{MsgKind::Warning, {question, Answer::No}}}, "11", "9"},
        {"", {{MsgKind::Warning, {question, Answer::No}}}, "11", "9"},
        {"1x", {{MsgKind::Error, {refused, Answer::Ok}}}, "11", "9"},
        {"16", {{MsgKind::Error, {refused, Answer::Ok}}}, "11", "9"},
        {"3", {{MsgKind::Error, {refused, Answer::Ok}}}, "11", "9"},
        {"12", {{MsgKind::Warning, {question, Answer::Yes}}}, "12", "9"},
    };
    for (const Case& c : cases) {
        f.platform.messages.clear();
        for (const auto& [kind, textAnswer] : c.dialogue)
            f.platform.messages.expect(kind, textAnswer.first, textAnswer.second);
        f.page.cellEdited(0, klasse, c.typed);
        EXPECT_TRUE(f.platform.messages.allExpectedShown()) << c.typed;
        EXPECT_EQ(f.platform.messages.shown().size(), c.dialogue.size()) << c.typed;
        EXPECT_EQ(f.pkl(1), c.pkl) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(f.entry(f.keys[0], "SK1"), c.sk1) << "typed \"" << c.typed << "\"";
    }

    // Races sailed in the groups: the new formation deals every boat again by its overall rank.
    f.setClassMarks(11, "100000000000000");
    f.setClassMarks(12, "100000000000000");
    f.state.collectGroupClasses();
    for (int b = 1; b <= 6; ++b) {
        f.addResult(f.keys[std::size_t(b - 1)], 1, {{"GesegRang", std::to_string(b)}});
        f.setEntry(f.keys[std::size_t(b - 1)], "GesamtRg", std::to_string(7 - b));
    }
    f.platform.messages.clear();
    f.platform.messages.allowAll(Answer::Ok);
    f.page.pageEntered();
    f.wizard().RBtnMeander.viewChosen();
    f.wizard().ChBoxWarnung.viewToggled(true);
    ASSERT_TRUE(f.wizard().startNewFormation());
    ASSERT_EQ(f.wizard().currentPage(), 6);
    f.next();
    EXPECT_EQ(f.wizard().lastError(), 0);
    for (int b = 1; b <= 6; ++b)
        EXPECT_FALSE(f.pkl(b).empty()) << b;
    EXPECT_EQ(f.klass(11, "Gewert_Wf"), "200000000000000");
}

// Group classes 1 and 2 with 11 and 12 boats: a boat that does not finish scores 13 in both.
TEST(GroupScoring, DnfScoresOneMoreThanTheLargerGroupInEveryGroup) {
    Formation f(23, 2);
    f.meanderFirst(2);
    ASSERT_EQ(f.params.at(1).EntryCount, 11);
    ASSERT_EQ(f.params.at(2).EntryCount, 12);
    for (int b = 1; b <= 23; ++b) {
        const bool dnf = b == 1 || b == 2;
        f.addResult(f.keys[std::size_t(b - 1)], 1,
                    {{"GesegRang", dnf ? "" : std::to_string(b)}, {"DNF", dnf ? "DNF" : ""}});
    }
    scoring::RaceMarks marks("1");
    f.platform.messages.clear();
    for (int classNo : {1, 2})
        ASSERT_EQ(f.groupEngine.start(classNo, marks, 0, false), scoring::RunOutcome::Written);
    EXPECT_EQ(f.points(f.keys[0], 1), "13,0"); // in class 1
    EXPECT_EQ(f.points(f.keys[1], 1), "13,0"); // in class 2

    // The overall class with the race fixed: totals are the group points, the group classes
    // scored first with their stored marks.
    f.setEntry(f.keys[0], "GesamtPk", "");
    ASSERT_EQ(f.groupEngine.start(9, scoring::RaceMarks("2"), 0, false), scoring::RunOutcome::Written);
    EXPECT_EQ(f.entry(f.keys[0], "GesamtPk"), "13,0");
    EXPECT_EQ(f.entry(f.keys[2], "GesamtPk"), "1,0"); // boat 3 is first in group 2
}

TEST(GroupScoring, RescoringAnEarlierAssignmentRestoresThePresentGroups) {
    Formation f(4, 2);
    f.meanderFirst(2);
    // Boat 1 sails in class 1 now; the results page switched it back to class 2 for race 1.
    f.setEntry(f.keys[0], "SavePKl", "1");
    f.setEntry(f.keys[0], "PKl", "2");
    for (int b = 1; b <= 4; ++b)
        f.addResult(f.keys[std::size_t(b - 1)], 1, {{"GesegRang", std::to_string(b)}});
    f.setClassMarks(2, "200000000000000");
    f.params.setMark(2, store::ClassMark::ResultEntry, true);
    f.platform.messages.clear();
    f.platform.messages.expect(
        MsgKind::Information,
        "Die Wettfahrt  1  wurde in der ursprünglichen Gruppeneinteilung erneut gewertet!\r"
        "Danach wurde die aktuelle Gruppeneinteilung wieder hergestellt!");
    f.links.rescoreEarlierAssignment(f.groupEngine, 1);
    EXPECT_EQ(f.pkl(1), "1");
    EXPECT_EQ(f.entry(f.keys[0], "SavePKl"), "");
    // Boats 1, 2 and 3 sailed race 1 in class 2: boat 1 first.
    EXPECT_EQ(f.points(f.keys[0], 1), "1,0");
    EXPECT_EQ(f.klass(2, "Gewert_Wf"), "200000000000000");
}

} // namespace
