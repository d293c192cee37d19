/*
 * Tests the lookups that the entry page runs on the club and boat-type master files. A club
 * abbreviation gives Found with the number, LBox when several records leave the choice open, or
 * Nil. A club name needs both abbreviation and number, compared ignoring case. Lookups read the
 * current table, so edits and deletions take effect at once, and a closed file yields nothing. The
 * boat lookup gives the yardstick and can turn an inactive type active, asking first unless
 * activation is automatic.
 */
#include "MasterFixture.h"

#include "masterdata/BoatTypeLookup.h"
#include "masterdata/ClubLookup.h"

namespace kw::masterdata::test {
namespace {

using Status = LookupResult::Status;

class LookupTest : public MasterFixture {
protected:
    // Built on the fixture's data module, so it sees whatever the fixture's club view posts.
    ClubLookup clubs{dm};
    // Also gets the messages and the error context, because a lookup may ask the operator a
    // question.
    BoatTypeLookup boats{dm, messages, errors};
};

TEST_F(LookupTest, ClubAbbreviationGivesTheNumberOrAsksForAChoice) {
    addClub("SVX", "12345", "Segelverein X");
    addClub("SVX", "23456", "Segelverein X Nord", "#Hauptverein");
    addClub("YCW", "11111");
    addClub("YCW", "22222");
    addClub("ABC", "33333", "", "#a");
    addClub("ABC", "44444", "", "#b");
    addClub("ONE", "55555");
    // Found needs a single answer: either the only record for the abbreviation, or the one record
    // among several whose last added text starts with '#'. No mark or two marks gives LBox with an
    // empty value.
    const struct {
        const char* typed;
        Status status;
        const char* value;
    } cases[] = {
        {"SVX", Status::Found, "23456"}, // several, one marked with "#"
        {"YCW", Status::LBox, ""},       // several, none marked
        {"ABC", Status::LBox, ""},       // several, two marked
        {"ONE", Status::Found, "55555"}, // exactly one
        {"one", Status::Nil, ""},        // the abbreviation is compared as typed
        {"XYZ", Status::Nil, ""},        {"", Status::Nil, ""},
    };
    for (const auto& c : cases) {
        const LookupResult r = clubs.lookUpClub(c.typed);
        EXPECT_EQ(r.status, c.status) << c.typed;
        EXPECT_EQ(r.value, c.value) << c.typed;
    }
    // text() gives the status as its name, and is checked here for two of the statuses.
    EXPECT_EQ(clubs.lookUpClub("YCW").text(), "LBox");
    EXPECT_EQ(clubs.lookUpClub("XYZ").text(), "Nil");
}

TEST_F(LookupTest, ClubNameNeedsAbbreviationAndNumberIgnoringCase) {
    addClub("SVX", "12345", "Segelverein X");
    addClub("SVX", "23456", "Segelverein X Nord");
    addClub("KYC", "0815a", "Kieler \"Yacht\"; DROP TABLE Clubs;--");
    EXPECT_EQ(clubs.clubName("SVX", "23456"), "Segelverein X Nord");
    // Case is ignored for both parts: lower-case abbreviations match, and "0815A" finds "0815a".
    EXPECT_EQ(clubs.clubName("svx", "12345"), "Segelverein X");
    // Quotes, semicolons and dashes in the stored name come back unchanged.
    EXPECT_EQ(clubs.clubName("kyc", "0815A"), "Kieler \"Yacht\"; DROP TABLE Clubs;--");
    EXPECT_EQ(clubs.clubName("SVX", "99999"), "");
    EXPECT_EQ(clubs.clubName("XXX", "12345"), "");
    EXPECT_TRUE(clubs.hasNumber("23456"));
    EXPECT_FALSE(clubs.hasNumber("99999"));
    // An empty number is never found.
    EXPECT_FALSE(clubs.hasNumber(""));
    EXPECT_EQ(clubs.clubOfNumber("12345"), "SVX");
    // clubOfNumber returns an optional, which is empty when no record has the number.
    EXPECT_EQ(clubs.clubOfNumber("99999"), std::nullopt);
}

TEST_F(LookupTest, LookupsFollowChangesAndAClosedFileKnowsNothing) {
    addClub("SVX", "12345", "Segelverein X");
    EXPECT_EQ(clubs.lookUpClub("SVX").value, "12345");
    View& c = view(ViewId::Clubs);
    ASSERT_TRUE(c.locate("Club", {"SVX"}));
    ASSERT_TRUE(c.edit());
    c.setText("DSVNr", "54321");
    // Once the edit is posted, the next lookup already gives the new number, with no reload
    // needed.
    ASSERT_TRUE(c.post());
    EXPECT_EQ(clubs.lookUpClub("SVX").value, "54321");
    EXPECT_EQ(clubs.clubName("SVX", "54321"), "Segelverein X");
    ASSERT_TRUE(c.deleteRecord());
    EXPECT_EQ(clubs.lookUpClub("SVX").status, Status::Nil);

    addClub("SVX", "12345", "Segelverein X");
    // The table is closed directly on the data module, not through the file commands, and the
    // lookups must notice this by themselves.
    dm.table(TableId::Clubs).close();
    EXPECT_FALSE(clubs.isOpen());
    EXPECT_EQ(clubs.lookUpClub("SVX").status, Status::Nil);
    EXPECT_EQ(clubs.clubName("SVX", "12345"), "");
    EXPECT_FALSE(clubs.hasNumber("12345"));
}

TEST_F(LookupTest, BoatTypeGivesItsYardstickAndActivatesAnInactiveType) {
    addBoat("Laser", 113);
    // The empty third argument adds the type as inactive.
    addBoat("Pirat", 113, "");
    addBoat("Folkeboot", 109, "");
    addBoat("J/24", 99);
    addBoat("J/24", 98);
    EXPECT_EQ(boats.lookUpBoat("Laser", false).value, "113");
    // Two records with the same type name give LBox, as with clubs.
    EXPECT_EQ(boats.lookUpBoat("J/24", false).status, Status::LBox);
    EXPECT_EQ(boats.lookUpBoat("Optimist", false).status, Status::Nil);

    // Inactive, the operator says no: found all the same, but stays inactive.
    messages.expect(MsgKind::Confirmation, BoatTypeLookup::inactiveQuestion("Pirat"), Answer::No);
    // Declining still returns the yardstick; only the active mark stays unchanged.
    EXPECT_EQ(boats.lookUpBoat("Pirat", false).value, "113");
    ASSERT_TRUE(view(ViewId::Boote).locate("Boot", {"Pirat"}));
    EXPECT_EQ(view(ViewId::Boote).asText("Aktiv"), "");
    // ... and yes.
    messages.expect(MsgKind::Confirmation, BoatTypeLookup::inactiveQuestion("Pirat"), Answer::Yes);
    EXPECT_EQ(boats.lookUpBoat("Pirat", false).value, "113");
    ASSERT_TRUE(view(ViewId::Boote).locate("Boot", {"Pirat"}));
    EXPECT_EQ(view(ViewId::Boote).asText("Aktiv"), "x");
    // With automatic activation nothing is asked.
    EXPECT_EQ(boats.lookUpBoat("Folkeboot", true).value, "109");
    ASSERT_TRUE(view(ViewId::Boote).locate("Boot", {"Folkeboot"}));
    EXPECT_EQ(view(ViewId::Boote).asText("Aktiv"), "x");
    EXPECT_EQ(BoatTypeLookup::inactiveQuestion("Pirat"),
              "Der Boots-Typ   \"Pirat\"  wurde in der Boote-Datei\rals  i n a k t i v e r  Eintrag gefunden!"
              "\rSoll dieser Bootstyp in den  a k t i v e n  Bestand übernommen werden ?");
}

} // namespace
} // namespace kw::masterdata::test
