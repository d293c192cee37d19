/*
 * Builds HTML pages for one class from a ResultFileInput: the result lists of a series or single
 * race, prize-giving and press lists, and the entry list. HtmlPage turns the frame and class
 * settings into column flags once in its constructor and gathers every line in memory. ResultPage
 * and EntryPage call head, pageHeader, their header rows, one row per boat and footer in that
 * order, counting header columns as they go so that the footer and legend can span the whole
 * table. Only after building does write send the lines through CrLfWriter, so the stream sees no
 * output until the page is complete. The cell functions outside the anonymous namespace render one
 * race's result for a table cell.
 */
#include "exchange/ResultHtmlFile.h"

#include "exchange/ResultTextFile.h"
#include "lists/ListFrame.h"
#include "lists/ListKinds.h"
#include "scoring/PenaltyCodes.h"
#include "util/CrLfWriter.h"
#include "util/DecimalText.h"
#include "util/TimeText.h"
#include "util/Utf8.h"

#include <algorithm>
#include <cmath>

namespace kw::exchange {

using lists::ResultBoat;
using scoring::PenaltyCodes;
using scoring::RaceResult;

// Escapes text with htmlEscaped and then swaps each German umlaut and ß for its named entity. The
// swap runs on the already escaped text, so the ampersands of the entities it adds never pass
// through htmlEscaped again.
std::string htmlEncoded(std::string_view text) {
    static const std::pair<std::string_view, std::string_view> kUmlauts[] = {
        {"Ä", "&Auml;"}, {"Ö", "&Ouml;"}, {"Ü", "&Uuml;"}, {"ä", "&auml;"},
        {"ö", "&ouml;"}, {"ü", "&uuml;"}, {"ß", "&szlig;"}};
    const std::string escaped = htmlEscaped(text);
    std::string out;
    out.reserve(escaped.size() + 16);
    // Steps through the bytes. At each position the first matching spelling from the table is
    // replaced and skipped whole, and any other byte is copied unchanged. Near the end of the
    // text, compare sees fewer bytes than the spelling and so never matches a partial spelling.
    for (std::size_t i = 0; i < escaped.size();) {
        bool replaced = false;
        for (const auto& [from, to] : kUmlauts)
            if (escaped.compare(i, from.size(), from) == 0) {
                out += to;
                i += from.size();
                replaced = true;
                break;
            }
        if (!replaced) out += escaped[i++];
    }
    return out;
}

// Picks how many boats a prize-giving or press list shows, and the title suffix saying which.
// Choice 2 takes the first third rounded up, choice 3 the first firstBoats, and any other value
// all entries. A positive registered count caps the number, and the result always ends within
// 0..entries. Example: choice 2 with 10 entries gives (10 + 2) / 3 = 4; choice 3 with firstBoats
// 15, 12 entries and registered 0 gives 12, and the text reads "die ersten 12 von 12 Booten".
BoatSelection boatSelection(int choice, int firstBoats, int entries, int registered) {
    BoatSelection s;
    if (choice == 2)
        s.count = (entries + 2) / 3;
    else if (choice == 3)
        s.count = firstBoats;
    else
        s.count = entries;
    if (registered > 0) s.count = std::min(s.count, registered);
    s.count = std::clamp(s.count, 0, entries);
    // The text is built after clamping, so it names the count actually shown.
    if (choice == 2)
        s.text = " - das erste Drittel der Boote";
    else if (choice == 3)
        s.text = " - die ersten " + std::to_string(s.count) + " von " + std::to_string(entries) + " Booten";
    else
        s.text = " - alle Boote";
    return s;
}

namespace {

// Declared ahead of the cell functions below, which use it before its definition in the later
// anonymous namespace.
std::string points(float p);

} // namespace

// Renders one race of a series row: points for rank-keeping penalty codes, the code text for other
// codes, the finishing rank for a plain result, and an empty cell when none of these applies.
// Negative points mark a discarded race and wrap the value in parentheses. The race mark letter is
// appended in every case. Example: rank 3 with points -3.0 gives "(3)" followed by the mark
// letter.
std::string resultRaceCell(const RaceResult& r) {
    const bool discard = r.Points < 0;
    std::string cell;
    if (PenaltyCodes::isRankKeeping(r.Code))
        cell = discard ? "(" + points(r.Points) + ")" : points(r.Points);
    else if (r.hasCode())
        cell = discard ? "(" + PenaltyCodes::text(r.Code) + ")" : PenaltyCodes::text(r.Code);
    else if (r.ResultRank > 0)
        cell = discard ? "(" + std::to_string(r.ResultRank) + ")" : std::to_string(r.ResultRank);
    return cell + raceMarkLetter(r);
}

// Points cell of the single-race list. It never has parentheses, since points prints only the
// magnitude; the mark letter follows.
std::string singleRacePointsCell(const RaceResult& r) {
    return points(r.Points) + raceMarkLetter(r);
}

// Rank cell of the single-race list: the code text when the code is one printed in place of a
// rank, otherwise the rank number as it stands, including 0.
std::string singleRaceRankCell(const RaceResult& r) {
    return PenaltyCodes::isPrintedForRank(r.Code) ? PenaltyCodes::text(r.Code) : std::to_string(r.ResultRank);
}

namespace {

// Closes the last cell, row, table, body and page; footer writes it as the final line.
constexpr const char* kLastLine = "</TD></TR></TABLE></TBODY></BODY></HTML>";

// An empty text gets a non-breaking space so that the cell never has empty content.
std::string td(const std::string& text) {
    return text.empty() ? "  <TD>&nbsp;</TD>" : "  <TD>" + text + "</TD>";
}
std::string tdCenter(const std::string& text) {
    return text.empty() ? "  <TD>&nbsp;</TD>" : "  <TD align=center>" + text + "</TD>";
}

// Puts <BR> between the parts, with none before the first or after the last, so stacked persons
// line up line for line across the columns of one boat.
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i ? "<BR>" : "") + parts[i];
    return out;
}

// A race's points without sign: they are negative only when the race is discarded.
std::string points(float p) {
    return util::fixedPointText(std::fabs(double(p)), 5, 1);
}

// The persons of a boat stacked in one cell per column.
struct Stack {
    // Parallel columns: index i of every vector belongs to the same shown person, so the joined
    // cells of different columns line up.
    std::vector<std::string> names, years, clubs, dsv, clubNames;
};

// What the page shows of the class, and the lines it collects.
class HtmlPage {
public:
    HtmlPage(const ResultFileInput& in, lists::ListKind kind)
        : in_(in), f_(in.frame), c_(in.frame.captions()), kind_(kind), k_(in.klass()) {
        // The yacht column shows for either yacht names or bow numbers. The country column needs
        // the sail-number column as well. The DSV column shows when the frame's DSV flag is off.
        yacht_ = f_.YachtNa_SNr || f_.BugNr_SNr;
        sailNo_ = f_.showsSailNo();
        country_ = f_.Land && sailNo_;
        dsv_ = !f_.DSV;
        year_ = k_.birthYears;
        prizeOrPress_ = kind == lists::ListKind::PrizeGiving || kind == lists::ListKind::PressList;
        // Boat types and factors are listed for any scoring except class scoring with place
        // results, and also for kangaroo classes. plainKR_ is that plain case without the kangaroo
        // test.
        boatTypes_ = k_.scoringKind != store::ScoringKind::Class || k_.kangaroo ||
                     k_.resultKind != store::ResultKind::Place;
        plainKR_ = k_.scoringKind == store::ScoringKind::Class && k_.resultKind == store::ResultKind::Place;
        // Elapsed and corrected time columns appear only in the four-races-handicap and
        // single-race lists, and never for plain class scoring with place results.
        timeColumns_ =
            (kind == lists::ListKind::FourRacesHandicap || kind == lists::ListKind::SingleRace) && !plainKR_;
        // Taken once here because head, the header rows, the rows and the race-data table must all
        // walk the same races.
        races_ = in.scoredRaces();
    }

    // Lines only collect in memory; nothing reaches a stream until write.
    void line(std::string text) { lines_.push_back(std::move(text)); }
    void write(std::ostream& out) const {
        // Each collected line goes out through CrLfWriter in the order the build steps added it.
        util::CrLfWriter w(out);
        for (const std::string& l : lines_)
            w.writeLine(l);
    }

    void head();
    void pageHeader(const std::string& title);
    std::string scoringText() const;
    Stack stack(const std::vector<std::pair<std::string, std::string>>& names, const lists::ResultBoat* boat,
                const lists::RecordText* entry, const lists::RecordText* crew) const;
    void personCells(const Stack& s, bool clubs);
    void footer(int columns);

protected:
    const ResultFileInput& in_;
    const lists::FrameData& f_;
    lists::Captions c_;
    lists::ListKind kind_;
    const lists::ResultClass& k_;
    bool yacht_ = false, sailNo_ = false, country_ = false, dsv_ = false, year_ = false;
    bool prizeOrPress_ = false, boatTypes_ = false, plainKR_ = false, timeColumns_ = false;
    std::vector<int> races_;
    std::vector<std::string> lines_;
};

void HtmlPage::head() {
    // The page is written in Windows-1252 and says so, so that a web server sending it as UTF-8
    // does not garble its letters; its title names the event and the class.
    line("<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
    // When the event name or the class name is empty, the two are joined without the separator, so
    // a single name never gets a stray " - ".
    const std::string title =
        f_.RegName.empty() || k_.name.empty() ? f_.RegName + k_.name : f_.RegName + " - " + k_.name;
    line("<TITLE>" + htmlEncoded(title) + "</TITLE>");
    line("<STYLE type=text/css>");
    line("<!--");
    if (in_.htmlExtended) {
        line("H3 {FONT-SIZE: 14pt; Font-Family: Arial, Helvetica; MARGIN-TOP: 1mm; MARGIN-BOTTOM: 0mm;}");
        line("H4 {FONT-SIZE: 12pt; Font-Family: Arial, Helvetica; MARGIN-TOP: 1mm; MARGIN-BOTTOM: 0mm;}");
    } else {
        line("H3 {FONT-SIZE: 16pt; Font-Family: Arial, Helvetica; MARGIN-TOP: 1mm; MARGIN-BOTTOM: 0mm;}");
        line("H4 {FONT-SIZE: 14pt; Font-Family: Arial, Helvetica; MARGIN-TOP: 4mm; MARGIN-BOTTOM: 0mm;}");
    }
    line("H5 {FONT-SIZE: 8pt; Font-Family: Arial, Helvetica; MARGIN-TOP: 0mm; MARGIN-BOTTOM: 0mm;}");
    line("H6 {FONT-SIZE: 8pt; Font-Family: Arial, Helvetica; Font-Weight:Lighter; MARGIN-TOP: 0mm; "
         "MARGIN-BOTTOM: 0mm;}");
    // Cell text stays at 10pt for tables with fewer than 7 races and for prize-giving and press
    // lists, which show no race columns; wider series drop to 8pt.
    const std::string size = races_.size() < 7 || prizeOrPress_ ? "10pt" : "8pt";
    line("TD {FONT-SIZE: " + size + "; Font-Family: Arial, Helvetica; MARGIN-TOP: 1mm;}");
    line("TH {FONT-SIZE: " + size + "; Font-Family: Arial, Helvetica; MARGIN-TOP: 1mm;}");
    line("-->");
    line("</STYLE>");
    line("</HEAD>");
    line("<BODY>");
}

// Builds the scoring line. Plain yardstick kinds get fixed names unless group scoring or a final
// series applies, and every other kind comes from scoringKindText. A ranking list outside the
// single-race list returns early with its factor to 2 decimals, so the course length is never
// added there. ORC time-on-distance single-race lists with a protocol record append that race's
// course length.
std::string HtmlPage::scoringText() const {
    std::string kind;
    if (!k_.groupScoring && !k_.finalSeries && k_.scoringKind == store::ScoringKind::Yardstick)
        kind = "Yardstick";
    else if (!k_.groupScoring && !k_.finalSeries && k_.scoringKind == store::ScoringKind::YardstickCurrent)
        kind = "Yardstick/Strom";
    else
        kind = lists::scoringKindText(c_, k_.scoringKind, k_.kangaroo, k_.groupScoring, k_.finalSeries);
    const bool single = kind_ == lists::ListKind::SingleRace;
    if (k_.rankingList && !single) return c_(36) + kind + " / " + util::decimalText(k_.rankingFactor, 2);
    std::string text = c_(26) + kind;
    if (single && k_.scoringKind == store::ScoringKind::OrcTimeOnDistance && in_.courseRecord)
        text += " / " + in_.courseLength + c_(61);
    return text;
}

// Writes nothing when the regatta settings table is closed. The plain form is a centred column of
// event, date, title, an optional scoring line and the stamp. The extended form writes the chosen
// ones of nine items left-aligned in htmlItems order, then the stamp.
void HtmlPage::pageHeader(const std::string& title) {
    if (!in_.regattaOpen) return;
    const std::string stamp = c_(54) + f_.timestamp;
    if (!in_.htmlExtended) {
        line("<TABLE align=center border=0 cellpadding=3 width=100%>");
        // Each cell string opens its TH; the lambda closes the cell and the row.
        auto row = [this](const std::string& cell) {
            line("<TR>");
            line(cell + "</TH>" + "</TR>");
        };
        row("  <TH><H3>" + htmlEncoded(f_.RegName) + "</H3>");
        row("  <TH><font size=2>" + htmlEscaped(f_.RegDatum) + "</font>");
        row("  <TH><H3>" + htmlEncoded(title) + "</H3>");
        // The scoring line is shown only when it says more than plain class scoring.
        if (k_.scoringKind != store::ScoringKind::Class || k_.groupScoring || k_.kangaroo || k_.finalSeries)
            row("  <TH><font size=2>" + htmlEscaped(scoringText()) + "</font>");
        row("  <TH><font size=2>" + stamp + "</font>");
        return;
    }
    line("<TABLE align=center border=0 cellpadding=0 width=100%>");
    // The order must match htmlItems and htmlSizes: club, event, class title, date, points system,
    // scoring, race officer, jury, racing area.
    const std::string texts[9] = {f_.club.Name,
                                  f_.RegName,
                                  title,
                                  c_(12) + f_.RegDatum,
                                  c_(25) + lists::pointSystemText(k_.pointsSystem),
                                  scoringText(),
                                  c_(24) + " " + f_.WfLeiter,
                                  "Jury: " + std::string(" ") + f_.SchiedsrName,
                                  c_(49) + " " + f_.club.Revier};
    for (std::size_t i = 0; i < 9; ++i) {
        if (!in_.htmlItems[i]) continue;
        line("<TR>");
        const int size = in_.htmlSizes[i];
        // Size 1 uses the small H5 heading; any other size goes into a font tag of that size.
        if (size == 1)
            line("  <TH><H5  align=left>" + htmlEncoded(texts[i]) + "</H5>" + "</TH>" + "</TR>");
        else
            line("  <TH  align=left><font size=" + std::to_string(size) + ">" + htmlEncoded(texts[i]) +
                 "</Font>" + "</TH>" + "</TR>");
    }
    line("<TR>");
    line("  <TH><H5  align=left>" + stamp + "</H5>" + "</TH>" + "</TR>");
}

// Gathers the shown persons of one boat. With a ResultBoat, year, club and DSV number come from
// its person cells. Without one, they come from the entry record for the first three persons and
// from the crew record for the other three, read under the prefixed field names, so both records
// must then be given. names must hold a pair for each person the crew size reaches.
Stack HtmlPage::stack(const std::vector<std::pair<std::string, std::string>>& names,
                      const lists::ResultBoat* boat, const lists::RecordText* entry,
                      const lists::RecordText* crew) const {
    static const char* const kPrefixes[6] = {"Stm", "Vsch", "Vsch2", "Crew4", "Crew5", "Crew6"};
    Stack s;
    for (int p = 0; p < 6; ++p) {
        // The helmsman is always listed, even with an empty name. A later person is skipped when
        // the crew size does not reach it or its surname is empty. Example: with crew size 2, at
        // most persons 0 and 1 are listed, since p = 2 meets crewSize <= p.
        if (p > 0 && (k_.crewSize <= p || names[std::size_t(p)].first.empty())) continue;
        std::string year, club, dsv;
        if (boat) {
            const lists::PersonCells& cells = boat->persons[std::size_t(p)];
            year = cells.year;
            club = cells.club;
            dsv = cells.dsv;
        } else {
            const lists::RecordText& r = p < 3 ? *entry : *crew;
            const std::string prefix = kPrefixes[p];
            year = r.text(prefix + "JG");
            club = r.text(prefix + "Club");
            dsv = r.text(prefix + "DSV");
        }
        s.names.push_back(htmlEncoded(f_.name(names[std::size_t(p)].first, names[std::size_t(p)].second)));
        s.years.push_back(htmlEscaped(year));
        s.clubs.push_back(htmlEncoded(club));
        s.dsv.push_back(htmlEscaped(dsv));
        // The club lookup runs only for a non-empty club and a set lookup; otherwise the full name
        // stays empty.
        const std::string full = club.empty() || !in_.clubName ? std::string() : in_.clubName(club, dsv);
        s.clubNames.push_back(htmlEncoded(full));
    }
    return s;
}

// Writes the name column and the optional year column, then the club and DSV number columns only
// when clubs is true. The caller must pass the same choice its header rows made, or cells shift
// under the wrong headers.
void HtmlPage::personCells(const Stack& s, bool clubs) {
    line("  <TD>" + joined(s.names) + "</TD>");
    if (year_) line("  <TD>" + joined(s.years) + "</TD>");
    if (!clubs) return;
    line("  <TD>" + joined(s.clubs) + "</TD>");
    if (dsv_) line("  <TD>" + joined(s.dsv) + "</TD>");
}

// The colspan takes the counted header columns, so the generator line spans the whole table before
// kLastLine closes the page.
void HtmlPage::footer(int columns) {
    line("<TR>");
    line("  <TD align=left colspan=" + std::to_string(columns) + "><font size=1>" + "Erzeugt von " +
         "Kielwasser" + " Version 4.7b" + "</font>" + "</TD>" + "</TR>");
    line(kLastLine);
}

// ---- result lists, prize-giving and press lists ------------------------------------------------

class ResultPage : public HtmlPage {
public:
    // V_ gives every first-row header a two-row span when a second header row follows. This
    // happens for the list kinds from SingleRace through FourRacesHandicap in enum order, with
    // time columns, or for a final series. Prize-giving and press lists have one header row and
    // show only the selected number of boats.
    ResultPage(const ResultFileInput& in, const HtmlChoices& choices)
        : HtmlPage(in, in.kind()), single_(kind_ == lists::ListKind::SingleRace) {
        const lists::ListKind kind = kind_;
        V_ = (kind >= lists::ListKind::SingleRace && kind <= lists::ListKind::FourRacesHandicap) ||
                     timeColumns_ || k_.finalSeries
                 ? " RowSpan=2"
                 : "";
        if (prizeOrPress_) V_ = "";
        count_ = int(in.list.boats.size());
        if (prizeOrPress_) {
            selection_ = boatSelection(choices.boatSelection, choices.firstBoats, count_, in.registered);
            count_ = selection_.count;
        }
        homeTown_ = kind == lists::ListKind::PressList && choices.helmsmanHomeTown;
        noClubs_ = kind == lists::ListKind::PrizeGiving && choices.withoutClubAndDsv;
        // The ranking-points column shows only for status 2 of a ranking-list class, and never in
        // the single-race list.
        rankingColumn_ = in.list.choices.status == 2 && k_.rankingList && !single_;
    }

    // The order matters: the header rows fill columns_ before the legend and footer use it as
    // their colspan, and the legend goes inside the table before it closes.
    void build() {
        head();
        pageHeader(title());
        line("<TABLE align=center border=0 cellspacing=1 cellpadding=2 width=100%>");
        headerRows();
        for (std::size_t i = 0; i < std::size_t(count_); ++i)
            row(i);
        if (!prizeOrPress_) legend();
        line("</Table>");
        if (!prizeOrPress_) {
            raceData();
            remark();
        }
        footer(columns_);
    }

private:
    // Prize-giving and press titles carry the boat-selection text. Other lists take caption 29 for
    // status 2 and caption 28 otherwise, and the single-race list adds the race number.
    std::string title() const {
        if (kind_ == lists::ListKind::PrizeGiving)
            return "Ergebnisliste für Siegerehrung: " + k_.name + selection_.text;
        if (kind_ == lists::ListKind::PressList)
            return "Ergebnisliste für Presse: " + k_.name + selection_.text;
        std::string t = c_(in_.list.choices.status == 2 ? 29 : 28);
        if (single_) t += c_(60) + std::to_string(in_.list.choices.race) + ":  ";
        return t + k_.name;
    }

    // Every header cell passes through here so that columns_ counts its span for the footer and
    // legend.
    void th(const std::string& cell, int span = 1) {
        line(cell);
        columns_ += span;
    }

    void headerRows() {
        const std::string& V = V_;
        line("<TR valign=Bottom align=left>");
        th("  <TH width=30 align=center" + V + ">" + c_(21) + "</TH>");
        if (country_) th("  <TH width=27" + V + ">" + c_(2) + "</TH>");
        if (sailNo_) th("  <TH width=80" + V + ">" + c_(59) + "</TH>");
        if (yacht_) {
            if (f_.YachtNa_SNr)
                th("  <TH width=110" + V + ">" + c_(5) + "</TH>");
            else
                th("  <TH width=70" + V + ">" + "Bug-Nr" + "</TH>");
        }
        // The person caption is chosen by crew size: one person, exactly two, or more.
        th("  <TH width=160" + V + ">" + c_(k_.crewSize < 2 ? 78 : k_.crewSize == 2 ? 55 : 56) + "</TH>");
        if (year_) th("  <TH width=25" + V + ">" + c_(10) + "</TH>");
        // The press list's home-town column replaces the club columns, and the prize-giving list
        // without clubs drops them; row passes the matching choice to personCells.
        if (homeTown_) {
            th("  <TH width=110" + V + ">Heimatort" + "</TH>");
        } else if (!noClubs_) {
            th("  <TH width=60" + V + ">Club" + "</TH>");
            if (dsv_) th("  <TH width=50" + V + ">DSVNr" + "</TH>");
        }
        if (boatTypes_ && !prizeOrPress_) {
            th("  <TH width=110" + V + ">" + c_(57) + "</TH>");
            if (k_.scoringKind == store::ScoringKind::OrcTimeOnTime) {
                th("  <TH width=50 align=center" + V + ">TMF" + "</TH>");
            } else if (k_.scoringKind == store::ScoringKind::OrcTimeOnDistance) {
                th("  <TH width=50 align=center" + V + ">GPH" + "</TH>");
                if (single_) {
                    th("  <TH width=50 align=center" + V + ">PLT" + "</TH>");
                    th("  <TH width=50 align=center" + V + ">PLD" + "</TH>");
                }
            } else {
                th("  <TH width=30 align=center" + V + ">Yst" + "</TH>");
            }
        }
        raceHeaders();
        th("  <TH width=45 align=center" + V + ">" + c_(23) + "</TH>");
        if (rankingColumn_) th("  <TH width=50 align=center" + V + ">" + c_(58) + "</TH>");
        line("</TR>");
        if (!V.empty()) secondHeaderRow();
    }

    // English pages label "Race n", others "n.Wettf". A colspan is written only for spans over 1.
    std::string raceHead(int n, int span) const {
        const std::string colspan = span > 1 ? " colspan=" + std::to_string(span) : "";
        if (in_.english()) return "  <TH align=center" + colspan + ">Race " + std::to_string(n) + "</TH>";
        return "  <TH align=center" + colspan + ">" + std::to_string(n) + ".Wettf" + "</TH>";
    }

    // Prize-giving and press lists get one wide column for the full club name instead of races. In
    // the single-race list, the columns counted are the cells below the header: elapsed, corrected
    // unless class scoring, and points.
    void raceHeaders() {
        if (prizeOrPress_) {
            th("  <TH width=350>" + c_(91) + "</TH>");
            return;
        }
        if (single_) {
            const int n = in_.list.choices.race;
            const int span = timeColumns_ ? (k_.scoringKind != store::ScoringKind::Class ? 3 : 2) : 1;
            line(raceHead(n, timeColumns_ ? 3 : 1));
            columns_ += span;
            return;
        }
        // Each race gets three columns with time columns, two for the final race or in the three-
        // and four-race lists (rank and points), and otherwise one narrow column labelled by
        // language and final series.
        for (int n : races_) {
            if (timeColumns_) {
                th(raceHead(n, 3), 3);
            } else if (in_.isFinal(n)) {
                th("  <TH align=center colspan=2>" + c_(105) + "</TH>", 2);
            } else if (kind_ >= lists::ListKind::ThreeRaces && kind_ <= lists::ListKind::FourRacesHandicap) {
                th(raceHead(n, 2), 2);
            } else if (in_.english()) {
                th("  <TH width=37 align=center>R " + std::to_string(n) + "</TH>");
            } else if (k_.finalSeries) {
                th("  <TH width=37 align=center>W " + std::to_string(n) + "</TH>");
            } else {
                th("  <TH width=37 align=center>" + std::to_string(n) + ".W" + "</TH>");
            }
        }
    }

    // Writes the sub-headers under the two-row headers. In the single-race list these are the
    // optional time captions and the points caption. In the series lists each race gets a "Pl"
    // cell, followed by either one points caption or the elapsed and corrected captions.
    void secondHeaderRow() {
        line("<TR valign=Bottom>");
        if (single_) {
            if (timeColumns_) {
                line("  <TH width=50 align=center>" + c_(18) + "</TH>");
                if (k_.scoringKind != store::ScoringKind::Class)
                    line("  <TH width=50 align=center>" + c_(19) + "</TH>");
            }
            line("  <TH width=37 align=center>" + c_(22) + "</TH>");
        } else {
            for (int n : races_) {
                line("  <TH width=37 align=center>Pl</TH>");
                const bool listed =
                    kind_ >= lists::ListKind::ThreeRaces && kind_ <= lists::ListKind::FourRacesHandicap;
                if (k_.finalSeries && (in_.isFinal(n) || listed)) {
                    line("  <TH width=37 align=center>" + c_(22) + "</TH>");
                } else if (timeColumns_) {
                    line("  <TH width=50 align=center>" + c_(18) + "</TH>");
                    line("  <TH width=50 align=center>" + c_(19) + "</TH>");
                } else {
                    line("  <TH width=37 align=center>" + c_(22) + "</TH>");
                }
            }
        }
        line("</TR>");
    }

    // Boat i of list.boats and files[i] must describe the same boat. The rank is GesamtRg as
    // stored, replaced in the single-race list by that race's rank cell. Races are numbered from
    // 1, so race n is races[n - 1].
    void row(std::size_t i) {
        const ResultBoat& b = in_.list.boats[i];
        const FileBoat& f = in_.files[i];
        line("<TR valign=Top>");
        std::string rank = f.totalRank;
        if (single_) {
            const RaceResult& r = b.races[std::size_t(in_.list.choices.race - 1)];
            rank = singleRaceRankCell(r);
        }
        line("  <TD align=center>" + rank + "</TD>");
        if (country_) line("  <TD>" + htmlEscaped(b.nat) + "</TD>");
        if (sailNo_) line("  <TD>" + htmlEncoded(b.sailNo) + "</TD>");
        if (yacht_) line("  <TD>" + htmlEncoded(f.yacht) + "</TD>");
        const Stack s = stack(f.personNames, &b, nullptr, nullptr);
        personCells(s, !homeTown_ && !noClubs_);
        if (homeTown_) line(td(htmlEscaped(f.homeTown)));
        // Prize-giving and press lists show only the helmsman's full club name, the first entry of
        // the stack, with no boat type and no race columns.
        if (prizeOrPress_) {
            line(td(s.clubNames.empty() ? std::string() : s.clubNames.front()));
        } else if (boatTypes_) {
            line("  <TD>" + htmlEncoded(b.boatType) + "</TD>");
            factorCells(f);
        }
        if (!prizeOrPress_) {
            if (single_)
                singleRaceCells(b.races[std::size_t(in_.list.choices.race - 1)]);
            else
                for (int n : races_)
                    raceCells(b.races[std::size_t(n - 1)], n);
        }
        // The single-race list has no total column and no ranking column.
        if (single_) return;
        line(tdCenter(b.total));
        if (rankingColumn_) line(tdCenter(b.rankingPoints));
        line("</TR>");
    }

    // Factors are compared as the files write them, so a zero written as "0,0000", "0,0", "0,000"
    // or "0" shows as an empty cell. When IndYstK is set, YstckK is appended to the yardstick, and
    // the cell then blanks only if Ystck is "0" and YstckK is empty.
    void factorCells(const FileBoat& f) {
        if (k_.scoringKind == store::ScoringKind::OrcTimeOnTime) {
            line(tdCenter(f.ILC == "0,0000" ? "" : f.ILC));
        } else if (k_.scoringKind == store::ScoringKind::OrcTimeOnDistance) {
            line(tdCenter(f.GPH == "0,0" ? "" : f.GPH));
            if (single_) {
                line(tdCenter(f.PLT == "0,000" ? "" : f.PLT));
                line(tdCenter(f.PLD == "0,0" ? "" : f.PLD));
            }
        } else {
            const std::string y = f.Ystck + (f_.IndYstK ? f.YstckK : std::string());
            line(tdCenter(y == "0" ? "" : htmlEscaped(y)));
        }
    }

    // With time columns, a race without elapsed time but with a penalty code shows the code in the
    // elapsed cell. The corrected cell appears only outside class scoring, as in the header.
    void singleRaceCells(const RaceResult& r) {
        if (timeColumns_) {
            std::string elapsed = r.Elapsed > 0 ? util::secondsToTimeText(r.Elapsed) : "";
            if (r.Elapsed == 0 && r.hasCode()) elapsed = PenaltyCodes::text(r.Code);
            line(tdCenter(elapsed));
            if (k_.scoringKind != store::ScoringKind::Class)
                line(tdCenter(r.Corrected > 0 ? util::secondsToTimeText(r.Corrected) : ""));
        }
        line(tdCenter(singleRacePointsCell(r)));
    }

    // The three- and four-race lists without time columns, and the final race in any list, split
    // the race into a rank cell and a points cell. The final race's points are never put in
    // parentheses, even when negative. All other races use resultRaceCell and, with time columns,
    // add the elapsed and corrected times.
    void raceCells(const RaceResult& r, int n) {
        const bool discard = r.Points < 0;
        const bool listed =
            kind_ >= lists::ListKind::ThreeRaces && kind_ <= lists::ListKind::FourRacesHandicap;
        if ((listed && !timeColumns_) || in_.isFinal(n)) {
            std::string rank = r.hasCode() ? PenaltyCodes::text(r.Code)
                                           : (r.ResultRank > 0 ? std::to_string(r.ResultRank) : "");
            line(tdCenter(rank));
            const bool parens = discard && !in_.isFinal(n);
            line(tdCenter((parens ? "(" + points(r.Points) + ")" : points(r.Points)) + raceMarkLetter(r)));
            return;
        }
        line(tdCenter(resultRaceCell(r)));
        if (timeColumns_) {
            line(tdCenter(r.Elapsed > 0 ? util::secondsToTimeText(r.Elapsed) : ""));
            line(tdCenter(r.Corrected > 0 ? util::secondsToTimeText(r.Corrected) : ""));
        }
    }

    // Explains the marks that occurred in one row spanning all columns. DPI replaces the SCP line
    // when both occurred, and no marks means no row.
    void legend() {
        std::vector<std::string> parts;
        if (in_.rdg) parts.push_back(c_(51));
        if (in_.dpi)
            parts.emplace_back("d = Discretionary Penalty (DPI)");
        else if (in_.scp)
            parts.push_back(c_(52));
        if (in_.zfp) parts.push_back(c_(53));
        if (parts.empty()) return;
        line("<TR>");
        line("  <TD align=left colspan=" + std::to_string(columns_) + ">" + joined(parts) + "</TD>" +
             "</TR>");
    }

    // Writes a separate table of race times and wind data, one column per race of races_, only
    // when either was chosen. The speed row needs both choices, and the current row appears for
    // YardstickCurrent scoring.
    void raceData() {
        const lists::ResultChoices& ch = in_.list.choices;
        if (!ch.raceTimes && !ch.windData) return;
        line("<HR>");
        line(std::string("<TABLE align=center border=0 cellspacing=1 cellpadding=1 ") +
             (single_ ? "width=25%>" : "width=50%>"));
        line("<TR align=center>");
        line("  <TH width=100 align=left><H5>" + c_(4) + "</H5></TH>");
        for (int n : races_)
            line(std::string("  <TH><H5>") + (in_.english() ? "R " : "W ") + std::to_string(n) +
                 "</H5></TH>");
        line("</TR>");
        // The member pointer picks which string of RaceData a row shows. Values are cut to 6
        // characters and left empty for races without a stored record. raceData must hold an entry
        // for every race number in races_.
        auto row = [&](int caption, std::string lists::RaceData::*field) {
            line("<TR align=center>");
            line("  <TD align=left><H6>" + c_(caption) + "</H6></TD>");
            for (int n : races_) {
                const lists::RaceData& d = in_.list.raceData[std::size_t(n - 1)];
                const std::string value = d.exists ? util::cutToCharacters(d.*field, 6) : "";
                line("  <TD><H6>" + htmlEscaped(value) + "</H6></TD>");
            }
            line("</TR>");
        };
        if (ch.raceTimes) {
            row(39, &lists::RaceData::date);
            row(40, &lists::RaceData::start);
            row(41, &lists::RaceData::firstFinish);
            row(42, &lists::RaceData::end);
        }
        if (ch.windData) {
            row(43, &lists::RaceData::windDirection);
            row(44, &lists::RaceData::windForce);
            row(45, &lists::RaceData::courseLength);
        }
        if (ch.windData && ch.raceTimes) row(46, &lists::RaceData::speed);
        if (k_.scoringKind == store::ScoringKind::YardstickCurrent) row(47, &lists::RaceData::current);
        line("</TABLE>");
    }

    // Adds the class remark below the table only when it was chosen and is not empty.
    void remark() {
        if (!in_.list.choices.remark || k_.remark.empty()) return;
        line("<TABLE align=center border=0 width=80%>");
        line("<TR align=center>");
        line("<TD align=left><font size=2>" + htmlEscaped(k_.remark) + "</font></TD></TR>");
        line("</TABLE>");
    }

    bool single_;
    std::string V_;
    int count_ = 0;
    BoatSelection selection_;
    bool homeTown_ = false, noClubs_ = false, rankingColumn_ = false;
    int columns_ = 0;
};

// ---- entry list ------------------------------------------------------------------------------

class EntryPage : public HtmlPage {
public:
    // printOf is a single value, so club names, ORC factors and yardstick reasons exclude each
    // other. PLT and PLD also need ORC time-on-distance scoring.
    EntryPage(const ResultFileInput& in, const HtmlChoices& choices)
        : HtmlPage(in, lists::ListKind::EntryList) {
        clubNames_ = choices.printOf == PrintOf::ClubNames;
        plt_ =
            k_.scoringKind == store::ScoringKind::OrcTimeOnDistance && choices.printOf == PrintOf::OrcFactors;
        reason_ = choices.printOf == PrintOf::YardstickReason;
        // Yardsticks are listed for kangaroo classes, for both yardstick kinds, and for class
        // scoring with non-place results.
        yardsticks_ =
            k_.kangaroo || k_.scoringKind == store::ScoringKind::Yardstick ||
            k_.scoringKind == store::ScoringKind::YardstickCurrent ||
            (k_.scoringKind == store::ScoringKind::Class && k_.resultKind != store::ResultKind::Place);
    }

    // Rows are numbered from 1 in the order given, not by any field of the entry.
    void build(const std::vector<EntryRow>& rows) {
        head();
        pageHeader(c_(87) + k_.name);
        line("<TABLE align=center border=0 cellspacing=1 cellpadding=2 width=100%>");
        headerRow();
        int number = 0;
        for (const EntryRow& r : rows)
            row(r, ++number);
        footer(columns_);
    }

private:
    void th(const std::string& cell) {
        line(cell);
        ++columns_;
    }

    void headerRow() {
        line("<TR valign=Bottom align=left>");
        th("  <TH width=27 align=center>" + c_(93) + "<BR>" + c_(94) + "</TH>");
        if (country_) th("  <TH width=27>" + c_(2) + "</TH>");
        if (sailNo_) th("  <TH width=80>" + c_(59) + "</TH>");
        if (yacht_) th(f_.YachtNa_SNr ? "  <TH width=110>" + c_(5) + "</TH>" : "  <TH width=70>Bug-Nr</TH>");
        if (k_.crewSize < 2)
            th("  <TH width=160><BR>" + c_(78) + "</TH>");
        else
            th("  <TH width=130>" + c_(k_.crewSize == 2 ? 55 : 56) + "</TH>");
        if (year_) th("  <TH width=30>" + c_(10) + "</TH>");
        th("  <TH width=70>Club</TH>");
        if (dsv_) th("  <TH width=60>DSVNr</TH>");
        if (clubNames_) {
            th("  <TH width=350>" + c_(91) + "</TH>");
        } else if (boatTypes_) {
            th("  <TH width=110>" + c_(57) + "</TH>");
            if (k_.scoringKind == store::ScoringKind::OrcTimeOnTime) {
                th("  <TH width=85 align=center>TMF</TH>");
            } else if (k_.scoringKind == store::ScoringKind::OrcTimeOnDistance) {
                th("  <TH width=85 align=center>GPH</TH>");
                if (plt_) {
                    th("  <TH width=50 align=center" + std::string(">PLT") + "</TH>");
                    th("  <TH width=50 align=center" + std::string(">PLD") + "</TH>");
                }
            } else {
                th("  <TH width=85 align=center>Ystick</TH>");
                if (reason_) {
                    th("  <TH width=27 align=center>YK</TH>");
                    th("  <TH width=110>YK-Grund</TH>");
                }
            }
        }
        line("</TR>");
    }

    // Builds six name pairs: helmsman and the two Vsch persons from the entry record, Crew4 to
    // Crew6 from the crew record. They follow the order of stack's prefixes, so index p always
    // meets the matching record.
    void row(const EntryRow& r, int number) {
        const lists::RecordText& s = r.entry;
        line("<TR valign=Top>");
        line("  <TD align=center>" + std::to_string(number) + "</TD>");
        if (country_) line("  <TD>" + htmlEscaped(s.text("Nat")) + "</TD>");
        if (sailNo_) line("  <TD>" + htmlEncoded(s.text("SNr")) + "</TD>");
        if (yacht_) line("  <TD>" + htmlEncoded(s.text(f_.YachtNa_SNr ? "YachtName" : "BugNr")) + "</TD>");
        std::vector<std::pair<std::string, std::string>> names;
        for (const char* p : {"Stm", "Vsch", "Vsch2"})
            names.emplace_back(s.text(std::string(p) + "Name"), s.text(std::string(p) + "VName"));
        for (const char* p : {"Crew4", "Crew5", "Crew6"})
            names.emplace_back(r.crew.text(std::string(p) + "Name"), r.crew.text(std::string(p) + "VName"));
        const Stack st = stack(names, nullptr, &s, &r.crew);
        personCells(st, true);
        // The club-name column replaces boat type and factors, so the row ends here.
        if (clubNames_) {
            line("  <TD>" + joined(st.clubNames) + "</TD>");
            return;
        }
        if (!boatTypes_) return;
        line(td(htmlEncoded(s.text("Boot"))));
        // A zero factor gives an empty cell; any other value is printed with the given number of
        // decimals.
        auto factor = [this](double value, int decimals) {
            line(value == 0 ? "  <TD>&nbsp;</TD>"
                            : "  <TD align=center>" + util::decimalText(value, decimals) + "</TD>");
        };
        if (k_.scoringKind == store::ScoringKind::OrcTimeOnTime) factor(s.number("ILC"), 4);
        if (k_.scoringKind == store::ScoringKind::OrcTimeOnDistance) {
            factor(s.number("GPH"), 1);
            if (plt_) {
                factor(s.number("PLT"), 3);
                factor(s.number("PLD"), 1);
            }
        }
        // When the reason is shown, Ystck stands alone, and YstckK gets its own column before the
        // reason text; otherwise YstckK is appended when IndYstK is set.
        if (yardsticks_) {
            std::string y = s.text("Ystck");
            if (f_.IndYstK && !reason_) y += s.text("YstckK");
            line(tdCenter(y == "0" ? "" : htmlEscaped(y)));
            if (reason_) {
                line(tdCenter(htmlEscaped(s.text("YstckK"))));
                line(td(htmlEncoded(s.text("YKGrund"))));
            }
        }
    }

    bool clubNames_ = false, plt_ = false, reason_ = false, yardsticks_ = false;
    int columns_ = 0;
};

} // namespace

// Builds the whole page in memory, then writes it; out receives nothing until build has finished.
void writeResultHtmlFile(const ResultFileInput& input, const HtmlChoices& choices, std::ostream& out) {
    ResultPage page(input, choices);
    page.build();
    page.write(out);
}

// Same sequence for the entry list, with the rows supplied by the caller in the order they are
// numbered.
void writeEntryListHtmlFile(const ResultFileInput& input, const std::vector<EntryRow>& rows,
                            const HtmlChoices& choices, std::ostream& out) {
    EntryPage page(input, choices);
    page.build(rows);
    page.write(out);
}

} // namespace kw::exchange
