#include "lists/ListProducer.h"
#include "DocumentQuery.h"
#include "lists/ListKinds.h"
#include "scoring/RegattaFixture.h"

#include <gtest/gtest.h>

namespace kw::lists {
namespace {

using platform::Answer;
using platform::MsgKind;
using test::columnTexts;

// Class 3 with three boats scored in races 1, 2 and 5 (stored marks), one discard.
struct ScoredRegatta : scoring::test::RegattaFixture {
    ScoredRegatta() {
        addClass(3);
        b1 = addEntry("101", 3);
        b2 = addEntry("102", 3);
        b3 = addEntry("103", 3);
        for (int w : {1, 2, 5}) {
            addResult(b1, w, {{"GesegRang", w == 5 ? "3" : "1"}});
            addResult(b2, w, {{"GesegRang", "2"}});
            addResult(b3, w, {{"GesegRang", w == 5 ? "1" : "3"}});
        }
        store::View& k = view(store::ViewId::Klass);
        k.findKey({3});
        k.edit();
        k.setText("Gewert_Wf", "110010000000000");
        k.setInt("Anz_Strei", 1);
        k.setInt("Erg_Status", 2);
        k.setInt("DrProtokoll", 0);
        k.post();
        params.at(3).Discards = 1;
        frame.RegName = "Herbstpokal";
    }
    Document produce(int kind, int race = 0) {
        ListOptions options;
        options.kind = kind;
        options.classes = {3};
        options.race = race;
        ListProducer producer(tables.dm, engine, platform.messages, metrics);
        return producer.produce(options, frame);
    }
    std::string b1, b2, b3;
    FrameData frame;
    EstimatedFontMetrics metrics;
};

TEST(ListProducer, CapacityQuestionDecidesWhetherTheClassPrints) {
    ScoredRegatta r;
    r.platform.messages.expect(MsgKind::Warning, ListProducer::kCapacityQuestion, Answer::No);
    EXPECT_TRUE(r.produce(kFourRaces).pages.empty());

    r.platform.messages.expect(MsgKind::Warning, ListProducer::kCapacityQuestion, Answer::Yes);
    const Document d = r.produce(kFourRaces);
    ASSERT_EQ(d.pages.size(), 1u);
    // The list prints the print-mode run's result in its order: totals 1+1+(3)=2, (3)+3+1=4 and
    // (2)+2+2=4, the tie broken by the better single score.
    EXPECT_EQ(columnTexts(d, "sailno"), (std::vector<std::string>{"101", "103", "102"}));
    EXPECT_EQ(columnTexts(d, "rank"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(columnTexts(d, "total"), (std::vector<std::string>{"2,0", "4,0", "4,0"}));
    EXPECT_EQ(columnTexts(d, "race1.pts"), (std::vector<std::string>{"1,0 ", "(3,0)", "(2,0)"}));
    EXPECT_EQ(columnTexts(d, "race2.pts").size(), 3u);
    EXPECT_TRUE(columnTexts(d, "race3.pts").empty());
    EXPECT_TRUE(columnTexts(d, "race4.pts").empty());
    EXPECT_TRUE(columnTexts(d, "race5.pts").empty());
    // Stored status final: the organiser block and the legend of the discard.
    EXPECT_FALSE(columnTexts(d, "organiser").empty());
    EXPECT_EQ(columnTexts(d, "legend"), std::vector<std::string>{"( ) = Streicher"});
}

TEST(ListProducer, LayoutsWithoutLimitPrintWithoutAsking) {
    ScoredRegatta r;
    const Document d = r.produce(kSixRaces);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(columnTexts(d, "race5.pts"), (std::vector<std::string>{"(3,0)", "1,0 ", "2,0 "}));
}

TEST(ListProducer, SingleRaceListOrdersByThatRaceAndLeavesTheStoredResultAlone) {
    ScoredRegatta r;
    const Document d = r.produce(kSingleRace, 5);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(columnTexts(d, "sailno"), (std::vector<std::string>{"103", "102", "101"}));
    EXPECT_EQ(columnTexts(d, "place"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(r.klass(3, "Gewert_Wf"), "110010000000000");
}

TEST(ListProducer, ClassWithoutResultsIsSkippedWithTheRunsWarning) {
    ScoredRegatta r;
    r.addClass(4);
    r.platform.messages.expect(MsgKind::Warning,
                               "Für die Klassen-Nr. 4  wurden bisher keine Ergebnisse eingegeben!");
    ListOptions options;
    options.kind = kSixRaces;
    options.classes = {3, 4};
    ListProducer producer(r.tables.dm, r.engine, r.platform.messages, r.metrics);
    const Document d = producer.produce(options, r.frame);
    EXPECT_EQ(d.pages.size(), 1u);
}

} // namespace
} // namespace kw::lists
