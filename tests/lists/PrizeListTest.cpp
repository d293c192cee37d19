/*
 * Tests the prize-giving and press lists. Prizes builds class 5 with a given number of boats that
 * finish race 1 in sail-number order. It marks race 1 as scored, stores a separate registered
 * count and produces through ListProducer with a one-club directory. list() sets the boat
 * selection and the count used by the first-N selection.
 */
#include "lists/PrizeList.h"
#include "DocumentQuery.h"
#include "lists/ListKinds.h"
#include "lists/ListProducer.h"
#include "masterdata/ClubDirectory.h"
#include "scoring/RegattaFixture.h"

#include <gtest/gtest.h>

namespace kw::lists {
namespace {

using test::columnTexts;
using test::hasText;
using test::textBeside;
using Strings = std::vector<std::string>;

class OneClub : public masterdata::NoClubDirectory {
public:
    std::string clubName(const std::string& abbreviation, const std::string& number) const override {
        return abbreviation == "KYC" && number == "10101" ? "Kieler Yacht-Club" : "";
    }
};

// Class 5 with `boats` entries (sail numbers 1, 2, ...) finishing in that order in race 1.
struct Prizes : scoring::test::RegattaFixture {
    // registered goes to Anz_Segler apart from the entries, so a class can have more entries than
    // registered boats.
    explicit Prizes(int boats, int registered) {
        addClass(5);
        for (int i = 1; i <= boats; ++i) {
            keys.push_back(addEntry(std::to_string(i), 5));
            addResult(keys.back(), 1, {{"GesegRang", std::to_string(i)}});
        }
        store::View& k = view(store::ViewId::Klass);
        k.findKey({5});
        k.edit();
        k.setText("Gewert_Wf", "100000000000000");
        k.setInt("Anz_Segler", registered);
        k.post();
        frame.RegName = "Herbstpokal";
    }
    Document produce(ListOptions o) {
        o.classes = {5};
        ListProducer producer(tables.dm, engine, platform.messages, metrics);
        producer.setClubs(clubs);
        return producer.produce(o, frame);
    }
    static ListOptions list(ListKind kind, int selection = 1, int first = 1) {
        ListOptions o;
        o.kind = kind;
        o.boatSelection = selection;
        o.firstBoats = first;
        return o;
    }
    std::vector<std::string> keys;
    FrameData frame;
    OneClub clubs;
    EstimatedFontMetrics metrics;
};

// Expected sail numbers and ranks are both 1 to n because boat i finishes i-th.
Strings numbers(int n) {
    Strings s;
    for (int i = 1; i <= n; ++i)
        s.push_back(std::to_string(i));
    return s;
}

TEST(PrizeList, TheSelectionCutsTheListAndNamesItInTheTitle) {
    struct Case {
        int boats, registered, selection, first;
        int printed;
        std::string title;
    };
    // Selection 1 prints every registered boat, 10 of 12 entries. Selection 2 prints the first
    // third rounded up, so 10 boats give 4. Selection 3 prints the first N, capped at the boat
    // count, so 25 becomes 12.
    for (const Case& c : {Case{10, 10, 2, 1, 4, "Klasse 5  -  das erste Drittel der Boote"},
                          Case{12, 12, 3, 25, 12, "Klasse 5  -  die ersten 12 von 12 Booten"},
                          Case{12, 10, 1, 1, 10, "Klasse 5  -  alle Boote"},
                          Case{6, 6, 3, 2, 2, "Klasse 5  -  die ersten 2 von 6 Booten"}}) {
        Prizes f(c.boats, c.registered);
        const Document d = f.produce(Prizes::list(ListKind::PrizeGiving, c.selection, c.first));
        ASSERT_EQ(d.pages.size(), 1u) << c.title;
        EXPECT_EQ(columnTexts(d, "sailno"), numbers(c.printed)) << c.title;
        EXPECT_EQ(columnTexts(d, "rank"), numbers(c.printed)) << c.title;
        EXPECT_EQ(columnTexts(d.pages[0], "title"), Strings{c.title});
        EXPECT_EQ(columnTexts(d.pages[0], "event"), Strings{"Ergebnisliste für Siegerehrung"});
    }
    // The third is rounded up: 10 boats give 4, while 9 give exactly 3.
    EXPECT_EQ(prizeRowCount(2, 1, 10, 10), 4);
    EXPECT_EQ(prizeRowCount(2, 1, 9, 9), 3);
    EXPECT_EQ(prizeRowCount(3, 25, 12, 12), 12);
}

// Choosing the home town hides the club code and DSV columns, but the club name still prints for
// all three boats. The boat whose town holds only a postcode gets no town cell.
TEST(PrizeList, PressListWithHomeTownHidesClubAndDsv) {
    Prizes f(3, 3);
    auto set = [&](const std::string& key, const std::string& town) {
        store::View& s = f.view(store::ViewId::Segler);
        ASSERT_TRUE(s.findKey({key}));
        s.edit();
        s.setText("StmPLZOrt", town);
        s.setText("StmClub", "kyc");
        s.setText("StmDSV", "10101");
        s.post();
    };
    set(f.keys[0], "24103 Kiel");
    set(f.keys[1], "24103");
    set(f.keys[2], " 2 Übersee");
    ListOptions o = Prizes::list(ListKind::PressList);
    o.helmsmanHomeTown = true;
    const Document d = f.produce(o);
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& p = d.pages[0];
    EXPECT_EQ(columnTexts(p, "hometown"), (Strings{"Kiel ", "Übersee "}));
    EXPECT_EQ(textBeside(p, "2", "sailno", "hometown"), "<none>");
    EXPECT_EQ(columnTexts(p, "head.hometown"), Strings{"Heimatort"});
    EXPECT_TRUE(columnTexts(p, "clubcode").empty());
    EXPECT_TRUE(columnTexts(p, "head.dsv").empty());
    EXPECT_EQ(columnTexts(p, "clubname"), Strings(3, "Kieler Yacht-Club"));
    EXPECT_EQ(columnTexts(p, "event"), Strings{"Ergebnisliste für die Presse"});
    // Without the choice the club columns print.
    const Document plain = f.produce(Prizes::list(ListKind::PressList));
    EXPECT_EQ(columnTexts(plain, "clubcode"), Strings(3, "kyc"));
    EXPECT_TRUE(columnTexts(plain, "hometown").empty());
}

// English changes the event line, the selection part of the title and the column headers, while
// the class name stays. The DSV header spans two lines, and withoutClubAndDsv removes both club
// headers.
TEST(PrizeList, EnglishCaptionsAndHiddenClubColumns) {
    Prizes f(2, 2);
    f.frame.english = true;
    const Document d = f.produce(Prizes::list(ListKind::PrizeGiving));
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& p = d.pages[0];
    EXPECT_EQ(columnTexts(p, "event"), Strings{"Results for Prize Giving"});
    EXPECT_EQ(columnTexts(p, "title"), Strings{"Klasse 5  -  all boats"});
    EXPECT_EQ(columnTexts(p, "head.total"), Strings{"Points"});
    EXPECT_EQ(columnTexts(p, "head.clubcode"), Strings{" Club"});
    EXPECT_EQ(columnTexts(p, "head.dsv"), (Strings{" DSV-", " Nr"}));
    ListOptions o = Prizes::list(ListKind::PrizeGiving);
    o.withoutClubAndDsv = true;
    const Document without = f.produce(o);
    EXPECT_TRUE(columnTexts(without, "head.clubcode").empty());
    EXPECT_TRUE(columnTexts(without, "head.dsv").empty());
}

// homeTownText trims leading blanks, drops a leading all-digit word and appends one blank. A digit
// word inside the town stays, and a postcode alone or an empty input gives an empty string.
TEST(PrizeList, HomeTownDropsThePostcode) {
    EXPECT_EQ(homeTownText("24103 Kiel"), "Kiel ");
    EXPECT_EQ(homeTownText("24103"), "");
    EXPECT_EQ(homeTownText(""), "");
    EXPECT_EQ(homeTownText("Bad 7 Segeberg"), "Bad 7 Segeberg ");
    EXPECT_EQ(homeTownText("  Ölbronn"), "Ölbronn ");
}

} // namespace
} // namespace kw::lists
