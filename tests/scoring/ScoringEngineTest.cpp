/*
 * Runs ScoringEngine end to end over RegattaFixture tables and checks what it writes back: race
 * points and ranks, totals, ranking points, class marks and discards, protocol counts and the
 * legend. Most tests call load for a class and then start with race marks, a discard count and
 * whether to take over the primary class; others use singleRaceRun, printModeRun and rescoreRace.
 * The scripted platform holds the messages a test expects, along with the answer to give, and
 * RunOutcome tells whether the run wrote, only computed or stopped.
 */
#include "RegattaFixture.h"
#include "platform/Platform.h"
#include "scoring/GroupFinalLinks.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/TableChangeWatch.h"

#include <gtest/gtest.h>

#include <functional>

namespace kw::scoring {
namespace {

using platform::Answer;
using platform::MsgKind;
using test::RegattaFixture;

// Class 3 (low point, places) with four boats and three races; boats 1 and 2 also sail in the
// secondary class 8.
struct PlacesRegatta : RegattaFixture {
    // The 99 in protocol 0301G1 is there to be overwritten by the run's count of 4, and the
    // Voll-Wf row 0302V1 is replaced by a row 0302G1.
    PlacesRegatta() {
        addClass(3);
        addClass(8, "K", "R", "S");
        b1 = addEntry("101", 3, {8});
        b2 = addEntry("102", 3, {8});
        b3 = addEntry("103", 3);
        b4 = addEntry("104", 3);
        addResult(b1, 1, {{"GesegRang", "1"}});
        addResult(b2, 1, {{"GesegRang", "2"}});
        addResult(b3, 1, {{"GesegRang", "3"}});
        addResult(b4, 1, {{"DNF", "dnf"}});
        addResult(b1, 2, {{"DNF", "RDG"}, {"WiedgutPkt", "1,5"}});
        addResult(b2, 2, {{"GesegRang", "1"}});
        addResult(b3, 2, {{"GesegRang", "2"}, {"DNF", "ZFP"}, {"AnzZFP", "1"}});
        addResult(b4, 2, {{"GesegRang", "3"}});
        addResult(b1, 3, {{"GesegRang", "2"}});
        addResult(b2, 3, {{"GesegRang", "1"}});
        addResult(b3, 3, {{"GesegRang", "3"}});
        addResult(b4, 3, {{"DNF", "DNE"}});
        addProtocol("0301G1", 3, 1, "Gültige Wf", {{"SegGemeldet", "99"}});
        addProtocol("0302V1", 3, 2, "Voll-Wf");
    }
    std::string b1, b2, b3, b4;
};

TEST(ScoringEngine, RunWritesPointsRanksAndCountsBack) {
    PlacesRegatta r;
    r.params.at(3).RankingList = true;
    r.params.at(3).RankingFactor = 1.25f;
    // The third argument of start is the discard count, which is written to Anz_Strei; the fourth
    // says whether to take over the primary class.
    r.engine.load(3);
    ASSERT_EQ(r.engine.start(3, RaceMarks("111"), 1, false), RunOutcome::Written);

    // Race 1: 1, 2, 3, DNF 5. Race 2: RDG 1.5 (sorted behind the finishers), 1, ZFP at place 2 with
    // 2 + nearest(0.8) = 3, 3. Race 3: 2, 1, 3, DNE 5. One discard: the worst score, the lower race
    // number first, DNE never.
    EXPECT_EQ(r.result(r.b1, 1, "WfPkt"), "1,0 ");
    EXPECT_EQ(r.result(r.b4, 1, "WfPkt"), " (5,0) ");
    EXPECT_EQ(r.result(r.b4, 1, "BerechRang"), "DNF");
    EXPECT_EQ(r.result(r.b1, 2, "WfPkt"), "1,5w");
    EXPECT_EQ(r.result(r.b1, 2, "BerechRang"), "RDG");
    EXPECT_EQ(r.result(r.b3, 2, "WfPkt"), "3,0z");
    EXPECT_EQ(r.result(r.b3, 1, "WfPkt"), " (3,0) ");
    EXPECT_EQ(r.result(r.b3, 2, "BerechRang"), "ZFP");
    EXPECT_EQ(r.result(r.b4, 3, "WfPkt"), "5,0 ");
    EXPECT_EQ(r.result(r.b2, 3, "BerechRang"), "1");
    EXPECT_EQ(r.result(r.b2, 3, "BerechZeit"), "");
    // Totals: boat 2 (2) + 1 + 1 = 2; boat 1 1 + 1.5 + (2) = 2.5; boat 3 (3) + 3 + 3 = 6;
    // boat 4 (5) + 3 + 5 = 8.
    EXPECT_EQ(r.entry(r.b2, "GesamtPk"), "2,0");
    EXPECT_EQ(r.entry(r.b2, "GesamtRg"), "1");
    EXPECT_EQ(r.entry(r.b1, "GesamtPk"), "2,5");
    EXPECT_EQ(r.entry(r.b1, "GesamtRg"), "2");
    EXPECT_EQ(r.entry(r.b3, "GesamtPk"), "6,0");
    EXPECT_EQ(r.entry(r.b4, "GesamtPk"), "8,0");
    EXPECT_EQ(r.entry(r.b4, "GesamtRg"), "4");
    // Ranking points with factor 1.25 and 4 participants: rank 1 gives 125 x 4 / 4 = 125, and rank
    // 4 gives 125 x 1 / 4 = 31.25.
    EXPECT_EQ(r.entry(r.b2, "RLPk"), "125,00");
    EXPECT_EQ(r.entry(r.b4, "RLPk"), "31,25");

    EXPECT_EQ(r.klass(3, "Gewert_Ok"), "J");
    EXPECT_EQ(r.klass(3, "Gewert_Wf"), "111000000000000");
    EXPECT_EQ(r.klass(3, "Anz_Strei"), "1");
    // Class 8 shares boats 1 and 2 but is not scored by a run for class 3.
    EXPECT_EQ(r.klass(8, "Gewert_Ok"), "N");
    EXPECT_TRUE(r.params.at(3).Scored);
    EXPECT_TRUE(r.params.at(3).HasRedress);
    EXPECT_TRUE(r.params.at(3).HasZFlag);
    EXPECT_TRUE(r.params.at(3).HasDnfPoints);
    EXPECT_FALSE(r.params.at(3).HasPenalty);

    // The run writes its counts over the stored 99: 4 entered, 4 started, 3 timed, and DNF at 4 +
    // 1 = 5. PkDna stays empty because no boat is DNA.
    EXPECT_EQ(r.protocol("0301G1", "SegGemeldet"), "4");
    EXPECT_EQ(r.protocol("0301G1", "SegGestartet"), "4");
    EXPECT_EQ(r.protocol("0301G1", "SegGezeitet"), "3");
    EXPECT_EQ(r.protocol("0301G1", "PkDnf"), "5,0");
    EXPECT_EQ(r.protocol("0301G1", "PkDna"), "");
    // The Voll-Wf row for race 2 is gone and a G1 row stands in its place; race 3 had no protocol
    // row and gets one.
    EXPECT_EQ(r.protocol("0302V1", "WfArt"), "<none>");
    EXPECT_EQ(r.protocol("0302G1", "WfArt"), "Gültige Wf");
    EXPECT_EQ(r.protocol("0302G1", "SegGezeitet"), "3"); // RDG without a place
    EXPECT_EQ(r.protocol("0303G1", "KlNr"), "3");
    EXPECT_EQ(r.protocol("0303G1", "WfNr"), "3");
    EXPECT_EQ(r.protocol("0303G1", "PkDnf"), "5,0");
    EXPECT_EQ(r.engine.model().LegendText,
              "( ) = Streicher\rw = Wiedergutmachung (RDG)\rz = Z-Flaggenstrafe (ZFP)");
}

TEST(ScoringEngine, EveryStartScoresFromTheTables) {
    PlacesRegatta r;
    r.params.at(3).GroupScoring = true;
    r.engine.load(3);
    ASSERT_EQ(r.engine.start(3, RaceMarks("111"), 1, false), RunOutcome::Written);
    // Race 1 fixed now: its points count as written, the discarded 2 of boat 102 as 2 again.
    ASSERT_EQ(r.engine.start(3, RaceMarks("211"), 1, false), RunOutcome::Written);
    EXPECT_EQ(r.entry(r.b2, "GesamtPk"), "2,0");
    EXPECT_EQ(r.entry(r.b1, "GesamtPk"), "2,5");
    EXPECT_EQ(r.entry(r.b4, "GesamtPk"), "8,0");
    EXPECT_EQ(r.result(r.b2, 1, "WfPkt"), " (2,0) ");
}

// The page loads the class when it is chosen and Start runs later: whatever was stored in between
// (through any view) is scored, exactly as by a run loaded after the change.
TEST(ScoringEngine, AChangeBetweenLoadAndStartIsScored) {
    // Each change is applied to two fresh regattas, once before load and once between load and
    // start.
    struct Change {
        const char* what;
        std::function<void(PlacesRegatta&)> apply;
    };
    const Change changes[] = {
        {"a place",
         [](PlacesRegatta& r) {
             store::View& e = r.view(store::ViewId::Ergeb);
             ASSERT_TRUE(e.findKey({r.b4, 1}) && e.edit());
             e.setText("DNF", "");
             e.setText("GesegRang", "1");
             ASSERT_TRUE(e.post());
         }},
        {"a code entered through another view",
         [](PlacesRegatta& r) {
             store::View& e = r.view(store::ViewId::ErgDr);
             ASSERT_TRUE(e.findKey({r.b2, 3}) && e.edit());
             e.setText("GesegRang", "");
             e.setText("DNF", "DNC");
             ASSERT_TRUE(e.post());
         }},
        {"a boat moved to another class",
         [](PlacesRegatta& r) {
             store::View& s = r.view(store::ViewId::Segler);
             ASSERT_TRUE(s.findKey({r.b3}) && s.edit());
             s.setText("PKl", "8");
             ASSERT_TRUE(s.post());
         }},
    };
    // Collects every total, overall rank and race score of the four boats into one string for
    // comparison.
    auto outcome = [](PlacesRegatta& r) {
        std::string all;
        for (const std::string& b : {r.b1, r.b2, r.b3, r.b4}) {
            all += r.entry(b, "GesamtPk") + "/" + r.entry(b, "GesamtRg") + ":";
            for (int w = 1; w <= 3; ++w)
                all += r.result(b, w, "WfPkt") + "|";
        }
        return all;
    };
    PlacesRegatta unchanged;
    unchanged.engine.load(3);
    ASSERT_EQ(unchanged.engine.start(3, RaceMarks("111"), 1, false), RunOutcome::Written);
    for (const Change& change : changes) {
        PlacesRegatta changedFirst, loadedFirst;
        // ErgDr is opened in both regattas because the second change edits through it.
        changedFirst.tables.openView(store::ViewId::ErgDr);
        loadedFirst.tables.openView(store::ViewId::ErgDr);
        change.apply(changedFirst);
        changedFirst.engine.load(3);
        ASSERT_EQ(changedFirst.engine.start(3, RaceMarks("111"), 1, false), RunOutcome::Written);
        loadedFirst.engine.load(3);
        change.apply(loadedFirst);
        ASSERT_EQ(loadedFirst.engine.start(3, RaceMarks("111"), 1, false), RunOutcome::Written);
        // Each change must alter the outcome; otherwise the equality below would prove nothing.
        EXPECT_NE(outcome(changedFirst), outcome(unchanged)) << change.what;
        EXPECT_EQ(outcome(loadedFirst), outcome(changedFirst)) << change.what;
    }
}

// A run whose results are stored already changes no record, also where the stored text is the
// run's cut to the field (a total of 1002,5 is stored as "1002," in five characters).
TEST(ScoringEngine, ARunOverItsOwnResultsWritesNothing) {
    // With no discard, boat 1's total is 1 + 999.5 + 2 = 1002.5; with 1,5 it is 4.5.
    for (const char* redress : {"1,5", "999,5"}) {
        PlacesRegatta r;
        store::View& e = r.view(store::ViewId::Ergeb);
        ASSERT_TRUE(e.findKey({r.b1, 2}) && e.edit());
        e.setText("WiedgutPkt", redress);
        ASSERT_TRUE(e.post());
        r.engine.load(3);
        ASSERT_EQ(r.engine.start(3, RaceMarks("111"), 0, false), RunOutcome::Written) << redress;
        const std::string total = r.entry(r.b1, "GesamtPk");
        // The watch is restarted after the first run, so only records changed by the second run
        // count.
        store::TableChangeWatch watch(r.tables.dm, {store::TableId::Segler, store::TableId::Ergeb});
        watch.restart();
        ASSERT_EQ(r.engine.start(3, RaceMarks("111"), 0, false), RunOutcome::Written) << redress;
        EXPECT_FALSE(watch.changed()) << redress;
        EXPECT_EQ(r.entry(r.b1, "GesamtPk"), total) << redress;
    }
}

TEST(ScoringEngine, NothingMarkedWritesNothing) {
    PlacesRegatta r;
    r.engine.load(3);
    // The warning must be raised, and NoMarks returns before anything is written, the class marks
    // included.
    r.platform.messages.expect(MsgKind::Warning, "Es wurden keine Wettfahrten zur Wertung markiert!");
    EXPECT_EQ(r.engine.start(3, RaceMarks(""), 0, false), RunOutcome::NoMarks);
    EXPECT_EQ(r.result(r.b1, 1, "WfPkt"), "");
    EXPECT_EQ(r.klass(3, "Gewert_Ok"), "");
}

TEST(ScoringEngine, FailedCheckWritesNothing) {
    PlacesRegatta r;
    // A race-4 record without any result data makes the check fail for boat 101; boat 102 has no
    // race-4 record at all and is reported next.
    r.addResult(r.b1, 4, {});
    r.engine.load(3);
    // OK goes on checking, Cancel stops at once without the closing message.
    r.platform.messages.expect(MsgKind::Error, "Segel-Nr. GER 101\r   Wettfahrt 4\rErgebnis-Daten*",
                               Answer::Ok);
    r.platform.messages.expect(MsgKind::Error, "Segel-Nr. GER 102\r   Wettfahrt 4\r*", Answer::Cancel);
    EXPECT_EQ(r.engine.start(3, RaceMarks("1111"), 0, false), RunOutcome::Aborted);
    EXPECT_EQ(r.entry(r.b1, "GesamtPk"), "");
    // After the abort the model holds no entries.
    EXPECT_EQ(r.engine.model().entryCount(), 0);
}

TEST(ScoringEngine, ResultStoredUnderAnotherRaceNumber) {
    RegattaFixture r;
    r.addClass(2);
    std::string a = r.addEntry("1", 2);
    std::string b = r.addEntry("2", 2);
    r.addResult(a, 1, {{"GesegRang", "1"}});
    r.addResult(b, 1, {{"GesegRang", "2"}});
    r.addResult(a, 2, {{"GesegRang", "2"}}, 3); // Wfx 2, Wf 3
    r.addResult(b, 3, {{"GesegRang", "1"}});
    r.engine.load(2);
    // LargestWf comes from boat 1's record at Wf 3, and LargestWfx from boat 2's record at Wfx 3.
    EXPECT_EQ(r.engine.model().LargestWf, 3);
    EXPECT_EQ(r.engine.model().LargestWfx, 3);
    ASSERT_EQ(r.engine.start(2, RaceMarks("101"), 0, false), RunOutcome::Written);
    // Boat 1's place 2 counts in race 3; the record at Wfx 2 gets race 2's (empty) slot, not marked.
    EXPECT_EQ(r.result(a, 2, "WfPkt"), "");
    // Marks 101 score races 1 and 3: boat 1 has 1 + 2 = 3 and boat 2 has 2 + 1 = 3.
    EXPECT_EQ(r.entry(a, "GesamtPk"), "3,0");
    EXPECT_EQ(r.entry(b, "GesamtPk"), "3,0");
}

TEST(ScoringEngine, TimesCorrectedAndWrittenWithOneNegativeTimeMessage) {
    RegattaFixture r;
    r.addClass(4, "Y", "U");
    std::string a = r.addEntry("1", 4, {}, "105");
    std::string b = r.addEntry("2", 4, {}, "100");
    std::string c = r.addEntry("3", 4, {}, "100");
    r.addResult(a, 1, {{"GestopZeit", "11:00:00"}});
    r.addResult(b, 1, {{"GestopZeit", "09:00:00"}});
    r.addResult(c, 1, {{"GestopZeit", "09:30:00"}});
    r.addResult(a, 2, {{"GestopZeit", "  :  :"}, {"DNF", "DNS"}});
    r.addResult(b, 2, {{"GestopZeit", "10:50:00"}});
    r.addResult(c, 2, {{"GestopZeit", "10:40:00"}});
    const std::string negative =
        "Die errechnete gesegelte Zeit hat einen negativen Wert!\rDie gesegelte Zeit wurde "
        "deshalb auf 00:00:00 gesetzt!\r\rBitte überprüfen Sie die eingegebene Zielzeit des "
        "Seglers und\rdie Startzeit bzw. den Zeitversatz für diese Klasse und Wettfahrt.";
    // Boats 2 and 3 stop before the 10:00:00 class start, yet a single negative-time message is
    // expected, and it is raised during load.
    r.platform.messages.expect(MsgKind::Error, negative);
    r.engine.load(4);
    // The second boat in the list has its negative time set to 0.
    EXPECT_EQ(r.engine.model().list()[1]->race(1).Elapsed, 0);
    // Race 1 cannot be scored: two boats without a time.
    r.platform.messages.expect(MsgKind::Error, "Segel-Nr. GER 2\r   Wettfahrt 1\rErgebnis-Daten*")
        .expect(MsgKind::Error, "Segel-Nr. GER 3\r   Wettfahrt 1\rErgebnis-Daten*")
        .expect(MsgKind::Error, "Die gesegelten Ergebnisse*");
    EXPECT_EQ(r.engine.start(4, RaceMarks("11"), 0, false), RunOutcome::Aborted);
    // Race 2 alone: the warning is disarmed, the class starts at 00:00:00 for race 2.
    r.engine.load(4);
    // A yardstick of 100 leaves the time uncorrected. Boat 3's 10:40:00 beats boat 2's 10:50:00,
    // and DNS scores 3 + 1 = 4 with no times written.
    ASSERT_EQ(r.engine.start(4, RaceMarks("01"), 0, false), RunOutcome::Written);
    EXPECT_EQ(r.result(b, 2, "GesegZeit"), "10:50:00");
    EXPECT_EQ(r.result(b, 2, "BerechZeit"), "10:50:00");
    EXPECT_EQ(r.result(c, 2, "BerechRang"), "1");
    EXPECT_EQ(r.result(a, 2, "BerechRang"), "DNS");
    EXPECT_EQ(r.result(a, 2, "BerechZeit"), "");
    EXPECT_EQ(r.result(a, 2, "GesegZeit"), "");
    EXPECT_EQ(r.result(a, 2, "WfPkt"), "4,0 ");
}

TEST(ScoringEngine, YardstickWithCorrectionAndClassStartTime) {
    RegattaFixture r;
    r.addClass(5, "Y", "U");
    r.view(store::ViewId::Regatta).first();
    r.view(store::ViewId::Regatta).edit();
    // With IndYstK set, the entry's YstckK of +2 is added to its yardstick of 105.
    r.view(store::ViewId::Regatta).setBool("IndYstK", true);
    r.view(store::ViewId::Regatta).post();
    std::string a = r.addEntry("1", 5, {}, "105");
    r.view(store::ViewId::Segler).findKey({a});
    r.view(store::ViewId::Segler).edit();
    r.view(store::ViewId::Segler).setText("YstckK", "+2");
    r.view(store::ViewId::Segler).post();
    // Elapsed is the stop time 11:00:00 less the class start 10:00:00, 3600 s, and corrected is
    // 3600 x 100 / (105 + 2) = 3364.49, kept as 3364 s.
    r.addResult(a, 1, {{"GestopZeit", "11:00:00"}});
    r.engine.load(5);
    ASSERT_EQ(r.engine.start(5, RaceMarks("1"), 0, false), RunOutcome::Written);
    EXPECT_EQ(r.result(a, 1, "GesegZeit"), "01:00:00");
    EXPECT_EQ(r.result(a, 1, "BerechZeit"), "00:56:04"); // 3364 s
}

TEST(ScoringEngine, SchabrodCourseDataFromTheProtocol) {
    RegattaFixture r;
    r.addClass(6, "S", "Z");
    std::string a = r.addEntry("1", 6, {}, "100");
    r.view(store::ViewId::Klass).findKey({6});
    r.view(store::ViewId::Klass).edit();
    r.view(store::ViewId::Klass).setText("StartZeit", "00:00:00");
    r.view(store::ViewId::Klass).post();
    r.addResult(a, 1, {{"GestopZeit", "02:00:00"}});
    // The aborted row A1 carries other course data, and course(1) shows that the valid G1 row is
    // the one used.
    r.addProtocol("0601A1", 6, 1, "Abgebrochen", {{"BahnL", "99"}, {"StromG", "9"}});
    r.addProtocol("0601G1", 6, 1, "Gültige Wf", {{"BahnL", "10"}, {"StromG", "2"}});
    r.engine.load(6);
    EXPECT_EQ(r.engine.model().course(1).CourseLength, "10");
    ASSERT_EQ(r.engine.start(6, RaceMarks("1"), 0, false), RunOutcome::Written);
    EXPECT_EQ(r.result(a, 1, "BerechZeit"), "03:20:00"); // 12000 s
}

TEST(ScoringEngine, TakeOverScoresThePrimaryClassForTheSecondary) {
    PlacesRegatta r;
    r.params.at(3).Discards = 0;
    r.params.at(3).RankingList = false;
    r.params.at(8).RankingList = true;
    r.params.at(8).RankingFactor = 1.0f;
    // load reports class 3 as the common primary class of class 8's boats.
    const LoadInfo& info = r.engine.load(8);
    EXPECT_TRUE(info.OnePrimaryClass);
    EXPECT_EQ(info.CommonPrimaryClass, 3);
    ASSERT_EQ(r.engine.start(8, RaceMarks("111"), 1, true), RunOutcome::Written);
    // Ranked in class 3, cut down to boats 1 and 2: boat 2 first, boat 1 second.
    EXPECT_EQ(r.engine.model().entryCount(), 2);
    EXPECT_EQ(r.engine.model().ClassNo, 8);
    EXPECT_EQ(r.entry(r.b2, "GesamtRg"), "1");
    EXPECT_EQ(r.entry(r.b1, "GesamtRg"), "2");
    EXPECT_EQ(r.entry(r.b1, "RLPk"), "75,00"); // second of four participants in class 3
    EXPECT_EQ(r.entry(r.b3, "GesamtPk"), "");  // not in class 8: not written
    EXPECT_EQ(r.klass(8, "Gewert_Ok"), "J");
    EXPECT_EQ(r.klass(8, "Anz_Strei"), "1");
    r.view(store::ViewId::Klass).findKey({8});
    EXPECT_TRUE(r.view(store::ViewId::Klass).asBool("PrimWert"));
    // Class 3 is left unmarked and its params untouched; the run's discards and take-over flag
    // land on class 8.
    EXPECT_EQ(r.klass(3, "Gewert_Ok"), "N");
    EXPECT_EQ(r.params.at(3).Discards, 0);
    EXPECT_FALSE(r.params.at(3).RankingList);
    EXPECT_EQ(r.params.at(8).Discards, 1);
    EXPECT_TRUE(r.params.at(8).TakeOverPrimary);
}

TEST(ScoringEngine, PrintModeRunUsesStoredMarksAndSingleRaceWritesNothing) {
    PlacesRegatta r;
    r.engine.load(3);
    ASSERT_EQ(r.engine.start(3, RaceMarks("111"), 1, false), RunOutcome::Written);
    r.view(store::ViewId::Ergeb).findKey({r.b1, 1});
    r.view(store::ViewId::Ergeb).edit();
    r.view(store::ViewId::Ergeb).setText("GesegRang", "4");
    r.view(store::ViewId::Ergeb).post();
    r.view(store::ViewId::Ergeb).findKey({r.b4, 1});
    r.view(store::ViewId::Ergeb).edit();
    r.view(store::ViewId::Ergeb).setText("DNF", "");
    r.view(store::ViewId::Ergeb).setText("GesegRang", "1");
    r.view(store::ViewId::Ergeb).post();

    // The single-race run ranks race 1 anew, so boat 104 now leads, but it writes nothing and
    // leaves the discards alone.
    ASSERT_EQ(r.engine.singleRaceRun(3, 1), RunOutcome::Computed);
    EXPECT_EQ(r.engine.model().list().front()->SailNo, "104");
    EXPECT_EQ(r.result(r.b1, 1, "WfPkt"), "1,0 "); // not written
    EXPECT_EQ(r.params.at(3).Discards, 1);

    // printModeRun uses the stored marks and discard count: boat 101's new 4 in race 1 is its
    // worst score and is discarded.
    ASSERT_EQ(r.engine.printModeRun(3), RunOutcome::Written);
    EXPECT_EQ(r.result(r.b1, 1, "WfPkt"), " (4,0) ");
    EXPECT_EQ(r.klass(3, "Gewert_Wf"), "111000000000000");
}

TEST(ScoringEngine, PrintModeOfMissingClassOrClassWithoutResults) {
    PlacesRegatta r;
    // No class 12 exists in the tables.
    EXPECT_EQ(r.engine.printModeRun(12), RunOutcome::NoClass);
    r.addClass(9);
    r.addEntry("900", 9);
    r.platform.messages.expect(MsgKind::Warning,
                               "Für die Klassen-Nr. 9  wurden bisher keine Ergebnisse eingegeben!");
    EXPECT_EQ(r.engine.printModeRun(9), RunOutcome::NoResults);
}

TEST(ScoringEngine, RescoreKeepsStoredMarksAndDiscards) {
    PlacesRegatta r;
    r.params.at(3).RankingList = true;
    r.engine.load(3);
    ASSERT_EQ(r.engine.start(3, RaceMarks("111"), 1, false), RunOutcome::Written);
    // Rescoring race 2 keeps the stored marks and discard count but leaves RLPk empty, even with
    // the ranking list on.
    ASSERT_EQ(r.engine.rescoreRace(3, 2), RunOutcome::Written);
    EXPECT_EQ(r.klass(3, "Gewert_Wf"), "111000000000000");
    EXPECT_EQ(r.klass(3, "Anz_Strei"), "1");
    EXPECT_EQ(r.result(r.b1, 2, "WfPkt"), "1,5w");
    EXPECT_EQ(r.entry(r.b1, "RLPk"), "");
    EXPECT_EQ(r.params.at(3).Discards, 1);
    EXPECT_TRUE(r.params.at(3).RankingList);
}

// A fleet-final class whose final race was not sailed.
struct FleetNotSailed : GroupFinalLinks {
    // Every class gets settings that mark the fleet final as not sailed.
    GroupFinalSettings settingsFor(int) override {
        GroupFinalSettings s;
        s.FleetFinalNotSailed = true;
        return s;
    }
};

TEST(ScoringEngine, FleetFinalNotSailedCreatesMissingResults) {
    RegattaFixture r;
    FleetNotSailed links;
    // A second engine is built with these links; the fixture's own engine is not used in this
    // test.
    ScoringEngine engine(r.tables.dm, r.params, r.platform.platform, r.errors, links);
    r.addClass(11);
    r.params.at(11).Final = true;
    std::string a = r.addEntry("1", 11);
    std::string b = r.addEntry("2", 11);
    r.addResult(a, 1, {{"GesegRang", "1"}});
    r.addResult(b, 1, {{"GesegRang", "2"}});
    // Only boat 1 has a race-2 record, and it holds no result.
    r.addResult(a, 2, {{"Reserve", "x"}});
    engine.load(11);
    ASSERT_EQ(engine.start(11, RaceMarks("14"), 0, false), RunOutcome::Written);
    // Boat 2's missing race-2 record is created with 20 points, ranks of 0 and its class in PKlGr,
    // so its total is 2 + 20 = 22.
    EXPECT_EQ(r.result(b, 2, "WfPkt"), "20,0 ");
    EXPECT_EQ(r.result(b, 2, "BerechRang"), "0");
    EXPECT_EQ(r.result(b, 2, "GesegRang"), "0");
    EXPECT_EQ(r.result(b, 2, "PKlGr"), "11");
    EXPECT_EQ(r.result(a, 2, "WfPkt"), "20,0 ");
    EXPECT_EQ(r.entry(b, "GesamtPk"), "22,0");
}

} // namespace
} // namespace kw::scoring
