/*
 * Checks the HTML result pages and the tab-separated entry-list and certificate data files that
 * FileRegatta renders from a small scored regatta. Each test builds a FileRegatta with a boat
 * count, marks the scored races with score, feeds finishes per race with race, sets regatta, class
 * or entry fields, then renders one list kind and splits the bytes into CR LF lines with
 * FileRegatta::lines. The html, entryFile and certificate helpers all end in the same r.file call,
 * so a test differs only in the ListOptions it passes. Assertions compare exact lines, or lines at
 * fixed offsets from a boat's sail-number cell, so the row layout of each list is part of what is
 * checked.
 */
#include "ResultFilesFixture.h"

#include "exchange/ResultHtmlFile.h"
#include "lists/ListKinds.h"

#include <gtest/gtest.h>

#include <map>

namespace kw::exchange::test {
namespace {

using Lines = std::vector<std::string>;

// Matches whole lines only, so leading spaces, tag case and attributes must match exactly; a
// substring is not enough.
bool has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Copies the HtmlChoices into ListOptions; printOf is converted with int(...). Every other
// ListOptions field keeps its default.
std::string html(FileRegatta& r, lists::ListKind kind, HtmlChoices extra = {}) {
    lists::ListOptions o;
    o.kind = kind;
    o.printOf = int(extra.printOf);
    o.boatSelection = extra.boatSelection;
    o.firstBoats = extra.firstBoats;
    o.helmsmanHomeTown = extra.helmsmanHomeTown;
    o.withoutClubAndDsv = extra.withoutClubAndDsv;
    return r.file(FileFormat::Html, o);
}

// htmlEncoded escapes markup and also turns umlauts and ß into named entities, while htmlEscaped
// only escapes markup and leaves Ä as it is. The order matters: the output holds "&ouml;" and not
// "&amp;ouml;", so the escaping of "&" runs before the entities are inserted.
TEST(ResultHtmlFile, UserTextIsEscapedBeforeTheUmlautEntities) {
    EXPECT_EQ(htmlEncoded("<b>Jöns & \"Söhne\"</b>"),
              "&lt;b&gt;J&ouml;ns &amp; &quot;S&ouml;hne&quot;&lt;/b&gt;");
    EXPECT_EQ(htmlEncoded("ÄÖÜäöüß"), "&Auml;&Ouml;&Uuml;&auml;&ouml;&uuml;&szlig;");
    EXPECT_EQ(htmlEscaped("Ä<"), "Ä&lt;");

    // The class name and the entry fields are stored raw. The page shows the class name with an
    // umlaut entity in its heading and the markup escaped in the cells. The helmsman cell starts
    // with a space because the empty first name is joined to the last name by a space.
    FileRegatta r(2);
    r.score("100000000000000");
    r.race(1, {"1", "2"});
    r.setClass("KlName", "Möwe");
    r.setEntry(0, "StmName", "<b>Tom & Co</b>");
    r.setEntry(0, "StmClub", "<i>&");
    const Lines l = FileRegatta::lines(html(r, lists::ListKind::SixRaces));
    EXPECT_TRUE(has(l, "  <TH><H3>Zwischenergebnis:  M&ouml;we</H3></TH></TR>"));
    EXPECT_TRUE(has(l, "  <TD> &lt;b&gt;Tom &amp; Co&lt;/b&gt;</TD>"));
    EXPECT_TRUE(has(l, "  <TD>&lt;i&gt;&amp;</TD>"));
}

TEST(ResultHtmlFile, CellFontByTheNumberOfScoredRaces) {
    // With six marked races the TD and TH styles stay at 10pt, and a seventh marked race switches
    // them to 8pt. l[8] and l[9] are the two style lines in the page head.
    for (auto [marks, size] : {std::pair{"111111000000000", "10pt"}, {"111111100000000", "8pt"}}) {
        FileRegatta r(2);
        r.score(marks);
        for (int w = 1; w <= 7; ++w)
            r.race(w, {"1", "2"});
        const Lines l = FileRegatta::lines(html(r, lists::ListKind::FifteenRaces));
        EXPECT_EQ(l[8], std::string("TD {FONT-SIZE: ") + size +
                            "; Font-Family: Arial, Helvetica; MARGIN-TOP: 1mm;}");
        EXPECT_EQ(l[9], std::string("TH {FONT-SIZE: ") + size +
                            "; Font-Family: Arial, Helvetica; MARGIN-TOP: 1mm;}");
    }
}

// The three flags turn on the extended header with its event and date lines. The nine-digit
// FontHTMKopf value lets the event line be written with a font size instead of the default H5
// heading.
TEST(ResultHtmlFile, ExtendedHeaderWithEventAndDateOnly) {
    FileRegatta r(2);
    r.score("100000000000000");
    r.race(1, {"1", "2"});
    r.setRegattaFlag("HTM_KopfErweit", true);
    r.setRegattaFlag("HTM_Veranst", true);
    r.setRegattaFlag("HTM_Datum", true);
    r.setRegatta("FontHTMKopf", "131111111");
    const Lines l = FileRegatta::lines(html(r, lists::ListKind::SixRaces));
    const Lines head{"<BODY>",
                     "<TABLE align=center border=0 cellpadding=0 width=100%>",
                     "<TR>",
                     "  <TH  align=left><font size=3>Herbstpokal</Font></TH></TR>",
                     "<TR>",
                     "  <TH><H5  align=left>Datum: 26.09.2026</H5></TH></TR>",
                     "<TR>",
                     "  <TH><H5  align=left>Stand:  13.12.2026  14:05</H5></TH></TR>",
                     "<TABLE align=center border=0 cellspacing=1 cellpadding=2 width=100%>"};
    // The nine header lines start at index 13, after the style block, and end where the results
    // table opens.
    EXPECT_EQ(Lines(l.begin() + 13, l.begin() + 22), head);
    EXPECT_EQ(l[4],
              "H3 {FONT-SIZE: 14pt; Font-Family: Arial, Helvetica; MARGIN-TOP: 1mm; MARGIN-BOTTOM: 0mm;}");
}

// The same regatta is rendered three times, and each setting carries over to the next render.
// Sprache therefore goes back to Deutsch before MO-F is set, so the last case shows the effect of
// the class flag alone: "W 12" in place of the German "12.W".
TEST(ResultHtmlFile, RaceHeadsOfTheFifteenRaceList) {
    FileRegatta r(2);
    r.score("111111111111000");
    for (int w = 1; w <= 12; ++w)
        r.race(w, {"1", "2"});
    EXPECT_TRUE(has(FileRegatta::lines(html(r, lists::ListKind::FifteenRaces)),
                    "  <TH width=37 align=center>12.W</TH>"));
    r.setRegatta("Sprache", "Englisch");
    EXPECT_TRUE(has(FileRegatta::lines(html(r, lists::ListKind::FifteenRaces)),
                    "  <TH width=37 align=center>R 12</TH>"));
    r.setRegatta("Sprache", "Deutsch");
    r.setClassFlag("MO-F", true);
    EXPECT_TRUE(has(FileRegatta::lines(html(r, lists::ListKind::FifteenRaces)),
                    "  <TH width=37 align=center>W 12</TH>"));
}

// Eight boats, six races and two discards. A DNF scores 9, which is the 8 boats plus 1, so boat
// 101's DNF and its 7 are the two worst results. Both are bracketed, and the DNF keeps its code.
TEST(ResultHtmlFile, DiscardedCodeAndRankInParenthesesAndRedressMark) {
    FileRegatta r(8);
    r.score("111111000000000", 2);
    r.race(1, {"DNF", "1", "2", "3", "4", "5", "6", "7"});
    r.race(2, {"7", "1", "2", "3", "4", "5", "6", "8"});
    r.race(3, {"1", "RDG:2,5", "2", "3", "4", "5", "6", "7"});
    for (int w = 4; w <= 6; ++w)
        r.race(w, {"1", "3", "2", "4", "5", "6", "7", "8"});
    const Lines l = FileRegatta::lines(html(r, lists::ListKind::SixRaces));
    // Boat 101: DNF (9 points) and 7 discarded, then three firsts.
    const Lines races101{"  <TD align=center>(DNF)</TD>", "  <TD align=center>(7)</TD>",
                         "  <TD align=center>1</TD>",     "  <TD align=center>1</TD>",
                         "  <TD align=center>1</TD>",     "  <TD align=center>1</TD>"};
    // The race cells of a boat start four lines after its sail-number cell, so at+4 up to at+10
    // covers the six races.
    const auto at = std::find(l.begin(), l.end(), "  <TD>101</TD>");
    ASSERT_NE(at, l.end());
    EXPECT_EQ(Lines(at + 4, at + 10), races101);
    // Boat 102's redress of 2,5 points in race 3 is printed with the "w" mark.
    EXPECT_TRUE(has(l, "  <TD align=center>2,5w</TD>"));
}

// For the town, the leading postal number is dropped. A value that holds only the number leaves
// the cell empty, and the cell is written as &nbsp;. The town is the second line after the
// sail-number cell.
TEST(ResultHtmlFile, PressListWithTheHelmsmansHomeTown) {
    FileRegatta r(2);
    r.score("100000000000000");
    r.race(1, {"1", "2"});
    r.setEntry(0, "StmPLZOrt", "24937 Flensburg");
    r.setEntry(1, "StmPLZOrt", "24937");
    HtmlChoices c;
    c.helmsmanHomeTown = true;
    const Lines l = FileRegatta::lines(html(r, lists::ListKind::PressList, c));
    const auto first = std::find(l.begin(), l.end(), "  <TD>101</TD>");
    const auto second = std::find(l.begin(), l.end(), "  <TD>102</TD>");
    ASSERT_NE(first, l.end());
    ASSERT_NE(second, l.end());
    EXPECT_EQ(*(first + 2), "  <TD>Flensburg</TD>");
    EXPECT_EQ(*(second + 2), "  <TD>&nbsp;</TD>");
    // The press heading names the fixture's default class "Klasse 1" and the default selection " -
    // alle Boote".
    EXPECT_TRUE(has(l, "  <TH><H3>Ergebnisliste f&uuml;r Presse: Klasse 1 - alle Boote</H3></TH></TR>"));
}

// Only the results are checked. Selection 1 says all boats. Selection 3 with 3 of 10 spells out
// the first three. In the third call the count equals the last argument, 8, not the 20 asked for.
TEST(ResultHtmlFile, BoatSelectionOfThePrizeGivingList) {
    EXPECT_EQ(boatSelection(1, 1, 10, 10).text, " - alle Boote");
    EXPECT_EQ(boatSelection(2, 1, 10, 10).count, 4);
    EXPECT_EQ(boatSelection(3, 20, 10, 8).count, 8);
    EXPECT_EQ(boatSelection(3, 3, 10, 10).text, " - die ersten 3 von 10 Booten");
}

// ---- entry-list and certificate data files ------------------------------------------------------

TEST(ResultHtmlFile, HeadNamesTheCharacterSetAndTitlesTheEventAndClass) {
    FileRegatta r(2);
    r.score("100000000000000");
    r.race(1, {"1", "2"});
    r.setClass("KlName", "Möwe");
    // The result list and the entry list share the same head: a windows-1252 charset and the title
    // "event - class" with entities. Streaming kind puts the list kind into any failure message.
    for (lists::ListKind kind : {lists::ListKind::SixRaces, lists::ListKind::EntryList}) {
        const Lines l = FileRegatta::lines(html(r, kind));
        ASSERT_GE(l.size(), 2u);
        EXPECT_EQ(
            l[0],
            "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">")
            << kind;
        EXPECT_EQ(l[1], "<TITLE>Herbstpokal - M&ouml;we</TITLE>") << kind;
    }
}

// Only a stored value of exactly nine digits is used. Shorter, non-digit and empty values all fall
// back to the default, in which the event line is an H5 heading.
TEST(ResultHtmlFile, HeadingSizesThatAreNotNineDigitsAreTheDefault) {
    const struct {
        const char* stored;
        const char* eventLine;
    } cases[] = {
        {"131111111", "  <TH  align=left><font size=3>Herbstpokal</Font></TH></TR>"},
        {"13", "  <TH><H5  align=left>Herbstpokal</H5></TH></TR>"},
        {"1311", "  <TH><H5  align=left>Herbstpokal</H5></TH></TR>"},
        {"13111111x", "  <TH><H5  align=left>Herbstpokal</H5></TH></TR>"},
        {"", "  <TH><H5  align=left>Herbstpokal</H5></TH></TR>"},
    };
    for (const auto& c : cases) {
        FileRegatta r(2);
        r.score("100000000000000");
        r.race(1, {"1", "2"});
        r.setRegattaFlag("HTM_KopfErweit", true);
        r.setRegattaFlag("HTM_Veranst", true);
        r.setRegatta("FontHTMKopf", c.stored);
        EXPECT_TRUE(has(FileRegatta::lines(html(r, lists::ListKind::SixRaces)), c.eventLine)) << c.stored;
    }
}

// A race's points are negative only when it is discarded: a discarded win of 1 point is bracketed
// like every other discard, in each layout's form.
TEST(ResultHtmlFile, ADiscardedOnePointRaceIsBracketed) {
    FileRegatta r(2);
    r.score("110000000000000", 1);
    r.race(1, {"1", "2"});
    r.race(2, {"1", "2"});
    // Returns an empty Lines when the boat is missing, so the comparison fails cleanly instead of
    // reading past l.end().
    const auto cellsOf101 = [&r](lists::ListKind kind, int count) {
        const Lines l = FileRegatta::lines(html(r, kind));
        const auto at = std::find(l.begin(), l.end(), "  <TD>101</TD>");
        return at == l.end() ? Lines{} : Lines(at + 4, at + 4 + count);
    };
    // The six-race layout has one cell per race, so the discarded first race shows "(1)" and the
    // total is 1,0. The four-race layout has a place cell and a points cell per race, and there
    // the brackets go around the points "(1,0)".
    EXPECT_EQ(
        cellsOf101(lists::ListKind::SixRaces, 3),
        (Lines{"  <TD align=center>(1)</TD>", "  <TD align=center>1</TD>", "  <TD align=center>1,0</TD>"}));
    EXPECT_EQ(
        cellsOf101(lists::ListKind::FourRaces, 5),
        (Lines{"  <TD align=center>1</TD>", "  <TD align=center>(1,0)</TD>", "  <TD align=center>1</TD>",
               "  <TD align=center>1,0</TD>", "  <TD align=center>1,0</TD>"}));
}

// DNA replaces the rank on every list, as the other ten codes that are not rank-keeping do.
TEST(ResultHtmlFile, DnaStandsInPlaceOfTheRankOfTheSingleRaceList) {
    // Under both point systems, the cell just before the sail-number cell is the rank cell of the
    // single-race list. There DNF and DNA both stand in place of a rank.
    for (const char* points : {"LPS", "BPS"}) {
        FileRegatta r(4);
        r.setClass("Pkt_System", points);
        r.score("100000000000000");
        r.race(1, {"1", "2", "DNF", "DNA"});
        lists::ListOptions o;
        o.kind = lists::ListKind::SingleRace;
        o.race = 1;
        const Lines l = FileRegatta::lines(r.file(FileFormat::Html, o));
        const auto at = std::find(l.begin(), l.end(), "  <TD>104</TD>");
        ASSERT_NE(at, l.end()) << points;
        EXPECT_EQ(*(at - 1), "  <TD align=center>DNA</TD>") << points;
        const auto dnf = std::find(l.begin(), l.end(), "  <TD>103</TD>");
        ASSERT_NE(dnf, l.end()) << points;
        EXPECT_EQ(*(dnf - 1), "  <TD align=center>DNF</TD>") << points;
    }
}

// With the regatta's wind unit never chosen (empty), the wind force is given in knots.
TEST(ResultHtmlFile, AnEmptyWindUnitIsKnots) {
    // One protocol record holds all three wind values. The regatta's Wind setting picks both the
    // caption and the value, and the empty setting and "3" both give knots.
    const struct {
        const char* unit;
        const char* caption;
        const char* value;
    } cases[] = {
        {"", "Windstärke (Kn)", "12"},
        {"3", "Windstärke (Kn)", "12"},
        {"2", "Windstärke (Bft)", "4"},
        {"1", "Windstärke (m/s)", "6"},
    };
    for (const auto& c : cases) {
        FileRegatta r(2);
        r.score("100000000000000");
        r.race(1, {"1", "2"});
        r.setRegatta("Wind", c.unit);
        // With DrProtokoll set for the class, the page carries the race protocol table, which is
        // where the wind caption and value appear.
        r.setClass("DrProtokoll", "1");
        r.addProtocol("0101G1", 1, 1, "G", {{"WindStKn", "12"}, {"WindStaerke", "4"}, {"WindSt", "6"}});
        const Lines l = FileRegatta::lines(html(r, lists::ListKind::SixRaces));
        const auto at =
            std::find(l.begin(), l.end(), std::string("  <TD align=left><H6>") + c.caption + "</H6></TD>");
        ASSERT_NE(at, l.end()) << "Wind \"" << c.unit << "\"";
        EXPECT_EQ(*(at + 1), std::string("  <TD><H6>") + c.value + "</H6></TD>")
            << "Wind \"" << c.unit << "\"";
    }
}

// Renders the entry list as a text file; no races need to be scored for it.
std::string entryFile(FileRegatta& r) {
    lists::ListOptions o;
    o.kind = lists::ListKind::EntryList;
    return r.file(FileFormat::Text, o);
}

// With two-person boats and NamenNeben set, the crew member gets their own Vorschoter, Club and
// DSV-Nr columns on the helmsman's line. A boat without crew leaves those three cells empty. The
// file has the title, six info lines, two blanks, the column head and a blank line before the
// rows.
TEST(EntryListFile, TwoPersonBoatsSideBySideOnOneLine) {
    FileRegatta r(2);
    r.setClass("Msch_St", "2");
    r.setRegattaFlag("NamenNeben", true);
    r.setEntry(0, "VschName", "Kahl");
    r.setEntry(0, "VschVName", "Ute");
    const Lines l = FileRegatta::lines(entryFile(r));
    const Lines whole{"M E L D E L I S T E",
                      "Veranstaltung: Herbstpokal",
                      "Klasse: Klasse 1",
                      "Datum: 26.09.2026",
                      "Wf-Ltr: Hauke",
                      "Punktsystem: Low-Point-System",
                      "Wertung: Klassen-Wertung",
                      "",
                      "",
                      "Lfd Nr\tSegel_Nr\tSteuermann/frau\tClub\tDSV-Nr\tVorschoter\tClub\tDSV-Nr\t",
                      "",
                      "1\t101\t Name101\t\t\tUte Kahl\t\t\t",
                      "2\t102\t Name102\t\t\t\t\t\t"};
    EXPECT_EQ(l, whole);
}

// Without NamenNeben, a crew member goes on an extra line under their boat, with its first cells
// left empty. Boat 102 has no crew names, so it gets no extra line, even though the first boat's
// crew club is set.
TEST(EntryListFile, CrewWithoutNamesGivesNoLineAndEnglishTitle) {
    FileRegatta r(2);
    r.setClass("Msch_St", "2");
    r.setEntry(0, "VschName", "Kahl");
    r.setEntry(0, "VschClub", "SVK");
    r.setRegatta("Sprache", "Englisch");
    const Lines l = FileRegatta::lines(entryFile(r));
    EXPECT_EQ(l[0], "E N T R Y   L I S T");
    const Lines rows{"No\tSail_No\tHelmsman/Crew\tClub\tDSV-Nr\tSailing Club\t", "",
                     "1\t101\t Name101\t\t\t\t", "\t\t Kahl\tSVK\t\t\t", "2\t102\t Name102\t\t\t\t"};
    EXPECT_EQ(Lines(l.begin() + 9, l.end()), rows);
}

// Without sail numbers the yacht column gives the order of the entry list: the yacht names when it
// shows yacht names (also when bow numbers are enabled and listed alone), the bow numbers when it
// shows those.
TEST(EntryListFile, RowsFollowTheYachtColumnWhenNoSailNumberIsListed) {
    // Yacht names sorted alphabetically give Alpha, Mira, Zeta, which is the sail-number order
    // 102, 103, 101. Bow numbers 1, 2, 3 give 101, 103, 102. The last case lists neither column
    // alone, so the sail numbers keep their own order.
    const struct {
        std::vector<const char*> options;
        std::vector<std::string> sailNoOrder;
    } cases[] = {
        {{"YachtNa_SNr", "BugNr_SNr", "BugNr_Liste"}, {"102", "103", "101"}},
        {{"YachtNa_SNr", "YNameListe"}, {"102", "103", "101"}},
        {{"YachtNa_SNr", "BugNr_Liste"}, {"102", "103", "101"}},
        {{"BugNr_SNr", "BugNr_Liste"}, {"101", "103", "102"}},
        {{"BugNr_SNr", "YNameListe"}, {"101", "103", "102"}},
        {{"YachtNa_SNr", "BugNr_SNr"}, {"101", "102", "103"}},
    };
    for (const auto& c : cases) {
        FileRegatta r(3);
        const char* yachts[] = {"Zeta", "Alpha", "Mira"};
        const char* bows[] = {"1", "3", "2"};
        for (int b = 0; b < 3; ++b) {
            r.setEntry(b, "YachtName", yachts[b]);
            r.setEntry(b, "BugNr", bows[b]);
        }
        std::string named;
        for (const char* option : c.options) {
            r.setRegattaFlag(option, true);
            named += std::string(option) + " ";
        }
        // The yacht column's text of each row, and the sail number the row belongs to.
        const std::map<std::string, std::string> sailNoOf{{"Zeta", "101"}, {"Alpha", "102"}, {"Mira", "103"},
                                                          {"1", "101"},    {"3", "102"},     {"2", "103"}};
        std::vector<std::string> textOrder, htmlOrder;
        for (const std::string& l : FileRegatta::lines(entryFile(r))) {
            // Only numbered rows count: the title, the head, the blank lines and any crew lines do
            // not start with a digit from 1 to 9.
            if (l.empty() || l[0] < '1' || l[0] > '9') continue;
            const std::string sailOrYacht =
                l.substr(l.find('\t') + 1, l.find('\t', l.find('\t') + 1) - l.find('\t') - 1);
            textOrder.push_back(sailNoOf.count(sailOrYacht) ? sailNoOf.at(sailOrYacht) : sailOrYacht);
        }
        const Lines page = FileRegatta::lines(html(r, lists::ListKind::EntryList));
        // In the HTML list each boat row opens with "<TR valign=Top>", and its yacht or sail cell
        // is the second line after it.
        for (std::size_t i = 0; i + 2 < page.size(); ++i)
            if (page[i] == "<TR valign=Top>") {
                // Strips the 6 characters of "  <TD>" and the 5 characters of "</TD>", which is 11
                // characters in all.
                const std::string cell = page[i + 2].substr(6, page[i + 2].size() - 11);
                htmlOrder.push_back(sailNoOf.count(cell) ? sailNoOf.at(cell) : cell);
            }
        EXPECT_EQ(textOrder, c.sailNoOrder) << named;
        EXPECT_EQ(htmlOrder, c.sailNoOrder) << named;
    }
}

// Renders the certificate data as a text file, with one tab-separated row per boat for later
// printing.
std::string certificate(FileRegatta& r) {
    lists::ListOptions o;
    o.kind = lists::ListKind::CertificateFile;
    return r.file(FileFormat::Text, o);
}

// Boat 102 wins, so its row comes first. Boat 101 has only its second crew member set, yet that
// person fills the first crew columns, because the persons who are present are placed from the
// left. Here the column head and the data rows come first, and the caption block follows after a
// blank line. Umlauts stay as plain characters in the text file.
TEST(CertificateFile, PresentPersonsStandFromTheLeft) {
    FileRegatta r(2);
    r.score("100000000000000");
    r.race(1, {"2", "1"});
    r.setClass("Msch_St", "3");
    r.setEntry(0, "StmVName", "Hans");
    r.setEntry(0, "Vsch2Name", "Bode");
    r.setEntry(0, "Vsch2VName", "Jan");
    r.setEntry(0, "Vsch2Club", "SVK");
    r.setEntry(0, "Vsch2DSV", "123");
    r.setRegattaFlag("YachtNa_SNr", true);
    r.setRegattaFlag("BugNr_SNr", true);
    r.setEntry(1, "YachtName", "Möwe");
    r.setEntry(1, "BugNr", "7");
    const Lines l = FileRegatta::lines(certificate(r));
    const Lines whole{
        "Platz\tPunkte\tSegel-Nr\tYacht-Name\tBug-Nr\tStm-Name\tStm-Club\tStm-DSV\tVsch-Name\tV-Club\tV-"
        "DSV\tCrew3-Name\tC3-Club\tC3-DSV\tKlassen-Name\t",
        "1\t1,0\t102\tMöwe\t7\t Name102\t\t\t\t\t\t\t\t\tKlasse 1\t",
        "2\t2,0\t101\t\t\tHans Name101\t\t\tJan Bode\tSVK\t123\t\t\t\tKlasse 1\t",
        "",
        "D A T E N   F Ü R   U R K U N D E N D R U C K",
        "Veranstaltung: Herbstpokal",
        "Klasse: Klasse 1",
        "Datum: 26.09.2026",
        "WF-Ltr: Hauke",
        "Wertungs-Art: Klassen-Wertung",
        "Punkt-System: Low-Point-System"};
    EXPECT_EQ(l, whole);
}

} // namespace
} // namespace kw::exchange::test
