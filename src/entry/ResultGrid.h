#pragma once

#include "page/StringGrid.h"
#include "scoring/RaceMarks.h"
#include "scoring/WorkingModel.h"
#include "store/ClassCodes.h"

#include <functional>
#include <string>
#include <vector>

namespace kw::entry {

// What the result grid of the scoring page shows besides the races: the regatta's identification
// options, the class's kind of scoring, and the detail boxes of the page.
struct ResultGridOptions {
    bool Nationality = false;                                   // Regatta.Land
    bool BowNumber = false;                                     // Regatta.BugNr_SNr
    bool YachtName = false;                                     // Regatta.YachtNa_SNr
    bool IndividualYardstick = false;                           // Regatta.IndYstK
    store::ScoringKind ScoringKind = store::ScoringKind::Class; // of the class that was scored
    bool RankingList = false;                                   // the class has ranking-list points
    int Details = 0;                                            // WeDetails bits of the ticked detail boxes
};

// The texts of the result grid `StrGridE` after a scoring run: two heading rows, then one row per
// entry in the order of the working model (the overall order after a run). Columns: overall rank,
// nationality, sail number, bow number, yacht name, helm, club, boat type with yardstick or ORC
// values, per marked race its rank or code, sailed and corrected time and points, then the total
// and the ranking-list points.
class ResultGrid {
public:
    static constexpr int kDetailClub = 1;
    static constexpr int kDetailBoat = 2;
    static constexpr int kDetailSailed = 4;
    static constexpr int kDetailCorrected = 8;

    using Align = page::StringGrid::Align;
    struct Contents {
        std::vector<std::vector<std::string>> rows;
        std::vector<Align> align;
        static constexpr int kHeadingRows = 2;
    };

    // bowNumber gives the bow number of an entry by its key (SSNr).
    ResultGrid(ResultGridOptions options, std::function<std::string(const std::string& key)> bowNumber);

    Contents build(const scoring::WorkingModel& model, const scoring::RaceMarks& marks) const;

    // The texts of single cells, as the grid shows them.
    static std::string rankCell(const scoring::RaceResult& result);
    static std::string pointsCell(const scoring::RaceResult& result);
    static std::string timeCell(std::int32_t seconds);
    static std::string yardstickCell(const scoring::ScoreEntry& entry, bool individual);

private:
    struct Column {
        std::string top, bottom;
        Align align;
        std::function<std::string(const scoring::ScoreEntry&)> cell;
    };
    std::vector<Column> columns(const scoring::RaceMarks& marks) const;
    void addIdentification(std::vector<Column>& cols) const;
    void addBoat(std::vector<Column>& cols) const;
    void addRace(std::vector<Column>& cols, int w, bool finalRace) const;

    ResultGridOptions options_;
    std::function<std::string(const std::string&)> bowNumber_;
};

} // namespace kw::entry
