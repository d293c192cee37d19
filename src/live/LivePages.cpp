/*
 * Renders the results server's HTML pages for one regatta copy: the event page with its scored
 * classes, a class's result list, one race and the entry list. Result and race pages first run the
 * scoring engine for the class. They then take their rows and cells from the result-file
 * collection of the exchange code. Each page body is wrapped by document, which adds the shared
 * style, the refresh script and the language's note. Links carry the query of the page's language,
 * so navigation keeps it. Regatta text is escaped where it enters the markup; th, td, joined and
 * heading insert their arguments as given.
 */
#include "live/LivePages.h"

#include "exchange/EntryListFile.h"
#include "exchange/ResultFileInput.h"
#include "exchange/ResultHtmlFile.h"
#include "lists/ListKinds.h"
#include "lists/RecordText.h"
#include "live/SnapshotSession.h"
#include "scoring/RaceMarks.h"
#include "store/DataModule.h"
#include "util/Padding.h"

namespace kw::live {

namespace {

using exchange::htmlEscaped;

// Large type, the first three columns of a table fixed while the others scroll sideways. The widths
// of the fixed columns add up to the offsets of the next ones (width plus padding).
constexpr const char* kStyle =
    "body{font-family:Arial,Helvetica,sans-serif;font-size:17px;line-height:1.35;margin:0;padding:10px;"
    "color:#111;background:#fff}"
    "h1{font-size:1.3em;margin:.1em 0}h2{font-size:1.12em;margin:.5em 0 .2em}"
    "p{margin:.25em 0}.meta{color:#444}.note{color:#666;font-size:.85em;margin-top:.8em}"
    "nav{margin:.4em 0}nav a{display:inline-block;margin:.15em .35em .15em 0;padding:.35em .65em;"
    "border:1px solid #99a;border-radius:5px;text-decoration:none;color:#124;background:#f4f6fb}"
    ".scroll{display:inline-block;overflow-x:auto;-webkit-overflow-scrolling:touch;border:1px solid #ccc;"
    "max-width:100%}"
    "table{border-collapse:separate;border-spacing:0;font-size:15px}"
    "th,td{padding:.4em .45em;border-bottom:1px solid #ddd;white-space:nowrap;text-align:center;"
    "background:#fff}"
    "th{background:#e8ecf6}th a{color:#124}"
    "tr:nth-child(even) td{background:#f7f8fb}"
    ".l{text-align:left}"
    ".f1,.f2,.f3{position:sticky;z-index:1;box-sizing:border-box}"
    ".f1{left:0;width:3em;min-width:3em;max-width:3em}"
    ".f2{left:3em;width:5.6em;min-width:5.6em;max-width:5.6em;overflow:hidden;text-overflow:ellipsis;"
    "text-align:left}"
    ".f3{left:8.6em;width:8.4em;min-width:8.4em;max-width:8.4em;white-space:normal;text-align:left;"
    "border-right:2px solid #bbc}"
    ".classes td,.classes th{text-align:left;white-space:normal}.small{font-size:.85em}";

// Every 30 seconds the page asks for itself again; the browser sends the tag of what it has, and
// the page is loaded anew only when the server has another one.
constexpr const char* kScript =
    "(function(){var tag='@@KW-ETAG@@';setInterval(function(){fetch(location.href,{cache:'no-cache'})"
    ".then(function(r){var e=r.headers.get('ETag');if(r.ok&&e&&e!==tag)location.reload();})"
    ".catch(function(){});},30000);})();";

// Builds a header cell, with a class attribute only when cls is given; text goes in unescaped, so
// callers escape it first.
std::string th(const std::string& text, const char* cls = nullptr) {
    return std::string("<th") + (cls ? std::string(" class=\"") + cls + "\"" : "") + ">" + text + "</th>";
}
// Data-cell twin of th; its text also goes in as given.
std::string td(const std::string& text, const char* cls = nullptr) {
    return std::string("<td") + (cls ? std::string(" class=\"") + cls + "\"" : "") + ">" + text + "</td>";
}

// Puts a line break between parts, none before the first; an empty leading part adds nothing, so
// {"", "a"} gives "a".
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : "<br>") + p;
    return out;
}

// Looks up the class's row in the Klassen table with the class number as its only key value.
lists::RecordText classRecord(SnapshotSession& s, int classNo) {
    return lists::RecordText::byKey(s.dm.table(store::TableId::Klassen), {store::Value(classNo)});
}

// The sail number cell: with the country before it where the regatta lists countries.
std::string sailNoText(const lists::FrameData& frame, const std::string& nat, const std::string& sailNo) {
    return htmlEscaped(frame.showsCountry() && !nat.empty() ? nat + " " + sailNo : sailNo);
}

} // namespace

// The frame is set to the page's language as well, alongside the texts t_ chosen by the same flag.
LivePages::LivePages(SnapshotSession& session, lists::FrameData frame, bool english)
    : session_(session), frame_(std::move(frame)), english_(english), t_(liveTexts(english)) {
    frame_.english = english;
}

// Appended to every internal link so that English pages link to English pages; German pages need
// no query.
std::string LivePages::query() const {
    return english_ ? "?lang=en" : "";
}

bool LivePages::isScored(int classNo) const {
    // The range check comes first so params.at is only reached with a class number; an undefined
    // class is never scored.
    if (!store::ClassParams::isClassNumber(classNo) || !session_.params.at(classNo).Defined) return false;
    const lists::RecordText k = classRecord(session_, classNo);
    // Scored means that the class record exists, its Gewert_Wf marks at least one race and the
    // class has entries.
    return k.found() && scoring::RaceMarks(k.text("Gewert_Wf")).markedCount() > 0 &&
           session_.params.at(classNo).EntryCount > 0;
}

std::vector<ClassLine> LivePages::scoredClasses() const {
    std::vector<ClassLine> lines;
    // Classes are visited in number order, so the event table lists them that way.
    for (int n = store::ClassParams::kFirstClass; n <= store::ClassParams::kLastClass; ++n) {
        if (!isScored(n)) continue;
        const lists::RecordText k = classRecord(session_, n);
        ClassLine line;
        line.classNo = n;
        line.name = k.text("KlName");
        line.racesScored = scoring::RaceMarks(k.text("Gewert_Wf")).markedCount();
        const int status = k.integer("Erg_Status");
        // Any other status becomes 0, keeping it to the values heading and eventPage use as an
        // index into statusText.
        line.status = status == 1 || status == 2 ? status : 0;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The title is escaped here; body and refresh note go in as given. The script carries the tag mark
// that LiveSite swaps for the page's tag.
std::string LivePages::document(const std::string& title, const std::string& body) const {
    std::string page = "<!DOCTYPE html>\n<html lang=\"";
    page += t_.language;
    page += "\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    page += htmlEscaped(title);
    page += "</title>\n<style>";
    page += kStyle;
    page += "</style>\n<script>";
    page += kScript;
    page += "</script>\n</head>\n<body>\n";
    page += body;
    page += "<p class=\"note\">";
    page += t_.refreshNote;
    page += "</p>\n</body>\n</html>\n";
    return page;
}

std::string LivePages::heading(const ClassLine& line, const std::string& what) const {
    std::string h = "<h1>" + htmlEscaped(line.name) + "</h1>\n";
    h += "<p class=\"meta\">" + htmlEscaped(frame_.RegName) + "</p>\n";
    h += "<h2>" + what + "</h2>\n";
    // line.status indexes statusText directly, so it must be 0, 1 or 2 as scoredClasses keeps it;
    // the last scoring time is added only when known.
    h += "<p class=\"meta\">" + std::string(t_.status) + ": " + t_.statusText[line.status];
    if (!line.lastScored.empty()) h += " &middot; " + std::string(t_.lastScoring) + ": " + line.lastScored;
    h += "</p>\n";
    return h;
}

// Three links, to the event page, the class's results and its entry list, each keeping the page
// language through query().
std::string LivePages::links(const ClassLine& line) const {
    const std::string klass = "/klasse/" + std::to_string(line.classNo);
    std::string nav = "<nav><a href=\"/" + query() + "\">" + t_.event + "</a>";
    nav += "<a href=\"" + klass + query() + "\">" + t_.results + "</a>";
    nav += "<a href=\"" + klass + "/meldeliste" + query() + "\">" + t_.entryList + "</a>";
    nav += "</nav>\n";
    return nav;
}

std::string LivePages::eventPage(const std::vector<ClassLine>& classes) const {
    std::string body = "<h1>" + htmlEscaped(frame_.RegName) + "</h1>\n";
    if (!frame_.RegDatum.empty()) body += "<p class=\"meta\">" + htmlEscaped(frame_.RegDatum) + "</p>\n";
    if (!frame_.club.Name.empty()) body += "<p class=\"meta\">" + htmlEscaped(frame_.club.Name) + "</p>\n";
    // This link points to the other language: "/?lang=en" from a German page, "/" from an English
    // one.
    body += std::string("<nav><a href=\"/") + (english_ ? "" : "?lang=en") + "\">" + t_.otherLanguageLink +
            "</a></nav>\n";
    body += "<h2>" + std::string(t_.classes) + "</h2>\n";
    // Without scored classes the page ends after a note, with no table.
    if (classes.empty()) {
        body += "<p>" + std::string(t_.noClass) + "</p>\n";
        return document(frame_.RegName, body);
    }
    // Four columns, so that the table fits a phone's width; the entry list is linked under the class.
    body += "<div class=\"scroll\"><table class=\"classes\">\n<tr>" + th(t_.klass) + th(t_.racesScored) +
            th(t_.status) + th(t_.lastScoring) + "</tr>\n";
    for (const ClassLine& c : classes) {
        const std::string klass = "/klasse/" + std::to_string(c.classNo);
        // The class name links to its results, with a small entry-list link below it in the same
        // cell; lastScored goes in unescaped.
        body += "<tr>" +
                td("<a href=\"" + klass + query() + "\">" + htmlEscaped(c.name) +
                   "</a><br><a class=\"small\" href=\"" + klass + "/meldeliste" + query() + "\">" +
                   t_.entryList + "</a>") +
                td(std::to_string(c.racesScored)) + td(t_.statusText[c.status]) + td(c.lastScored) +
                "</tr>\n";
    }
    body += "</table></div>\n";
    return document(frame_.RegName, body);
}

std::optional<std::string> LivePages::resultPage(const ClassLine& line) {
    scoring::ScoringEngine& engine = session_.engine;
    // The class is scored in print mode first; only a written or computed run with entries leads
    // to a page, anything else gives none.
    const scoring::RunOutcome outcome = engine.printModeRun(line.classNo);
    if ((outcome != scoring::RunOutcome::Written && outcome != scoring::RunOutcome::Computed) ||
        engine.model().entryCount() == 0)
        return std::nullopt;
    lists::ResultChoices choices;
    // Fifteen-race list kind, with the class's status carried into the collected list.
    choices.kind = lists::ListKind::FifteenRaces;
    choices.status = line.status;
    const exchange::ResultFileInput in =
        exchange::collectResultFile(session_.dm, engine.model(), frame_, line.classNo, choices);
    const std::vector<int> races = in.scoredRaces();
    const std::string klass = "/klasse/" + std::to_string(line.classNo);
    // The boat-type column appears for any scoring kind other than Class, or for a kangaroo class.
    const bool boatTypes = in.klass().scoringKind != store::ScoringKind::Class || in.klass().kangaroo;

    std::string body = heading(line, t_.results) + links(line);
    body += "<div class=\"scroll\"><table class=\"results\">\n<tr>" + th(t_.rank, "f1") +
            th(t_.sailNo, "f2") + th(t_.name, "f3") + th(t_.club, "l");
    if (boatTypes) body += th(t_.boatType, "l");
    // Each scored race gets a column headed "n.R" in English or "n.W" in German that links to its
    // race page, e.g. race 3 of class 5 links to /klasse/5/wettfahrt/3.
    for (int n : races)
        body += th("<a href=\"" + klass + "/wettfahrt/" + std::to_string(n) + query() + "\">" +
                   std::to_string(n) + "." + (english_ ? "R" : "W") + "</a>");
    body += th(t_.total) + "</tr>\n";
    bool discards = false;
    // list.boats and files are read at the same index, one row per boat in list order.
    for (std::size_t i = 0; i < in.list.boats.size(); ++i) {
        const lists::ResultBoat& b = in.list.boats[i];
        const exchange::FileBoat& f = in.files[i];
        std::vector<std::string> names, clubs;
        // Names stop at whichever of personNames and persons is shorter.
        for (std::size_t p = 0; p < f.personNames.size() && p < b.persons.size(); ++p) {
            // The first person is always shown; a later one only if its index is below the crew
            // size and its pair's first string is non-empty, so crew size 2 shows at most persons
            // 0 and 1.
            if (p > 0 && (in.klass().crewSize <= int(p) || f.personNames[p].first.empty())) continue;
            names.push_back(htmlEscaped(frame_.name(f.personNames[p].first, f.personNames[p].second)));
        }
        body += "<tr>" + td(htmlEscaped(f.totalRank), "f1") + td(sailNoText(frame_, b.nat, b.sailNo), "f2") +
                td(joined(names), "f3") + td(htmlEscaped(b.persons.empty() ? "" : b.persons[0].club), "l");
        if (boatTypes) body += td(htmlEscaped(b.boatType), "l");
        for (int n : races) {
            // Races are numbered from 1, so race n sits at index n - 1.
            const scoring::RaceResult& r = b.races[std::size_t(n - 1)];
            // Any shown race with negative points switches on the discards line of the legend.
            discards = discards || r.Points < 0;
            body += td(htmlEscaped(exchange::resultRaceCell(r)));
        }
        body += td(htmlEscaped(b.total)) + "</tr>\n";
    }
    body += "</table></div>\n";
    const lists::Captions c = frame_.captions();
    std::vector<std::string> legend;
    if (discards) legend.emplace_back(t_.discards);
    // The legend lists only marks that occur: discards, the captions for the rdg, scp and zfp
    // cases, and for dpi a fixed English line that takes the place of the scp caption.
    if (in.rdg) legend.push_back(htmlEscaped(c(51)));
    if (in.dpi)
        legend.emplace_back("d = Discretionary Penalty (DPI)");
    else if (in.scp)
        legend.push_back(htmlEscaped(c(52)));
    if (in.zfp) legend.push_back(htmlEscaped(c(53)));
    if (!legend.empty()) body += "<p class=\"meta\">" + joined(legend) + "</p>\n";
    return document(line.name + " - " + frame_.RegName, body);
}

std::optional<std::string> LivePages::racePage(const ClassLine& line, int race) {
    const scoring::RaceMarks marks(classRecord(session_, line.classNo).text("Gewert_Wf"));
    // Only races marked in the class's Gewert_Wf get a page; others give none before any scoring
    // runs.
    if (!marks.isMarked(race)) return std::nullopt;
    scoring::ScoringEngine& engine = session_.engine;
    // Then the class is scored for this race alone, with the same outcome and entry checks as
    // resultPage.
    const scoring::RunOutcome outcome = engine.singleRaceRun(line.classNo, race);
    if ((outcome != scoring::RunOutcome::Written && outcome != scoring::RunOutcome::Computed) ||
        engine.model().entryCount() == 0)
        return std::nullopt;
    lists::ResultChoices choices;
    choices.kind = lists::ListKind::SingleRace;
    choices.race = race;
    choices.status = line.status;
    const exchange::ResultFileInput in =
        exchange::collectResultFile(session_.dm, engine.model(), frame_, line.classNo, choices);
    const std::string title = std::string(t_.race) + " " + std::to_string(race);
    std::string body = heading(line, title) + links(line);
    body += "<div class=\"scroll\"><table class=\"race\">\n<tr>" + th(t_.rank, "f1") + th(t_.sailNo, "f2") +
            th(t_.name, "f3") + th(t_.club, "l") + th(t_.points) + "</tr>\n";
    for (std::size_t i = 0; i < in.list.boats.size(); ++i) {
        const lists::ResultBoat& b = in.list.boats[i];
        const exchange::FileBoat& f = in.files[i];
        // The boat's result for this race, at index race - 1.
        const scoring::RaceResult& r = b.races[std::size_t(race - 1)];
        std::vector<std::string> names;
        for (std::size_t p = 0; p < f.personNames.size(); ++p) {
            // Same person rule as the result page: the first always, later ones within the crew
            // size and with a non-empty first string.
            if (p > 0 && (in.klass().crewSize <= int(p) || f.personNames[p].first.empty())) continue;
            names.push_back(htmlEscaped(frame_.name(f.personNames[p].first, f.personNames[p].second)));
        }
        // Rank and points cells come from the single-race cell formatters rather than the one used
        // for race columns of the result list.
        body += "<tr>" + td(htmlEscaped(exchange::singleRaceRankCell(r)), "f1") +
                td(sailNoText(frame_, b.nat, b.sailNo), "f2") + td(joined(names), "f3") +
                td(htmlEscaped(b.persons.empty() ? "" : b.persons[0].club), "l") +
                td(htmlEscaped(exchange::singleRacePointsCell(r))) + "</tr>\n";
    }
    body += "</table></div>\n";
    // What the race protocol holds of the race: date, times, wind and course.
    const lists::RaceData& d = in.list.raceData[std::size_t(race - 1)];
    const lists::Captions c = frame_.captions();
    std::vector<std::string> protocol;
    const std::pair<int, const std::string*> items[] = {
        {39, &d.date},          {40, &d.start},     {41, &d.firstFinish}, {42, &d.end},
        {43, &d.windDirection}, {44, &d.windForce}, {45, &d.courseLength}};
    // A line appears only when the protocol exists and its value is not blank; caption and value
    // are escaped together.
    for (const auto& [caption, value] : items)
        if (d.exists && !util::isBlank(*value)) protocol.push_back(htmlEscaped(c(caption) + ": " + *value));
    if (!protocol.empty()) body += "<p class=\"meta\">" + joined(protocol) + "</p>\n";
    // The page title is the class name followed by the race heading, e.g. the race text and " 3".
    return document(line.name + " - " + title, body);
}

std::optional<std::string> LivePages::entryPage(const ClassLine& line) {
    // Entry rows come straight from the store with no scoring run, so a class without rows still
    // gets a page holding only the header row.
    const std::vector<exchange::EntryRow> rows = exchange::classEntries(session_.dm, frame_, line.classNo);
    const int crewSize = session_.params.at(line.classNo).CrewSize;
    std::string body = heading(line, t_.entryList) + links(line);
    body += "<div class=\"scroll\"><table class=\"entries\">\n<tr>" + th(t_.number, "f1") +
            th(t_.sailNo, "f2") + th(t_.name, "f3") + th(t_.club, "l") + th(t_.boatType, "l") + "</tr>\n";
    int number = 0;
    for (const exchange::EntryRow& r : rows) {
        std::vector<std::string> names;
        int person = 0;
        // Six person slots: the first three are read from the entry record, the rest from the crew
        // record; a record that is not found gives an empty surname.
        for (const char* p : {"Stm", "Vsch", "Vsch2", "Crew4", "Crew5", "Crew6"}) {
            const lists::RecordText& record = person < 3 ? r.entry : r.crew;
            const std::string surname = record.found() ? record.text(std::string(p) + "Name") : "";
            // The Stm slot is always listed, even with an empty surname; others only below the
            // crew size and with a surname, so crew size 3 covers Stm, Vsch and Vsch2.
            if ((person == 0 || (person < crewSize && !surname.empty())))
                names.push_back(htmlEscaped(frame_.name(surname, record.text(std::string(p) + "VName"))));
            ++person;
        }
        // Rows are numbered 1, 2, 3 in the order classEntries returns them; the club comes from
        // StmClub.
        body += "<tr>" + td(std::to_string(++number), "f1") +
                td(sailNoText(frame_, r.entry.text("Nat"), r.entry.text("SNr")), "f2") +
                td(joined(names), "f3") + td(htmlEscaped(r.entry.text("StmClub")), "l") +
                td(htmlEscaped(r.entry.text("Boot")), "l") + "</tr>\n";
    }
    body += "</table></div>\n";
    return document(line.name + " - " + t_.entryList, body);
}

} // namespace kw::live
