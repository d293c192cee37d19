/*
 * Tests the team result list in two ways. The first builds the list input by hand: boats in
 * overall order, team points from scoring::TeamScore::compute with a given number of team
 * discards, then layOutTeamList. The second runs a scored regatta through ListProducer, the way
 * the program does. Both check the laid-out page by querying its named columns: team point cells,
 * parenthesised discards, per-team totals, averages and ranks, titles and notes. The producer path
 * also checks the error and warning messages and the empty document returned when a team list is
 * refused.
 */
#include "lists/TeamList.h"
#include "DocumentQuery.h"
#include "ScoredRegatta.h"
#include "lists/ListKinds.h"

#include <gtest/gtest.h>

namespace kw::lists {
namespace {

using platform::MsgKind;
using test::columnTexts;
using test::hasText;
using test::textBeside;
using Strings = std::vector<std::string>;

// A team list laid out from boats given in overall order: sail number, team and total points.
struct Boat {
    std::string sailNo;
    int team;
    std::string total;
};

// Each boat gets its rank from its position, starting at 1, and six empty person slots with only
// the first one named. Team 0 means the boat belongs to no team. The default status of 2 gives the
// final German title used below, while status 1 gives the preliminary one.
Document teamList(const std::vector<Boat>& boats, int discards, bool english = false, int status = 2) {
    TeamListInput in;
    in.teamScoring = true;
    in.result.klass.classNo = 5;
    in.result.klass.name = "Opti B";
    in.result.choices.kind = ListKind::TeamList;
    in.result.choices.status = status;
    std::vector<scoring::TeamBoat> teamBoats;
    int rank = 0;
    for (const Boat& b : boats) {
        ResultBoat r;
        r.rank = std::to_string(++rank);
        r.sailNo = b.sailNo;
        r.total = b.total;
        r.persons.assign(6, PersonCells{});
        r.persons[0].name = "Stm " + b.sailNo;
        in.result.boats.push_back(r);
        // teamBoats follows the same order as the result boats, so the team discard falls on
        // whichever boat of a team comes last in overall order.
        teamBoats.push_back({b.team, b.total});
    }
    // The class number passed here is the same 5 given to the class above.
    in.teams = scoring::TeamScore::compute(5, teamBoats, discards);
    FrameData frame;
    frame.english = english;
    kw::test::ScriptedMessageBox messages;
    PictureNotices notices(messages);
    const ListFrame listFrame(frame, notices);
    const EstimatedFontMetrics metrics;
    return layOutTeamList(in, listFrame, metrics);
}

// Worked numbers: team 1 scores 10+14+20 = 44 once its last boat (35) is discarded, and 44/3 =
// 14.67 is shown as 14,7. Team 2 keeps only its 12 after discarding 30, so its average is 12,0.
// Figures use a decimal comma.
TEST(TeamList, TeamDiscardsInParenthesesAndTheTeamSummary) {
    // Team 1 with four boats of 10, 14, 20 and 35 points and one team discard; team 2 with two.
    const Document d = teamList({{"11", 1, "10,0"},
                                 {"21", 2, "12,0"},
                                 {"12", 1, "14,0"},
                                 {"13", 1, "20,0"},
                                 {"22", 2, "30,0"},
                                 {"14", 1, "35,0"},
                                 {"90", 0, "40,0"}},
                                1);
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& p = d.pages[0];
    EXPECT_EQ(columnTexts(p, "team1"), (Strings{"10,0", "14,0", "20,0", "(35,0)"}));
    EXPECT_EQ(textBeside(p, "14", "sailno", "team1"), "(35,0)");
    EXPECT_EQ(textBeside(p, "22", "sailno", "team2"), "(30,0)");
    EXPECT_EQ(textBeside(p, "90", "sailno", "team1"), "<none>"); // no team, no points column
    EXPECT_EQ(columnTexts(p, "team1.total"), Strings{"44,0"});
    EXPECT_EQ(columnTexts(p, "team1.average"), Strings{"14,7"});
    EXPECT_EQ(columnTexts(p, "team2.total"), Strings{"12,0"});
    EXPECT_EQ(columnTexts(p, "team2.average"), Strings{"12,0"});
    // Ranked by average, lowest first.
    EXPECT_EQ(columnTexts(p, "team2.rank"), Strings{"1"});
    EXPECT_EQ(columnTexts(p, "team1.rank"), Strings{"2"});
    // Only teams 1 and 2 have boats, so no summary figures appear for team 3.
    EXPECT_TRUE(columnTexts(p, "team3.total").empty());
    EXPECT_EQ(columnTexts(p, "teamnote"), Strings{"() = Team-Streicher"});
    EXPECT_EQ(columnTexts(p, "teamlabel"),
              (Strings{"Gesamtpunkte pro Team", "Punktedurchschnitt pro Team", "Rangfolge"}));
    EXPECT_EQ(columnTexts(p, "title"), Strings{"Team-Ergebnis:  Opti B"});
    EXPECT_EQ(columnTexts(p, "program").size(), 1u);
    // Without team discards there is no note.
    EXPECT_TRUE(columnTexts(teamList({{"11", 1, "10,0"}}, 0), "teamnote").empty());
}

TEST(TeamList, EnglishHeadersButGermanSummary) {
    // The boats come out in English with status 1, which gives the preliminary English title.
    const Document d = teamList({{"11", 1, "10,0"}, {"21", 2, "12,0"}}, 0, true, 1);
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& p = d.pages[0];
    EXPECT_EQ(columnTexts(p, "head.teams"), Strings{"Team Results"});
    // A header column exists for team 8 even though only teams 1 and 2 have boats.
    EXPECT_EQ(columnTexts(p, "head.team8"), Strings{"T 8"});
    EXPECT_EQ(columnTexts(p, "teamlabel"),
              (Strings{"Gesamtpunkte pro Team", "Punktedurchschnitt pro Team", "Rangfolge"}));
    EXPECT_EQ(columnTexts(p, "title"), Strings{"Preliminary Results:  Opti B"});
    EXPECT_TRUE(columnTexts(p, "organiser").empty()); // not final: no organiser block
}

// Class 3 of the scored regatta marked for team scoring, its three boats in team 1.
struct TeamRegatta : test::ScoredRegatta {
    // Team scoring is switched on in two places: in the stored class record through the usual
    // findKey, edit, set and post sequence, and in the fixture's params for class 3.
    TeamRegatta() {
        store::View& k = view(store::ViewId::Klass);
        k.findKey({3});
        k.edit();
        k.setBool("TeamWertung", true);
        k.post();
        params.at(3).TeamScoring = true;
        for (const std::string& key : {b1, b2, b3})
            setTeam(key, "1");
    }
    // An empty team text takes the sailor out of every team.
    void setTeam(const std::string& key, const std::string& team) {
        store::View& s = view(store::ViewId::Segler);
        s.findKey({key});
        s.edit();
        s.setText("Team", team);
        s.post();
    }
    Document produceTeams(int discards) {
        ListOptions options;
        options.kind = ListKind::TeamList;
        options.classes = {3};
        options.teamDiscards = discards;
        ListProducer producer(tables.dm, engine, platform.messages, metrics);
        return producer.produce(options, frame);
    }
};

// All three boats of class 3 are in team 1, and one team discard removes the boat listed last.
TEST(TeamList, ProducedFromThePrintModeRunWithItsPreparation) {
    TeamRegatta f;
    Document d = f.produceTeams(1);
    ASSERT_EQ(d.pages.size(), 1u);
    // The boat listed last of the team (overall order 101, 103, 102) is the team discard.
    const Page& p = d.pages[0];
    EXPECT_EQ(columnTexts(p, "sailno"), (Strings{"101", "103", "102"}));
    const std::string last = f.entry(f.b2, "GesamtPk");
    EXPECT_EQ(textBeside(p, "102", "sailno", "team1"), "(" + last + ")");
    EXPECT_EQ(textBeside(p, "101", "sailno", "team1"), f.entry(f.b1, "GesamtPk"));
    EXPECT_EQ(columnTexts(p, "title"), Strings{"Team-Ergebnis:  Klasse 3"});
    EXPECT_EQ(columnTexts(p, "team1.rank"), Strings{"1"});

    // Three team discards leave team 1 without a counted boat: refused before the run.
    f.platform.messages.expect(MsgKind::Error, "Bei mindestens einem Team ist die Zahl der Boote des Teams\r"
                                               "gleich oder kleiner als die Team-Streicher!\r"
                                               "Bitte reduzieren Sie die Anzahl der Streicher.");
    // Three discards against a team of three boats leaves nothing counted, so the error is raised
    // and no page is produced.
    EXPECT_TRUE(f.produceTeams(3).pages.empty());

    // No boat in a team: the warning, and the list without figures.
    for (const std::string& key : {f.b1, f.b2, f.b3})
        f.setTeam(key, "");
    f.platform.messages.expect(MsgKind::Warning, "Die Klasse 3 ist als Teamwertung gekennzeichnet.\r*");
    d = f.produceTeams(1);
    ASSERT_EQ(d.pages.size(), 1u);
    // Here columnTexts searches the whole document, not a single page.
    EXPECT_TRUE(columnTexts(d, "team1").empty());
    EXPECT_TRUE(columnTexts(d, "team1.total").empty());
    EXPECT_EQ(columnTexts(d, "sailno").size(), 3u);

    // A class not marked for team scoring is refused.
    store::View& k = f.view(store::ViewId::Klass);
    k.findKey({3});
    k.edit();
    k.setBool("TeamWertung", false);
    k.post();
    f.platform.messages.expect(MsgKind::Error, ListProducer::kNotTeamScoring);
    EXPECT_TRUE(f.produceTeams(0).pages.empty());
}

TEST(TeamList, TeamFieldDigits) {
    struct Case {
        const char* text;
        int team;
    };
    // Only a single digit from 1 to 9 counts as a team, and a leading space is allowed. Empty
    // text, "0", a letter or two digits all give 0.
    for (const Case& c :
         {Case{"1", 1}, Case{" 8", 8}, Case{"9", 9}, Case{"", 0}, Case{"0", 0}, Case{"A", 0}, Case{"12", 0}})
        EXPECT_EQ(teamOfField(c.text), c.team) << c.text;
}

} // namespace
} // namespace kw::lists
