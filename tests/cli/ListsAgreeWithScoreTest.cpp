// What a race office hands out says what the scoring run says. Small random regattas (seeded, so
// every run is the same) of every scoring kind: Low-Point and Bonus-Point classes with every code,
// a discarded 1-point race, ties and a class with as many discards as races; a group championship
// with its overall class; a championship with a final, its fleet classes and the overall classes.
// Each class is scored with `score`, and its grid (rank, total, every race cell) is compared with
// the printed result lists (the report engine's document), the result text file and the HTML page of
// every result kind, and with the order of the certificate file. A new list or file kind joins the
// table of kinds below.

#include "SmallRegatta.h"
#include "lists/Document.h"
#include "live/LiveSite.h"
#include "live/RegattaSource.h"
#include "lists/ListRenderer.h"
#include "scoring/PenaltyCodes.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

using namespace kw;
using namespace kw::cli::test;

namespace {

namespace fs = std::filesystem;

// The result kinds every list and file is compared in.
constexpr int kSingleRace = 131;
const std::vector<int> kResultKinds{131, 233, 235, 238, 245, 246};

// ---------------------------------------------------------------------------------- the regatta

struct Rng {
    std::mt19937 engine;
    explicit Rng(unsigned seed) : engine(seed) {}
    // 0 to n - 1; the engine's own numbers, the same on every platform.
    int below(int n) { return int(engine() % unsigned(n)); }
    template <class T> void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[std::size_t(below(int(i)))]);
    }
};

struct ClassSpec {
    int n;
    std::string kind = "P"; // "P" primary, "S" secondary
    std::string points = "LPS";
    bool group = false;
    bool final = false;
    int discards = 0;
};

std::string classLine(const ClassSpec& c) {
    kw::test::ExchangeClass k{c.n, "", c.kind, c.points, c.group, c.final, c.discards};
    k.protocolPrint = 0;
    return kw::test::exchangeClassLine(k);
}

std::string sailNo(int boat) {
    return std::to_string(100 + boat);
}

std::string boatKey(int boat) {
    const std::string s = sailNo(boat);
    return "00" + std::string(10 - s.size(), ' ') + s + "GER&&&0000";
}

std::string entryLine(int boat, int primary, int qualification) {
    std::map<int, std::string> fields = {{1, boatKey(boat)},
                                         {2, std::to_string(boat)},
                                         {3, "GER"},
                                         {4, sailNo(boat)},
                                         {6, "Name" + sailNo(boat)},
                                         {32, primary ? std::to_string(primary) : ""},
                                         {43, "J"},
                                         {44, "J"},
                                         {45, "J"},
                                         {68, "N"}};
    for (int number : {28, 29, 30, 31, 41, 58, 69, 72, 74})
        fields[number] = "0";
    fields[39] = std::to_string(qualification);
    return line("Seg", 74, fields);
}

// One result: a place (0 none) and a code; the codes with a value get one.
std::string resultLine(int boat, int race, int place, scoring::PenaltyCode code) {
    using scoring::PenaltyCode;
    std::map<int, std::string> fields{{1, boatKey(boat)},
                                      {2, std::to_string(race)},
                                      {3, std::to_string(race)},
                                      {4, sailNo(boat)},
                                      {5, "GER"},
                                      {6, place > 0 ? std::to_string(place) : ""},
                                      {16, scoring::PenaltyCodes::text(code)},
                                      {18, code == PenaltyCode::ZFP ? "1" : "0"},
                                      {20, "0"}};
    if (code == PenaltyCode::RDG) fields[15] = "2,5";
    if (code == PenaltyCode::SCP) fields[15] = "2";
    if (code == PenaltyCode::DPI) fields[15] = "1,5";
    return line("Er", 21, fields);
}

// The results of `boats` in `races`: distinct places among the boats that finish, codes in some
// cells. `codes` are handed out one a cell to the boats from `firstCoded` on, in random cells.
struct Results {
    std::map<std::pair<int, int>, std::pair<int, scoring::PenaltyCode>> cells; // (boat, race)

    void places(Rng& rng, const std::vector<int>& boats, int race) {
        std::vector<int> order(boats.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int(i) + 1;
        rng.shuffle(order);
        for (std::size_t i = 0; i < boats.size(); ++i)
            cells[{boats[i], race}] = {order[i], scoring::PenaltyCode::None};
    }
    void codes(Rng& rng, const std::vector<int>& boats, const std::vector<int>& races,
               std::vector<scoring::PenaltyCode> codes) {
        std::vector<std::pair<int, int>> free;
        for (int b : boats)
            for (int w : races)
                free.emplace_back(b, w);
        rng.shuffle(free);
        for (std::size_t i = 0; i < codes.size() && i < free.size(); ++i) {
            auto& cell = cells[free[i]];
            cell.second = codes[i];
            if (!scoring::PenaltyCodes::isRankKeeping(codes[i])) cell.first = 0;
        }
    }
    std::string lines() const {
        std::string text;
        for (const auto& [at, cell] : cells)
            text += resultLine(at.first, at.second, cell.first, cell.second);
        return text;
    }
};

std::vector<scoring::PenaltyCode> everyCode() {
    std::vector<scoring::PenaltyCode> codes;
    for (int c = 0; c < scoring::PenaltyCodeCount; ++c)
        codes.push_back(scoring::PenaltyCode(c));
    return codes;
}

std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

std::string racesText(const std::vector<int>& races) {
    std::string text;
    for (int w : races)
        text += (text.empty() ? "" : ",") + std::to_string(w);
    return text;
}

enum class Kind { LowPoint, BonusPoint, Groups, Final };

struct Case {
    Kind kind;
    unsigned seed;
};

// ---------------------------------------------------------------------------------- the truth

// A race cell of the score grid: the place column ("3", "DNF") and the points ("2,0", "(7,0)",
// "2,5w").
struct GridCell {
    std::string place, points;
};

struct GridRow {
    std::string rank, sailNo, total;
    std::map<int, GridCell> races;
};

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by))
        parts.push_back(part);
    if (!text.empty() && text.back() == by) parts.emplace_back();
    return parts;
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r'))
        s.pop_back();
    while (!s.empty() && s.front() == ' ')
        s.erase(s.begin());
    return s;
}

// The grid `score` prints: two header lines, then a line a boat. The race columns are headed
// "W n" (or the final's heading) over "Pl" and "Pkt".
std::vector<GridRow> gridRows(const std::string& out, std::vector<int>& races, std::set<int>& finals) {
    const std::vector<std::string> lines = split(out, '\n');
    std::vector<GridRow> rows;
    if (lines.size() < 2) return rows;
    const std::vector<std::string> head = split(lines[0], '\t');
    const std::vector<std::string> sub = split(lines[1], '\t');
    std::map<std::size_t, int> raceAt;
    int w = 0;
    for (std::size_t c = 3; c + 1 < sub.size(); ++c)
        if (sub[c] == "Pl" && sub[c + 1] == "Pkt") {
            const std::string h = c < head.size() ? head[c] : "";
            w = h.starts_with("W ") ? std::stoi(h.substr(2)) : w + 1;
            if (!h.starts_with("W ")) finals.insert(w);
            raceAt[c] = w;
        }
    races.clear();
    for (const auto& [c, n] : raceAt)
        races.push_back(n);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::vector<std::string> cells = split(lines[i], '\t');
        GridRow row;
        row.rank = trimmed(cells.at(0));
        row.sailNo = trimmed(cells.at(1));
        row.total = trimmed(cells.back());
        for (const auto& [c, n] : raceAt)
            row.races[n] = {trimmed(cells.at(c)), trimmed(cells.at(c + 1))};
        rows.push_back(row);
    }
    return rows;
}

// The points of a grid cell as a number text with one decimal, without brackets or mark.
struct Points {
    std::string value; // "7,0"
    bool discarded = false;
    std::string mark; // "w", "s", "d", "z" or ""
};

Points pointsOf(std::string text) {
    Points p;
    text = trimmed(text);
    if (!text.empty() && std::isalpha(static_cast<unsigned char>(text.back()))) {
        p.mark = text.substr(text.size() - 1);
        text.pop_back();
    }
    text = trimmed(text);
    if (text.starts_with("(") && text.ends_with(")")) {
        p.discarded = true;
        text = text.substr(1, text.size() - 2);
    }
    p.value = text;
    return p;
}

// What a list prints in a race's one cell when it has room for one only (kinds 245 and 246 of the
// printed lists and the text file): the code for a code that replaces the rank, else the points;
// bracketed when discarded; the mark follows.
std::string pointsOrCode(const GridCell& g) {
    const Points p = pointsOf(g.points);
    const scoring::PenaltyCode code = scoring::PenaltyCodes::fromText(g.place);
    const std::string shown = scoring::PenaltyCodes::isPrintedForRank(code) ? g.place : p.value;
    return (p.discarded ? "(" + shown + ")" : shown) + p.mark;
}

// The one race cell of the HTML page's 6- and 15-race lists: the points of a rank-keeping code, the
// code of the others, the rank without a code; bracketed when discarded; the mark after.
std::string rankPointsOrCode(const GridCell& g) {
    const Points p = pointsOf(g.points);
    const scoring::PenaltyCode code = scoring::PenaltyCodes::fromText(g.place);
    const std::string shown = scoring::PenaltyCodes::isRankKeeping(code) ? p.value : g.place;
    return (p.discarded ? "(" + shown + ")" : shown) + p.mark;
}

// The points as the lists print them: bracketed when discarded, the mark after.
std::string pointsCell(const GridCell& g) {
    const Points p = pointsOf(g.points);
    return (p.discarded ? "(" + p.value + ")" : p.value) + p.mark;
}

// ---------------------------------------------------------------------------------- the lists

struct KeepingRenderer : lists::ListRenderer {
    const lists::FontMetrics& metrics() override { return estimate; }
    bool writePdf(const lists::Document& document, const std::string&, std::string&) override {
        documents.push_back(document);
        return true;
    }
    lists::EstimatedFontMetrics estimate;
    std::vector<lists::Document> documents;
};

// One boat of a list: its cells by column name.
using ListRow = std::map<std::string, std::string>;
// The boats of one class in list order.
using ListRows = std::vector<ListRow>;

// The boat lines of the printed list, per class (by the title of its pages): the texts of a page
// that stand on the line of a sail number.
std::map<std::string, ListRows> documentRows(const lists::Document& d) {
    std::map<std::string, ListRows> classes;
    for (const lists::Page& page : d.pages) {
        std::string title;
        std::map<long, ListRow> lines;
        for (const lists::TextRun& t : page.texts)
            if (t.column == "title") title = t.text;
        for (const lists::TextRun& t : page.texts)
            if (t.column == "sailno") lines[std::lround(t.y * 10)]["sailno"] = t.text;
        for (const lists::TextRun& t : page.texts) {
            auto at = lines.find(std::lround(t.y * 10));
            if (at != lines.end() && !t.column.empty()) at->second[t.column] = t.text;
        }
        // The title names the class ("Zwischenergebnis:  Klasse 2", "... Klasse 2 - Ergebnis Wettfahrt 1").
        std::string name = "<no class in \"" + title + "\">";
        for (int n = 1; n <= 9; ++n)
            if (title.find("Klasse " + std::to_string(n)) != std::string::npos)
                name = "Klasse " + std::to_string(n);
        for (auto& [y, row] : lines)
            classes[name].push_back(row);
    }
    return classes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return util::windows1252ToUtf8(s.str());
}

// The boat lines of the result text file: cells by the header line's names.
ListRows textRows(const std::string& bytes) {
    ListRows rows;
    const std::vector<std::string> lines = split(bytes, '\n');
    std::vector<std::string> names;
    for (const std::string& raw : lines) {
        const std::string l = raw.ends_with('\r') ? raw.substr(0, raw.size() - 1) : raw;
        if (names.empty()) {
            if (l.starts_with("Rang\t")) names = split(l, '\t');
            continue;
        }
        if (l.empty()) {
            if (!rows.empty()) break;
            continue;
        }
        if (l.starts_with("\"")) break;    // the program line
        if (l.starts_with("\t")) continue; // a crew line
        const std::vector<std::string> cells = split(l, '\t');
        ListRow row;
        for (std::size_t c = 0; c < names.size() && c < cells.size(); ++c)
            if (!names[c].empty()) row[names[c]] = cells[c];
        rows.push_back(row);
    }
    return rows;
}

// The boat rows of the HTML page: the texts of their cells in order.
std::vector<std::vector<std::string>> htmlRows(const std::string& bytes) {
    std::vector<std::vector<std::string>> rows;
    bool inRow = false;
    for (std::string l : split(bytes, '\n')) {
        if (l.ends_with('\r')) l.pop_back();
        if (l == "<TR valign=Top>") {
            rows.emplace_back();
            inRow = true;
        } else if (inRow && l.starts_with("  <TD")) {
            const std::size_t open = l.find('>');
            const std::size_t close = l.rfind("</TD>");
            std::string text =
                l.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
            rows.back().push_back(text == "&nbsp;" ? "" : text);
        } else {
            inRow = false;
        }
    }
    return rows;
}

// The boat rows of a page of the results server: the texts of their cells in order, each row on
// one line of its table.
std::vector<std::vector<std::string>> liveRows(const std::string& page, const std::string& table) {
    std::vector<std::vector<std::string>> rows;
    const std::size_t start = page.find("<table class=\"" + table + "\">");
    if (start == std::string::npos) return rows;
    const std::size_t end = page.find("</table>", start);
    for (const std::string& l : split(page.substr(start, end - start), '\n')) {
        if (!l.starts_with("<tr><td")) continue;
        std::vector<std::string> cells;
        for (std::size_t at = l.find("<td"); at != std::string::npos; at = l.find("<td", at + 1)) {
            const std::size_t open = l.find('>', at);
            const std::size_t close = l.find("</td>", open);
            cells.push_back(l.substr(open + 1, close - open - 1));
        }
        rows.push_back(cells);
    }
    return rows;
}

// ---------------------------------------------------------------------------------- the check

class ListsAgreeWithScore : public ::testing::TestWithParam<Case> {
protected:
    TempDir dir;
    std::string group = dir.file("Zufall.r47");
    std::map<int, std::vector<GridRow>> grids; // the last score grid of each class
    std::map<int, std::vector<int>> gridRaces;
    std::map<int, std::set<int>> finalRaces; // the final race of a final class, headed "Finale"

    void importRegatta(const std::string& text) {
        const std::string csv = dir.file("zufall.csv");
        std::ofstream(csv, std::ios::binary) << regattaLine("Zufallsregatta") << text;
        CliRun r = run({"import-csv", csv, group});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    void ok(std::vector<std::string> args) {
        args.insert(args.begin() + 1, group);
        CliRun r = run(args);
        ASSERT_EQ(r.status, 0) << args[0] << "\n" << r.err;
    }
    void score(int classNo, const std::vector<int>& races, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"score",   group,           "--class", std::to_string(classNo),
                                      "--races", racesText(races)};
        args.insert(args.end(), extra.begin(), extra.end());
        CliRun r = run(args);
        ASSERT_EQ(r.status, 0) << "score class " << classNo << "\n" << r.err;
        grids[classNo] = gridRows(r.out, gridRaces[classNo], finalRaces[classNo]);
    }

    void makeRegatta(const Case& c);
    void compareEverything();
    void compareLivePages();
};

void ListsAgreeWithScore::makeRegatta(const Case& c) {
    Rng rng(c.seed);
    using scoring::PenaltyCode;
    if (c.kind == Kind::LowPoint || c.kind == Kind::BonusPoint) {
        const std::string points = c.kind == Kind::LowPoint ? "LPS" : "BPS";
        // Class 1: boat 1 wins every race (its discard is a 1-point race under Low-Point), boats 2
        // and 3 swap second and third in races 1 and 2 (a tie when nothing else parts them), the
        // others carry every code. Class 2: two races and as many discards.
        const int boats = 8 + rng.below(3), raceCount = 4 + rng.below(3);
        const int discards = 1 + rng.below(2);
        std::string text = classLine({1, "P", points, false, false, discards}) +
                           classLine({2, "P", points, false, false, 2});
        for (int b = 1; b <= boats; ++b)
            text += entryLine(b, 1, 0);
        for (int b = boats + 1; b <= boats + 4; ++b)
            text += entryLine(b, 2, 0);
        Results results;
        const std::vector<int> rest = range(4, boats);
        for (int w = 1; w <= raceCount; ++w) {
            results.cells[{1, w}] = {1, PenaltyCode::None};
            results.cells[{2, w}] = {w == 2 ? 3 : 2, PenaltyCode::None};
            results.cells[{3, w}] = {w == 2 ? 2 : 3, PenaltyCode::None};
            std::vector<int> places = range(4, boats);
            rng.shuffle(places);
            for (std::size_t i = 0; i < rest.size(); ++i)
                results.cells[{rest[i], w}] = {places[i], PenaltyCode::None};
        }
        std::vector<PenaltyCode> codes = everyCode();
        rng.shuffle(codes);
        results.codes(rng, rest, range(1, raceCount), codes);
        for (int w = 1; w <= 2; ++w)
            results.places(rng, range(boats + 1, boats + 4), w);
        results.codes(rng, range(boats + 1, boats + 4), {1, 2}, {PenaltyCode::DNA, PenaltyCode::DNF});
        importRegatta(text + results.lines());
        score(1, range(1, raceCount));
        score(2, {1, 2});
        return;
    }
    if (c.kind == Kind::Groups) {
        // Sixteen boats in two Meander groups (classes 1 and 2), the overall class 3 with one discard.
        std::string text = classLine({1, "P", "LPS", true}) + classLine({2, "P", "LPS", true}) +
                           classLine({3, "S", "LPS", true, false, 1});
        for (int b = 1; b <= 16; ++b)
            text += entryLine(b, 0, b);
        Results results;
        for (int w = 1; w <= 3; ++w)
            results.places(rng, range(1, 16), w);
        results.codes(
            rng, range(1, 16), {1, 2, 3},
            {PenaltyCode::DNA, PenaltyCode::DNF, PenaltyCode::RDG, PenaltyCode::ZFP, PenaltyCode::DNC});
        importRegatta(text + results.lines());
        ok({"groups", "--meander", "2"});
        score(1, {1, 2, 3});
        score(2, {1, 2, 3});
        score(3, {1, 2, 3});
        return;
    }
    // Twelve boats qualify in class 1 over three races with one discard; the four best sail the final
    // (class 2), the others the fleet final in two groups (classes 3 and 4); class 5 is the fleet's
    // overall result, class 6 the overall result.
    std::string text = classLine({1, "P", "LPS", false, true, 1}) + classLine({2, "P", "LPS", false, true}) +
                       classLine({3, "P", "LPS", false, true}) + classLine({4, "P", "LPS", false, true}) +
                       classLine({5, "S", "LPS", false, true}) + classLine({6, "S", "LPS", false, true});
    for (int b = 1; b <= 12; ++b)
        text += entryLine(b, 1, 0);
    Results results;
    for (int w = 1; w <= 4; ++w)
        results.places(rng, range(1, 12), w);
    results.codes(rng, range(1, 12), {1, 2, 3}, {PenaltyCode::DNA, PenaltyCode::DNF, PenaltyCode::SCP});
    importRegatta(text + results.lines());
    score(1, {1, 2, 3});
    ok({"final", "--race", "4", "--boats", "4", "--multiplier", "2.0", "--fleet-groups", "2"});
    grids.erase(1); // its boats went to the final and fleet classes
    score(2, {4});
    score(3, {4});
    score(4, {1, 2, 3, 4});
    score(5, {4}, {"--secondary", "own"});
    score(6, {1, 2, 3, 4});
}

std::string classesArgument(const std::map<int, std::vector<GridRow>>& grids) {
    std::string text = "M:";
    for (const auto& [n, rows] : grids)
        text += (text.size() > 2 ? "," : "") + std::to_string(n);
    return text;
}

void ListsAgreeWithScore::compareEverything() {
    const std::string classes = classesArgument(grids);
    for (int kind : kResultKinds) {
        SCOPED_TRACE("list kind " + std::to_string(kind));
        std::vector<std::string> choice{"--list", std::to_string(kind), "--class", classes};
        if (kind == kSingleRace) choice.insert(choice.end(), {"--race", "1"});
        // The printed lists, every class in one document.
        KeepingRenderer renderer;
        std::vector<std::string> args{"pdf", group};
        args.insert(args.end(), choice.begin(), choice.end());
        args.push_back(dir.file("liste.pdf"));
        CliRun pdf = run(args, &renderer);
        ASSERT_EQ(pdf.status, 0) << pdf.err;
        ASSERT_EQ(renderer.documents.size(), 1u);
        const std::map<std::string, ListRows> printed = documentRows(renderer.documents[0]);
        // The text files and HTML pages, a file a class in a folder of the kind.
        std::map<std::string, std::string> folders;
        for (const std::string verb : {"text", "html"}) {
            const std::string folder = dir.file(verb + std::to_string(kind));
            fs::create_directories(folder);
            std::vector<std::string> fileArgs{verb, group};
            fileArgs.insert(fileArgs.end(), choice.begin(), choice.end());
            fileArgs.push_back(folder);
            CliRun r = run(fileArgs);
            ASSERT_EQ(r.status, 0) << verb << "\n" << r.err;
            folders[verb] = folder;
        }
        for (const auto& [n, grid] : grids) {
            const std::string name = "Klasse " + std::to_string(n);
            SCOPED_TRACE(name);
            const std::vector<int>& races = gridRaces[n];
            ASSERT_TRUE(printed.count(name)) << "class not printed";
            const ListRows& pdfRows = printed.at(name);
            const ListRows text = textRows(readFile(folders["text"] + "/Erg_" + name + ".txt"));
            const std::vector<std::vector<std::string>> html =
                htmlRows(readFile(folders["html"] + "/Erg_" + name + ".htm"));
            ASSERT_EQ(pdfRows.size(), grid.size());
            ASSERT_EQ(text.size(), grid.size());
            ASSERT_EQ(html.size(), grid.size());
            if (kind == kSingleRace) {
                // The single race scored alone: per boat its points and code, whatever the order.
                // The code stands in the place cell (the PDF's rank layout: in the redress cell).
                const auto code = [](const std::string& text) {
                    const std::string c = text.substr(0, 3);
                    return scoring::PenaltyCodes::isPrintedForRank(scoring::PenaltyCodes::fromText(c))
                               ? c + " "
                               : "";
                };
                std::map<std::string, std::string> truth, pdfPoints, textPoints, htmlPoints;
                for (const GridRow& g : grid) {
                    const Points p = pointsOf(g.races.at(1).points);
                    truth[g.sailNo] = code(g.races.at(1).place) + p.value + p.mark;
                }
                for (const ListRow& r : pdfRows) {
                    const std::string place = r.count("place") ? r.at("place") : "";
                    const std::string redress = r.count("redress") ? r.at("redress") : "";
                    pdfPoints[r.at("sailno")] = code(place) + (code(place).empty() ? code(redress) : "") +
                                                trimmed(r.at("points")) +
                                                (r.count("mark") ? r.at("mark") : "");
                }
                for (const ListRow& r : text)
                    textPoints[r.at("Segel_Nr")] = code(r.at("Rang")) + r.at("W1 Pkt");
                for (const auto& cells : html)
                    htmlPoints[cells.at(1)] = code(cells.at(0)) + cells.back();
                EXPECT_EQ(pdfPoints, truth) << "printed list";
                EXPECT_EQ(textPoints, truth) << "text file";
                EXPECT_EQ(htmlPoints, truth) << "HTML page";
                continue;
            }
            for (std::size_t i = 0; i < grid.size(); ++i) {
                const GridRow& g = grid[i];
                SCOPED_TRACE("boat " + g.sailNo + " ranked " + g.rank);
                // rank, sail number and total
                EXPECT_EQ(pdfRows[i].at("sailno"), g.sailNo);
                EXPECT_EQ(pdfRows[i].at("rank"), g.rank);
                EXPECT_EQ(trimmed(pdfRows[i].at("total")), g.total);
                EXPECT_EQ(text[i].at("Segel_Nr"), g.sailNo);
                EXPECT_EQ(text[i].at("Rang"), g.rank);
                EXPECT_EQ(text[i].at("Ges.Pkt"), g.total);
                const std::vector<std::string>& h = html[i];
                EXPECT_EQ(h.at(1), g.sailNo);
                EXPECT_EQ(h.at(0), g.rank);
                EXPECT_EQ(h.back(), g.total);
                // every race cell
                const bool listed = kind >= 233 && kind <= 238;
                std::size_t htmlAt = 5; // rank, sail number, names, club, DSV number
                for (int w : races) {
                    SCOPED_TRACE("race " + std::to_string(w));
                    const GridCell& cell = g.races.at(w);
                    // The final race of a class with a final series: the grid heads it "Finale" in
                    // the final, fleet and overall classes, the files only in the final class.
                    const bool gridFinal = finalRaces[n].count(w) > 0;
                    const bool final = gridFinal && text[i].count("Fin.Pkt") > 0;
                    const bool htmlFinal = gridFinal && !listed && h.size() == 5 + races.size() + 2;
                    const std::string at = "race" + std::to_string(w);
                    const std::string head = final ? "Fin." : "W" + std::to_string(w) + " ";
                    const ListRow& p = pdfRows[i];
                    const std::string mark = p.count(at + ".mark") ? p.at(at + ".mark") : "";
                    const std::string pdfRank = p.count(at + ".rank") ? p.at(at + ".rank") : "";
                    // The printed list leaves out the races its layout has no room or column for.
                    const bool printed = p.count(at + ".pts") > 0;
                    if (listed) {
                        if (printed) {
                            EXPECT_EQ(pdfRank, cell.place) << "printed list";
                            EXPECT_EQ(trimmed(p.at(at + ".pts")) + mark, pointsCell(cell)) << "printed list";
                        }
                        EXPECT_EQ(text[i].at(head + "Pl"), cell.place) << "text file";
                    } else {
                        if (printed) {
                            EXPECT_EQ(trimmed(p.at(at + ".pts")) + mark, pointsOrCode(cell))
                                << "printed list";
                        }
                        if (final) {
                            EXPECT_EQ(text[i].at("Fin.Pl"), cell.place) << "text file";
                        }
                    }
                    EXPECT_EQ(text[i].at(head + "Pkt"), listed ? pointsCell(cell) : pointsOrCode(cell))
                        << "text file";
                    // The HTML page: rank and points in two cells where the layout has them, else one
                    // cell with the code, the points of a rank-keeping code or the rank.
                    ASSERT_LT(htmlAt + 1, h.size());
                    if (listed || htmlFinal) {
                        EXPECT_EQ(h[htmlAt], cell.place) << "HTML page";
                        EXPECT_EQ(h[htmlAt + 1], pointsCell(cell)) << "HTML page";
                        htmlAt += 2;
                    } else {
                        EXPECT_EQ(h[htmlAt], rankPointsOrCode(cell)) << "HTML page";
                        htmlAt += 1;
                    }
                }
                EXPECT_EQ(htmlAt, h.size() - 1) << "HTML page: cells after the races";
            }
        }
    }
    // The certificate file: the boats in the order of the run, with rank and total.
    const std::string folder = dir.file("urkunden");
    fs::create_directories(folder);
    CliRun cert = run({"certificate-file", group, "--class", classes, folder});
    ASSERT_EQ(cert.status, 0) << cert.err;
    for (const auto& [n, grid] : grids) {
        const std::string name = "Klasse " + std::to_string(n);
        SCOPED_TRACE(name + ", certificate file");
        std::vector<std::string> lines = split(readFile(folder + "/Urk_" + name + ".txt"), '\n');
        std::vector<std::string> expected, got;
        for (const GridRow& g : grid)
            expected.push_back(g.rank + "\t" + g.total + "\t" + g.sailNo);
        for (std::size_t i = 1; i < lines.size() && lines[i] != "\r" && !lines[i].empty(); ++i) {
            const std::vector<std::string> cells = split(lines[i], '\t');
            got.push_back(cells.at(0) + "\t" + cells.at(1) + "\t" + cells.at(2));
        }
        EXPECT_EQ(got, expected);
    }
}

TEST_P(ListsAgreeWithScore, RankTotalAndEveryRaceCellOfEveryListAndFile) {
    makeRegatta(GetParam());
    if (HasFatalFailure()) return;
    ASSERT_FALSE(grids.empty());
    compareEverything();
}

// The results server's pages of the same regatta: its result list (one cell a race, as the HTML
// page's 15-race list), race 1 of every class and the entry list.
void ListsAgreeWithScore::compareLivePages() {
    live::StoredGroupSource source(group);
    live::LiveSite site(source);
    const auto get = [&](const std::string& target) {
        const live::Response r = site.answer({"GET", target, ""});
        EXPECT_EQ(r.status, 200) << target << "\n" << site.problem();
        return r.body;
    };
    const std::string event = get("/");
    for (const auto& [n, grid] : grids) {
        const std::string klass = "/klasse/" + std::to_string(n);
        SCOPED_TRACE(klass);
        EXPECT_NE(event.find("<a href=\"" + klass + "\">Klasse " + std::to_string(n) + "</a>"), std::string::npos)
            << "the event page links the class";
        const std::vector<int>& races = gridRaces[n];
        const auto rows = liveRows(get(klass), "results");
        ASSERT_EQ(rows.size(), grid.size());
        for (std::size_t i = 0; i < grid.size(); ++i) {
            const GridRow& g = grid[i];
            SCOPED_TRACE("boat " + g.sailNo + " ranked " + g.rank);
            const std::vector<std::string>& h = rows[i];
            ASSERT_EQ(h.size(), 4 + races.size() + 1) << "rank, sail number, names, club, races, total";
            EXPECT_EQ(h[0], g.rank);
            EXPECT_EQ(h[1], g.sailNo);
            EXPECT_EQ(h.back(), g.total);
            for (std::size_t r = 0; r < races.size(); ++r)
                EXPECT_EQ(h[4 + r], rankPointsOrCode(g.races.at(races[r]))) << "race " << races[r];
        }
        // A race alone, as the single-race list scores it: per boat its code and points.
        const int first = races.front();
        std::map<std::string, std::string> truth, shown;
        const auto code = [](const std::string& text) {
            return scoring::PenaltyCodes::isPrintedForRank(scoring::PenaltyCodes::fromText(text)) ? text + " " : "";
        };
        for (const GridRow& g : grid) {
            const Points p = pointsOf(g.races.at(first).points);
            truth[g.sailNo] = code(g.races.at(first).place) + p.value + p.mark;
        }
        for (const auto& cells : liveRows(get(klass + "/wettfahrt/" + std::to_string(first)), "race"))
            shown[cells.at(1)] = code(cells.at(0)) + cells.back();
        if (!finalRaces[n].count(first)) {
            EXPECT_EQ(shown, truth) << "race " << first;
        }
        // The entry list: the class's boats.
        std::set<std::string> boats, entries;
        for (const GridRow& g : grid)
            boats.insert(g.sailNo);
        for (const auto& cells : liveRows(get(klass + "/meldeliste"), "entries"))
            entries.insert(cells.at(1));
        EXPECT_EQ(entries, boats) << "entry list";
    }
}

TEST_P(ListsAgreeWithScore, TheResultsServerShowsTheGrid) {
    makeRegatta(GetParam());
    if (HasFatalFailure()) return;
    ASSERT_FALSE(grids.empty());
    compareLivePages();
}

std::vector<Case> cases() {
    return {
        {Kind::LowPoint, 1}, {Kind::LowPoint, 2}, {Kind::BonusPoint, 3}, {Kind::Groups, 4}, {Kind::Final, 5}};
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const names[] = {"LowPoint", "BonusPoint", "Groups", "Final"};
    return std::string(names[int(info.param.kind)]) + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(RandomRegattas, ListsAgreeWithScore, ::testing::ValuesIn(cases()), caseName);

} // namespace
