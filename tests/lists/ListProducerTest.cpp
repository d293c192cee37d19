/*
 * Checks which classes ListProducer prints and in what order, using a ScoredRegatta whose class 3
 * holds scored results. Its scripted message box expects each warning and supplies the answer to
 * each question.
 */
#include "lists/ListProducer.h"
#include "DocumentQuery.h"
#include "ScoredRegatta.h"
#include "lists/ListKinds.h"

#include <gtest/gtest.h>

namespace kw::lists {
namespace {

using platform::Answer;
using platform::MsgKind;
using test::columnTexts;
using test::ScoredRegatta;

TEST(ListProducer, CapacityQuestionDecidesWhetherTheClassPrints) {
    ScoredRegatta r;
    // Answering No to the capacity warning prints nothing. The same fixture then answers Yes and
    // gets one page.
    r.platform.messages.expect(MsgKind::Warning, ListProducer::kCapacityQuestion, Answer::No);
    EXPECT_TRUE(r.produce(ListKind::FourRaces).pages.empty());

    r.platform.messages.expect(MsgKind::Warning, ListProducer::kCapacityQuestion, Answer::Yes);
    const Document d = r.produce(ListKind::FourRaces);
    ASSERT_EQ(d.pages.size(), 1u);
    // The list prints the print-mode run's result in its order: totals 1+1+(3)=2, (3)+3+1=4 and
    // (2)+2+2=4, the tie broken by the better single score.
    EXPECT_EQ(columnTexts(d, "sailno"), (std::vector<std::string>{"101", "103", "102"}));
    EXPECT_EQ(columnTexts(d, "rank"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(columnTexts(d, "total"), (std::vector<std::string>{"2,0", "4,0", "4,0"}));
    // Counted scores carry a trailing blank so that they line up with the discarded scores in
    // parentheses.
    EXPECT_EQ(columnTexts(d, "race1.pts"), (std::vector<std::string>{"1,0 ", "(3,0)", "(2,0)"}));
    EXPECT_EQ(columnTexts(d, "race2.pts").size(), 3u);
    EXPECT_TRUE(columnTexts(d, "race3.pts").empty());
    EXPECT_TRUE(columnTexts(d, "race4.pts").empty());
    EXPECT_TRUE(columnTexts(d, "race5.pts").empty());
    // Stored status final: the organiser block and the legend of the discard.
    EXPECT_FALSE(columnTexts(d, "organiser").empty());
    EXPECT_EQ(columnTexts(d, "legend"), std::vector<std::string>{"( ) = Streicher"});
}

// No message is scripted here, so this layout must print without asking the capacity question.
TEST(ListProducer, LayoutsWithoutLimitPrintWithoutAsking) {
    ScoredRegatta r;
    const Document d = r.produce(ListKind::SixRaces);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(columnTexts(d, "race5.pts"), (std::vector<std::string>{"(3,0)", "1,0 ", "2,0 "}));
}

TEST(ListProducer, SingleRaceListOrdersByThatRaceAndLeavesTheStoredResultAlone) {
    ScoredRegatta r;
    const Document d = r.produce(ListKind::SingleRace, 5);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(columnTexts(d, "sailno"), (std::vector<std::string>{"103", "102", "101"}));
    EXPECT_EQ(columnTexts(d, "place"), (std::vector<std::string>{"1", "2", "3"}));
    // A single-race list orders by that race's places, 103 first, and leaves class 3's stored
    // Gewert_Wf value as the fixture set it.
    EXPECT_EQ(r.klass(3, "Gewert_Wf"), "110010000000000");
}

// Class 4 exists but has no results; the run warns about it, and only class 3 yields a page.
TEST(ListProducer, ClassWithoutResultsIsSkippedWithTheRunsWarning) {
    ScoredRegatta r;
    r.addClass(4);
    r.platform.messages.expect(MsgKind::Warning,
                               "Für die Klassen-Nr. 4  wurden bisher keine Ergebnisse eingegeben!");
    ListOptions options;
    options.kind = ListKind::SixRaces;
    options.classes = {3, 4};
    ListProducer producer(r.tables.dm, r.engine, r.platform.messages, r.metrics);
    const Document d = producer.produce(options, r.frame);
    EXPECT_EQ(d.pages.size(), 1u);
}

} // namespace
} // namespace kw::lists

namespace kw::lists {
namespace {

// After class 3's Gewert_Wf is overwritten through the view's findKey, edit, setText and post
// sequence, the producer warns with noRaceScoredMessage and prints no page.
TEST(ListProducer, ClassNeverScoredIsSkippedWithAWarning) {
    test::ScoredRegatta r;
    store::View& k = r.view(store::ViewId::Klass);
    k.findKey({3});
    k.edit();
    k.setText("Gewert_Wf", "000000000000000");
    k.post();
    r.platform.messages.expect(platform::MsgKind::Warning, ListProducer::noRaceScoredMessage(3));
    EXPECT_TRUE(r.produce(ListKind::SixRaces).pages.empty());
}

} // namespace
} // namespace kw::lists
