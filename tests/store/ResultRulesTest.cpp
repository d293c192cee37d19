/*
 * Tests how results entered for an entry on the Seg and SegZE views are mirrored into Ergeb, one
 * row per entry and race. Rows are keyed by the entry's SSNr and the race held in resultEntryRace.
 * The fixture stores one class and one entry and opens result entry for race 2. Each test edits
 * that entry through a view and reads the Ergeb row back by its primary key.
 */
#include "RulesFixture.h"

#include "store/ResultBuffer.h"
#include "store/ResultMirror.h"
#include "store/TableRows.h"

namespace kw::store::test {
namespace {

class ResultRulesTest : public RulesFixture {
protected:
    void SetUp() override {
        addClass(1);
        key = addEntry("123", "GER", "1");
        rules.state().resultEntryRace = 2;
    }

    bool store(ViewId id, std::initializer_list<std::pair<const char*, const char*>> fields) {
        View& v = view(id);
        EXPECT_TRUE(v.locate("SSNr", {key}));
        EXPECT_TRUE(v.edit());
        for (const auto& [field, value] : fields)
            v.setText(field, value);
        return v.post();
    }

    // Looks up the Ergeb row by its primary key {SSNr, race}; rowText dereferences the result, so
    // call it only once the row exists.
    std::optional<RecordId> row(int race) { return dm.table(TableId::Ergeb).findPrimary({key, race}); }
    std::string rowText(int race, const char* field) {
        return TableRows(dm.table(TableId::Ergeb)).text(*row(race), field);
    }

    std::string key;
};

TEST_F(ResultRulesTest, AStoredResultIsMirroredIntoItsRaceRowAndAnEmptyOneRemovesIt) {
    ASSERT_TRUE(store(ViewId::Seg, {{"GesegRg", "3"}, {"StartZt", "10:00:00"}, {"AnzZFP", "1"}}));
    ASSERT_TRUE(row(2));
    EXPECT_EQ(rowText(2, "GesegRang"), "3");
    EXPECT_EQ(rowText(2, "Wf"), "2");
    EXPECT_EQ(rowText(2, "AnzZFP"), "1");
    EXPECT_EQ(rowText(2, "IndStartZt"), "") << "start times count only for individual starts";
    EXPECT_EQ(rowText(2, "PKlGr"), "") << "the class counts only with group scoring";

    // A DNF code replaces the place, so the row stays with its place cleared.
    ASSERT_TRUE(store(ViewId::Seg, {{"GesegRg", ""}, {"DNF", "DNF"}}));
    EXPECT_EQ(rowText(2, "DNF"), "DNF");
    EXPECT_EQ(rowText(2, "GesegRang"), "");

    // With the DNF cleared and the time mask empty, no result remains to mirror.
    ASSERT_TRUE(store(ViewId::Seg, {{"DNF", ""}, {"GestopZt", "  :  :"}}));
    EXPECT_FALSE(row(2)) << "no result left: the row is deleted";
    EXPECT_EQ(rowCount(TableId::Ergeb), 0);
}

TEST_F(ResultRulesTest, FinishOrderAndListViewsMirrorTheStartTimeAlways) {
    ASSERT_TRUE(store(ViewId::SegZE, {{"StartZt", "10:05:00"}, {"GestopZt", "11:00:00"}}));
    EXPECT_EQ(rowText(2, "IndStartZt"), "10:05:00");
    EXPECT_EQ(rowText(2, "GestopZeit"), "11:00:00");
}

TEST_F(ResultRulesTest, NothingIsMirroredOutsideResultEntryOrWithoutAResultChange) {
    // With result entry closed (race 0), a Seg post still marks the regatta changed once but
    // writes no Ergeb row.
    rules.state().resultEntryRace = 0;
    const int marks = changedMarks;
    ASSERT_TRUE(store(ViewId::SegZE, {{"GesegRg", "1"}}));
    EXPECT_EQ(changedMarks, marks) << "finishing order outside result entry changes nothing";
    ASSERT_TRUE(store(ViewId::Seg, {{"GesegRg", "1"}}));
    EXPECT_EQ(changedMarks, marks + 1);
    EXPECT_EQ(rowCount(TableId::Ergeb), 0);
    rules.state().resultEntryRace = 2;
    // A change of GesamtPk alone creates no row.
    ASSERT_TRUE(store(ViewId::Seg, {{"GesamtPk", "3,0"}}));
    EXPECT_EQ(rowCount(TableId::Ergeb), 0);
}

TEST_F(ResultRulesTest, SegTakesNoNewRecordsAndRunsThePagesResultChecks) {
    EXPECT_FALSE(view(ViewId::Seg).insert());
    // Page links whose pending result checks fail make the Seg post fail, and nothing is mirrored.
    struct RefusingResults : TestPageLinks {
        bool runPendingResultFieldChecks(View&) override { return false; }
    } refusing;
    rules.setPageLinks(refusing);
    EXPECT_FALSE(store(ViewId::Seg, {{"GesegRg", "1"}}));
    view(ViewId::Seg).cancel();
    EXPECT_EQ(rowCount(TableId::Ergeb), 0);
}

TEST_F(ResultRulesTest, GroupClassAndIndividualStartAreKeptForTheirClasses) {
    // Group scoring and individual starts on class 1 make the row keep both the start time and the
    // class number.
    params.at(1).GroupScoring = true;
    params.at(1).ResultKind = store::ResultKind::IndividualStart;
    ASSERT_TRUE(store(ViewId::Seg, {{"StartZt", "10:00:00"}, {"GestopZt", "11:00:00"}}));
    EXPECT_EQ(rowText(2, "IndStartZt"), "10:00:00");
    EXPECT_EQ(rowText(2, "PKlGr"), "1");
}

TEST_F(ResultRulesTest, ABufferOfAnotherEntryOrRaceIsNotMirrored) {
    ResultBuffer buffer;
    buffer.key = key;
    buffer.race = 3;
    buffer.place = "1";
    ResultMirror mirror(dm, messages);
    messages.expect(MsgKind::Error, ResultMirror::mismatchMessage());
    // The buffer holds race 3 but is mirrored for race 2, so the mirror reports the mismatch and
    // writes nothing.
    EXPECT_FALSE(mirror.mirror(buffer, key, 2));
    EXPECT_EQ(rowCount(TableId::Ergeb), 0);
}

} // namespace
} // namespace kw::store::test
