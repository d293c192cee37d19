/*
 * Tests the rules applied when entries in the Segler view are stored, changed or deleted. They
 * cover how the entry key is built, which duplicates and empty sail numbers are refused, and what
 * defaults, crew records and running numbers new entries get. They also cover how a key change
 * carries result rows and crew records to the new key. Each test drives a view through insert or
 * edit, setText and post, then checks the tables through the fixture's data module. Dialogs are
 * answered by messages.expect, which is always called before the post or change that raises the
 * message.
 */
#include "RulesFixture.h"

#include "store/EntryKeyCheck.h"
#include "store/ResultRekey.h"
#include "store/TableRows.h"

namespace kw::store::test {
namespace {

class EntryRulesTest : public RulesFixture {
protected:
    View& segler() { return view(ViewId::Segler); }

    // The entry's key after changing a field of it and storing.
    bool change(const std::string& key, const char* field, const std::string& value) {
        // Returns only the result of post. A failed locate or edit is recorded by EXPECT_TRUE but
        // does not return early.
        EXPECT_TRUE(locateEntry(key));
        EXPECT_TRUE(segler().edit());
        segler().setText(field, value);
        return segler().post();
    }

    // Lists each result row as "SSNr/Wfx", such as "00       124GER&&&0300/1", in the order
    // TableRows::ids gives; the tests compare whole vectors, so that order matters.
    std::vector<std::string> resultKeys() {
        TableRows rows(dm.table(TableId::Ergeb));
        std::vector<std::string> keys;
        for (RecordId id : rows.ids())
            keys.push_back(rows.text(id, "SSNr") + "/" + rows.text(id, "Wfx"));
        return keys;
    }

    bool crewRecordOf(const std::string& key) {
        return dm.table(TableId::Crew).findPrimary({key}).has_value();
    }
};

TEST_F(EntryRulesTest, KeyIsMadeOfSailNumberNationalityClassAndSequence) {
    // The key is "00", then the sail number right-aligned to ten characters, then three
    // nationality characters ("###" when empty), "&&&", the class as two digits and a two-digit
    // sequence. So "123" in class 3 gives "       123" and "0300".
    EXPECT_EQ(addEntry("123", "", "3"), "00       123###&&&0300");
    EXPECT_EQ(addEntry("ABCDEFGHIJ", "GER", "12"), "00ABCDEFGHIJGER&&&1200");
}

TEST_F(EntryRulesTest, SameSailNumberOncePerClassAndNationality) {
    addEntry("123", "GER", "3");
    View& s = segler();
    ASSERT_TRUE(s.insert());
    s.setText("SNr", "123");
    s.setText("Nat", "ger"); // compared ignoring case
    s.setText("PKl", "3");
    messages.expect(MsgKind::Error, EntryKeyCheck::takenMessage());
    EXPECT_FALSE(s.post());
    EXPECT_EQ(s.state(), ViewState::Insert) << "the refused entry stays in edit";
    s.cancel();

    // The same sail number is accepted under another class or another nationality, which gives
    // three rows in all.
    EXPECT_EQ(addEntry("123", "GER", "4"), "00       123GER&&&0400");
    EXPECT_EQ(addEntry("123", "NED", "3"), "00       123NED&&&0300");
    EXPECT_EQ(rowCount(TableId::Segler), 3);
}

TEST_F(EntryRulesTest, EntriesWithoutClassCountTheSequenceUp) {
    EXPECT_EQ(addEntry("123", "GER", ""), "00       123GER&&&0000");
    // Without a class the class digits stay "00", and each further equal entry takes the next
    // sequence: 00, 01, 02.
    EXPECT_EQ(addEntry("123", "GER", ""), "00       123GER&&&0001");
    EXPECT_EQ(addEntry("123", "GER", ""), "00       123GER&&&0002");
}

TEST_F(EntryRulesTest, TheChosenClassFillsAnEmptyPrimaryClass) {
    links.entryClass = 5;
    // With links.entryClass at 5 and PKl left empty, the key gets "05" and PKl itself is filled
    // with 5.
    EXPECT_EQ(addEntry("7", "", ""), "00         7###&&&0500");
    EXPECT_EQ(segler().asText("PKl"), "5");
}

TEST_F(EntryRulesTest, AnEmptySailNumberIsRefused) {
    View& s = segler();
    ASSERT_TRUE(s.insert());
    s.setText("PKl", "2");
    messages.expect(MsgKind::Error, EntryKeyCheck::emptySailNumberMessage());
    EXPECT_FALSE(s.post());
    s.cancel();
    EXPECT_EQ(rowCount(TableId::Segler), 0);
}

TEST_F(EntryRulesTest, NewEntriesGetDefaultsACrewRecordAndRunningNumbers) {
    {
        View& r = view(ViewId::Regatta);
        ASSERT_TRUE(r.insert());
        r.setBool("Land", true);
        // The default expected below is GER, the last entry's nationality, not the DEN stored
        // here.
        r.setText("LastLK", "DEN");
        ASSERT_TRUE(r.post());
    }
    const std::string a = addEntry("30", "GER", "1");
    // Added out of order. In the key "10" sorts before "30", so it is row 0 with LNr 1, and "30"
    // gets LNr 2.
    const std::string b = addEntry("10", "GER", "1");
    View& s = segler();
    ASSERT_TRUE(s.insert());
    EXPECT_EQ(s.asText("Nat"), "GER") << "the nationality of the last stored entry";
    EXPECT_FALSE(s.asBool("CheckIn"));
    s.cancel();
    EXPECT_TRUE(crewRecordOf(a));
    EXPECT_TRUE(crewRecordOf(b));
    // Running numbers in the order of the view (the key order here).
    for (s.first(); !s.eof(); s.next())
        EXPECT_EQ(s.asInt("LNr"), s.rowNumber() + 1) << s.asText("SNr");
    EXPECT_EQ(dm.table(TableId::Regatta).recordCount(), 1);
    EXPECT_EQ(changedMarks >= 2, true);
}

TEST_F(EntryRulesTest, SailNumberChangeAsksAndMovesResultsAndCrewOnYes) {
    const std::string key = addEntry("123", "GER", "3");
    addResultRow(key, 1, "4");
    addResultRow(key, 2, "1");
    const std::string newKey = "00       124GER&&&0300";
    addResultRow(newKey, 1, "9"); // a stray row under the new key is replaced

    messages.expect(MsgKind::Confirmation, EntryKeyCheck::keyChangeQuestion(), Answer::Yes);
    ASSERT_TRUE(change(key, "SNr", "124"));
    EXPECT_EQ(segler().asText("SSNr"), newKey);
    EXPECT_EQ(resultKeys(), (std::vector<std::string>{newKey + "/1", newKey + "/2"}));
    TableRows ergeb(dm.table(TableId::Ergeb));
    for (RecordId id : ergeb.ids()) {
        EXPECT_EQ(ergeb.text(id, "SNr"), "124");
        EXPECT_EQ(ergeb.text(id, "Nat"), "GER");
        // Each row keeps its own GesegRang. Wfx 1 holds "4" from the moved row, not the "9" of the
        // stray row it replaced.
        EXPECT_EQ(ergeb.text(id, "GesegRang"), ergeb.integer(id, "Wfx") == 1 ? "4" : "1");
    }
    EXPECT_TRUE(crewRecordOf(newKey));
    EXPECT_FALSE(crewRecordOf(key));
    // Only one crew record remains, so the old one was moved rather than duplicated.
    EXPECT_EQ(rowCount(TableId::Crew), 1);
}

TEST_F(EntryRulesTest, SailNumberChangeAnsweredNoLeavesEverythingAsItWas) {
    const std::string key = addEntry("123", "GER", "3");
    addResultRow(key, 1, "4");
    messages.expect(MsgKind::Confirmation, EntryKeyCheck::keyChangeQuestion(), Answer::No);
    EXPECT_FALSE(change(key, "SNr", "124"));
    EXPECT_EQ(segler().state(), ViewState::Browse) << "No cancels the whole edit";
    ASSERT_TRUE(locateEntry(key));
    EXPECT_EQ(segler().asText("SNr"), "123");
    EXPECT_EQ(resultKeys(), (std::vector<std::string>{key + "/1"}));
    EXPECT_TRUE(crewRecordOf(key));
}

TEST_F(EntryRulesTest, NothingMovesWhenTheChangedEntryIsNotStoredInTheEnd) {
    struct RefusingLookups : TestPageLinks {
        bool runEntryLookupChecks(View&) override { return false; }
    } refusing;
    const std::string key = addEntry("123", "GER", "3");
    addResultRow(key, 1, "4");
    // Installed after addEntry so that only the edited post is refused. Yes is answered, yet the
    // post fails, and no result row or crew record may move.
    rules.setPageLinks(refusing);
    messages.expect(MsgKind::Confirmation, EntryKeyCheck::keyChangeQuestion(), Answer::Yes);
    EXPECT_FALSE(change(key, "SNr", "124"));
    segler().cancel();
    EXPECT_EQ(resultKeys(), (std::vector<std::string>{key + "/1"}));
    EXPECT_TRUE(crewRecordOf(key));
}

TEST_F(EntryRulesTest, ClassChangeRekeysWithoutAskingAndNoClassEmptiesTheSecondaryClasses) {
    const std::string key = addEntry("123", "GER", "3", "8");
    addResultRow(key, 1, "2");
    ASSERT_TRUE(locateEntry(key));
    ASSERT_TRUE(segler().edit());
    segler().setText("PKl", "4");
    rules.memory().segler.classChanged = true; // the page's primary-class field was left
    ASSERT_TRUE(segler().post());
    const std::string key4 = "00       123GER&&&0400";
    EXPECT_EQ(segler().asText("SSNr"), key4);
    EXPECT_EQ(resultKeys(), (std::vector<std::string>{key4 + "/1"}));
    // A change to another class keeps the secondary class SK1.
    EXPECT_EQ(segler().asText("SK1"), "8");

    ASSERT_TRUE(segler().edit());
    segler().setNull("PKl");
    rules.memory().segler.classChanged = true;
    ASSERT_TRUE(segler().post());
    // An empty PKl puts "00" in the class digits and clears SK1.
    EXPECT_EQ(segler().asText("SSNr"), "00       123GER&&&0000");
    EXPECT_EQ(segler().asText("SK1"), "");
    EXPECT_EQ(resultKeys(), (std::vector<std::string>{"00       123GER&&&0000/1"}));
}

TEST_F(EntryRulesTest, DeletingAnEntryTakesItsResultsAndCrewAndRenumbers) {
    const std::string a = addEntry("1", "", "1");
    const std::string b = addEntry("2", "", "1");
    const std::string c = addEntry("3", "", "1");
    addResultRow(b, 1, "1");
    addResultRow(b, 2, "3");
    addResultRow(c, 1, "2");
    ASSERT_TRUE(locateEntry(b));
    const int marks = changedMarks;
    ASSERT_TRUE(segler().deleteRecord());
    EXPECT_EQ(resultKeys(), (std::vector<std::string>{c + "/1"}));
    EXPECT_FALSE(crewRecordOf(b));
    EXPECT_EQ(rowCount(TableId::Crew), 2);
    ASSERT_TRUE(locateEntry(c));
    // With b gone, c moves up from LNr 3 to 2, and the delete adds exactly one change mark.
    EXPECT_EQ(segler().asInt("LNr"), 2);
    EXPECT_EQ(changedMarks, marks + 1);
}

TEST_F(EntryRulesTest, BulkUpdatesAndImportsSkipTheChecksButKeepTheCrewRows) {
    View& s = segler();
    {
        // importRunning is on for this block only. The key is taken as given, with no sail number,
        // and the crew record is still made.
        ScopedSwitch importing(rules.state().importRunning);
        ASSERT_TRUE(s.insert());
        s.setText("SSNr", "00        99###&&&0000"); // the file's key; no sail number
        ASSERT_TRUE(s.post());
    }
    EXPECT_TRUE(crewRecordOf("00        99###&&&0000"));
    EXPECT_FALSE(rules.state().importRunning);
    {
        // Inside a BulkUpdate the LNr written here is kept as is, and no change mark is counted.
        BulkUpdate bulk(dm);
        ASSERT_TRUE(s.edit());
        s.setInt("LNr", 42);
        ASSERT_TRUE(s.post());
    }
    EXPECT_EQ(s.asInt("LNr"), 42);
    EXPECT_EQ(changedMarks, 0) << "the program's own rewrites of entries mark nothing";
}

TEST(ResultRekey, KeyPartsOfTheInformationalFields) {
    EXPECT_EQ(ResultRekey::sailNumberOfKey("00       124GER&&&0300"), "124");
    EXPECT_EQ(ResultRekey::nationalityOfKey("00       124GER&&&0300"), "GER");
    EXPECT_EQ(ResultRekey::nationalityOfKey("00  ABC 1234G##&&&0300"), "G");
    // Spaces inside the sail-number part are dropped, so "  ABC 1234" gives "ABC1234". "#"
    // characters are removed from the nationality, so "G##" gives "G".
    EXPECT_EQ(ResultRekey::sailNumberOfKey("00  ABC 1234G##&&&0300"), "ABC1234");
}

} // namespace
} // namespace kw::store::test
