// The texts of the scoring page's result grid, cell by cell.

#include "entry/ResultGrid.h"
#include "scoring/ModelBuilder.h"

#include <gtest/gtest.h>

namespace kw::entry {
namespace {

using scoring::RaceResult;
using scoring::test::ModelBuilder;

// Builds a race result from a token, parsed as the model builder does, with the given points.
RaceResult result(std::string_view token, float points) {
    RaceResult r;
    ModelBuilder::set(r, token);
    r.Points = points;
    return r;
}

TEST(ResultGrid, RaceCells) {
    struct Case {
        const char* token;
        float points;
        std::int16_t resultRank;
        const char* rank;
        const char* pointsText;
    };
    // Negative points are shown without the sign in parentheses, so -7 becomes "(7,0)", always
    // with a decimal comma. Marked codes add a letter after the points; an RDG with no value
    // entered gets none.
    const Case cases[] = {
        {"3", 3.0f, 3, "3", "3,0"},
        {"7", -7.0f, 7, "7", "(7,0)"},
        {"", 0.0f, 0, "", "0,0"},
        {"DNF", -12.0f, 0, "DNF", "(12,0)"},
        {"RDG=5,7", 5.7f, 0, "RDG", "5,7w"},
        {"RDG", 4.0f, 0, "RDG", "4,0"}, // no redress entered: no marker
        {"SCP@4=2", 6.0f, 4, "SCP", "6,0s"},
        {"DPI@2=1", 3.0f, 2, "DPI", "3,0d"},
        {"ZFP@3*1", -4.0f, 3, "ZFP", "(4,0)z"},
    };
    for (const Case& c : cases) {
        RaceResult r = result(c.token, c.points);
        // A plain place shows ResultRank. A code shows its letters even when ResultRank is set, as
        // SCP does with rank 4.
        r.ResultRank = c.resultRank;
        EXPECT_EQ(ResultGrid::rankCell(r), c.rank) << c.token;
        EXPECT_EQ(ResultGrid::pointsCell(r), c.pointsText) << c.token;
    }
}

TEST(ResultGrid, TimesAndYardsticks) {
    EXPECT_EQ(ResultGrid::timeCell(0), "");
    // 3661 seconds are 1 hour, 1 minute and 1 second; 0 gives an empty cell.
    EXPECT_EQ(ResultGrid::timeCell(3661), "01:01:01");
    scoring::ScoreEntry e;
    EXPECT_EQ(ResultGrid::yardstickCell(e, true), "");
    e.Yardstick = 105;
    EXPECT_EQ(ResultGrid::yardstickCell(e, true), "105");
    e.YardstickCorr = 3;
    // A positive correction is joined with '+', and a negative one with a space before its minus
    // sign. With false, only the yardstick is shown.
    EXPECT_EQ(ResultGrid::yardstickCell(e, true), "105+3");
    EXPECT_EQ(ResultGrid::yardstickCell(e, false), "105");
    e.YardstickCorr = -2;
    EXPECT_EQ(ResultGrid::yardstickCell(e, true), "105 -2");
}

TEST(ResultGrid, FinalRaceIsHeadedFinaleAndUnmarkedRacesAreLeftOut) {
    ModelBuilder b(1);
    b.race(1, {"1"}).race(3, {"2"});
    ResultGridOptions options;
    options.ScoringKind = store::ScoringKind::OrcTimeOnTime;
    options.Details = ResultGrid::kDetailBoat;
    b.boat(1).TMF = 0.9876f;
    // With ORC time-on-time and boat details the grid gets a TMF column, written with four
    // decimals. Row 2 is the first boat's row.
    const ResultGrid::Contents c = ResultGrid(options, nullptr).build(b.model, scoring::RaceMarks("103"));
    EXPECT_EQ(c.rows[0], (std::vector<std::string>{"Ges", "", "", "", "", "W 1", "", "Finale", "", "Ges"}));
    EXPECT_EQ(c.rows[1], (std::vector<std::string>{"Pl", "Segel-Nr.", "Steuermann/frau", "Bootstyp", "TMF",
                                                   "Pl", "Pkt", "Pl", "Pkt", "Pkt"}));
    EXPECT_EQ(c.rows[2][4], "0,9876");
}

} // namespace
} // namespace kw::entry
