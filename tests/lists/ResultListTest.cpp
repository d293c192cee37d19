/*
 * Tests how result lists are laid out, through layOutResultList and the cell formatters rankCell,
 * pointsCell, pointsOrCodeCell and markCell. Each layout test fills a ResultListInput for one
 * class through Fixture, picks a list kind and a race marks string, and then reads the Document
 * back by column name with columnTexts, hasText and textBeside. Boats come from boat(). Their
 * races come from placed() for a ranked finish or coded() for a penalty code. A negative points
 * value marks a discarded race, which prints in brackets. The single-race tests also call
 * singleRacePlaces on a plain vector of results.
 */
#include "lists/ResultList.h"
#include "DocumentQuery.h"
#include "lists/ListKinds.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace kw::lists {
namespace {

using scoring::PenaltyCode;
using scoring::RaceResult;
using test::columnTexts;
using test::hasText;
using test::textBeside;

// Rank and ResultRank both get the same place, and Code keeps its default. Negative points make
// the race a discard, so placed(1, -1) prints as "(1,0)".
RaceResult placed(int rank, float points) {
    RaceResult r;
    r.Rank = std::int16_t(rank);
    r.ResultRank = std::int16_t(rank);
    r.Points = points;
    return r;
}

// Only Code and Points are set, so Rank stays at its default. Tests that need a rank, a redress or
// Z flags set them on the result afterwards. Negative points mark a discard: coded(DNF, -13)
// prints as "(13,0)" or "(DNF)", depending on the layout.
RaceResult coded(PenaltyCode code, float points) {
    RaceResult r;
    r.Code = code;
    r.Points = points;
    return r;
}

// Six person slots are made but only the helmsman and crew are filled. Both names carry the sail
// number, so a test can tell which boat a name line belongs to. rankingPoints is fixed, and the rl
// column only shows it on a final list.
ResultBoat boat(const std::string& rank, const std::string& sailNo, const std::string& total) {
    ResultBoat b;
    b.rank = rank;
    b.nat = "GER";
    b.sailNo = sailNo;
    b.persons.resize(6);
    b.persons[0] = {"Helm " + sailNo, "", "KYC", "10101"};
    b.persons[1] = {"Crew " + sailNo, "", "KYC", "10102"};
    b.total = total;
    b.rankingPoints = "99,50";
    return b;
}

// Members are initialised in declaration order, so messages must come before notices and frame
// before listFrame, because each is built from the ones above it.
struct Fixture {
    // The default is a two-person class scored by place with low points. Wind data stays off
    // unless a test turns it on.
    Fixture() {
        frame.RegName = "Herbstpokal";
        frame.Land = true;
        input.klass.classNo = 1;
        input.klass.name = "Pirat";
        input.klass.scoringKind = store::ScoringKind::Class;
        input.klass.resultKind = store::ResultKind::Place;
        input.klass.pointsSystem = store::PointsSystem::LowPoint;
        input.klass.crewSize = 2;
        input.choices.windData = false;
    }
    // The marks string has 15 characters, one for each race. In the tests a '0' leaves a race
    // unscored, and "110010000000000" scores races 1, 2 and 5. The same input is reused on every
    // call, so one test can lay out several kinds from the same boats.
    Document layOut(ListKind kind, const std::string& marks) {
        input.choices.kind = kind;
        input.klass.marks = scoring::RaceMarks(marks);
        return layOutResultList(input, listFrame, metrics);
    }
    FrameData frame;
    kw::test::ScriptedMessageBox messages;
    PictureNotices notices{messages};
    ListFrame listFrame{frame, notices};
    EstimatedFontMetrics metrics;
    ResultListInput input;
};

// Race 5 has a result and is marked scored, but the four-race layout has no race5 column, so its
// "4,0 " appears nowhere. Races 3 and 4 are inside the layout but marked '0', so their cells stay
// empty while the header still names race 4.
TEST(ResultList, RacesBeyondTheLayoutAreMissingAndUnscoredRacesStayEmpty) {
    Fixture f;
    ResultBoat b = boat("1", "101", "7,0");
    b.races[0] = placed(1, 1);
    b.races[1] = placed(2, 2);
    b.races[4] = placed(4, 4);
    f.input.boats = {b};
    const Document d = f.layOut(ListKind::FourRaces, "110010000000000");
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& p = d.pages[0];
    EXPECT_EQ(columnTexts(p, "race1.rank"), std::vector<std::string>{"1"});
    EXPECT_EQ(columnTexts(p, "race1.pts"), std::vector<std::string>{"1,0 "});
    EXPECT_EQ(columnTexts(p, "race2.pts"), std::vector<std::string>{"2,0 "});
    EXPECT_TRUE(columnTexts(p, "race3.pts").empty());
    EXPECT_TRUE(columnTexts(p, "race4.pts").empty());
    EXPECT_TRUE(columnTexts(p, "race5.pts").empty());
    EXPECT_FALSE(hasText(p, "4,0 "));
    EXPECT_EQ(columnTexts(p, "header").size() > 0, true);
    EXPECT_TRUE(hasText(p, "4. Wettf."));
}

// Race 3 carries a '3' in the marks string. The three-race and four-race handicap layouts drop its
// points cell, while the four- and six-race layouts keep it. Race 2, marked '1', prints in every
// case.
TEST(ResultList, FinalSeriesRaceIsLeftOutByTheThreeRaceAndHandicapLayoutsOnly) {
    const struct {
        ListKind kind;
        bool shown;
    } cases[] = {{ListKind::ThreeRaces, false},
                 {ListKind::FourRacesHandicap, false},
                 {ListKind::FourRaces, true},
                 {ListKind::SixRaces, true}};
    for (const auto& c : cases) {
        // A fresh Fixture for each case, so nothing set by one layout carries over to the next.
        Fixture f;
        ResultBoat b = boat("1", "101", "6,0");
        for (int w = 0; w < 3; ++w)
            b.races[std::size_t(w)] = placed(w + 1, float(w + 1));
        f.input.boats = {b};
        const Document d = f.layOut(c.kind, "113000000000000");
        EXPECT_EQ(columnTexts(d, "race3.pts").size(), c.shown ? 1u : 0u) << c.kind;
        EXPECT_EQ(columnTexts(d, "race2.pts").size(), 1u) << c.kind;
    }
}

// A DNF with negative points is a discarded coded race. The six- and fifteen-race layouts bracket
// the code in the points column. The four-race layout puts the code in the rank column and the
// discarded 13 points in brackets.
TEST(ResultList, RankReplacingCodeInADiscardedRace) {
    Fixture f;
    ResultBoat b = boat("3", "101", "10,0");
    b.races[0] = coded(PenaltyCode::DNF, -13);
    b.races[1] = placed(4, 4);
    f.input.boats = {b};
    for (ListKind kind : {ListKind::SixRaces, ListKind::FifteenRaces}) {
        const Document d = f.layOut(kind, "110000000000000");
        EXPECT_EQ(columnTexts(d, "race1.pts"), std::vector<std::string>{"(DNF)"}) << kind;
        EXPECT_EQ(columnTexts(d, "race2.pts"), std::vector<std::string>{"4,0 "}) << kind;
    }
    const Document d = f.layOut(ListKind::FourRaces, "110000000000000");
    EXPECT_EQ(columnTexts(d, "race1.rank"), std::vector<std::string>{"DNF"});
    EXPECT_EQ(columnTexts(d, "race1.pts"), std::vector<std::string>{"(13,0)"});
}

// Each row pairs a result with its four expected cells. Points print with a decimal comma and a
// trailing space, or in brackets when negative. In these rows only DSQ swaps its points for the
// code in pointsOrCodeCell, while RDG, SCP, DPI and ZFP keep their points. The mark letter follows
// the code once Redress or ZFlags is set: w for RDG, s for SCP, d for DPI and z for ZFP. A place
// of 0 leaves the rank cell empty.
TEST(ResultList, CellsOfCodesAndMarks) {
    const struct {
        RaceResult result;
        const char* rank;
        const char* points;
        const char* pointsOrCode;
        const char* mark;
    } cases[] = {
        {placed(3, 3), "3", "3,0 ", "3,0 ", ""},
        {placed(0, 0), "", "0,0 ", "0,0 ", ""},
        {coded(PenaltyCode::DSQ, 19), "DSQ", "19,0 ", "DSQ ", ""},
        {[] {
             // The rank of 7 is ignored: the rank cell still shows RDG.
             RaceResult r = coded(PenaltyCode::RDG, 2.5f);
             r.Rank = 7;
             r.Redress = 2.5f;
             return r;
         }(),
         "RDG", "2,5 ", "2,5 ", "w"},
        {[] {
             RaceResult r = coded(PenaltyCode::SCP, -6);
             r.Redress = 2;
             return r;
         }(),
         "SCP", "(6,0)", "(6,0)", "s"},
        {[] {
             RaceResult r = coded(PenaltyCode::DPI, 5);
             r.Redress = 1;
             return r;
         }(),
         "DPI", "5,0 ", "5,0 ", "d"},
        {[] {
             RaceResult r = coded(PenaltyCode::ZFP, 4.8f);
             r.ZFlags = 1;
             return r;
         }(),
         "ZFP", "4,8 ", "4,8 ", "z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rankCell(c.result), c.rank);
        EXPECT_EQ(pointsCell(c.result), c.points);
        EXPECT_EQ(pointsOrCodeCell(c.result), c.pointsOrCode);
        EXPECT_EQ(markCell(c.result), c.mark);
    }
}

// DNA replaces the rank like the ten other codes that are not rank-keeping, though the run scores
// it apart from them; a discarded 1-point race is bracketed like every discard.
TEST(ResultList, DnaInPlaceOfTheRankAndADiscardedOnePointRace) {
    // DNA with 5 points gives "DNA " in pointsOrCodeCell and with -5 gives "(DNA)", the same
    // bracketing as a discarded place.
    EXPECT_EQ(rankCell(coded(PenaltyCode::DNA, 5)), "DNA");
    EXPECT_EQ(pointsOrCodeCell(coded(PenaltyCode::DNA, 5)), "DNA ");
    EXPECT_EQ(pointsOrCodeCell(coded(PenaltyCode::DNA, -5)), "(DNA)");
    EXPECT_EQ(pointsCell(placed(1, -1)), "(1,0)");
    EXPECT_EQ(pointsOrCodeCell(placed(1, -1)), "(1,0)");

    // A yardstick class timed by stopped time lays out the single-race list with the time columns.
    // Boat b's DNA fills both place and elapsed. Boat a's 3723 seconds prints as 01:02:03, that is
    // 3600 + 120 + 3.
    Fixture f;
    f.input.klass.scoringKind = store::ScoringKind::Yardstick;
    f.input.klass.resultKind = store::ResultKind::StoppedTime;
    ResultBoat a = boat("1", "101", "");
    a.races[0] = placed(1, 1);
    a.races[0].Elapsed = 3723;
    ResultBoat b = boat("2", "102", "");
    b.races[0] = coded(PenaltyCode::DNA, 3);
    f.input.boats = {a, b};
    f.input.choices.race = 1;
    const Document timed = f.layOut(ListKind::SingleRace, "000000000000000");
    EXPECT_EQ(columnTexts(timed.pages[0], "place"), (std::vector<std::string>{"1", "DNA"}));
    EXPECT_EQ(columnTexts(timed.pages[0], "elapsed"), (std::vector<std::string>{"01:02:03", "DNA"}));

    // Left at the default place scoring, the same two boats print DNA once, in the redress column
    // of boat b.
    Fixture g;
    g.input.boats = {a, b};
    g.input.choices.race = 1;
    const Document ranked = g.layOut(ListKind::SingleRace, "000000000000000");
    EXPECT_EQ(columnTexts(ranked.pages[0], "redress"), std::vector<std::string>{"DNA"});
}

// Status 0, 1 and 2 choose the title prefix. Only status 2 prints the rl column with the ranking
// points, while the total prints under every status.
TEST(ResultList, RankingListPointsOnlyOnAFinalList) {
    for (int status : {0, 1, 2}) {
        Fixture f;
        ResultBoat b = boat("1", "101", "1,0");
        b.races[0] = placed(1, 1);
        f.input.boats = {b};
        f.input.choices.status = status;
        const Document d = f.layOut(ListKind::SixRaces, "100000000000000");
        EXPECT_EQ(columnTexts(d, "rl").size(), status == 2 ? 1u : 0u) << status;
        EXPECT_EQ(columnTexts(d, "total"), std::vector<std::string>{"1,0"});
        EXPECT_EQ(columnTexts(d, "title"),
                  std::vector<std::string>{std::string(status == 2   ? "Ergebnis:  "
                                                       : status == 1 ? "Zwischenergebnis:  "
                                                                     : "Vorläufiges Zwischenergebnis:  ") +
                                           "Pirat"});
    }
}

// Forty boats with crew size 3 run over two pages. Rank i + 1 goes with sail number 500 - i.
// Even-indexed boats have a third person, so boat 500 takes three name lines and boat 499 takes
// two.
TEST(ResultList, BoatsInTheirOrderWithCrewBelowTheHelmsman) {
    Fixture f;
    f.input.klass.crewSize = 3;
    std::vector<ResultBoat> boats;
    for (int i = 0; i < 40; ++i) {
        ResultBoat b = boat(std::to_string(i + 1), std::to_string(500 - i), std::to_string(i + 1) + ",0");
        b.races[0] = placed(i + 1, float(i + 1));
        if (i % 2 == 0) b.persons[2] = {"Third " + std::to_string(i), "", "", ""};
        boats.push_back(b);
    }
    f.input.boats = boats;
    const Document d = f.layOut(ListKind::FourRaces, "100000000000000");
    ASSERT_EQ(d.pages.size(), 2u);
    const std::vector<std::string> ranks = columnTexts(d, "rank");
    ASSERT_EQ(ranks.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(ranks[std::size_t(i)], std::to_string(i + 1));
    // helmsman, crew and (every other boat) the third person, one below the other
    const std::vector<std::string> names = columnTexts(d.pages[0], "name");
    EXPECT_EQ(names[0], "Helm 500");
    EXPECT_EQ(names[1], "Crew 500");
    EXPECT_EQ(names[2], "Third 0");
    EXPECT_EQ(names[3], "Helm 499");
    EXPECT_EQ(names[4], "Crew 499");
    EXPECT_EQ(names[5], "Helm 498");
    // The helmsman's line of boat 499 carries that boat's sail number.
    EXPECT_EQ(textBeside(d.pages[0], "Helm 499", "name", "sailno"), "499");
}

// With races 13 and up marked scored, races 13 to 15 move to a second line. The race13 cell sits
// at the same x as race1 and 3.7 mm below it, and the header shows "W 13" in place of the group
// header "Punkte pro Wettfahrt".
TEST(ResultList, FifteenRaceListMovesRaces13To15ToASecondLine) {
    Fixture f;
    f.input.klass.crewSize = 1;
    ResultBoat b = boat("1", "101", "13,0");
    for (int w = 1; w <= 13; ++w)
        b.races[std::size_t(w - 1)] = placed(1, float(w));
    f.input.boats = {b};
    Document d = f.layOut(ListKind::FifteenRaces, "111111111111100");
    const Page& p = d.pages[0];
    EXPECT_TRUE(hasText(p, "W 13"));
    EXPECT_FALSE(hasText(p, "Punkte pro Wettfahrt"));
    const TextRun* r1 = nullptr;
    const TextRun* r13 = nullptr;
    for (const TextRun& t : p.texts) {
        if (t.column == "race1.pts") r1 = &t;
        if (t.column == "race13.pts") r13 = &t;
    }
    ASSERT_TRUE(r1 && r13);
    EXPECT_EQ(r13->text, "13,0 ");
    EXPECT_NEAR(r13->x, r1->x, 1e-9);
    EXPECT_NEAR(r13->y - r1->y, 3.7, 1e-9);
    // Without races 13 to 15 the group header stands over the races and one line suffices.
    d = f.layOut(ListKind::FifteenRaces, "111111111111000");
    EXPECT_TRUE(hasText(d.pages[0], "Punkte pro Wettfahrt"));
    EXPECT_FALSE(hasText(d.pages[0], "W 13"));
}

// The english flag switches the headers to English. YachtNa_SNr together with BugNr_SNr gives a
// yacht column headed "Bug-Nr" in place of "Yachtname", and it prints the boat's yacht text "12".
TEST(ResultList, EnglishHeadersAndBowNumbersBeforeYachtNames) {
    Fixture f;
    f.frame.english = true;
    f.frame.YachtNa_SNr = true;
    f.frame.BugNr_SNr = true;
    ResultBoat b = boat("1", "101", "1,0");
    b.yacht = "12";
    b.races[0] = placed(1, 1);
    f.input.boats = {b};
    const Document d = f.layOut(ListKind::FourRaces, "100000000000000");
    const Page& p = d.pages[0];
    for (const char* text :
         {"Pos", "Ctry", "Sail No", "Race 1", "Pts", "Total", "Bug-Nr", "Helmsman", "Crew"})
        EXPECT_TRUE(hasText(p, text)) << text;
    EXPECT_FALSE(hasText(p, "Yachtname"));
    EXPECT_EQ(columnTexts(p, "yacht"), std::vector<std::string>{"12"});
}

// Ten finishers take places 1 to 10, then DNF gets 11 and DNA gets 12. Once the DNF is erased, the
// DNA at index 10 gets 11, so coded boats count on from the boats listed before them.
TEST(SingleRaceList, PlacesOfCodedBoatsFollowTheFinishers) {
    std::vector<RaceResult> results;
    for (int i = 1; i <= 10; ++i)
        results.push_back(placed(i, float(i)));
    results.push_back(coded(PenaltyCode::DNF, 11));
    results.push_back(coded(PenaltyCode::DNA, 12));
    std::vector<int> places = singleRacePlaces(results);
    EXPECT_EQ(places[10], 11);
    EXPECT_EQ(places[11], 12);
    results.erase(results.begin() + 10);
    places = singleRacePlaces(results);
    EXPECT_EQ(places[10], 11);
    EXPECT_EQ(places[0], 1);
}

// Boat z scores ZFP with ZFlags 2 in race 3. The rank layout prints "ZFP  40%" in the redress
// column and z in the mark column, while place, corrrank and sailed all read 1 and 2.
TEST(SingleRaceList, RankLayoutShowsZFlagPenaltyAsPercent) {
    Fixture f;
    ResultBoat a = boat("1", "101", "");
    a.races[2] = placed(1, 1);
    ResultBoat z = boat("2", "102", "");
    z.races[2] = coded(PenaltyCode::ZFP, 2.4f);
    z.races[2].Rank = 2;
    z.races[2].ZFlags = 2;
    f.input.boats = {a, z};
    f.input.choices.race = 3;
    const Document d = f.layOut(ListKind::SingleRace, "000000000000000");
    const Page& p = d.pages[0];
    EXPECT_EQ(columnTexts(p, "redress"), std::vector<std::string>{"ZFP  40%"});
    EXPECT_EQ(columnTexts(p, "mark"), std::vector<std::string>{"z"});
    EXPECT_EQ(columnTexts(p, "place"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(columnTexts(p, "corrrank"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(columnTexts(p, "sailed"), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(hasText(p, "Berech.Rang"));
}

// Boat a's corrected 3384 seconds prints as 00:56:24, that is 56 × 60 + 24. Boat b's DNF fills
// place and elapsed but no corrected time, and only boat a has a factor to print.
TEST(SingleRaceList, TimeLayoutForHandicapClasses) {
    Fixture f;
    f.input.klass.scoringKind = store::ScoringKind::Yardstick;
    f.input.klass.resultKind = store::ResultKind::StoppedTime;
    ResultBoat a = boat("1", "101", "");
    a.boatType = "Folkeboot";
    a.factor = "110";
    a.races[0] = placed(1, 1);
    a.races[0].Elapsed = 3723;
    a.races[0].Corrected = 3384;
    ResultBoat b = boat("2", "102", "");
    b.races[0] = coded(PenaltyCode::DNF, 3);
    f.input.boats = {a, b};
    f.input.choices.race = 1;
    const Document d = f.layOut(ListKind::SingleRace, "000000000000000");
    const Page& p = d.pages[0];
    EXPECT_EQ(columnTexts(p, "place"), (std::vector<std::string>{"1", "DNF"}));
    EXPECT_EQ(columnTexts(p, "elapsed"), (std::vector<std::string>{"01:02:03", "DNF"}));
    EXPECT_EQ(columnTexts(p, "corrected"), std::vector<std::string>{"00:56:24"});
    EXPECT_EQ(columnTexts(p, "factor"), std::vector<std::string>{"110"});
    EXPECT_TRUE(hasText(p, "Yard-"));
}

// Race 1 is scored and has a protocol. Race 2 has a protocol but is marked '0'. Race 3 is marked
// scored, but its protocol's first field is false. rows[1] takes the protocol's "10:00" and
// rows[4] its "SW". Each row holds four race slots, 11 characters for race 1 and 10 for each of
// the others, so races 2 to 4 leave 30 blanks.
TEST(ResultList, RaceDataTableFillsScoredRacesWithProtocols) {
    Fixture f;
    ResultBoat b = boat("1", "101", "2,0");
    b.races[0] = placed(1, 1);
    b.races[2] = placed(1, 1);
    f.input.boats = {b};
    f.input.choices.windData = true;
    f.input.choices.raceTimes = true;
    f.input.raceData[0] = {true, "26.09.", "10:00", "11:02", "11:30", "SW", "4", "4,5", "5,1", ""};
    f.input.raceData[1] = {true, "26.09.", "12:00", "", "", "W", "5", "4,5", "", ""};
    f.input.raceData[2] = {false, "", "", "", "", "", "", "", "", ""};
    const Document d = f.layOut(ListKind::FourRaces, "101000000000000");
    const std::vector<std::string> rows = columnTexts(d, "racedata");
    const std::vector<std::string> captions = columnTexts(d, "racedata.caption");
    ASSERT_EQ(captions.size(), 8u);
    EXPECT_EQ(captions[0], "Wettfahrtdatum");
    EXPECT_EQ(captions[4], "Windrichtung");
    EXPECT_EQ(captions[7], "Mittl. Geschwindigkeit (kn)");
    // first slot 11 characters, the others 10; race 2 not scored and race 3 without a protocol stay blank
    EXPECT_EQ(rows[1], "10:00      " + std::string(30, ' '));
    EXPECT_EQ(rows[4], "SW         " + std::string(30, ' '));
}

} // namespace
} // namespace kw::lists
