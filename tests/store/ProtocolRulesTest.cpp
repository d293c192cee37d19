/*
 * Tests the record rules for race protocols in the Wf view. They cover how each protocol's KlWf
 * key is built from the class chosen on the protocol page, the race number and the status, when a
 * post is refused with an error, and how the mean speed is derived. They also check time and date
 * fields as they are set, and show that deleting and importing keep the key list in step. Every
 * message is announced to the scripted message box before the call that shows it.
 */
#include "RulesFixture.h"

#include "store/ProtocolRules.h"
#include "store/ProtocolTimeCheck.h"

namespace kw::store::test {
namespace {

// addProtocol follows the steps of the protocol page: the class is chosen first, then the record
// is inserted, filled and posted.
class ProtocolRulesTest : public RulesFixture {
protected:
    View& wf() { return view(ViewId::Wf); }

    // A protocol of the class chosen on the protocol page; returns whether it was stored.
    bool addProtocol(int classNumber, const std::string& race, const std::string& status,
                     std::initializer_list<std::pair<const char*, const char*>> fields = {}) {
        // The page links supply the class, so it is set before the insert; the first test shows it
        // arrives in KlNr.
        links.protocolClass = classNumber;
        EXPECT_TRUE(wf().insert());
        wf().setText("WfNr", race);
        wf().setText("WfArt", status);
        for (const auto& [field, value] : fields)
            wf().setText(field, value);
        // After a refused post the tests either cancel or set a field and post again, so the view
        // is still holding the unsaved protocol.
        return wf().post();
    }
    std::string key() { return wf().asText("KlWf"); }
};

TEST_F(ProtocolRulesTest, KeysOfValidRacesAndAbandonedAttempts) {
    ASSERT_TRUE(addProtocol(2, "11", "Gültige Wf"));
    // Class 2 and race 11 of a valid race give 02, 11, G and counter 1; an abandoned attempt of
    // race 1 gets A and the next free counter, first 1 and then 2.
    EXPECT_EQ(key(), "0211G1");
    EXPECT_EQ(wf().asText("KlNr"), "2");
    ASSERT_TRUE(addProtocol(2, "1", "Abgebrochen"));
    EXPECT_EQ(key(), "0201A1");
    ASSERT_TRUE(addProtocol(2, "1", "Abgebrochen"));
    EXPECT_EQ(key(), "0201A2");

    // Editing an abandoned attempt keeps its key while the race stays the same.
    ASSERT_TRUE(wf().locate("KlWf", {"0201A1"}));
    ASSERT_TRUE(wf().edit());
    wf().setText("WindRichtung", "W-NW");
    ASSERT_TRUE(wf().post());
    EXPECT_EQ(key(), "0201A1");

    // The attempt becomes the valid race: the key changes, A1 is free again.
    ASSERT_TRUE(wf().edit());
    wf().setText("WfArt", "Gültige Wf");
    ASSERT_TRUE(wf().post());
    // Changing the status renumbers the record to G1, and the next abandoned attempt takes the
    // freed A1.
    EXPECT_EQ(key(), "0201G1");
    ASSERT_TRUE(addProtocol(2, "1", "Abgebrochen"));
    EXPECT_EQ(key(), "0201A1");
}

TEST_F(ProtocolRulesTest, ASecondProtocolOfAValidRaceIsRefused) {
    ASSERT_TRUE(addProtocol(3, "4", "Gültige Wf"));
    // A second protocol of race 4 in class 3 is refused even with a different status.
    messages.expect(MsgKind::Error, ProtocolRules::raceExistsMessage("4"));
    EXPECT_FALSE(addProtocol(3, "4", "Voll-Wf"));
    // The race number stands between two spaces on each side in the message text.
    EXPECT_EQ(ProtocolRules::raceExistsMessage("4"),
              "Für die Wettfahrt  4  ist bereits ein Protokoll vorhanden!");
    wf().cancel();
    // The same race number is free in class 4, so races are counted per class.
    EXPECT_TRUE(addProtocol(4, "4", "Gültige Wf")) << "another class";
}

TEST_F(ProtocolRulesTest, RaceNumberAndStatusAreRequired) {
    messages.expect(MsgKind::Error, ProtocolRules::noRaceNumberMessage());
    EXPECT_FALSE(addProtocol(1, "", "Gültige Wf"));
    wf().cancel();
    messages.expect(MsgKind::Error, ProtocolRules::noStatusMessage());
    EXPECT_FALSE(addProtocol(1, "1", ""));
    wf().cancel();
    // Both refused protocols were cancelled, so no row was stored.
    EXPECT_EQ(rowCount(TableId::Wf), 0);
}

TEST_F(ProtocolRulesTest, MeanSpeedOfTheFirstBoat) {
    ASSERT_TRUE(addProtocol(1, "1", "Gültige Wf",
                            {{"WfStart", "10:00"}, {"ZielErster", "11:30"}, {"BahnLaenge", "9,0"}}));
    // A course length of 9,0 over 1:30 hours from start to first finish gives 6,0, written with a
    // decimal comma.
    EXPECT_EQ(wf().asText("MGeschw"), "6,0");

    // A first finish equal to the start is refused and leaves the speed empty.
    messages.expect(MsgKind::Error, ProtocolRules::finishBeforeStartMessage());
    EXPECT_FALSE(addProtocol(1, "2", "Gültige Wf",
                             {{"WfStart", "10:00"}, {"ZielErster", "10:00"}, {"BahnLaenge", "5"}}));
    EXPECT_EQ(wf().asText("MGeschw"), "");
    wf().setText("ZielErster", "10:45");
    EXPECT_TRUE(wf().post()) << "the refused post did not take the key of race 2";
    EXPECT_EQ(key(), "0102G1");
    // 5 over 45 minutes is 6.67, shown to one decimal as 6,7.
    EXPECT_EQ(wf().asText("MGeschw"), "6,7");

    ASSERT_TRUE(addProtocol(1, "3", "Gültige Wf", {{"WfStart", "10:00"}, {"ZielErster", "11:00"}}));
    EXPECT_EQ(wf().asText("MGeschw"), "") << "no course length, no speed";
}

TEST_F(ProtocolRulesTest, TimeAndDateFieldsAreCheckedWhenSet) {
    ASSERT_TRUE(wf().insert());
    // A time mask without digits counts as empty and is accepted.
    EXPECT_TRUE(wf().setText("WfStart", "  :"));
    EXPECT_EQ(wf().asText("WfStart"), "");
    messages.expect(MsgKind::Warning, ProtocolTimeCheck::rangeMessage("24:00"));
    // 24:00 is refused with the range warning and the field stays empty.
    EXPECT_FALSE(wf().setText("WfEnde", "24:00"));
    EXPECT_EQ(wf().asText("WfEnde"), "");
    // Each part of a time must have two digits, so 9:5 gets the digits warning.
    messages.expect(MsgKind::Warning, ProtocolTimeCheck::twoDigitsMessage("9:5"));
    EXPECT_FALSE(wf().setText("Reserve", "9:5"));
    EXPECT_TRUE(wf().setText("WfStart", "09:55"));

    // Month 13 is out of range, while a letter in the day gets the digits message instead.
    messages.expect(MsgKind::Warning, ProtocolRules::dateRangeMessage("31.13.14"));
    EXPECT_FALSE(wf().setText("StartDatum", "31.13.14"));
    EXPECT_EQ(wf().asText("StartDatum"), "");
    messages.expect(MsgKind::Warning, ProtocolRules::dateDigitsMessage("3a.01.14"));
    EXPECT_FALSE(wf().setText("StartDatum", "3a.01.14"));
    // An empty date mask is accepted as empty, like the empty time mask.
    EXPECT_TRUE(wf().setText("StartDatum", "  .  ."));
    EXPECT_EQ(wf().asText("StartDatum"), "");
    EXPECT_TRUE(wf().setText("StartDatum", "31.01.14"));
    // Both date messages join their two sentences with a carriage return.
    EXPECT_EQ(ProtocolRules::dateRangeMessage("31.13.14"),
              "Der eingegebene Wert \"31.13.14\" ist kein gültiges Datum!\rGültiges Format:  Tag = 01-31, "
              "Monat = 01-12 und Jahr = 00-99!");
    EXPECT_EQ(ProtocolRules::dateDigitsMessage("3a.01.14"),
              "Der eingegebene Wert \"3a.01.14\" ist kein gültiges Datum!\rBitte Tag, Monat und Jahr jeweils "
              "zweistellig eingegeben!");
}

// Deleting marks the regatta changed exactly once and frees the key, so the same race can be
// stored again.
TEST_F(ProtocolRulesTest, DeletingFreesTheKeyAndMarksTheRegattaChanged) {
    ASSERT_TRUE(addProtocol(5, "2", "Gültige Wf"));
    const int marks = changedMarks;
    ASSERT_TRUE(wf().deleteRecord());
    EXPECT_EQ(changedMarks, marks + 1);
    EXPECT_TRUE(addProtocol(5, "2", "Gültige Wf"));
}

TEST_F(ProtocolRulesTest, ImportedProtocolsAreKnownToTheKeyList) {
    ASSERT_TRUE(addProtocol(1, "1", "Gültige Wf")); // fills the list
    {
        // While importRunning is on for this block, KlWf is written directly as an import would
        // write it; afterwards race 2 of class 1 is refused, so the key list has learned the
        // imported key.
        ScopedSwitch importing(rules.state().importRunning);
        ASSERT_TRUE(wf().insert());
        wf().setText("KlWf", "0102G1");
        ASSERT_TRUE(wf().post());
    }
    messages.expect(MsgKind::Error, ProtocolRules::raceExistsMessage("2"));
    EXPECT_FALSE(addProtocol(1, "2", "Gültige Wf"));
    wf().cancel();
}

} // namespace
} // namespace kw::store::test
