// The scoring page with group and final classes: race and fixing boxes that go together, the
// warning before a fixed race is taken out, and the switch of the boats to an earlier assignment.

#include "entry/TSheetWertung.h"
#include "groups/GroupFixture.h"
#include "platform/Platform.h"
#include "store/DataModule.h"
#include "store/EntryCount.h"

#include <gtest/gtest.h>

using namespace kw;
using kw::platform::Answer;
using kw::platform::MsgKind;

namespace {

// Group classes 1 and 2 and the overall class 9; four boats, two in each group, with results in
// races 1 and 2; race 1 is fixed in class 1.
struct GroupPage : groups::test::GroupFixture {
    std::vector<std::string> keys;
    entry::TSheetWertung page{tables.dm, params, groupEngine, links, platform.messages};

    GroupPage() {
        addMarkedClass(1, "P", true, false);
        addMarkedClass(2, "P", true, false);
        addMarkedClass(9, "S", true, false);
        for (int b = 1; b <= 4; ++b) {
            keys.push_back(addEntry(std::to_string(100 + b), b <= 2 ? 1 : 2, {9}));
            for (int w = 1; w <= 2; ++w)
                addResult(keys.back(), w, {{"GesegRang", std::to_string(b)}});
        }
        setClassMarks(1, "210000000000000");
        store::recountEntries(tables.dm, &params);
        state.collectGroupClasses();
        page.regattaOpened();
    }
    void choose(int classNo) {
        page.EdWeKlNr.viewTextEdited(std::to_string(classNo));
        page.EdWeKlNr.viewFocusChanged(false);
        ASSERT_EQ(page.currentClass(), classNo);
    }
};

TEST(GroupScoringPage, OverallClassTakesEveryTickedRaceWithItsFixedPoints) {
    GroupPage p;
    p.choose(9);
    p.page.raceBox(2).viewToggled(true);
    EXPECT_TRUE(p.page.fixingBox(2).checked());
    p.page.fixingBox(1).viewToggled(true);
    EXPECT_TRUE(p.page.raceBox(1).checked());
    // Taking a fixed race out of the overall class asks first; Cancel keeps it.
    p.platform.messages.expect(
        MsgKind::Warning,
        "Vorsicht! Die Ergebnisse der Wettfahrt 2 wurden im Rahmen der Gruppen-Wertung "
        "fixiert,\rda diese Wettfahrt in einer anderen Gruppen-Aufteilung gesegelt wurde.*",
        Answer::Cancel);
    p.page.raceBox(2).viewToggled(false);
    EXPECT_TRUE(p.page.raceBox(2).checked());
    EXPECT_TRUE(p.page.fixingBox(2).checked());
}

TEST(GroupScoringPage, TakingAFixedRaceOutOfAGroupClassAsksFirst) {
    GroupPage p;
    p.choose(1);
    ASSERT_TRUE(p.page.raceBox(1).checked());
    ASSERT_TRUE(p.page.fixingBox(1).checked());
    // A race ticked in a group class is scored in full.
    EXPECT_FALSE(p.page.fixingBox(2).checked());
    p.platform.messages.expect(
        MsgKind::Warning,
        "Vorsicht! Die Ergebnisse der Wettfahrt 1 wurden im Rahmen der Gruppen-Wertung "
        "fixiert!\rEine Änderung der Wertung dieser Wettfahrt führt zu falschen "
        "Ergebnissen im\rEndergebnis der Gruppen-Wertung.*",
        Answer::Ok);
    p.page.raceBox(1).viewToggled(false);
    EXPECT_FALSE(p.page.raceBox(1).checked());
    EXPECT_FALSE(p.page.fixingBox(1).checked());
}

TEST(GroupScoringPage, EarlierAssignmentSwitchesTheBoatsAndBack) {
    GroupPage p;
    // Boat 2 sailed race 1 in class 2 and sails in class 1 now.
    store::View& e = p.view(store::ViewId::Ergeb);
    e.findKey({p.keys[1], 1});
    e.edit();
    e.setText("PKlGr", "2");
    e.post();
    p.state.switchToAssignmentOf(1);
    EXPECT_EQ(p.entry(p.keys[1], "PKl"), "2");
    EXPECT_EQ(p.entry(p.keys[1], "SavePKl"), "1");
    EXPECT_EQ(p.entry(p.keys[0], "SavePKl"), ""); // no PKlGr: stays where it is
    p.state.undoTemporaryAssignment();
    EXPECT_EQ(p.entry(p.keys[1], "PKl"), "1");
    EXPECT_EQ(p.entry(p.keys[1], "SavePKl"), "");
}

} // namespace
