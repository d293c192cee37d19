/*
 * Tests the rules run when club, boat-type and sailor master records are posted through the
 * fixture's views: suffix indexes, duplicate and empty-field warnings, the yardstick range, the
 * Aktiv flag and the sailor key. Each expected message is registered with messages.expect before
 * the post that raises it. A refused post leaves the view open, so each test cancels it
 * afterwards.
 */
#include "RulesFixture.h"

#include "store/BoatTypeRules.h"
#include "store/ClubRules.h"

namespace kw::store::test {
namespace {

class MasterRulesTest : public RulesFixture {
protected:
    // Returns the post result so that refused inserts can be asserted. The insert itself is
    // expected to succeed.
    bool addClub(const std::string& club, const std::string& number) {
        View& c = view(ViewId::Clubs);
        EXPECT_TRUE(c.insert());
        c.setText("Club", club);
        c.setText("DSVNr", number);
        return c.post();
    }
    bool addBoat(const std::string& boat, int yardstick, const std::string& active = "x") {
        View& b = view(ViewId::Boote);
        EXPECT_TRUE(b.insert());
        b.setText("Boot", boat);
        b.setInt("Yst", yardstick);
        b.setText("Aktiv", active);
        return b.post();
    }
};

// Clubs 01 to 03 are created and 02 is deleted, leaving a gap. The next "SVX" fills 02 instead of
// taking 04.
TEST_F(MasterRulesTest, ClubIndexTakesTheFirstFreeSuffix) {
    ASSERT_TRUE(addClub("SVX", "1001"));
    EXPECT_EQ(view(ViewId::Clubs).asText("ClubIndex"), "SVX     01");
    ASSERT_TRUE(addClub("SVX", "1002"));
    ASSERT_TRUE(addClub("SVX", "1003"));
    // Leave suffixes 01 and 03.
    ASSERT_TRUE(view(ViewId::Clubs).locate("ClubIndex", {"SVX     02"}));
    ASSERT_TRUE(view(ViewId::Clubs).deleteRecord());
    ASSERT_TRUE(addClub("SVX", "1004"));
    EXPECT_EQ(view(ViewId::Clubs).asText("ClubIndex"), "SVX     02");

    messages.expect(MsgKind::Warning, ClubRules::duplicateMessage("SVX", "1003"));
    // The same abbreviation with the same DSV number is refused with a warning.
    EXPECT_FALSE(addClub("SVX", "1003"));
    view(ViewId::Clubs).cancel();
    // The message uses \r for line breaks, and the spacing inside "n i c h t" is checked exactly.
    EXPECT_EQ(
        ClubRules::duplicateMessage("SVX", "1003"),
        "Die Clubabkürzung \"SVX\" mit der DSV-Nr \"1003\"\rexistiert bereits!\rEine doppelte Speicherung "
        "ist  n i c h t  möglich.");

    messages.expect(MsgKind::Warning, ClubRules::emptyAbbreviationMessage());
    EXPECT_FALSE(addClub("", "1"));
    view(ViewId::Clubs).cancel();
    // The rows are 01, the new 02 and 03. Neither refused insert was stored.
    EXPECT_EQ(rowCount(TableId::Clubs), 3);
}

// A post that changes only the remark keeps the existing index, with no new suffix assigned.
TEST_F(MasterRulesTest, ARemarkAloneIsStoredWithoutChecks) {
    ASSERT_TRUE(addClub("SVX", "1001"));
    ASSERT_TRUE(addClub("SVX", "1002"));
    View& c = view(ViewId::Clubs);
    ASSERT_TRUE(c.locate("ClubIndex", {"SVX     02"}));
    ASSERT_TRUE(c.edit());
    c.setText("Bemerkung", "Hafen Nord");
    ASSERT_TRUE(c.post());
    EXPECT_EQ(c.asText("ClubIndex"), "SVX     02") << "no new suffix for an unchanged club";

    ASSERT_TRUE(addBoat("Optimist", 123));
    View& b = view(ViewId::Boote);
    ASSERT_TRUE(b.edit());
    b.setText("Bemerkung", "Jugend");
    ASSERT_TRUE(b.post());
    EXPECT_EQ(b.asText("BootIndex"), std::string("Optimist") + std::string(22, ' ') + "01");
}

// Yardsticks from 10 to 999 are accepted. The stored 10 and 999 are both named "Laser", so the
// second one gets suffix 02, and Ystick holds the same value as text.
TEST_F(MasterRulesTest, BoatTypeYardstickMustHaveTwoOrThreeDigits) {
    const struct {
        int yardstick;
        bool accepted;
    } cases[] = {{9, false}, {10, true}, {999, true}, {1000, false}};
    for (const auto& c : cases) {
        if (!c.accepted) messages.expect(MsgKind::Error, BoatTypeRules::yardstickRangeMessage());
        EXPECT_EQ(addBoat("Laser", c.yardstick), c.accepted) << c.yardstick;
        if (!c.accepted) view(ViewId::Boote).cancel();
    }
    EXPECT_EQ(rowCount(TableId::Boote), 2);
    ASSERT_TRUE(view(ViewId::Boote).locate("Yst", {999}));
    EXPECT_EQ(view(ViewId::Boote).asText("Ystick"), "999");
    EXPECT_EQ(view(ViewId::Boote).asText("BootIndex"), std::string("Laser") + std::string(25, ' ') + "02");

    // A yardstick of 0 raises its own warning, not the range error.
    messages.expect(MsgKind::Warning, BoatTypeRules::noYardstickMessage());
    EXPECT_FALSE(addBoat("Pirat", 0));
    view(ViewId::Boote).cancel();
    messages.expect(MsgKind::Warning, BoatTypeRules::emptyNameMessage());
    EXPECT_FALSE(addBoat("", 100));
    view(ViewId::Boote).cancel();
}

// An uppercase "X" and an empty value are accepted. "y" is refused with an error, and the view
// stays in Edit.
TEST_F(MasterRulesTest, ActiveIsAnXOrEmpty) {
    ASSERT_TRUE(addBoat("Pirat", 113, "X"));
    ASSERT_TRUE(addBoat("Jolle", 110, ""));
    View& b = view(ViewId::Boote);
    ASSERT_TRUE(b.edit());
    b.setText("Aktiv", "y");
    messages.expect(MsgKind::Error, BoatTypeRules::activeMessage());
    EXPECT_FALSE(b.post());
    EXPECT_EQ(b.state(), ViewState::Edit);
}

// Changing SNr rebuilds SSNr, right-aligned in 10 characters, and replaces the value stored
// before.
TEST_F(MasterRulesTest, SailorMasterKeyFollowsTheSailNumber) {
    View& s = view(ViewId::Stamm);
    ASSERT_TRUE(s.insert());
    s.setText("SNr", "123");
    s.setText("SSNr", "       123");
    ASSERT_TRUE(s.post());
    ASSERT_TRUE(s.edit());
    s.setText("SNr", "4567");
    ASSERT_TRUE(s.post());
    EXPECT_EQ(s.asText("SSNr"), "      4567");
}

} // namespace
} // namespace kw::store::test
