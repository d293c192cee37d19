/*
 * Builds the team list in three steps: prepareTeams counts each team's boats among a class's
 * members before the list runs, collectTeamList reads the result list from the working model and
 * pairs each boat with its team and overall points, and layOutTeamList hands that input to
 * TeamLayout, which lays it out as a portrait report. TeamLayout appends one right-aligned column
 * per team after the person columns. Each boat's total goes into its team's column on the boat's
 * first line. A summary band below the last boat prints the totals, averages and ranks per team.
 * TeamLayout holds references to its input and frame, so both must stay alive while build runs.
 */
#include "lists/TeamList.h"

#include "lists/ColumnTable.h"
#include "lists/LineBands.h"
#include "lists/ListKinds.h"
#include "lists/RecordText.h"
#include "scoring/WorkingModel.h"
#include "store/ClassCodes.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "util/Padding.h"

#include <algorithm>
#include <memory>

namespace kw::lists {

// Only a single digit 1 to 9, after trimming, names a team; " 3 " gives 3, while "12", "0", "A" or
// an empty field give 0.
int teamOfField(const std::string& text) {
    const std::string t = util::trimBlanks(text);
    return t.size() == 1 && t[0] >= '1' && t[0] <= '9' ? t[0] - '0' : 0;
}

scoring::TeamResult prepareTeams(store::DataModule& dm, int classNo, int teamDiscards) {
    const RecordText k = RecordText::byKey(dm.table(store::TableId::Klassen), {store::Value(classNo)});
    const bool secondary = store::classKindOf(k.text("Kl_Art")) == store::ClassKind::Secondary;
    // The slot range is half-open: a primary class checks only kClassFields[0], a secondary class
    // checks kClassFields[1] to [5]; the OR means an entry matching several slots is still counted
    // once.
    const std::size_t firstSlot = secondary ? 1 : 0;
    const std::size_t lastSlot = secondary ? 6 : 1;
    const store::Table& segler = dm.table(store::TableId::Segler);
    std::vector<scoring::TeamBoat> members;
    for (store::RecordId id : segler.ordered(std::string()).ids()) {
        const RecordText s(segler, segler.record(id));
        bool member = false;
        for (std::size_t i = firstSlot; i < lastSlot; ++i)
            member = member || store::EntryClasses::classNumberOfField(
                                   s.text(store::EntryClasses::kClassFields[i])) == classNo;
        // Only the counts matter here: no points are handed in.
        if (member) members.push_back({teamOfField(s.text("Team")), std::string()});
    }
    return scoring::TeamScore::compute(classNo, members, teamDiscards);
}

// The team input is derived from model.list() order, pairing each entry with its Segler record by
// Key and taking the team field and the trimmed GesamtPk text as the points.
TeamListInput collectTeamList(store::DataModule& dm, const scoring::WorkingModel& model,
                              const FrameData& frame, int classNo, const ResultChoices& choices,
                              int teamDiscards) {
    TeamListInput in;
    in.result = collectResultList(dm, model, frame, classNo, choices);
    const RecordText k = RecordText::byKey(dm.table(store::TableId::Klassen), {store::Value(classNo)});
    in.teamScoring = k.flag("TeamWertung");
    const store::Table& segler = dm.table(store::TableId::Segler);
    std::vector<scoring::TeamBoat> boats;
    for (const scoring::ScoreEntry* e : model.list()) {
        const RecordText s = RecordText::byKey(segler, {store::Value(e->Key)});
        boats.push_back({teamOfField(s.text("Team")), util::trimBlanks(s.text("GesamtPk"))});
    }
    // The figures are kept only for a class marked for team scoring.
    if (in.teamScoring) in.teams = scoring::TeamScore::compute(classNo, boats, teamDiscards);
    return in;
}

namespace {

using table::Cell;
using table::Column;
using table::Columns;
using table::Line;

// All four faces are 8-point sans; the head and summary faces are bold.
constexpr FontSpec kBody{FontFamily::Sans, 8};
constexpr FontSpec kHead{FontFamily::Sans, 8, true};
constexpr FontSpec kSummary{FontFamily::Sans, 8, true};
constexpr FontSpec kNote{FontFamily::Sans, 8};
constexpr double kLineGap = 3.7, kLastLine = 4.8;
constexpr double kTeamWidth = 10.5;
// This is the vertical step between the three summary rows, which sit at 1.6, 5.8 and 10.0; the
// band height works out to 2 + 12.6 + 1 = 15.6.
constexpr double kSummaryStep = 4.2;

// This key names a team's column and prefixes that team's text tags, e.g. "team3" and
// "team3.total".
std::string teamTag(int team) {
    return "team" + std::to_string(team);
}

class TeamLayout {
public:
    TeamLayout(const TeamListInput& in, const ListFrame& frame)
        : in_(in), klass_(in.result.klass), frame_(frame), data_(frame.data()), captions_(data_.captions()) {}
    Document build(const FontMetrics& metrics);

private:
    // Team figures are printed only for a class marked for team scoring whose computation reported
    // no problem; otherwise the team columns stay empty, but the summary labels are still printed.
    bool figures() const { return in_.teamScoring && in_.teams.Problem == scoring::TeamProblem::None; }
    void defineColumns();
    void personCells(Line& line, const PersonCells& p) const;
    std::vector<Line> boatLines(std::size_t row) const;
    Band summaryBand() const;

    const TeamListInput& in_;
    const ResultClass& klass_;
    const ListFrame& frame_;
    const FrameData& data_;
    Captions captions_;
    Columns cols_;
};

// The name head reads captions_(78) only for a single-handed class that does not show both yacht
// and sail number. A 2-person crew adds captions_(8) on the second head line; a larger crew adds
// "Crew". Club takes 24 when DSV is set; otherwise it takes 13 plus a separate 11-wide DSV number
// column.
void TeamLayout::defineColumns() {
    table::addRankAndBoatColumns(cols_, captions_, data_);
    const int crew = klass_.crewSize;
    const bool single = crew < 2 && !(data_.showsYachtColumn() && data_.showsSailNo());
    cols_.add("name", 0);
    cols_.head("name", 0, single ? captions_(78) : captions_(6));
    if (crew == 2) cols_.head("name", 1, captions_(8));
    if (crew > 2) cols_.head("name", 1, "Crew");
    if (klass_.birthYears) {
        cols_.add("year", 7, Align::Center);
        cols_.head("year", 1, captions_(10));
    }
    cols_.add("clubcode", data_.DSV ? 24 : 13);
    cols_.head("clubcode", 1, " Club");
    if (!data_.DSV) {
        cols_.add("dsv", 11);
        cols_.head("dsv", 0, " DSV-");
        cols_.head("dsv", 1, " Nr");
    }
    for (int t = 1; t <= scoring::TeamCount; ++t) {
        cols_.add(teamTag(t), kTeamWidth, Align::Right);
        cols_.head(teamTag(t), 1, "T " + std::to_string(t));
    }
}

void TeamLayout::personCells(Line& line, const PersonCells& p) const {
    line.push_back({"name", p.name});
    line.push_back({"year", p.year});
    line.push_back({"clubcode", p.club});
    line.push_back({"dsv", p.dsv});
}

// The first line always reads persons[0], and a crew of 2 or more also reads persons[1], so
// persons must hold those entries. E.g. crew 3 with persons A, B, C and no yacht below gives three
// lines: A, B, C.
std::vector<Line> TeamLayout::boatLines(std::size_t row) const {
    const ResultBoat& b = in_.result.boats[row];
    std::vector<Line> lines(1);
    Line& first = lines[0];
    first.push_back({"rank", b.rank});
    first.push_back({"nat", b.nat});
    first.push_back({"sailno", data_.showsSailNo() ? b.sailNo : b.yacht});
    personCells(first, b.persons[0]);
    // A boat beyond the cells, or with a team outside 1 to TeamCount, gets no team cell and leaves
    // every team column blank.
    if (figures() && row < in_.teams.Cells.size()) {
        const scoring::TeamCell& cell = in_.teams.Cells[row];
        if (cell.Team >= 1 && cell.Team <= scoring::TeamCount)
            first.push_back({teamTag(cell.Team), cell.Text});
    }
    const bool yachtBelow = data_.showsSailNo() && data_.showsYachtColumn();
    const int crew = klass_.crewSize;
    Line second;
    if (yachtBelow) second.push_back({"sailno", b.yacht});
    if (crew >= 2) personCells(second, b.persons[1]);
    // The second line is kept only when it shows the yacht or a non-empty second crew member.
    if (yachtBelow || (crew >= 2 && !b.persons[1].empty())) lines.push_back(std::move(second));
    for (std::size_t i = 2; i < std::size_t(crew) && i < b.persons.size(); ++i) {
        if (b.persons[i].empty()) continue;
        Line more;
        personCells(more, b.persons[i]);
        lines.push_back(std::move(more));
    }
    return lines;
}

// The labels are right-aligned in the space from the name column to 1 before the first team
// column. The rule spans the name column to the end of the last team column, so defineColumns and
// place must have run first.
Band TeamLayout::summaryBand() const {
    Band band;
    band.height = 2 + 3 * kSummaryStep + 1;
    band.print = [this](BandCanvas& c, const BandContext&) {
        const Column* name = cols_.find("name");
        const Column* firstTeam = cols_.find(teamTag(1));
        const Column* lastTeam = cols_.find(teamTag(scoring::TeamCount));
        c.line(name->x, 0.8, lastTeam->x + lastTeam->width, 0.8, 0.3);
        const double labelWidth = firstTeam->x - 1 - name->x;
        const char* labels[] = {"Gesamtpunkte pro Team", "Punktedurchschnitt pro Team", "Rangfolge"};
        for (int i = 0; i < 3; ++i)
            c.text(name->x, 1.6 + i * kSummaryStep, labelWidth, labels[i], kSummary, Align::Right,
                   "teamlabel");
        // The discard note depends only on DiscardNote and team scoring, so it is printed even
        // when a problem suppresses the figures.
        if (in_.teams.DiscardNote && in_.teamScoring)
            c.text(0, 1.6, name->x, scoring::TeamScore::DiscardNote, kNote, Align::Left, "teamnote");
        if (!figures()) return;
        for (int t = 1; t <= scoring::TeamCount; ++t) {
            // Teams is indexed by the team number itself, from 1 to TeamCount. A rank of 0 or less
            // prints nothing.
            const scoring::TeamFigures& team = in_.teams.Teams[std::size_t(t)];
            const Column* col = cols_.find(teamTag(t));
            const std::string tag = teamTag(t);
            if (!team.TotalText.empty())
                c.text(col->x, 1.6, col->width, team.TotalText, kSummary, Align::Right, tag + ".total");
            if (!team.AverageText.empty())
                c.text(col->x, 1.6 + kSummaryStep, col->width, team.AverageText, kSummary, Align::Right,
                       tag + ".average");
            if (team.Rank > 0)
                c.text(col->x, 1.6 + 2 * kSummaryStep, col->width, std::to_string(team.Rank), kSummary,
                       Align::Right, tag + ".rank");
        }
    };
    return band;
}

Document TeamLayout::build(const FontMetrics& metrics) {
    Report report;
    report.setup = frame_.withMargins(PageSetup::portrait(8, 6, 10, 10));
    defineColumns();
    cols_.place(report.setup.bodyWidth());
    // Status is clamped to 0 to 2. Status 2 picks caption 118 with team scoring, else 29; status 1
    // picks 28; status 0 picks 27. The class name is appended to form the title.
    const int status = std::clamp(in_.result.choices.status, 0, 2);
    const int titleCaption = status == 2 ? (in_.teamScoring ? 118 : 29) : status == 1 ? 28 : 27;
    const HeaderSpec desc =
        classResultHeader(captions_, klass_, captions_(titleCaption) + klass_.name, status == 2);
    report.title = desc.title;
    report.pageHeader = frame_.resultHeader(desc);
    report.pageFooter = frame_.bannerFooter(false);
    // With two head lines the header is 2 * 3.6 + 2.8 = 10.0 high. Caption 117 is centred over all
    // team columns, and the rule sits 0.8 above the header's bottom.
    report.columnHeader.height = cols_.headLines() * 3.6 + 2.8;
    report.columnHeader.print = [this](BandCanvas& c, const BandContext&) {
        cols_.printHead(c, kHead, 3.6);
        const Column* firstTeam = cols_.find(teamTag(1));
        const Column* lastTeam = cols_.find(teamTag(scoring::TeamCount));
        const double width = lastTeam->x + lastTeam->width - firstTeam->x;
        c.text(firstTeam->x, 0.6, width, captions_(117), kHead, Align::Center, "head.teams");
        c.line(0, c.height() - 0.8, c.width(), c.height() - 0.8);
    };

    // There is one row per boat, and each row may expand to several lines from boatLines.
    setLineRows(
        report, int(in_.result.boats.size()), [this](int row) { return boatLines(std::size_t(row)); },
        kLineGap, kLastLine, [this](BandCanvas& c, const Line& line) { cols_.printLine(c, line, kBody); });
    // The summary prints the team figures first, then the class remark, then the program footer.
    report.summary = {
        summaryBand(),
        classRemarkBand(captions_, klass_, in_.result.choices.remark, report.setup.bodyWidth(), metrics),
        frame_.programFooter()};
    return layOut(report, metrics);
}

} // namespace

Document layOutTeamList(const TeamListInput& input, const ListFrame& frame, const FontMetrics& metrics) {
    TeamLayout layout(input, frame);
    return layout.build(metrics);
}

} // namespace kw::lists
