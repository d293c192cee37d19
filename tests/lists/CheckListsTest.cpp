/*
 * Tests the check sheets of the list producer: the start check, the course-mark controls, the
 * finish sheet, the finish list and the check-out list. The Sheets fixture builds class 2 with
 * three entries on the regatta fixture and edits entries, classes and the regatta through store
 * views. It then runs a new ListProducer over the options and frame data it holds. The tests read
 * the laid-out pages through the DocumentQuery helpers, by column tag and by position.
 * sheetColumns and finishSortKey are also called directly, without tables.
 */
#include "lists/CheckLists.h"
#include "DocumentQuery.h"
#include "lists/ListKinds.h"
#include "lists/ListProducer.h"
#include "scoring/RegattaFixture.h"

#include <gtest/gtest.h>

namespace kw::lists {
namespace {

using test::columnTexts;
using test::hasText;
using test::textBeside;
using Strings = std::vector<std::string>;

// Class 2 with three boats (sail numbers 1 to 3, the second checked in) and 30 registered.
struct Sheets : scoring::test::RegattaFixture {
    // The keys that addEntry returns are kept in b1 to b3. Only the second entry is checked in and
    // has a first name, so the sheets can tell it apart from the other two.
    Sheets() {
        addClass(2);
        b1 = addEntry("1", 2);
        b2 = addEntry("2", 2);
        b3 = addEntry("3", 2);
        // setEntry asserts inside a helper, so a missing key only ends the helper and the test
        // goes on to its later expectations.
        setEntry(b2, [](store::View& s) {
            s.setBool("CheckIn", true);
            s.setText("StmVName", "Vera");
        });
        // The sheets are laid out against this Anz_Segler count, not against the three listed
        // boats. With 5 empty rows the start check counts 35 lines and takes two columns.
        setClass(2, [](store::View& k) { k.setInt("Anz_Segler", 30); });
        // frame is handed to every produce call. Its event name and timestamp are the header texts
        // the tests compare.
        frame.RegName = "Herbstpokal";
        frame.RegDatum = "12.10.2026";
        frame.club.Abkuerzung = "KYC";
        frame.timestamp = "12.10.2026  09:15";
    }
    // Finds the entry by key, opens it for editing, lets the callback set fields and posts it. A
    // failed ASSERT returns from this helper only.
    template <class F> void setEntry(const std::string& key, F change) {
        store::View& s = view(store::ViewId::Segler);
        ASSERT_TRUE(s.findKey({key}));
        s.edit();
        change(s);
        s.post();
    }
    // The same edit cycle as setEntry, with the class found by its number.
    template <class F> void setClass(int n, F change) {
        store::View& k = view(store::ViewId::Klass);
        ASSERT_TRUE(k.findKey({n}));
        k.edit();
        change(k);
        k.post();
    }
    // Edits the row that first() positions on, without a key search.
    template <class F> void setRegatta(F change) {
        store::View& r = view(store::ViewId::Regatta);
        r.first();
        r.edit();
        change(r);
        r.post();
    }
    // An empty class selection falls back to class 2, the fixture's class. A new producer per call
    // sees every edit made earlier in the test.
    Document produce(ListOptions options) {
        if (options.classes.empty()) options.classes = {2};
        ListProducer producer(tables.dm, engine, platform.messages, metrics);
        return producer.produce(options, frame);
    }
    // Zero is passed through for each count. The tests use maxBoats as the line count of the
    // finish and mark-control sheets, and columns to choose a column count.
    static ListOptions list(ListKind kind, int emptyRows = 0, int maxBoats = 0, int columns = 0) {
        ListOptions o;
        o.kind = kind;
        o.emptyRows = emptyRows;
        o.maxBoats = maxBoats;
        o.columns = columns;
        return o;
    }
    // How many columns the first page has: each column repeats the column header.
    static std::size_t columnsOn(const Page& page, const std::string& headTag) {
        // Counts the runs of the header tag, which equals the column count only while each column
        // prints its header in one run.
        return columnTexts(page, headTag).size();
    }
    std::string b1, b2, b3;
    FrameData frame;
    EstimatedFontMetrics metrics;
};

// Left and right edge of the first text of a column.
double leftOf(const Page& page, const std::string& column) {
    for (const TextRun& t : page.texts)
        if (t.column == column) return t.x;
    return -1;
}
// Right edge is x plus width, with -1 again when the column is absent.
double rightOf(const Page& page, const std::string& column) {
    for (const TextRun& t : page.texts)
        if (t.column == column) return t.x + t.width;
    return -1;
}

// Each case passes kind, choice, yacht-name flag, all-class-scoring flag, line count and
// two-class-line flag to sheetColumns, and expects a column count.
TEST(CheckLists, ColumnsPerPageByKindCountAndClassLines) {
    struct Case {
        ListKind kind;
        int choice;
        bool yacht, allClassScoring;
        int count;
        bool twoLines;
        int columns;
    };
    // Worked pairs: 35 start-check lines give two columns but 33 give one. With choice 3, 80 lines
    // stay at one column when allClassScoring is false, while 10 lines give three when it is true.
    // On the finish sheet, 25 lines give one column with one class line and two with two class
    // lines.
    for (const Case& c : {
             // 30 registered boats and 5 empty rows; with yacht names always one column.
             Case{ListKind::StartCheck, 0, false, true, 35, false, 2},
             Case{ListKind::StartCheck, 0, true, true, 35, false, 1},
             Case{ListKind::StartCheck, 0, false, true, 33, false, 1},
             Case{ListKind::MarkControlWithSailNos, 0, false, true, 67, false, 3},
             // A handicap class among the selected: the boat type needs the one wide column.
             Case{ListKind::StartCheck, 3, false, false, 80, false, 1},
             Case{ListKind::StartCheck, 3, false, true, 10, false, 3},
             // Finish sheet: 40 lines two columns with one or two class lines, 60 lines three.
             Case{ListKind::FinishSheet, 0, false, true, 40, false, 2},
             Case{ListKind::FinishSheet, 0, false, true, 40, true, 2},
             Case{ListKind::FinishSheet, 0, false, true, 60, false, 3},
             Case{ListKind::FinishSheet, 0, false, true, 25, false, 1},
             Case{ListKind::FinishSheet, 0, false, true, 25, true, 2},
             Case{ListKind::FinishSheet, 0, false, true, 49, true, 3},
             Case{ListKind::FinishSheet, 0, false, false, 60, false, 3},
             Case{ListKind::FinishSheet, 0, true, true, 60, false, 1},
             Case{ListKind::MarkControl, 0, false, true, 33, false, 1},
             Case{ListKind::MarkControl, 0, false, true, 33, true, 2},
             Case{ListKind::MarkControl, 0, false, true, 66, false, 2},
             Case{ListKind::MarkControl, 0, false, true, 65, true, 3},
         })
        EXPECT_EQ(sheetColumns(c.kind, c.choice, c.yacht, c.allClassScoring, c.count, c.twoLines), c.columns)
            << c.kind << " choice " << c.choice << " count " << c.count << " two lines " << c.twoLines;
}

TEST(CheckLists, StartCheckListColumnsOnTheSheet) {
    Sheets f;
    // The regatta's CheckIn flag is set before any sheet is produced. The one-column case below
    // expects "Ja" beside the checked-in boat 2 and no checkin text beside boat 1.
    f.setRegatta([](store::View& r) { r.setBool("CheckIn", true); });
    // 30 registered and 5 empty rows: two columns of sail numbers and the sign-up column.
    Document d = f.produce(Sheets::list(ListKind::StartCheck, 5));
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& two = d.pages[0];
    // Two columns: the left margin of two columns, the column half the body wide.
    EXPECT_DOUBLE_EQ(leftOf(two, "head.sailno"), 15.0);
    // Worked number: (210 - 15 - 10 - 4) / 2 = 90.5, so the remark header of the first column must
    // end at 105.5.
    EXPECT_DOUBLE_EQ(rightOf(two, "head.remark"), 15.0 + (210.0 - 15 - 10 - 4) / 2);
    EXPECT_EQ(columnTexts(two, "sailno"), (Strings{"1", "2", "3"}));
    // The sign-up header is laid out as two runs, so its column yields two strings.
    EXPECT_EQ(columnTexts(two, "head.remark"), (Strings{" Anmeldung ", " / Bemerkung"}));
    // The two-column layout carries no helm column.
    EXPECT_TRUE(columnTexts(two, "helm").empty());
    EXPECT_EQ(columnTexts(two, "title"), Strings{"Check-Liste für den Start"});
    EXPECT_EQ(columnTexts(two, "event"), Strings{"Herbstpokal"});
    EXPECT_EQ(columnTexts(two, "fillin"), (Strings{"Datum:", "Bahn:", "Wettfahrt-Nr:", "Listenführer:"}));
    EXPECT_EQ(columnTexts(two, "timestamp"), Strings{"Gedruckt:  12.10.2026  09:15"});

    // Yacht names: one column with the boxes to tick and the check-in mark.
    f.frame.YachtNa_SNr = true;
    // The same options with YachtNa_SNr set switch to one column, whose left edge moves from 15 to
    // 20.
    d = f.produce(Sheets::list(ListKind::StartCheck, 5));
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& one = d.pages[0];
    EXPECT_DOUBLE_EQ(leftOf(one, "head.sailno"), 20.0);
    // textBeside matches texts by the top edge of the anchor's row. The helm text here ends in the
    // first name Vera set by the fixture.
    EXPECT_EQ(textBeside(one, "2", "sailno", "helm"), "Name2 Vera");
    EXPECT_EQ(textBeside(one, "2", "sailno", "checkin"), "Ja");
    EXPECT_EQ(textBeside(one, "1", "sailno", "checkin"), "<none>");
    // With a single column each of these headers appears exactly once.
    for (const char* head : {"head.started", "head.finished", "head.dnf", "head.yacht"})
        EXPECT_EQ(columnTexts(one, head).size(), 1u) << head;
    EXPECT_EQ(columnTexts(one, "head.started"), Strings{"am Start"});
    // Three boats and five empty rows, each row with its three boxes.
    EXPECT_EQ(one.boxes.size(), 8u * 3u);

    // With a yardstick class among the selected: one column with the boat type, boats of both
    // classes mixed in key order.
    f.frame.YachtNa_SNr = false;
    // Class 4 and its entry 25 stay in this fixture for the rest of the test.
    f.addClass(4, "Y", "Z");
    const std::string keel = f.addEntry("25", 4);
    f.setEntry(keel, [](store::View& s) { s.setText("Boot", "Folkeboot"); });
    ListOptions mixed = Sheets::list(ListKind::StartCheck);
    mixed.classes = {2, 4};
    d = f.produce(mixed);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_DOUBLE_EQ(leftOf(d.pages[0], "head.sailno"), 20.0);
    EXPECT_EQ(columnTexts(d, "head.boat"), Strings{"Bootstyp"});
    // Boat 25 of class 4 comes after the three boats of class 2.
    EXPECT_EQ(columnTexts(d, "sailno"), (Strings{"1", "2", "3", "25"}));
    EXPECT_EQ(textBeside(d.pages[0], "25", "sailno", "boat"), "Folkeboot");
    // Both selected classes are joined into one class line text.
    EXPECT_EQ(columnTexts(d, "classline"), Strings{"Klasse 2,  Klasse 4"});

    // The course-mark sheet with sail numbers: one wide column to tick and remark.
    d = f.produce(Sheets::list(ListKind::MarkControlWithSailNos));
    EXPECT_EQ(columnTexts(d, "head.remark"), (Strings{" Abhaken ", " / Bemerkung"}));
    EXPECT_EQ(columnTexts(d, "fillin"), (Strings{"Datum:", "WF:", "Runde:", "Bahnmarke:", "Listenführer:"}));
    EXPECT_EQ(columnTexts(d, "title"), Strings{"Bahnmarken-Kontrolle"});
}

TEST(CheckLists, StartCheckListMarginsWidenWithTheExtraMargins) {
    Sheets f;
    f.frame.MarginsErweit = true;
    f.frame.TopMargin = 10;
    f.frame.BottomMargin = 5;
    // One column (chosen): left margin 20 mm; enough empty rows for a second page.
    const Document d = f.produce(Sheets::list(ListKind::StartCheck, 40, 0, 1));
    ASSERT_EQ(d.pages.size(), 2u);
    const Page& p = d.pages[0];
    double top = 0, lowest = 0, leftmost = 210;
    for (const TextRun& t : p.texts)
        if (t.column == "timestamp") top = t.y;
    // With the extra margins and TopMargin 10, the timestamp starts at 18.
    EXPECT_DOUBLE_EQ(top, 18.0);
    for (const LineItem& l : p.lines)
        lowest = std::max({lowest, l.y1, l.y2});
    for (const TextRun& t : p.texts)
        leftmost = std::min(leftmost, t.x);
    // Worked number: 297 - 13 = 284. No line may reach below it, apart from a rounding tolerance.
    EXPECT_LE(lowest, 297.0 - 13.0 + 1e-9);
    // Some line must also go past 276.6, so the first page was not cut short.
    EXPECT_GT(lowest, 297.0 - 13.0 - 7.4); // the page is full down to its bottom margin
    // leftmost starts at 210, the page width, so any run further left lowers it.
    EXPECT_DOUBLE_EQ(leftmost, 20.0);
}

TEST(CheckLists, AOneColumnSheetHoldsItsLinesOnOnePage) {
    // At the largest count that still gives one column, all lines fit on the first page.
    struct Case {
        ListKind kind;
        int registered, emptyRows, maxBoats;
    };
    // Each case uses the largest count that still gives one column: 3 registered plus 30 empty
    // rows for the sheets by sail number, and 25 or 33 lines for the sheets by line count.
    for (const Case& c :
         {Case{ListKind::StartCheck, 3, 30, 0}, Case{ListKind::MarkControlWithSailNos, 3, 30, 0},
          Case{ListKind::FinishSheet, 3, 0, 25}, Case{ListKind::MarkControl, 3, 0, 33}}) {
        Sheets f;
        // The registered count is set per case, replacing the fixture's 30.
        f.setClass(2, [&](store::View& k) { k.setInt("Anz_Segler", c.registered); });
        const Document d = f.produce(Sheets::list(c.kind, c.emptyRows, c.maxBoats));
        EXPECT_EQ(d.pages.size(), 1u) << c.kind;
        // Sheets with a line count (maxBoats set) are headed by the nr column at 15. The others
        // are headed by sailno at 20.
        EXPECT_DOUBLE_EQ(leftOf(d.pages[0], c.maxBoats ? "head.nr" : "head.sailno"), c.maxBoats ? 15.0 : 20.0)
            << c.kind;
    }
}

TEST(CheckLists, FinishSheetNumbersItsLinesAndNamesTheLastColumnByClass) {
    Sheets f;
    // 40 lines, one class line: two columns; the block of fill-in labels on the first page.
    Document d = f.produce(Sheets::list(ListKind::FinishSheet, 0, 40));
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Sheets::columnsOn(d.pages[0], "head.nr"), 2u);
    const Strings numbers = columnTexts(d, "nr");
    ASSERT_EQ(numbers.size(), 40u);
    EXPECT_EQ(numbers.front(), "1");
    EXPECT_TRUE(hasText(d.pages[0], "Nicht durchs Ziel gegangen (DNF):"));
    // One remark header per column, and there are two columns.
    EXPECT_EQ(columnTexts(d, "head.remark"), (Strings{"     Bemerkung", "     Bemerkung"}));
    EXPECT_TRUE(columnTexts(d, "sailno").empty());

    // One column chosen: the block is on the first page only.
    d = f.produce(Sheets::list(ListKind::FinishSheet, 0, 40, 1));
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_TRUE(hasText(d.pages[0], "Kurs zur 1:"));
    EXPECT_FALSE(hasText(d.pages[1], "Kurs zur 1:"));
    // The one-column header carries more leading spaces than the two-column one.
    EXPECT_EQ(columnTexts(d, "head.remark").front(), "       Bemerkung");

    struct Case {
        ListKind kind;
        std::string resultKind;
        bool country;
        int lines;
        std::string header;
    };
    // The cases vary Erg_Art, Land and line count. The expected remark header differs by kind,
    // result kind and line count.
    for (const Case& c : {Case{ListKind::FinishSheet, "Z", false, 20, "  Uhrzeit    /    Bemerkung"},
                          Case{ListKind::FinishSheet, "Z", false, 40, "   Uhrzeit   /   Bemerkung"},
                          Case{ListKind::FinishSheet, "Z", false, 60, " Uhrzeit"},
                          Case{ListKind::FinishSheet, "R", true, 60, " Bemerk."},
                          Case{ListKind::FinishSheet, "R", false, 60, " Bemerkung"},
                          Case{ListKind::MarkControl, "R", false, 20, "  Uhrzeit    /    Bemerkung"},
                          Case{ListKind::MarkControl, "Z", false, 90, "  Uhrzeit"},
                          Case{ListKind::MarkControl, "R", false, 90, " Uhrzeit  "}}) {
        // Erg_Art and Land carry over from one case to the next, because the fixture is shared.
        f.setClass(2, [&](store::View& k) { k.setText("Erg_Art", c.resultKind); });
        f.frame.Land = c.country;
        d = f.produce(Sheets::list(c.kind, 0, c.lines));
        ASSERT_FALSE(d.pages.empty());
        // Only the first page's first remark header is compared.
        EXPECT_EQ(columnTexts(d.pages[0], "head.remark").front(), c.header)
            << c.kind << " " << c.resultKind << " " << c.lines;
        // The nat header is present exactly when Land is set.
        EXPECT_EQ(columnTexts(d.pages[0], "head.nat").empty(), !c.country);
    }
}

TEST(CheckLists, FinishListOrdersRanksRightAlignedThenCodes) {
    Sheets f;
    // Entry 40 belongs to class 4 and entry 4 to class 2. Only class 2 is selected.
    f.addClass(4);
    const std::string other = f.addEntry("40", 4);
    const std::string b4 = f.addEntry("4", 2);
    f.addResult(f.b1, 1, {{"GesegRang", "10"}});
    f.addResult(f.b2, 1, {{"GesegRang", "2"}});
    f.addResult(f.b3, 1, {{"DNF", "DNF"}});
    f.addResult(b4, 1, {{"GesegRang", "1"}});
    f.addResult(f.b1, 2, {{"GesegRang", "1"}});  // another race
    f.addResult(other, 1, {{"GesegRang", "1"}}); // another class
    ListOptions o = Sheets::list(ListKind::FinishList);
    o.race = 1;
    Document d = f.produce(o);
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& p = d.pages[0];
    // Ranks 1, 2 and 10 sort by value, although as text "10" would come before "2". The DNF code
    // comes last. Entry 1's race 2 result and entry 40 do not appear.
    EXPECT_EQ(columnTexts(p, "sailno"), (Strings{"4", "2", "1", "3"}));
    EXPECT_EQ(columnTexts(p, "value"), (Strings{"1", "2", "10", "DNF"}));
    EXPECT_EQ(columnTexts(p, "head.value"), Strings{"Rang"});
    EXPECT_EQ(columnTexts(p, "race"), Strings{"Wettfahrt:  1"});
    EXPECT_EQ(columnTexts(p, "title"), Strings{"Zieleinlauf"});
    EXPECT_EQ(columnTexts(p, "classline"), Strings{"Klasse 2"});

    // A class with times: by elapsed time, headed "Gesegelt"; English captions.
    f.setClass(2, [](store::View& k) { k.setText("Erg_Art", "Z"); });
    f.addResult(f.b1, 3, {{"GesegZeit", "01:10:05"}});
    f.addResult(f.b2, 3, {{"GesegZeit", "00:59:40"}});
    // A boat with a code sorts after the timed boats even with the shortest time, and the code is
    // shown instead of the time.
    f.addResult(f.b3, 3, {{"DNF", "DSQ"}, {"GesegZeit", "00:50:00"}});
    o.race = 3;
    d = f.produce(o);
    EXPECT_EQ(columnTexts(d, "value"), (Strings{"00:59:40", "01:10:05", "DSQ"}));
    EXPECT_EQ(columnTexts(d, "head.value"), Strings{"Gesegelt"});
    f.frame.english = true;
    d = f.produce(o);
    // With english set, title, race label and value header switch language.
    EXPECT_EQ(columnTexts(d, "title"), Strings{"Finishing Position"});
    EXPECT_EQ(columnTexts(d, "race"), Strings{"Race:  3"});
    EXPECT_EQ(columnTexts(d, "head.value"), Strings{"Elapsed"});

    // Group scoring: the class the boat sailed in at the race counts, not the class of its key.
    f.frame.english = false;
    // GR_Wert with Erg_Art R switches class 2 to group scoring for race 4.
    f.setClass(2, [](store::View& k) {
        k.setBool("GR_Wert", true);
        k.setText("Erg_Art", "R");
    });
    f.addResult(other, 4, {{"GesegRang", "1"}, {"PKlGr", "2"}});
    f.addResult(f.b1, 4, {{"GesegRang", "2"}, {"PKlGr", "2"}});
    f.addResult(f.b2, 4, {{"GesegRang", "1"}, {"PKlGr", "4"}});
    o.race = 4;
    d = f.produce(o);
    // Entry 40 (class 4) and entry 1 both sailed with PKlGr 2 and are listed by rank. Entry 2 is
    // keyed to class 2 but sailed with PKlGr 4, so it is left out.
    EXPECT_EQ(columnTexts(d, "sailno"), (Strings{"40", "1"}));

    // A race without results says so on the sheet.
    o.race = 9;
    d = f.produce(o);
    // The no-results message is printed in the helm column and names race 9.
    EXPECT_EQ(columnTexts(d, "helm"), Strings{"Für die Wettfahrt 9 keine Ergebnisse gefunden!"});
    // An empty fourth argument gives a single space. With "7" the key is two spaces before the 7.
    EXPECT_EQ(finishSortKey("", false, "", ""), " ");
    EXPECT_EQ(finishSortKey("", false, "", "7"), "  7");
}

TEST(CheckLists, CheckOutListFollowsTheListLanguageInKeyOrder) {
    Sheets f;
    // Bow numbers listed alone give no order here: the boats stay in key order.
    f.frame.BugNr_SNr = true;
    f.frame.BugNr_Liste = true;
    // Bow numbers 9, 10 and 1 would reorder the boats if they were sorted. The expected list keeps
    // key order.
    f.setEntry(f.b1, [](store::View& s) { s.setText("BugNr", "9"); });
    f.setEntry(f.b2, [](store::View& s) { s.setText("BugNr", "10"); });
    f.setEntry(f.b3, [](store::View& s) { s.setText("BugNr", "1"); });
    f.frame.english = true;
    const Document d = f.produce(Sheets::list(ListKind::CheckOut));
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& p = d.pages[0];
    // The bow numbers are printed in the yacht column, and no sailno column is left.
    EXPECT_EQ(columnTexts(p, "yacht"), (Strings{"9", "10", "1"}));
    EXPECT_TRUE(columnTexts(p, "sailno").empty());
    EXPECT_EQ(columnTexts(p, "title"), Strings{"Boat Check-Out / Check-In"});
    EXPECT_EQ(columnTexts(p, "head.signature"), Strings{"Helmsman`s Signature"});
    EXPECT_EQ(columnTexts(p, "head.checkout"), Strings{"Check-Out"});
    EXPECT_EQ(columnTexts(p, "head.return"), Strings{"Check-In"});
    EXPECT_EQ(columnTexts(p, "head.helm"), Strings{"Helmsman"});
    EXPECT_EQ(columnTexts(p, "fillin"), (Strings{"Date: ", "Course:", "Race:"}));
    EXPECT_EQ(columnTexts(p, "page"), Strings{"Page: 1"});
    // The timestamp label stays German even on an English list.
    EXPECT_EQ(columnTexts(p, "timestamp"), Strings{"Gedruckt:  12.10.2026  09:15"});
}

} // namespace
} // namespace kw::lists
