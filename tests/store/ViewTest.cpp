/*
 * Exercises the View cursor over a freshly created Segler table, usually with more than one view
 * open on it at once. Entries come in through the fixture's addEntry, and each test checks what
 * the views then show. The areas covered are order and filter, edit and insert state after
 * refusals, the order events fire in, typed field access, searching, and where the cursor lands
 * after a delete. The last tests check that the guard helpers restore a view's index, filter and
 * position when they end, including when an exception leaves their scope.
 */
#include "StoreFixture.h"

#include "store/DataModule.h"
#include "store/Keys.h"
#include "store/NamedFilters.h"
#include "store/RecordByKey.h"
#include "store/ViewStateGuard.h"

#include <gtest/gtest.h>

namespace kw::store {
namespace {

using test::StoreFixture;

// SetUp creates an empty Segler table before each test, so every view opened in a test starts from
// no records.
class ViewTest : public ::testing::Test, protected StoreFixture {
protected:
    void SetUp() override { create(TableId::Segler); }

    // Leaves the view at eof, not on any record, so a test must reposition the view before reading
    // its current record. Each step also fires the view's scroll events.
    std::vector<std::string> walk(View& v, const char* field = "SSNr") {
        std::vector<std::string> out;
        for (v.first(); !v.eof(); v.next())
            out.push_back(v.asText(field));
        return out;
    }
};

TEST_F(ViewTest, IndependentViewsSeeEachOtherAfterRefreshAndKeepTheirOwnPosition) {
    View& segler = openView(ViewId::Segler);
    View& seg = openView(ViewId::Seg);
    addEntry(segler, "B", "1");
    addEntry(segler, "A", "2");
    addEntry(segler, "C", "1");

    seg.setFilter(classFilter(1));
    seg.setFiltered(true);
    // Seg keeps only the entries whose PKl is "1", so A is missing; with no index set, both views
    // list in SSNr order.
    EXPECT_EQ((std::vector<std::string>{"B", "C"}), walk(seg));
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), walk(segler));

    // A change through Segler moves the record out of Seg's filter and another one in.
    ASSERT_TRUE(segler.findKey({std::string("C")}));
    // C leaves class 1 and A joins it, so after its refresh Seg holds A and B.
    segler.edit();
    segler.setText("PKl", "2");
    ASSERT_TRUE(segler.post());
    ASSERT_TRUE(segler.findKey({std::string("A")}));
    segler.edit();
    segler.setText("PKl", "1");
    ASSERT_TRUE(segler.post());
    seg.refresh();
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), walk(seg));

    // Positions are independent.
    seg.last();
    // Seg stays on B while Segler goes to A: moving one view does not move the other.
    segler.first();
    EXPECT_EQ("B", seg.asText("SSNr"));
    EXPECT_EQ("A", segler.asText("SSNr"));

    // A record deleted through one view disappears from the other; its cursor moves on.
    seg.first();
    ASSERT_EQ("A", seg.asText("SSNr"));
    ASSERT_TRUE(segler.findKey({std::string("A")}));
    ASSERT_TRUE(segler.deleteRecord());
    seg.refresh();
    EXPECT_EQ("B", seg.asText("SSNr"));
    EXPECT_EQ(1, seg.recordCount());
    EXPECT_EQ(2, segler.recordCount());
}

TEST_F(ViewTest, SecondaryIndexOrderFollowsChangesAndTiesGoByPrimaryKey) {
    View& segler = openView(ViewId::Segler);
    View& seg = openView(ViewId::Seg);
    seg.setIndex("COUNT");
    addEntry(segler, "D", "1", "", 3);
    addEntry(segler, "B", "1", "", 1);
    addEntry(segler, "C", "1", "", 3);
    addEntry(segler, "A", "1", "", 2);
    // Ordered by COUNT: B has 1, A has 2, and C and D both have 3. The tie goes by SSNr, so C
    // comes before D.
    EXPECT_EQ((std::vector<std::string>{"B", "A", "C", "D"}), walk(seg));
    seg.first(); // B
    seg.edit();
    seg.setInt("Count", 9);
    // With Count 9, B sorts last; the cursor stays on B, so next finds no record and eof is set.
    ASSERT_TRUE(seg.post());
    EXPECT_EQ("B", seg.asText("SSNr")); // the cursor follows the moved record
    EXPECT_FALSE(seg.next());
    EXPECT_TRUE(seg.eof());
    EXPECT_EQ((std::vector<std::string>{"A", "C", "D", "B"}), walk(seg));
    // The name is accepted in any case, and indexName gives back the spelling passed in; an
    // unknown name throws and the index stays as it was.
    seg.setIndex("PKL"); // index names ignore case
    EXPECT_EQ("PKL", seg.indexName());
    EXPECT_THROW(seg.setIndex("NOSUCH"), StoreError);
}

TEST_F(ViewTest, RefusedBeforePostLeavesTheRecordInEditWithTheUsersValues) {
    View& segler = openView(ViewId::Segler);
    addEntry(segler, "A", "1");
    int refusals = 0, afterPosts = 0;
    // The handler refuses any post while Nat holds "XXX" and counts each refusal.
    segler.events().beforePost = [&](View& v) {
        if (v.asText("Nat") == "XXX") {
            ++refusals;
            return false;
        }
        return true;
    };
    segler.events().afterPost = [&](View&) { ++afterPosts; };
    ASSERT_TRUE(segler.edit());
    segler.setText("Nat", "XXX");
    segler.setText("StmName", "Müller");
    EXPECT_FALSE(segler.post());
    EXPECT_EQ(ViewState::Edit, segler.state());
    EXPECT_EQ("XXX", segler.asText("Nat"));
    EXPECT_EQ("Müller", segler.asText("StmName"));
    EXPECT_TRUE(segler.isFieldModified("StmName"));
    EXPECT_FALSE(segler.isFieldModified("SNr"));
    // Nothing reached the table, and moving away is refused too.
    View& other = openView(ViewId::SegDr);
    EXPECT_EQ("", other.asText("Nat"));
    // Moving away from an unposted edit throws, and the edit stays open.
    EXPECT_THROW(segler.next(), StoreError);
    EXPECT_EQ(ViewState::Edit, segler.state());
    // The user corrects the value and posts again.
    segler.setText("Nat", "GER");
    EXPECT_TRUE(segler.post());
    EXPECT_EQ(ViewState::Browse, segler.state());
    EXPECT_EQ("GER", other.asText("Nat"));
    // Two refusals although only one post call was refused, so the attempt to move with next also
    // went through beforePost. Only the corrected post reached afterPost.
    EXPECT_EQ(2, refusals);
    EXPECT_EQ(1, afterPosts);

    // A refused insert post keeps the new record in insert state; cancel drops it.
    segler.insert();
    segler.setText("SSNr", "B");
    segler.setText("Nat", "XXX");
    EXPECT_FALSE(segler.post());
    EXPECT_EQ(ViewState::Insert, segler.state());
    EXPECT_EQ("B", segler.asText("SSNr"));
    segler.cancel();
    EXPECT_EQ(1, segler.recordCount());
}

TEST_F(ViewTest, KeyViolationKeepsTheInsertAndOtherBeforeHandlersRefuse) {
    View& segler = openView(ViewId::Segler);
    addEntry(segler, "A", "1");
    segler.insert();
    segler.setText("SSNr", "A");
    // A duplicate SSNr throws KeyViolation, not a false result, and the new record stays in Insert
    // so its key can be changed.
    EXPECT_THROW(segler.post(), KeyViolation);
    EXPECT_EQ(ViewState::Insert, segler.state());
    segler.setText("SSNr", "B");
    EXPECT_TRUE(segler.post());

    View& seg = openView(ViewId::Seg);
    // Each before handler returning false makes its call return false and leaves the view in
    // Browse; both records stay.
    seg.events().beforeInsert = [](View&) { return false; };
    seg.events().beforeDelete = [](View&) { return false; };
    seg.events().beforeEdit = [](View&) { return false; };
    EXPECT_FALSE(seg.insert());
    EXPECT_FALSE(seg.deleteRecord());
    EXPECT_FALSE(seg.edit());
    EXPECT_EQ(ViewState::Browse, seg.state());
    EXPECT_EQ(2, seg.recordCount());
    EXPECT_THROW(seg.setText("Nat", "GER"), StoreError); // not editing
}

// A post the table refuses leaves every value typed into the record in the view, for the operator
// to put right; the corrected record is then stored with all of them.
TEST_F(ViewTest, ARefusedChangeKeepsEveryValueTypedForTheNextPost) {
    View& segler = openView(ViewId::Segler);
    addEntry(segler, "A", "1");
    addEntry(segler, "B", "1");
    ASSERT_TRUE(segler.findKey({std::string("B")}));
    ASSERT_TRUE(segler.edit());
    segler.setText("Nat", "DEN");
    segler.setText("PKl", "2");
    // The key is changed to "A", which another record already holds, and the post is refused. The
    // other typed values survive the refusal.
    segler.setText("SSNr", "A");
    EXPECT_THROW(segler.post(), KeyViolation);
    EXPECT_EQ(ViewState::Edit, segler.state());
    EXPECT_EQ("DEN", segler.asText("Nat"));
    EXPECT_EQ("2", segler.asText("PKl"));
    segler.setText("SSNr", "C");
    ASSERT_TRUE(segler.post());
    ASSERT_TRUE(segler.findKey({std::string("C")}));
    EXPECT_EQ("DEN", segler.asText("Nat"));
    EXPECT_EQ("2", segler.asText("PKl"));
    // The post changed B's key to C rather than adding a record, so B no longer exists.
    EXPECT_FALSE(segler.findKey({std::string("B")}));
    EXPECT_EQ((std::vector<std::string>{"A", "C"}), walk(segler));
}

TEST_F(ViewTest, EventsRunInOrderAndNewRecordDefaultsAreNotUserChanges) {
    View& v = openView(ViewId::Segler);
    std::vector<std::string> log;
    auto& e = v.events();
    e.beforeInsert = [&](View&) {
        log.push_back("beforeInsert");
        return true;
    };
    e.onNewRecord = [&](View& view) {
        log.push_back("newRecord");
        // A value set in onNewRecord counts as a default, so afterInsert finds CheckIn unmodified
        // and logs "afterInsert".
        view.setBool("CheckIn", false);
    };
    e.afterInsert = [&](View& view) {
        log.push_back(view.isFieldModified("CheckIn") ? "modified" : "afterInsert");
    };
    e.beforePost = [&](View&) {
        log.push_back("beforePost");
        return true;
    };
    e.afterPost = [&](View&) { log.push_back("afterPost"); };
    e.beforeScroll = [&](View&) {
        log.push_back("beforeScroll");
        return true;
    };
    e.afterScroll = [&](View&) { log.push_back("afterScroll"); };
    e.beforeDelete = [&](View&) {
        log.push_back("beforeDelete");
        return true;
    };
    e.afterDelete = [&](View&) { log.push_back("afterDelete"); };
    e.beforeCancel = [&](View&) {
        log.push_back("beforeCancel");
        return true;
    };
    e.afterCancel = [&](View&) { log.push_back("afterCancel"); };
    e.beforeEdit = [&](View&) {
        log.push_back("beforeEdit");
        return true;
    };
    e.afterEdit = [&](View&) { log.push_back("afterEdit"); };
    v.insert();
    v.setText("SSNr", "A");
    v.post();
    v.first();
    v.edit();
    v.cancel();
    v.deleteRecord();
    // Scroll events appear only for first. Insert, post, edit, cancel and delete fire none here.
    EXPECT_EQ((std::vector<std::string>{"beforeInsert", "newRecord", "afterInsert", "beforePost", "afterPost",
                                        "beforeScroll", "afterScroll", "beforeEdit", "afterEdit",
                                        "beforeCancel", "afterCancel", "beforeDelete", "afterDelete"}),
              log);
}

TEST_F(ViewTest, FieldChangeHandlerCanRefuseAndRepairTheValue) {
    View& v = openView(ViewId::Segler);
    // For StmJGL, only an 8-character text is accepted. Any other text is replaced by null and
    // refused, and setText returns the handler's result.
    v.events().fieldChange = [](View& view, int field) {
        if (field != view.field("StmJGL") || view.asText(field).size() == 8) return true;
        view.setNull(field);
        return false;
    };
    v.insert();
    EXPECT_TRUE(v.setText("StmJGL", "01.02.03"));
    EXPECT_FALSE(v.setText("StmJGL", "1.2"));
    EXPECT_TRUE(v.isNull("StmJGL"));
    EXPECT_TRUE(v.setText("StmName", "x"));
}

TEST_F(ViewTest, TypedFieldAccessAndWidths) {
    View& v = openView(ViewId::Segler);
    v.insert();
    v.setText("SSNr", "A");
    // An empty Alpha field reads as 0, and a null Short or Logical reads as 0 or false.
    EXPECT_EQ(0, v.asInt("PKl"));      // empty text reads as 0
    EXPECT_EQ(0, v.asInt("GesamtRg")); // null Short
    EXPECT_FALSE(v.asBool("CheckIn")); // null Logical
    v.setText("PKl", "12");
    EXPECT_EQ(12, v.asInt("PKl"));
    // The width is counted in characters, not bytes: each Ä is two bytes in UTF-8, and 22
    // characters are cut to 20.
    v.setText("StmName", "Ääääääääääääääääääääää"); // 22 characters into Alpha(20)
    EXPECT_EQ("Ääääääääääääääääääää", v.asText("StmName"));
    // A comma is taken as the decimal mark, so "12,50" reads as 12.5.
    v.setText("StGeld", "12,50");
    EXPECT_DOUBLE_EQ(12.5, v.asNumber("StGeld"));
    v.setText("GesamtRg", "7");
    EXPECT_EQ(7, v.asInt("GesamtRg"));
    EXPECT_EQ("7", v.asText("GesamtRg"));
    // 70000 does not fit in 16 bits and is clamped to the largest Short, 32767.
    v.setInt("Count", 70000);
    EXPECT_EQ(32767, v.asInt("Count")); // Short keeps within 16 bits
    // Text that is not a number is refused for a Short field, but an empty text makes the field
    // null.
    EXPECT_THROW(v.setText("GesamtRg", "abc"), StoreError);
    v.setText("GesamtRg", "");
    EXPECT_TRUE(v.isNull("GesamtRg"));
    v.setText("Nat", "");
    EXPECT_TRUE(v.isNull("Nat")); // empty text is null
    v.setBool("CheckIn", true);
    EXPECT_TRUE(v.asBool("CheckIn"));
    EXPECT_THROW(v.asText("NoSuchField"), StoreError);
    ASSERT_TRUE(v.post());
    EXPECT_EQ("Ääääääääääääääääääää", v.asText("StmName"));
}

TEST_F(ViewTest, LocateFindKeyAndBookmarks) {
    View& v = openView(ViewId::Segler);
    addEntry(v, "A", "1");
    addEntry(v, "B", "2");
    addEntry(v, "C", "2");
    ASSERT_TRUE(v.findKey({std::string("B")}));
    v.edit();
    v.setText("StmName", "Ärger");
    v.post();

    // The search runs in view order, so of B and C (both PKl "2") it finds B first.
    EXPECT_TRUE(v.locate("PKl", {std::string("2")}));
    EXPECT_EQ("B", v.asText("SSNr"));
    // Several fields are named in one string, separated by ";", with one value per field.
    EXPECT_TRUE(v.locate("PKl;SSNr", {std::string("2"), std::string("C")}));
    EXPECT_EQ("C", v.asText("SSNr"));
    // The search is case-sensitive by default, and a failed search leaves the cursor where it was.
    // The extra true argument ignores case, including that of Ä.
    EXPECT_FALSE(v.locate("StmName", {std::string("ärger")}));
    EXPECT_EQ("C", v.asText("SSNr")); // unchanged when not found
    EXPECT_TRUE(v.locate("StmName", {std::string("äRGER")}, true));
    EXPECT_EQ("B", v.asText("SSNr"));
    // A, the first record in order, has no StmName, and an empty text matches it.
    EXPECT_TRUE(v.locate("StmName", {std::string("")}, true)); // empty text finds an empty field
    EXPECT_EQ("A", v.asText("SSNr"));
    EXPECT_FALSE(v.locate("Count", {std::string("x")})); // no Short holds a text
    EXPECT_TRUE(v.locate("SSNr", {std::string("A")}));
    EXPECT_FALSE(v.findKey({std::string("Z")}));
    EXPECT_EQ("A", v.asText("SSNr"));

    Bookmark mark = v.bookmark();
    v.last();
    EXPECT_TRUE(v.gotoBookmark(mark));
    EXPECT_EQ("A", v.asText("SSNr"));
    v.setFilter(classFilter(2));
    v.setFiltered(true);
    // A bookmark obeys the filter: A is in class 1, so it is out of view under the class 2 filter,
    // as it is for findKey. After the delete the bookmark finds nothing.
    EXPECT_FALSE(v.gotoBookmark(mark)); // filtered out
    EXPECT_FALSE(v.findKey({std::string("A")}));
    v.setFiltered(false);
    ASSERT_TRUE(v.findKey({std::string("A")}));
    v.deleteRecord();
    EXPECT_FALSE(v.gotoBookmark(mark)); // gone
}

TEST_F(ViewTest, DeleteMovesToTheNextRecordOrTheLastOne) {
    View& v = openView(ViewId::Segler);
    for (const char* k : {"A", "B", "C"})
        addEntry(v, k, "1");
    ASSERT_TRUE(v.findKey({std::string("B")}));
    // Deleting B moves to C, the record that followed. Deleting C, now the last, moves back to A.
    v.deleteRecord();
    EXPECT_EQ("C", v.asText("SSNr"));
    v.deleteRecord();
    EXPECT_EQ("A", v.asText("SSNr"));
    v.deleteRecord();
    EXPECT_TRUE(v.isEmpty());
    EXPECT_TRUE(v.eof());
    // Deleting from an empty view returns false, and edit on an empty view starts an insert
    // instead.
    EXPECT_FALSE(v.deleteRecord());
    // Edit on an empty view inserts.
    EXPECT_TRUE(v.edit());
    EXPECT_EQ(ViewState::Insert, v.state());
}

TEST_F(ViewTest, SuspendedDisplayTellsListenersOnceAtTheEnd) {
    View& v = openView(ViewId::Segler);
    int calls = 0;
    int handle = v.addDisplayListener([&] { ++calls; });
    // Disabling nests: two disables need two enables. Listeners are not told of changes while
    // disabled.
    v.disableControls();
    v.disableControls();
    for (const char* k : {"A", "B", "C"})
        addEntry(v, k, "1");
    for (v.first(); !v.eof(); v.next()) {
    }
    v.enableControls();
    EXPECT_EQ(0, calls);
    EXPECT_TRUE(v.controlsDisabled());
    v.enableControls();
    // The second enable tells the listener once about everything that happened while disabled;
    // after that, each move tells it once.
    EXPECT_EQ(1, calls);
    v.first();
    EXPECT_EQ(2, calls);
    v.removeDisplayListener(handle);
    // Once the handle is removed, moves no longer reach the listener.
    v.last();
    EXPECT_EQ(2, calls);
}

TEST_F(ViewTest, StateGuardRestoresIndexFilterAndPosition) {
    View& seg = openView(ViewId::Seg);
    for (const char* k : {"A", "B", "C", "D"})
        addEntry(seg, k, k[0] == 'B' ? "2" : "1");
    seg.setFilter(classFilter(1));
    seg.setFiltered(true);
    ASSERT_TRUE(seg.findKey({std::string("C")}));
    try {
        // The guard records the view's index, filter and position, and restores them when it goes
        // out of scope, here through the exception.
        ViewStateGuard guard(seg);
        // Inside the guard, filterClassEntries has switched to the PKl index, removed the filter
        // and disabled controls.
        filterClassEntries(seg, 0);
        EXPECT_EQ("PKl", seg.indexName());
        EXPECT_FALSE(seg.filtered());
        EXPECT_TRUE(seg.controlsDisabled());
        throw std::runtime_error("failure in the loop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ("", seg.indexName());
    EXPECT_TRUE(seg.filtered());
    EXPECT_EQ(classFilter(1), seg.filter());
    EXPECT_EQ("C", seg.asText("SSNr"));
    EXPECT_FALSE(seg.controlsDisabled());
}

TEST_F(ViewTest, RecordByKeyFindsOutsideTheFilterAndPutsTheViewBack) {
    View& seg = openView(ViewId::Seg);
    for (const char* k : {"A", "B", "C"})
        addEntry(seg, k, k[0] == 'B' ? "2" : "1");
    seg.setIndex("PKl");
    seg.setFilter(classFilter(1));
    seg.setFiltered(true);
    ASSERT_TRUE(seg.findKey({std::string("C")}));
    {
        // For its lifetime, RecordByKey switches the view to the primary order ("" index) and
        // removes the filter, so keys outside class 1 can be found.
        RecordByKey records(seg);
        EXPECT_EQ("", seg.indexName());
        EXPECT_FALSE(seg.filtered());
        ASSERT_TRUE(records.find({std::string("B")})); // outside the class filter
        EXPECT_EQ("2", seg.asText("PKl"));
        EXPECT_FALSE(records.find({std::string("X")}));
    }
    // Leaving the scope restores the PKl index, the filter and the position on C.
    EXPECT_EQ("PKl", seg.indexName());
    EXPECT_TRUE(seg.filtered());
    EXPECT_EQ("C", seg.asText("SSNr"));

    // hasKey and textByKey find records outside the filter as well, and leave the filter and
    // position as they found them.
    EXPECT_TRUE(hasKey(seg, {std::string("B")}));
    EXPECT_FALSE(hasKey(seg, {std::string("X")}));
    EXPECT_EQ(std::optional<std::string>("2"), textByKey(seg, {std::string("B")}, "PKl"));
    EXPECT_EQ(std::nullopt, textByKey(seg, {std::string("X")}, "PKl"));
    EXPECT_EQ("C", seg.asText("SSNr"));
    EXPECT_TRUE(seg.filtered());
}

} // namespace
} // namespace kw::store
