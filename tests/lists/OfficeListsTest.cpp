/*
 * Tests the race office's entry list and check-in list. Office builds class 2 with three entries
 * on a RegattaFixture. set and setRegatta change one stored row through the find, edit and post
 * sequence, and produce runs a ListProducer over class 2 unless the options name other classes.
 * OneClub answers club lookups for a single abbreviation and number. Results are read back per
 * column, and textBeside reads a cell on the row where another column holds a given text.
 */
#include "lists/OfficeLists.h"
#include "DocumentQuery.h"
#include "lists/ListKinds.h"
#include "lists/ListProducer.h"
#include "masterdata/ClubDirectory.h"
#include "scoring/RegattaFixture.h"
#include "store/TableRows.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kw::lists {
namespace {

using test::columnTexts;
using test::hasText;
using test::textBeside;
using Strings = std::vector<std::string>;

// A club file that knows one club.
class OneClub : public masterdata::ClubDirectory {
public:
    // The name lookup matches only the upper-case abbreviation together with number 10101, so a
    // stored lower-case abbreviation resolves only if the producer converts it first. clubOfNumber
    // never finds a club.
    bool isOpen() const override { return true; }
    std::string clubName(const std::string& abbreviation, const std::string& number) const override {
        return abbreviation == "KYC" && number == "10101" ? "Kieler Yacht-Club" : "";
    }
    bool hasNumber(const std::string& number) const override { return number == "10101"; }
    std::optional<std::string> clubOfNumber(const std::string&) const override { return std::nullopt; }
};

// Class 2 with three entries, the one of sail number 2 checked in.
struct Office : scoring::test::RegattaFixture {
    // Sail number 2 is the only checked-in boat, which every check-in selection below relies on.
    Office() {
        addClass(2);
        b1 = addEntry("1", 2);
        b2 = addEntry("2", 2);
        b3 = addEntry("3", 2);
        set(b2, [](store::View& s) { s.setBool("CheckIn", true); });
        frame.RegName = "Herbstpokal";
    }
    // The row must be opened with edit before the change and stored with post after it.
    // ASSERT_TRUE ends the helper early if the key is missing.
    template <class F> void set(const std::string& key, F change) {
        store::View& s = view(store::ViewId::Segler);
        ASSERT_TRUE(s.findKey({key}));
        s.edit();
        change(s);
        s.post();
    }
    // Applies the same edit and post sequence to the first row of the regatta view, which holds
    // the regatta-wide options.
    template <class F> void setRegatta(F change) {
        store::View& r = view(store::ViewId::Regatta);
        r.first();
        r.edit();
        change(r);
        r.post();
    }
    // The clubs must be set before produce so that club names can resolve.
    Document produce(ListOptions options) {
        if (options.classes.empty()) options.classes = {2};
        ListProducer producer(tables.dm, engine, platform.messages, metrics);
        producer.setClubs(clubs);
        return producer.produce(options, frame);
    }
    static ListOptions list(ListKind kind, int checkIn = 0, int printOf = 0) {
        ListOptions o;
        o.kind = kind;
        o.checkInSelection = checkIn;
        o.printOf = printOf;
        return o;
    }
    std::string b1, b2, b3;
    FrameData frame;
    OneClub clubs;
    EstimatedFontMetrics metrics;
};

// The check-in selection counts only when the regatta's CheckIn option is on: 1 keeps checked-in
// boats, 2 keeps the others and 0 keeps all. Running numbers restart at 1 for the printed boats,
// so leaving boats out leaves no gaps.
TEST(OfficeLists, CheckInSelectionWorksOnlyWithTheCheckInOption) {
    struct Case {
        bool option;
        ListKind kind;
        int selection;
        Strings sailNos;
    };
    // printOf 1: the entry list's club-name block would reset the selection.
    for (const Case& c :
         {Case{false, ListKind::EntryList, 1, {"1", "2", "3"}},
          Case{false, ListKind::CheckInList, 2, {"1", "2", "3"}}, Case{true, ListKind::EntryList, 1, {"2"}},
          Case{true, ListKind::EntryList, 2, {"1", "3"}}, Case{true, ListKind::CheckInList, 1, {"2"}},
          Case{true, ListKind::CheckInList, 0, {"1", "2", "3"}}}) {
        Office f;
        f.setRegatta([&](store::View& r) { r.setBool("CheckIn", c.option); });
        const Document d = f.produce(Office::list(c.kind, c.selection, 1));
        ASSERT_EQ(d.pages.size(), 1u);
        EXPECT_EQ(columnTexts(d, "sailno"), c.sailNos) << c.option << " " << c.kind << " " << c.selection;
        // Boats left out get no running number.
        Strings numbers;
        for (std::size_t i = 1; i <= c.sailNos.size(); ++i)
            numbers.push_back(std::to_string(i));
        EXPECT_EQ(columnTexts(d, "nr"), numbers);
    }
}

// Boat 1's club resolves and its name prints. Boat 2's unknown club leaves the name cell empty but
// still prints its code, and boat 3 has no club fields. The title and the club-name header are
// checked as well.
TEST(OfficeLists, EntryListClubNamesLeaveUnknownClubsEmptyAndPrintEveryBoat) {
    Office f;
    f.setRegatta([](store::View& r) { r.setBool("CheckIn", true); });
    f.set(f.b1, [](store::View& s) {
        s.setText("StmClub", "kyc"); // looked up in upper case
        s.setText("StmDSV", "10101");
    });
    f.set(f.b2, [](store::View& s) {
        s.setText("StmClub", "XYZ");
        s.setText("StmDSV", "99999");
    });
    // Club names reset "only checked in" to all boats.
    const Document d = f.produce(Office::list(ListKind::EntryList, 1, 0));
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& p = d.pages[0];
    EXPECT_EQ(columnTexts(p, "sailno"), (Strings{"1", "2", "3"}));
    EXPECT_EQ(columnTexts(p, "clubname"), Strings{"Kieler Yacht-Club"});
    EXPECT_EQ(textBeside(p, "Name1", "name", "clubname"), "Kieler Yacht-Club");
    EXPECT_EQ(textBeside(p, "Name2", "name", "clubname"), "<none>");
    EXPECT_EQ(textBeside(p, "Name2", "name", "clubcode"), "XYZ");
    EXPECT_TRUE(hasText(p, "Meldeliste:  Klasse 2"));
    EXPECT_EQ(columnTexts(p, "head.clubname"), Strings{"Segel-Club"});
}

// With bow numbers shown in place of sail numbers and listed alone, both lists sort by
// bowNumberSortKey. Digits compare right-aligned, so 7 comes before 12, and the value starting
// with a letter comes after both.
TEST(OfficeLists, BowNumbersListedAloneSortDigitsRightAlignedBeforeLetters) {
    Office f;
    f.frame.BugNr_SNr = true;
    f.frame.BugNr_Liste = true;
    f.set(f.b1, [](store::View& s) { s.setText("BugNr", "A3"); });
    f.set(f.b2, [](store::View& s) { s.setText("BugNr", "12"); });
    f.set(f.b3, [](store::View& s) { s.setText("BugNr", "7"); });
    for (ListKind kind : {ListKind::EntryList, ListKind::CheckInList}) {
        const Document d = f.produce(Office::list(kind));
        EXPECT_EQ(columnTexts(d, "sailno"), (Strings{"7", "12", "A3"})) << kind;
    }
    EXPECT_LT(bowNumberSortKey("7"), bowNumberSortKey("12"));
    EXPECT_LT(bowNumberSortKey("12"), bowNumberSortKey("A3"));
}

// Msch_St 2 on class 2 adds a crew line only where a crew name exists, so boat 1 gets "Vorschoter"
// under its helm. Entry 40 is in class 4 with class 2 as a further class and appears here. Entry
// 41 has only class 4 and does not.
TEST(OfficeLists, EntryListTakesSecondaryClassesAndCrewLines) {
    Office f;
    f.addClass(4);
    const std::string other = f.addEntry("40", 4, {2});
    f.addEntry("41", 4);
    store::View& k = f.view(store::ViewId::Klass);
    ASSERT_TRUE(k.findKey({2}));
    k.edit();
    k.setText("Msch_St", "2");
    k.post();
    f.set(f.b1, [](store::View& s) {
        s.setText("VschName", "Vorschoter");
        s.setText("VschVName", "Vera");
    });
    const Document d = f.produce(Office::list(ListKind::EntryList, 0, 1));
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& p = d.pages[0];
    // The entry list takes the boats with the class in any class slot.
    EXPECT_EQ(columnTexts(p, "sailno"), (Strings{"1", "2", "3", "40"}));
    EXPECT_EQ(columnTexts(p, "name"), (Strings{"Name1", "Vorschoter", "Name2", "Name3", "Name40"}));
    EXPECT_EQ(textBeside(p, "Vorschoter", "name", "first"), "Vera");
    // Class scoring: the class columns of the entry.
    EXPECT_EQ(textBeside(p, "Name40", "name", "class0"), "4");
    (void)other;
}

// A crew of six: the entry list prints the named persons in their order and passes over those
// without a name, whether the gap is before the last named one or after it.
TEST(OfficeLists, EntryListPrintsTheNamedPersonsOfALargeCrew) {
    Office f;
    store::View& k = f.view(store::ViewId::Klass);
    ASSERT_TRUE(k.findKey({2}));
    k.edit();
    k.setText("Msch_St", "6");
    k.post();
    f.set(f.b1, [](store::View& s) { s.setText("VschName", "Zwei"); });
    f.set(f.b2, [](store::View& s) { s.setText("Vsch2Name", "Drei"); });
    // Crew positions five and six are rows of a separate Crew table keyed by SSNr, while positions
    // two and three are fields of the boat row.
    f.tables.create(store::TableId::Crew);
    store::TableRows crew(f.tables.dm.table(store::TableId::Crew));
    for (const auto& [key, field, name] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {f.b1, "Crew5Name", "Fuenf"}, {f.b3, "Crew6Name", "Sechs"}}) {
        store::Record r = crew.emptyRecord();
        crew.set(r, "SSNr", key);
        crew.set(r, field, name);
        crew.insert(r);
    }
    // Each boat prints its helm, then its named crew by position: boat 1 has positions 2 and 5,
    // boat 2 position 3, and boat 3 position 6.
    const Document d = f.produce(Office::list(ListKind::EntryList, 0, 1));
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(columnTexts(d.pages[0], "name"),
              (Strings{"Name1", "Zwei", "Fuenf", "Name2", "Drei", "Name3", "Sechs"}));
}

// Two empty rows add running numbers 4 and 5 after the three boats. With the regatta's MeldeKarte
// option on, boat 1's flag prints Ja. The fee joins the amount, with two decimals, to the payment
// code, so a code without an amount gives "0,00  F" and a boat without a code gets no fee cell.
TEST(OfficeLists, CheckInListColumnsFollowTheOptions) {
    Office f;
    f.setRegatta([](store::View& r) {
        r.setBool("CheckIn", true);
        r.setBool("MeldeKarte", true);
    });
    f.set(f.b1, [](store::View& s) {
        s.setBool("MeldeKarte", true);
        s.setBool("SegelAnw", true); // the option is off: no mark
        s.setNumber("StGeld", 45);
        s.setText("ZArt", "B");
    });
    f.set(f.b3, [](store::View& s) { s.setText("ZArt", "F"); });
    ListOptions o = Office::list(ListKind::CheckInList);
    o.emptyRows = 2;
    const Document d = f.produce(o);
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& p = d.pages[0];
    EXPECT_EQ(columnTexts(p, "nr"), (Strings{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(textBeside(p, "1", "sailno", "form"), "Ja");
    EXPECT_EQ(textBeside(p, "1", "sailno", "instructions"), "<none>");
    EXPECT_EQ(textBeside(p, "1", "sailno", "fee"), "45,00  B");
    EXPECT_EQ(textBeside(p, "3", "sailno", "fee"), "0,00  F");
    EXPECT_EQ(textBeside(p, "2", "sailno", "fee"), "<none>");
    EXPECT_EQ(textBeside(p, "2", "sailno", "checkin"), "Ja");
    EXPECT_EQ(textBeside(p, "2", "sailno", "helm"), "Name2");
    EXPECT_TRUE(hasText(p, "Check-Liste fürs Meldebüro"));
    EXPECT_EQ(columnTexts(p, "classline"), Strings{"Klasse 2"});
}

TEST(OfficeLists, ClassNamesBeyondSeventyFiveCharactersContinueOnTheSecondLine) {
    Strings names;
    for (int n = 1; n <= 12; ++n)
        names.push_back("Klasse " + std::to_string(n));
    const auto [first, second] = classLines(names);
    EXPECT_EQ(first, "Klasse 1,  Klasse 2,  Klasse 3,  Klasse 4,  Klasse 5,  Klasse 6,  Klasse 7");
    EXPECT_EQ(second, "Klasse 8,  Klasse 9,  Klasse 10,  Klasse 11,  Klasse 12");
    // Once the second line has begun, a short name does not go back to the first.
    const auto [a, b] = classLines({std::string(70, 'x'), "Laser", "J"});
    EXPECT_EQ(a, std::string(70, 'x'));
    EXPECT_EQ(b, "Laser,  J");

    // On the sheet: the header grows by the second line.
    scoring::test::RegattaFixture f;
    for (int n = 1; n <= 12; ++n)
        f.addClass(n);
    FrameData frame;
    kw::test::ScriptedMessageBox messages;
    PictureNotices notices(messages);
    ListFrame listFrame(frame, notices);
    EstimatedFontMetrics metrics;
    ListOptions o;
    o.kind = ListKind::CheckInList;
    for (int n = 1; n <= 12; ++n)
        o.classes.push_back(n);
    const masterdata::NoClubDirectory none;
    // Collects and lays out the check-in list directly, without a ListProducer, using
    // NoClubDirectory for club lookups.
    const Document d =
        layOutCheckInList(collectOfficeList(f.tables.dm, frame, o, 0, none), listFrame, metrics);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(columnTexts(d.pages[0], "classline"), (Strings{first, second}));
}

} // namespace
} // namespace kw::lists
