/*
 * Tests the rules that guard the class table. A class number is read from the typed text only as
 * "1" to "9" or "10" to "15". A new record gets default texts and defines its class in the
 * parameters. A renumber is refused onto an existing class and away from a class that entries
 * still use, and such a class cannot be deleted either. Each refusal has its error queued before
 * the post or delete that shows it.
 */
#include "RulesFixture.h"

#include "store/ClassNumberCheck.h"
#include "store/ClassRules.h"

namespace kw::store::test {
namespace {

class ClassRulesTest : public RulesFixture {
protected:
    // Edits class `from` and types `to` as its number; returns whether the store went through.
    bool renumber(int from, const std::string& to) {
        View& k = view(ViewId::Klassen);
        // EXPECT rather than ASSERT, because ASSERT_* can only return from a void function and
        // this helper returns the post result.
        EXPECT_TRUE(k.locate("KlNr", {from}));
        EXPECT_TRUE(k.edit());
        k.setText("KlNr", to);
        return k.post();
    }
    bool classRecordExists(int n) { return dm.table(TableId::Klassen).findPrimary({n}).has_value(); }
};

TEST(ClassNumberCheck, ReadsOnlyOneToNineAndTenToFifteen) {
    // Only these exact texts map to a number. A leading zero, a blank, a letter, a sign or a value
    // outside the range all give 0, the result for refused text.
    const std::pair<const char*, int> cases[] = {{"1", 1},  {"9", 9},  {"10", 10}, {"15", 15},
                                                 {"01", 0}, {"0", 0},  {"16", 0},  {"", 0},
                                                 {" 3", 0}, {"1a", 0}, {"-1", 0},  {"100", 0}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ClassNumberCheck::classNumberOf(text), number) << text;
}

TEST_F(ClassRulesTest, InvalidNumbersAreRefusedAndTheNewRecordIsDropped) {
    for (const char* text : {"01", "0", "16"}) {
        View& k = view(ViewId::Klassen);
        ASSERT_TRUE(k.insert());
        // For "01" the field holds "1", a valid number; the refusal must therefore come from the
        // typed text that the page links below supply.
        k.setText("KlNr", text == std::string("01") ? "1" : text); // the field holds what the page wrote
        messages.expect(MsgKind::Error, ClassNumberCheck::invalidNumberMessage());
        // The typed text decides, not the number the field converted it to.
        struct Typed : TestPageLinks {
            std::string text;
            std::optional<std::string> classNumberFieldText() override { return text; }
            bool classNumberFieldModified() override { return true; }
        } typed;
        typed.text = text;
        rules.setPageLinks(typed);
        EXPECT_FALSE(k.post()) << text;
        rules.setPageLinks(links);
        // The refused insert is cancelled and the view is back in Browse, so after all three
        // attempts the table is still empty.
        EXPECT_EQ(k.state(), ViewState::Browse) << "the refused record's changes are cancelled";
    }
    EXPECT_EQ(rowCount(TableId::Klassen), 0);
    // The boundary numbers 1, 9, 10 and 15 are all accepted.
    for (int n : {1, 9, 10, 15})
        addClass(n);
    EXPECT_EQ(rowCount(TableId::Klassen), 4);
}

TEST_F(ClassRulesTest, NewClassGetsItsDefaultsAndBookkeepingTexts) {
    addClass(3);
    View& k = view(ViewId::Klassen);
    ASSERT_TRUE(k.locate("KlNr", {3}));
    // Each short code is stored together with its long text: K with Klassen-Wertung, R with
    // Rangplatz.
    EXPECT_EQ(k.asText("Wert_Art"), "K");
    EXPECT_EQ(k.asText("W_Art"), "Klassen-Wertung");
    EXPECT_EQ(k.asText("Erg_Art"), "R");
    EXPECT_EQ(k.asText("E_Art"), "Rangplatz");
    EXPECT_EQ(k.asText("Pkt_System"), "LPS");
    EXPECT_EQ(k.asText("Kl_Art"), "P");
    EXPECT_EQ(k.asText("Gewert_Wf"), std::string(15, '0'));
    EXPECT_EQ(k.asText("ZtVersatz"), std::string(24, '0'));
    // StartZeit holds 15 times of eight characters each, all zero.
    std::string times;
    for (int i = 0; i < 15; ++i)
        times += "00:00:00";
    EXPECT_EQ(k.asText("StartZeit"), times);
    EXPECT_TRUE(k.asBool("PrimWert"));
    EXPECT_EQ(k.asInt("DrProtokoll"), 1);
    EXPECT_TRUE(params.at(3).Defined);
    EXPECT_EQ(store::textOf(params.at(3).ClassKind), "P");
    // Adding a class counts as a change.
    EXPECT_GT(changedMarks, 0);
}

TEST_F(ClassRulesTest, RenumberingFollowsTheClassNumberRules) {
    addClass(3);
    addClass(4);
    messages.expect(MsgKind::Error, ClassNumberCheck::existsMessage(4));
    // Renumbering class 3 onto the existing class 4 is refused with a message that names 4.
    EXPECT_FALSE(renumber(3, "4"));
    EXPECT_EQ(ClassNumberCheck::existsMessage(4), "Klassen-Nr 4 ist schon vorhanden!");

    addEntry("123", "GER", "5", "", "3"); // class 5 does not exist: the rules only check the key
    // The entry refers to class 3 through its last argument, so 3 cannot be renumbered while the
    // entry exists; the record keeps its number.
    messages.expect(MsgKind::Error, ClassNumberCheck::oldNumberHasEntriesMessage());
    EXPECT_FALSE(renumber(3, "7"));
    EXPECT_TRUE(classRecordExists(3));

    ASSERT_TRUE(view(ViewId::Segler).locate("SNr", {"123"}));
    ASSERT_TRUE(view(ViewId::Segler).deleteRecord());
    // Once the entry is deleted the renumber goes through: the parameters move from 3 to 7 and the
    // record's key changes.
    EXPECT_TRUE(renumber(3, "7"));
    EXPECT_FALSE(params.at(3).Defined);
    EXPECT_TRUE(params.at(7).Defined);
    EXPECT_TRUE(classRecordExists(7));
    EXPECT_FALSE(classRecordExists(3));
    addClass(3); // the number is free again
}

TEST_F(ClassRulesTest, EditingAnotherFieldOfAnExistingClassPassesWithoutChecks) {
    addClass(3);
    View& k = view(ViewId::Klassen);
    ASSERT_TRUE(k.locate("KlNr", {3}));
    ASSERT_TRUE(k.edit());
    k.setText("KlName", "Opti A");
    EXPECT_TRUE(k.post()); // number 3 exists, but it is the record's own
}

TEST_F(ClassRulesTest, AClassWithEntriesCannotBeDeleted) {
    addClass(2);
    addClass(3);
    addEntry("123", "GER", "2", "", "3"); // class 3 only as third secondary class
    View& k = view(ViewId::Klassen);
    ASSERT_TRUE(k.locate("KlNr", {3}));
    messages.expect(MsgKind::Error, ClassRules::deleteRefusedMessage());
    EXPECT_FALSE(k.deleteRecord());
    EXPECT_TRUE(classRecordExists(3));

    // Finds the entry by the SSNr of the current Segler record and deletes it, so class 3 is no
    // longer used.
    ASSERT_TRUE(locateEntry(view(ViewId::Segler).asText("SSNr")));
    ASSERT_TRUE(view(ViewId::Segler).deleteRecord());
    ASSERT_TRUE(k.locate("KlNr", {3}));
    const int marks = changedMarks;
    // With no entries left the delete goes through, undefines class 3 and counts exactly one
    // change.
    EXPECT_TRUE(k.deleteRecord());
    EXPECT_FALSE(classRecordExists(3));
    EXPECT_FALSE(params.at(3).Defined);
    EXPECT_EQ(changedMarks, marks + 1);
}

TEST_F(ClassRulesTest, KangarooAndClassKindFollowEveryStore) {
    // The second argument of addClass sets the class kind "S", which params take up at once; a
    // later edit of W_Art sets Kangaroo when the record is posted.
    addClass(6, "S");
    EXPECT_EQ(store::textOf(params.at(6).ClassKind), "S");
    View& k = view(ViewId::Klassen);
    ASSERT_TRUE(k.locate("KlNr", {6}));
    ASSERT_TRUE(k.edit());
    k.setText("W_Art", "Känguruh-Start");
    ASSERT_TRUE(k.post());
    EXPECT_TRUE(params.at(6).Kangaroo);
}

} // namespace
} // namespace kw::store::test
