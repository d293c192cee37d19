/*
 * Tests the checks that run before scoring and whole scoring runs on small in-memory models,
 * asserting the exact German messages raised and the points, order, texts and legend left behind.
 * RunFixture holds a ModelBuilder with the given number of boats, the race marks string, settings
 * set to class 3, and a scripted message box. Each test queues the messages it expects, and their
 * answers, on that box, then calls run(). run() works like a scoring run: RunChecks first, stop
 * when they fail, otherwise resetForRun and ScoringRun with the given options. order() then reads
 * the resulting list as sail numbers.
 */
#include "ModelBuilder.h"

#include "platform/MessageBox.h"
#include "scoring/PointsText.h"
#include "scoring/RunChecks.h"
#include "scoring/ScoringRun.h"
#include "store/ClassCodes.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace kw::scoring {
namespace {

using platform::Answer;
using platform::MsgKind;
using test::ModelBuilder;

// Shared setup; a test may build two fixtures when it compares two settings, each with its own
// model and message script.
struct RunFixture {
    // Class 3 is the class that class-level messages name, as in "Die Klasse 3" and "In der Klasse
    // \"3\"".
    RunFixture(int boats, std::string marks) : build(boats), marks(marks) { settings.ClassNo = 3; }
    // Checks, reset and run as a scoring run does; false when the checks stopped it.
    bool run(const RunOptions& options = {}) {
        // Checks and run read the same model, settings and marks and report through the same
        // scripted box; resetForRun sits between passing checks and the run, so a test that stops
        // in the checks never reaches the scoring.
        RunChecks checks(build.model, settings, marks, messages);
        if (!checks.passes()) return false;
        checks.resetForRun();
        ScoringRun(build.model, settings, marks, messages).run(options);
        return true;
    }
    // Sail numbers in the model's current list order, joined by single spaces, e.g. "2 1" when
    // boat 2 is listed first; SailNo holds only the number, since the messages add the nationality
    // "GER" separately.
    std::string order() {
        std::string text;
        for (const ScoreEntry* e : build.model.list())
            text += (text.empty() ? "" : " ") + e->SailNo;
        return text;
    }

    ModelBuilder build;
    RaceMarks marks;
    ScoringSettings settings;
    kw::test::ScriptedMessageBox messages;
};

// Summary error shown after the per-entry errors whenever results, handicap or course data are
// missing; each test that stops on data expects it last.
const std::string Incomplete =
    "Die gesegelten Ergebnisse für die zu wertenden Wettfahrten oder die Yardstickzahlen "
    "oder\randere erforderliche Daten wurden unvollständig eingegeben!\r\rBitte "
    "überprüfen Sie die Ergebnis-Eingabe.\rDie Auswertung wurde abgebrochen!";

// The individual errors come in boat order, then race order within a boat, and the summary comes
// only after all of them.
TEST(RunChecks, ResultMessagesInOrderThenTheSummary) {
    RunFixture f(3, "11");
    // Boat 1 has ZFP in race 2 without a rank; boat 2 has nothing in race 1 and "1=2" in race 2, a
    // redress or penalty value with no code; boat 3 has RDG without a value in race 1.
    f.build.race(1, {"1", "", "RDG"}).race(2, {"ZFP", "1=2", "2"});
    // Without a nationality the message keeps two spaces before the sail number: "Segel-Nr.  1".
    f.build.boat(1).Nat = "";
    const std::string end = "\rAuswertung kann nicht durchgeführt werden!";
    f.messages
        .expect(MsgKind::Error,
                "Segel-Nr.  1\r   Wettfahrt 2\rKennzeichen \"ZFP\"  (Z-Flaggen-Strafe), aber es wurde "
                "kein gesegelter Rang \rbzw. keine gesegelte Zeit eingegeben!" +
                    end)
        .expect(MsgKind::Error,
                "Segel-Nr. GER 2\r   Wettfahrt 1\rErgebnis-Daten unvollständig eingegeben!" + end)
        .expect(MsgKind::Error,
                "Segel-Nr. GER 2\r   Wettfahrt 2\rWiedergutmachung bzw. Strafe eingegeben,\raber "
                "keine Kennzeichen RDG, SCP oder DPI vorhanden!" +
                    end)
        .expect(MsgKind::Error, "Segel-Nr. GER 3\r   Wettfahrt 1\rKennzeichen RDG, SCP oder DPI, aber keine "
                                "\rWiedergutmachung bzw. Strafe eingegeben!" +
                                    end)
        .expect(MsgKind::Error, Incomplete);
    EXPECT_FALSE(f.run());
    EXPECT_EQ(f.build.model.Participants, 3);
}

// Boats 1 and 2 both lack a result in race 1, but Cancel on the first error ends the checks, so
// boat 2 is never reported.
TEST(RunChecks, CancelStopsAtOnce) {
    RunFixture f(3, "1");
    f.build.race(1, {"", "", "1"});
    f.messages.expect(MsgKind::Error, "Segel-Nr. GER 1*", Answer::Cancel);
    EXPECT_FALSE(f.run());
}

// Race 4 is marked 4 and no result is entered anywhere; with the fleet final marked as not sailed
// the incomplete check is skipped and boat 1 still gets points there.
TEST(RunChecks, FleetFinalNotSailedSkipsTheIncompleteCheck) {
    RunFixture f(2, "0004");
    f.settings.Final = true;
    f.settings.GroupFinal.FleetFinalNotSailed = true;
    EXPECT_TRUE(f.run());
    EXPECT_EQ(f.build.boat(1).race(4).Points, 20.0f);
}

TEST(RunChecks, HandicapValuesMissing) {
    struct Case {
        char kind;
        const char* first;
        const char* second;
    } cases[] = {
        {'Y', "Es wurde keine Yardstick-Zahl eingegeben, ", "obwohl Yardstick-Wertung vorgesehen ist!"},
        {'I', "Es wurde kein Zeit-Faktor (TMF) eingegeben, ",
         "obwohl ORC-Club-Wertung nach dem Zeit/Zeit-System vorgesehen ist!"},
        {'G', "Es wurde kein PLT-Faktor oder kein PLD-Faktor eingegeben, ",
         "obwohl ORC-Club-Wertung nach dem Zeit/Distanz-System vorgesehen ist!"},
    };
    for (const Case& c : cases) {
        RunFixture f(1, "1");
        f.settings.ScoringKind = store::scoringKindOf(std::string(1, c.kind));
        f.settings.ResultKind = store::resultKindOf("Z");
        f.build.boat(1).Yardstick = 0;
        f.build.boat(1).PLT = 1.0f;
        f.build.boat(1).race(1).Elapsed = 100;
        f.build.model.course(1).CourseLength = "5";
        f.messages
            .expect(MsgKind::Error, std::string("Segel-Nr. GER 1\r") + c.first + "\r" + c.second +
                                        "\r\rDie Auswertung kann nicht durchgeführt werden!")
            .expect(MsgKind::Error, Incomplete);
        EXPECT_FALSE(f.run()) << c.kind;
    }
}

TEST(RunChecks, FinalPhaseStopsClassesWithoutFinalMark) {
    RunFixture f(1, "1");
    // In the final phase a class without the MO-F mark is refused with this single message and no
    // result checks follow.
    f.settings.GroupFinal.FinalPhase = true;
    f.messages.expect(
        MsgKind::Error,
        "Die Klasse 3 hat kein \"MO-F\"-Kennzeichen und darf nicht gewertet werden, da die\rPhase der "
        "Finalwettfahrten bereits begonnen hat!\r\rDer Wertungslauf einer Klasse ohne "
        "\"MO-F\"-Kennzeichen würde zu Fehlern im Ergebnis führen!\rDie Wertung wird abgebrochen.");
    EXPECT_FALSE(f.run());
}

TEST(RunChecks, CourseDataOfYardstickWithCurrentAndTimeOnDistance) {
    RunFixture f(1, "12");
    f.settings.ScoringKind = store::scoringKindOf("S");
    f.settings.ResultKind = store::resultKindOf("Z");
    f.build.boat(1).race(1).Elapsed = 100;
    f.build.boat(1).race(2).Points = 1;
    f.build.boat(1).race(2).Elapsed = 100;
    // Race 1 (marked 1) gets a current of 1.5 written with a decimal comma but no course length;
    // race 2 (marked 2) gets a length of 10 but no current. Yardstick with current needs both per
    // race, so each race gets one message.
    f.build.model.course(1).Current = "1,5";
    f.build.model.course(2).CourseLength = "10";
    f.messages
        .expect(MsgKind::Error, "In der Klasse  \"3\"  wurde für die Wettfahrt  \"1\"  keine gesegelte "
                                "Bahnlänge eingegeben!\r\rFür "
                                "eine Yardstick-Wertung mit der Schabrod-Strom-Formel  (Wertungsart "
                                "\"Yardstick/Strom\")\rmuss die "
                                "Bahnlänge pro Wettfahrt im Wettfahrt-Protokoll  v o r  dem "
                                "Wertungslauf\reingegeben werden!\r\rBitte "
                                "legen Sie in der Funktion \"Wf-Protokoll\" für jede zu wertende "
                                "Wettfahrt\reinen Protokollsatz an "
                                "und geben Sie dort die gesegelte Bahnlänge ein.")
        .expect(
            MsgKind::Error,
            "In der Klasse  \"3\"  wurde für die Wettfahrt  \"2\"  keine Stromstärke eingegeben!\r\rFür eine "
            "Yardstick-Wertung mit der Schabrod-Strom-Formel  (Wertungsart \"Yardstick/Strom\")\rmuss die "
            "Stromstärke in km/h pro Wettfahrt im Wettfahrt-Protokoll  v o r  dem\rWertungslauf eingegeben "
            "werden!\r\rBitte legen Sie in der Funktion \"Wf-Protokoll\" für jede zu wertende "
            "Wettfahrt\reinen "
            "Protokollsatz an und geben Sie dort die Stromstärke ein.")
        .expect(MsgKind::Error, Incomplete);
    EXPECT_FALSE(f.run());

    RunFixture g(1, "1");
    g.settings.ScoringKind = store::scoringKindOf("G");
    g.settings.ResultKind = store::resultKindOf("Z");
    // Time on distance needs the course length as well; PLT and PLD are both set so only the
    // length is missing.
    g.build.boat(1).PLT = g.build.boat(1).PLD = 1.0f;
    g.build.boat(1).race(1).Elapsed = 100;
    g.messages
        .expect(
            MsgKind::Error,
            "In der Klasse  \"3\"  wurde für die Wettfahrt  \"1\"  keine gesegelte Bahnlänge "
            "eingegeben!\r\rFür "
            "eine ORC-Club-Wertung nach dem Zeit/Distanz-System muss die Bahnlänge pro Wettfahrt\rim "
            "Wettfahrt-Protokoll  v o r  dem Wertungslauf eingegeben werden!\r\rBitte legen Sie in der "
            "Funktion "
            "\"Wf-Protokoll\" für jede zu wertende Wettfahrt\reinen Protokollsatz an und geben Sie dort die "
            "gesegelte Bahnlänge ein.")
        .expect(MsgKind::Error, Incomplete);
    EXPECT_FALSE(g.run());
}

TEST(RunChecks, CurrentCarryingTheBoatOverTheCourseIsReported) {
    RunFixture f(2, "1");
    f.settings.ScoringKind = store::scoringKindOf("S");
    f.settings.ResultKind = store::resultKindOf("Z");
    f.build.boat(1).race(1).Elapsed = 3600;
    f.build.boat(2).race(1).Elapsed = 18000; // 5 h x 2 km/h = the whole 10 km
    // Course length 10 km and current 2 km/h: boat 1 drifts 2 km in its hour and is scored, boat 2
    // drifts all 10 km in its 5 hours and is the only boat reported.
    f.build.model.course(1) = {"10", "2"};
    f.messages
        .expect(
            MsgKind::Error,
            "In der Klasse  \"3\"  wurde für die Wettfahrt  \"1\"  eine Stromstärke eingegeben, mit der der "
            "Strom die Segel-Nr. GER 2\rüber die ganze gesegelte Bahnlänge getragen hätte!\r\rMit der "
            "Schabrod-Strom-Formel  (Wertungsart \"Yardstick/Strom\")  ergibt sich dafür keine Berechnete "
            "Zeit.\r\rBitte überprüfen Sie in der Funktion \"Wf-Protokoll\" die gesegelte Bahnlänge und die "
            "Stromstärke\rdieser Wettfahrt sowie die gesegelte Zeit des Seglers.")
        .expect(MsgKind::Error, Incomplete);
    EXPECT_FALSE(f.run());
}

const std::string TooManyDiscards =
    "WARNUNG !\rDie Anzahl Streicher ist gleich oder größer als die Anzahl der zu "
    "wertenden Wettfahrten !\r\rDie Auswertung abbrechen?";

// The discard warning comes from the checks, since run() returns false only when they fail: Yes
// stops before scoring, No lets the run go on.
TEST(ScoringRun, AsManyDiscardsAsRacesAsksFirst) {
    RunFixture yes(2, "11");
    yes.settings.Discards = 2;
    yes.build.race(1, {"1", "2"}).race(2, {"2", "1"});
    yes.messages.expect(MsgKind::Warning, TooManyDiscards, Answer::Yes);
    EXPECT_FALSE(yes.run());

    RunFixture no(2, "11");
    no.settings.Discards = 2;
    no.build.race(1, {"1", "2"}).race(2, {"2", "1"});
    no.messages.expect(MsgKind::Warning, TooManyDiscards, Answer::No);
    ASSERT_TRUE(no.run());
    for (int b = 1; b <= 2; ++b) {
        // Discarded races keep negative points, so with both races discarded each total is 0 and
        // the legend lists only discards.
        EXPECT_EQ(no.build.boat(b).Total, 0.0f);
        EXPECT_LT(no.build.boat(b).race(1).Points, 0.0f);
        EXPECT_LT(no.build.boat(b).race(2).Points, 0.0f);
    }
    EXPECT_EQ(no.build.model.LegendText, "( ) = Streicher");
}

TEST(ScoringRun, CorrectedTimeAboveNinetyNineHoursIsCapped) {
    RunFixture f(2, "1");
    f.settings.ScoringKind = store::scoringKindOf("Y");
    f.settings.ResultKind = store::resultKindOf("Z");
    f.build.boat(1).Yardstick = 10;
    f.build.boat(1).race(1).Elapsed = 144000; // 40 h at yardstick 10: 400 h
    f.build.boat(2).race(1).Elapsed = 3600;
    f.messages.expect(
        MsgKind::Warning,
        "Die Berechnete Zeit von  1440000  Sekunden in der WF  1  der Segel-Nr  1  ergibt mehr als 99 "
        "Stunden. \rDie Stundenzahl der Berechneten Zeit darf nicht dreistellig sein!\rDie Berechnete "
        "Zeit vergrößert sich u. a. durch eine Yardstickzahl < 100.\r\rAchtung, die Berechnete Zeit "
        "wird auf  99:59:59  begrenzt!");
    ASSERT_TRUE(f.run());
    // 144000 × 100 / 10 = 1440000 s is capped at 99:59:59, i.e. 99 × 3600 + 59 × 60 + 59 = 359999
    // s; boat 2's corrected time equals its elapsed hour, so it leads.
    EXPECT_EQ(f.build.boat(1).race(1).Corrected, 359999);
    EXPECT_EQ(f.build.boat(2).race(1).Corrected, 3600);
    EXPECT_EQ(f.order(), "2 1");
}

TEST(ScoringRun, CorrectedTimesOfEveryKindDecideTheOrder) {
    RunFixture y(2, "1");
    y.settings.ScoringKind = store::scoringKindOf("Y");
    y.settings.ResultKind = store::resultKindOf("Z");
    y.settings.IndividualYardstick = true;
    y.build.boat(1).Yardstick = 105;
    y.build.boat(1).YardstickCorr = 2;
    y.build.boat(1).race(1).Elapsed = 3600;
    y.build.boat(2).Yardstick = 105;
    y.build.boat(2).race(1).Elapsed = 3500;
    ASSERT_TRUE(y.run());
    // The numbers fit the correction being added to the yardstick: 3600 × 100 / (105 + 2) =
    // 3364.49 → 3364, and boat 2 has 3500 × 100 / 105 = 3333.3 → 3333, so boat 2 leads.
    EXPECT_EQ(y.build.boat(1).race(1).Corrected, 3364);
    EXPECT_EQ(y.build.boat(2).race(1).Corrected, 3333);
    EXPECT_EQ(y.order(), "2 1");

    RunFixture s(1, "1");
    s.settings.ScoringKind = store::scoringKindOf("S");
    s.settings.ResultKind = store::resultKindOf("Z");
    s.build.boat(1).race(1).Elapsed = 7200;
    s.build.model.course(1) = {"10", "2"};
    ASSERT_TRUE(s.run());
    EXPECT_EQ(s.build.boat(1).race(1).Corrected, 12000);

    RunFixture g(1, "1");
    g.settings.ScoringKind = store::scoringKindOf("G");
    g.settings.ResultKind = store::resultKindOf("Z");
    g.build.boat(1).PLT = 0.826f;
    g.build.boat(1).PLD = 272.4f;
    g.build.boat(1).race(1).Elapsed = 9000;
    g.build.model.course(1).CourseLength = "10,5";
    ASSERT_TRUE(g.run());
    // Time on distance: 0.826 × 9000 − 272.4 × 10.5 = 7434 − 2860.2 = 4573.8, rounded to 4574; the
    // comma in "10,5" is read as a decimal point.
    EXPECT_EQ(g.build.boat(1).race(1).Corrected, 4574);

    RunFixture i(1, "1");
    i.settings.ScoringKind = store::scoringKindOf("I");
    i.settings.ResultKind = store::resultKindOf("U");
    i.build.boat(1).TMF = 0.8539f;
    i.build.boat(1).race(1).Elapsed = 7200;
    ASSERT_TRUE(i.run());
    // Time on time: 0.8539 × 7200 = 6148.08, stored as 6148.
    EXPECT_EQ(i.build.boat(1).race(1).Corrected, 6148);
}

TEST(ScoringRun, FullSeriesWithCodesRanksAndTexts) {
    RunFixture f(5, "111");
    // One discard and ranking points with factor 1; boat 5 is DNC in every race and boat 4 has a
    // DNE that cannot be discarded.
    f.settings.Discards = 1;
    f.settings.RankingList = true;
    f.settings.RankingFactor = 1.0f;
    f.build.race(1, {"1", "2", "3", "4", "DNC"})
        .race(2, {"RDG=1,5", "1", "ZFP@2*1", "3", "DNC"})
        .race(3, {"2", "1", "3", "DNE", "DNC"});
    ASSERT_TRUE(f.run());
    // Boat 1: 1 + 1.5w + 2, discard 2 -> 2.5; boat 2: 2 + 1 + 1, discard 2 -> 2;
    // boat 3: 3 + (2 + 1 = 3)z + 3, discard 3 (race 1) -> 6; boat 4: 4 + 3 + 6 (DNE kept) -> discard 4 -> 9;
    // boat 5: 6 + 6 + 6, discard 6 -> 12.
    EXPECT_EQ(f.order(), "2 1 3 4 5");
    // Texts use a decimal comma: discards stand in parentheses with spaces around them, RDG adds
    // w, ZFP adds z, and a counted plain score ends in a space.
    EXPECT_EQ(PointsText::totalText(f.build.boat(1).Total), "2,5");
    EXPECT_EQ(PointsText::raceText(f.build.boat(1).race(2)), "1,5w");
    EXPECT_EQ(PointsText::raceText(f.build.boat(1).race(3)), " (2,0) ");
    EXPECT_EQ(PointsText::raceText(f.build.boat(3).race(2)), "3,0z");
    EXPECT_EQ(PointsText::raceText(f.build.boat(4).race(3)), "6,0 ");
    EXPECT_EQ(PointsText::raceText(f.build.boat(4).race(1)), " (4,0) ");
    // The all-DNC boat is no participant, so four are counted and it is ranked last.
    EXPECT_EQ(f.build.boat(5).OverallRank, 5);
    EXPECT_EQ(f.build.model.Participants, 4);
    // The ranking points match 100 × (4 + 1 − rank) / 4 for the four participants: 100 for rank 1,
    // 25 for rank 4 and 0 for the non-participant.
    EXPECT_EQ(f.build.boat(2).TieMark, 100.0f);
    EXPECT_EQ(f.build.boat(4).TieMark, 25.0f);
    EXPECT_EQ(f.build.boat(5).TieMark, 0.0f);
    EXPECT_EQ(f.build.model.LegendText,
              "( ) = Streicher\rw = Wiedergutmachung (RDG)\rz = Z-Flaggenstrafe (ZFP)");
    EXPECT_TRUE(f.build.model.ClassFlags.HasDnfPoints);
    EXPECT_EQ(f.build.model.counts(3).DnfPoints, 6.0f);
}

TEST(ScoringRun, SingleRaceListOrdersByThatRace) {
    RunFixture f(3, "01");
    f.build.race(2, {"3", "1", "2"});
    // The options select race 2 alone; its ranks 3, 1, 2 put boats 2, 3, 1 in that order.
    ASSERT_TRUE(f.run({false, 2, 0}));
    EXPECT_EQ(f.order(), "2 3 1");
}

TEST(ScoringRun, TakeOverKeepsRankingPointsOfThePrimaryClass) {
    RunFixture f(4, "1");
    f.settings.RankingList = true;
    f.build.race(1, {"1", "2", "3", "4"});
    // Boats 2 and 4 list class 8 in different secondary slots; boats 1 and 3 do not belong to it.
    f.build.boat(2).SecondaryClasses = {8, 0, 0, 0, 0};
    f.build.boat(4).SecondaryClasses = {0, 8, 0, 0, 0};
    // Taking the result over into class 8 keeps only boats 2 and 4, ranked 1 and 2 there.
    ASSERT_TRUE(f.run({false, 0, 8}));
    EXPECT_EQ(f.order(), "2 4");
    EXPECT_EQ(f.build.boat(2).OverallRank, 1);
    EXPECT_EQ(f.build.boat(4).OverallRank, 2);
    // The ranking points stay those of the primary ranks 2 and 4 among four: 100 × 3 / 4 = 75 and
    // 100 × 1 / 4 = 25.
    EXPECT_EQ(f.build.boat(2).TieMark, 75.0f);
    EXPECT_EQ(f.build.boat(4).TieMark, 25.0f);
}

} // namespace
} // namespace kw::scoring
