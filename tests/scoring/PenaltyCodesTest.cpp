/*
 * Tests the penalty-code table: lookup of a code from its text, the fixed numeric index of each
 * code, the boolean groups in PenaltyCodeInfo, the codes printed in place of a rank, and the order
 * and texts of the pick list. The groups are compared as blank-separated lists of code texts in
 * index order.
 */
#include "scoring/PenaltyCodes.h"

#include <gtest/gtest.h>

namespace kw::scoring {
namespace {

TEST(PenaltyCodes, TextsAreFoundWithoutRegardToCase) {
    EXPECT_EQ(PenaltyCodes::fromText("dnf"), PenaltyCode::DNF);
    // The index of DNF is 3, matching its place in the order tested below.
    EXPECT_EQ(static_cast<int>(PenaltyCodes::fromText("dnf")), 3);
    EXPECT_EQ(PenaltyCodes::fromText("Dpi"), PenaltyCode::DPI);
    EXPECT_EQ(PenaltyCodes::fromText("RDG"), PenaltyCode::RDG);
    // A trailing blank is ignored, but "DN", a code that is too short, gives None just as an
    // unknown text does.
    EXPECT_EQ(PenaltyCodes::fromText("DNF "), PenaltyCode::DNF);
    EXPECT_EQ(PenaltyCodes::fromText(""), PenaltyCode::None);
    EXPECT_EQ(PenaltyCodes::fromText("XYZ"), PenaltyCode::None);
    EXPECT_EQ(PenaltyCodes::fromText("DN"), PenaltyCode::None);
    EXPECT_EQ(PenaltyCodes::text(PenaltyCodes::fromText("ocs")), "OCS");
}

TEST(PenaltyCodes, IndexOrderIsFixed) {
    const char* order[] = {"RDG", "ZFP", "SCP", "DNF", "RET", "OCS", "DSQ", "DNE",
                           "BFD", "SRS", "DNS", "DNC", "DNA", "DGM", "DPI"};
    for (int i = 0; i < PenaltyCodeCount; ++i)
        EXPECT_EQ(static_cast<int>(PenaltyCodes::fromText(order[i])), i);
}

// Each group as a string of the member codes in index order.
std::string members(bool PenaltyCodeInfo::*group) {
    // The group is passed as a pointer to one of the bool members of PenaltyCodeInfo. Every code
    // is read through it in index order, and the codes whose flag is set are joined with single
    // blanks.
    std::string list;
    for (int i = 0; i < PenaltyCodeCount; ++i) {
        const PenaltyCodeInfo& info = PenaltyCodes::info(static_cast<PenaltyCode>(i));
        if (info.*group) list += std::string(list.empty() ? "" : " ") + info.text;
    }
    return list;
}

// The lists print every code but the four rank-keeping ones in place of the rank, DNA included.
TEST(PenaltyCodes, CodesPrintedInPlaceOfTheRank) {
    std::string printed;
    for (int i = 0; i < PenaltyCodeCount; ++i)
        if (PenaltyCodes::isPrintedForRank(static_cast<PenaltyCode>(i)))
            printed +=
                std::string(printed.empty() ? "" : " ") + PenaltyCodes::text(static_cast<PenaltyCode>(i));
    // These are the ten rank-replacing codes plus DNA, that is, every code except RDG, ZFP, SCP
    // and DPI.
    EXPECT_EQ(printed, "DNF RET OCS DSQ DNE BFD SRS DNS DNC DNA DGM");
    EXPECT_FALSE(PenaltyCodes::isPrintedForRank(PenaltyCode::None));
}

TEST(PenaltyCodes, Groups) {
    EXPECT_EQ(members(&PenaltyCodeInfo::rankKeeping), "RDG ZFP SCP DPI");
    EXPECT_EQ(members(&PenaltyCodeInfo::rankReplacing), "DNF RET OCS DSQ DNE BFD SRS DNS DNC DGM");
    EXPECT_EQ(members(&PenaltyCodeInfo::didNotAttend), "DNA");
    EXPECT_EQ(members(&PenaltyCodeInfo::notDiscardable), "DNE DGM");
    EXPECT_EQ(members(&PenaltyCodeInfo::startedWithoutFinish), "DNF RET OCS DSQ DNE BFD SRS DGM");
    EXPECT_EQ(members(&PenaltyCodeInfo::notFinished), "DNF OCS BFD SRS DNS DNC DNA DGM");
    EXPECT_EQ(members(&PenaltyCodeInfo::noStoppedTime), "DNF OCS BFD DNS DNC DNA");
    EXPECT_EQ(members(&PenaltyCodeInfo::notStarted), "OCS BFD DNS DNC DNA");
    EXPECT_EQ(members(&PenaltyCodeInfo::withPointsField), "RDG SCP DPI");
}

TEST(PenaltyCodes, RetIsRankReplacingButMayKeepPlaceAndTime) {
    const PenaltyCodeInfo& ret = PenaltyCodes::info(PenaltyCode::RET);
    EXPECT_TRUE(ret.rankReplacing);
    EXPECT_FALSE(ret.notFinished);
    EXPECT_FALSE(ret.noStoppedTime);
}

TEST(PenaltyCodes, PickListOrderAndTexts) {
    // Each line holds the code's three letters, a tab, then the text. The pick-list order differs
    // from the index order.
    auto lines = PenaltyCodes::pickList();
    EXPECT_EQ(lines[0], "DNC\tNicht gestartet, Boot war n i c h t im Startgebiet");
    EXPECT_EQ(lines[3], "ZFP\t20%-Strafe (Z-Flagge) nach Regel 30.2");
    EXPECT_EQ(lines[9], "DNE\tDisqualifiziert(anders als DGM), Streicher nicht möglich, Regel 90.3(b)");
    EXPECT_EQ(lines[14], "DNA\tNicht angereist, bei längerer Wettfahrt-Serie");
    std::string codes;
    for (const auto& line : lines)
        codes += line.substr(0, 3) + " ";
    EXPECT_EQ(codes, "DNC DNS OCS ZFP BFD SCP DNF RET DSQ DNE DGM SRS RDG DPI DNA ");
}

} // namespace
} // namespace kw::scoring
