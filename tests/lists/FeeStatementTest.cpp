// The lists of the registration desk that cover the whole regatta and the receipts of the entries,
// read on the laid-out documents.

#include "lists/FeeStatement.h"
#include "DocumentQuery.h"
#include "lists/ListKinds.h"
#include "lists/ListProducer.h"
#include "lists/Receipt.h"
#include "lists/TSheetDrucken.h"
#include "masterdata/ClubDirectory.h"
#include "scoring/RegattaFixture.h"
#include "store/TableRows.h"

#include <gtest/gtest.h>

namespace kw::lists {
namespace {

using platform::MsgKind;
using test::columnTexts;
using test::hasText;
using test::textBeside;
using Strings = std::vector<std::string>;

// A club file with "KYC" under the numbers 123 and 200 and "SVA" under 300.
class ThreeClubs : public masterdata::ClubDirectory {
public:
    // Reports the club file as open, so the list consults the lookups below.
    bool isOpen() const override { return true; }
    // The club matches without regard to case, the number exactly. Every other pair gets an empty
    // name.
    std::string clubName(const std::string& club, const std::string& number) const override {
        const std::string c = upper(club);
        if (c == "KYC" && number == "123") return "Kieler Yacht-Club";
        if (c == "KYC" && number == "200") return "Kieler Yacht-Club Jugend";
        if (c == "SVA" && number == "300") return "Segelverein Alster";
        return "";
    }
    // Neither lookup by number finds anything here. Only clubName and hasClub shape the list.
    bool hasNumber(const std::string&) const override { return false; }
    std::optional<std::string> clubOfNumber(const std::string&) const override { return std::nullopt; }
    // A club known here but looked up under another number, such as kyc with 124, ends as the
    // mismatch text. An unknown club such as ABC ends as the unknown text.
    bool hasClub(const std::string& club) const override {
        return upper(club) == "KYC" || upper(club) == "SVA";
    }

private:
    // The cast to unsigned char keeps std::toupper defined for negative char values.
    static std::string upper(std::string s) {
        for (char& ch : s)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        return s;
    }
};

struct Desk : scoring::test::RegattaFixture {
    Desk() {
        // The Crew table is created up front, so the fourth-person test can insert a crew row.
        tables.create(store::TableId::Crew);
        addClass(1);
        addClass(2);
        // Class 2 carries two people by its Msch_St. Later tests raise it to 3 or 4.
        setClass(2, "Msch_St", "2");
        frame.RegName = "Herbstpokal";
        frame.RegDatum = "14.06.26";
        frame.club.Name = "Kieler Yacht-Club";
        frame.club.Abkuerzung = "KYC";
        frame.club.Ort = "24105 Kiel";
        frame.timestamp = "14.06.2026  15:30";
    }
    void setClass(int n, const std::string& field, const std::string& value) {
        store::View& k = view(store::ViewId::Klass);
        ASSERT_TRUE(k.findKey({n}));
        k.edit();
        k.setText(field, value);
        k.post();
    }
    // Every field is set as text, amounts included, so a fee like "35,5" goes in with a decimal
    // comma.
    std::string entry(const std::string& sailNo, int classNo,
                      std::vector<std::pair<std::string, std::string>> fields) {
        const std::string key = addEntry(sailNo, classNo);
        store::View& s = view(store::ViewId::Segler);
        s.findKey({key});
        s.edit();
        for (const auto& [name, value] : fields)
            s.setText(name, value);
        s.post();
        return key;
    }
    // Only class 1 is selected. The expected statements and club lists still cover class 2, so
    // these lists span the regatta.
    Document produce(ListKind kind, const masterdata::ClubDirectory* clubs = nullptr) {
        ListOptions o;
        o.kind = kind;
        o.classes = {1};
        ListProducer producer(tables.dm, engine, platform.messages, metrics);
        // Without a club directory, every club on the club list shows as unknown.
        if (clubs) producer.setClubs(*clubs);
        return producer.produce(o, frame);
    }
    FrameData frame;
    EstimatedFontMetrics metrics;
};

TEST(FeeStatement, PaymentKindsExemptNotPaidAndLateFees) {
    Desk f;
    f.entry("1", 1, {{"ZArt", "F"}, {"StGeld", "20"}});   // exempt, but paid: cash
    f.entry("2", 1, {{"ZArt", "F"}, {"StGeld", "0"}});    // exempt
    f.entry("3", 1, {});                                  // nothing at all: not paid
    f.entry("4", 1, {{"ZArt", "S"}, {"StGeld", "35,5"}}); // cheque
    f.entry("5", 2, {{"ZArt", "U"}, {"StGeld", "40"}, {"StGeld2", "10"}});
    f.entry("6", 2, {{"ZArt", "B"}, {"StGeld", "40"}});
    f.entry("7", 2, {{"ZArt", "X"}, {"StGeld", "99"}}); // an unknown kind counts the boat only
    f.entry("8", 0, {{"ZArt", "B"}, {"StGeld", "50"}}); // no primary class: not counted
    f.entry("9", 1, {{"ZArt", "B"}, {"StGeld2", "0"}}); // a late fee of 0 is none: no late-fee line
    // Worked counts: class 1 holds entries 1, 2, 3, 4 and 9, and class 2 holds entries 5, 6 and 7.
    // Entry 8 has no class and is not counted.
    const Document d = f.produce(ListKind::EntryFees);
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& p = d.pages[0];
    EXPECT_EQ(columnTexts(p, "title"), Strings{"Meldegeld - Abrechnung"});
    EXPECT_EQ(columnTexts(p, "head.payment"), Strings{"Zahlungs-Art"});
    EXPECT_TRUE(hasText(p, "Veranstaltungs-Datum: 14.06.26"));
    // Only the two class rows are numbered. The late-fee and total rows are not.
    EXPECT_EQ(columnTexts(p, "nr"), (Strings{"1", "2"}));
    EXPECT_EQ(columnTexts(p, "name"), (Strings{"Klasse 1", "Klasse 2", "Nachmeldegeld", "Gesamtsumme"}));
    // 5 + 3 = 8 boats. The total row has a boat count, and the late-fee row has none.
    EXPECT_EQ(columnTexts(p, "boats"), (Strings{"5", "3", "8"}));
    // Entry 3, with no payment fields, is the one unpaid boat. Entry 2 (F with 0) is the one
    // exempt boat.
    EXPECT_EQ(columnTexts(p, "notpaid"), (Strings{"1", "0", "1"}));
    EXPECT_EQ(columnTexts(p, "exempt"), (Strings{"1", "0", "1"}));
    // Zero amounts stay empty in the class rows; the grand cash total includes the late fee.
    EXPECT_EQ(columnTexts(p, "cash"), (Strings{"20,00", "40,00", "10,00", "70,00"}));
    // Only two cheque texts are printed, so the rows with zero cheques stay empty.
    EXPECT_EQ(columnTexts(p, "cheque"), (Strings{"35,50", "35,50"}));
    EXPECT_EQ(columnTexts(p, "transfer"), (Strings{"40,00", "40,00"}));
    // Worked sums: 20 + 35.50 = 55.50 and 40 + 40 = 80. The total is 55.50 + 80 + 10 = 145.50,
    // while entry 7's 99 is left out.
    EXPECT_EQ(columnTexts(p, "sum"), (Strings{"55,50", "80,00", "10,00", "145,50"}));
}

TEST(FeeStatement, CountsWithoutTables) {
    // countFees is called on plain rows and a list of four names, with no tables involved. The
    // result has one entry per class, 1 to 3.
    const FeeStatement s =
        countFees({{1, "B", 10, false, 0}, {2, "", 0, false, 0}, {3, "B", 5, true, 7}}, {"", "A", "B", "C"});
    ASSERT_EQ(s.classes.size(), 3u);
    EXPECT_FALSE(s.classes[0].hasLateFees);
    EXPECT_TRUE(s.classes[2].hasLateFees);
    EXPECT_EQ(s.classes[1].notPaid, 1);
    EXPECT_DOUBLE_EQ(s.classes[2].lateFees, 7);
    // Worked number: 10 + 5 + 7 = 22, all three amounts of the "B" rows.
    EXPECT_DOUBLE_EQ(s.total.cash, 22);
    EXPECT_DOUBLE_EQ(s.total.sum(), 22);
}

TEST(ClubList, DistinctPairsSortedWithTheClubFileVerdict) {
    Desk f;
    // Entries 1 and 3 give the same pair, which is listed once.
    f.entry("1", 1, {{"StmClub", "KYC"}, {"StmDSV", "123"}});
    f.entry("2", 1, {{"StmClub", "kyc"}, {"StmDSV", "124"}}); // same club, other number
    f.entry("3", 1, {{"StmClub", "KYC"}, {"StmDSV", "123"}}); // already listed
    f.entry("4", 1, {{"StmClub", "ABC"}, {"StmDSV", "1"}});   // not in the club file
    // Class 2 carries two: the crew's club counts though the helmsman's is empty; a third person's
    // club does not.
    f.entry("5", 2, {{"VschClub", "SVA"}, {"VschDSV", "300"}, {"Vsch2Club", "ZZZ"}});
    f.entry("6", 0, {{"StmClub", "NOC"}}); // no primary class
    const ThreeClubs clubs;
    const Document d = f.produce(ListKind::ClubList, &clubs);
    ASSERT_EQ(d.pages.size(), 1u);
    const Page& p = d.pages[0];
    EXPECT_EQ(columnTexts(p, "title"), Strings{"Segelclubs der Regatta-Segler"});
    // Clubs sort without regard to case, then by number. KYC/123 comes before kyc/124, and kyc
    // before SVA, which plain byte order would reverse.
    EXPECT_EQ(columnTexts(p, "club"), (Strings{"ABC", "KYC", "kyc", "SVA"}));
    EXPECT_EQ(columnTexts(p, "dsv"), (Strings{"1", "123", "124", "300"}));
    EXPECT_EQ(columnTexts(p, "name"),
              (Strings{kUnknownClub, "Kieler Yacht-Club", kClubNumberMismatch, "Segelverein Alster"}));
    EXPECT_EQ(columnTexts(p, "head.name"), Strings{"Name des Segelclubs"});

    // Without a club file every club is unknown to the list.
    const Document closed = f.produce(ListKind::ClubList);
    // The same four pairs are listed, all named as unknown.
    EXPECT_EQ(columnTexts(closed, "name"), (Strings(4, kUnknownClub)));
}

TEST(ClubList, FourthPersonNeverCounts) {
    Desk f;
    // Four people per boat in class 2.
    f.setClass(2, "Msch_St", "4");
    const std::string key = f.entry("1", 2, {{"Vsch2Club", "SVA"}, {"Vsch2DSV", "300"}});
    // The crew row is tied to the entry by its SSNr. Its fourth person's club XYZ is expected not
    // to appear.
    store::TableRows crew(f.tables.dm.table(store::TableId::Crew));
    store::Record r = crew.emptyRecord();
    crew.set(r, "SSNr", key);
    crew.set(r, "Crew4Name", "Vier");
    crew.set(r, "Crew4Club", "XYZ");
    crew.insert(r);
    const Document d = f.produce(ListKind::ClubList);
    // SVA is the only club listed. The helmsman's empty club and the fourth person's XYZ add
    // nothing.
    EXPECT_EQ(columnTexts(d, "club"), Strings{"SVA"});
}

TEST(Receipt, TownOfThePostcodeField) {
    // A leading postcode and trailing numbers are stripped, and the rest is trimmed. A field that
    // starts with a letter stays whole, and a postcode alone leaves an empty town.
    for (const auto& [field, town] :
         std::vector<std::pair<std::string, std::string>>{{"24105 Kiel", "Kiel"},
                                                          {"  Kiel-Holtenau 3 ", "Kiel-Holtenau"},
                                                          {"D-83352 Übersee", "D-83352 Übersee"},
                                                          {"83352 Übersee", "Übersee"},
                                                          {"Bad Tölz-Ö", "Bad Tölz-Ö"},
                                                          {"12345", ""},
                                                          {"", ""}})
        EXPECT_EQ(receiptTown(field), town) << field;
}

TEST(Receipt, OnePagePerEntryWithCrewFeesAndPlace) {
    Desk f;
    // Class 2 carries three people, yet entry 11 names only two.
    f.setClass(2, "Msch_St", "3");
    const std::string a = f.entry("11", 2,
                                  {{"StmVName", "Anna"},
                                   {"StmName", "Alt"},
                                   {"StmClub", "KYC"},
                                   {"VschVName", ""},
                                   {"VschName", "Berg"},
                                   {"VschClub", "SVA"},
                                   {"StGeld", "45"},
                                   {"StGeld2", "15"}});
    const std::string b =
        f.entry("12", 1, {{"StmVName", "Carl"}, {"StmName", "Clau"}, {"VschName", "Dora"}, {"StGeld2", "0"}});
    // The keys are passed as b then a, and the pages follow that order.
    const Document d = produceReceipts(f.tables.dm, {b, a}, f.frame, f.platform.messages, f.metrics);
    ASSERT_EQ(d.pages.size(), 2u);
    const Page& first = d.pages[0];
    const Page& second = d.pages[1];
    // Class 1 carries one person: the crew of entry 12 is not on its receipt.
    EXPECT_EQ(columnTexts(first, "person"), Strings{"Carl Clau"});
    EXPECT_EQ(columnTexts(first, "fee"), Strings{"0,00"});
    // A late fee of "0" prints no late-fee amount.
    EXPECT_EQ(columnTexts(first, "latefee"), Strings{});
    EXPECT_EQ(columnTexts(first, "class"), Strings{"Klasse 1"});
    // The crew member's empty first name leaves a leading space before Berg.
    EXPECT_EQ(columnTexts(second, "person"), (Strings{"Anna Alt", " Berg"}));
    EXPECT_EQ(columnTexts(second, "club"), (Strings{"KYC", "SVA"}));
    EXPECT_EQ(columnTexts(second, "fee"), Strings{"45,00"});
    EXPECT_EQ(columnTexts(second, "latefee"), Strings{"15,00"});
    EXPECT_TRUE(hasText(second, "An Nachmeldegeld wurden"));
    EXPECT_EQ(columnTexts(second, "sailno"), Strings{"11"});
    EXPECT_EQ(columnTexts(second, "event"), Strings{"Herbstpokal"});
    EXPECT_EQ(columnTexts(second, "organiser"), Strings{"Kieler Yacht-Club / KYC"});
    // The town comes from the club's Ort "24105 Kiel". The date follows the timestamp's
    // "14.06.2026", not RegDatum.
    EXPECT_EQ(columnTexts(second, "place"), Strings{"Kiel, den 14.06.2026"});
    EXPECT_TRUE(hasText(second, "Bestätigung  /  Quittung"));
    EXPECT_TRUE(hasText(second, "Unterschrift  /  Stempel"));
}

TEST(Receipt, SailNumberCountryAndYachtNameByTheOptions) {
    struct Case {
        bool land, yacht, yachtAlone;
        Strings sail, yachtCol;
    };
    // Land turns the sail number into "GER  11". YNameListe on top of YachtNa_SNr drops the sail
    // number and prints the yacht phrase.
    for (const Case& c : {Case{false, false, false, {"11"}, {}}, Case{true, false, false, {"GER  11"}, {}},
                          Case{true, true, false, {"GER  11"}, {"Seeschwalbe"}},
                          Case{true, true, true, {}, {"Seeschwalbe"}}}) {
        Desk f;
        f.frame.Land = c.land;
        f.frame.YachtNa_SNr = c.yacht;
        f.frame.YNameListe = c.yachtAlone;
        const std::string a = f.entry("11", 1, {{"YachtName", "Seeschwalbe"}});
        const Document d = produceReceipts(f.tables.dm, {a}, f.frame, f.platform.messages, f.metrics);
        ASSERT_EQ(d.pages.size(), 1u);
        EXPECT_EQ(columnTexts(d, "sailno"), c.sail);
        EXPECT_EQ(columnTexts(d, "yacht"), c.yachtCol);
        EXPECT_EQ(hasText(d.pages[0], "mit der Yacht"), c.yachtAlone);
    }
}

TEST(Receipt, MissingOrganiserTownWarnsOnceAndLeavesThePlaceEmpty) {
    Desk f;
    // An Ort that is only a postcode leaves no town.
    f.frame.club.Ort = "24105";
    const std::string a = f.entry("11", 1, {});
    const std::string b = f.entry("12", 1, {});
    // A single expected warning covers two receipts.
    f.platform.messages.expect(MsgKind::Warning, kMissingOrganiserTown);
    const Document d = produceReceipts(f.tables.dm, {a, b}, f.frame, f.platform.messages, f.metrics);
    // Each receipt's place starts with the empty town and then ", den".
    EXPECT_EQ(columnTexts(d, "place"), (Strings{", den 14.06.2026", ", den 14.06.2026"}));
    // A key no entry has prints nothing.
    EXPECT_TRUE(produceReceipts(f.tables.dm, {"gibt es nicht"}, f.frame, f.platform.messages, f.metrics)
                    .pages.empty());
}

} // namespace
} // namespace kw::lists

namespace kw::lists {
namespace {

// Drives the print page through its views. The callbacks supply frame data and metrics, collect
// previews, and mark classes 1 and 2 for print when several classes are asked for.
TEST(FeeStatement, PrintPageNamesAllClassesAndPrintsTheRegattaOnceForSeveralClasses) {
    Desk f;
    f.entry("1", 1, {{"ZArt", "B"}, {"StGeld", "10"}});
    f.entry("2", 2, {{"ZArt", "B"}, {"StGeld", "20"}});
    f.params.at(1).Name = "Klasse 1";
    TSheetDrucken page(f.tables.dm, f.params, f.engine, f.platform.messages, f.errors);
    std::vector<Document> previews;
    page.FrameSource = [&f] { return f.frame; };
    page.Metrics = [&f]() -> const FontMetrics& { return f.metrics; };
    page.ShowPreview = [&](const Document& d, int) { previews.push_back(d); };
    page.ChooseSeveralClasses = [&f](bool) {
        f.params.setMark(1, store::ClassMark::Print, true);
        f.params.setMark(2, store::ClassMark::Print, true);
        return true;
    };
    // The page is set up for the open regatta before any list is chosen.
    page.regattaOpened();
    // Selects the first group, then the item whose caption matches the kind's caption.
    const auto choose = [&](ListKind kind) {
        page.RGrpDrAuswahl.viewSelected(0);
        const auto& items = page.RGrpDrListe[0].items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == listKindInfo(kind)->caption) page.RGrpDrListe[0].viewSelected(int(i));
    };
    // Mimics a user entering the class field, typing and leaving it, so the page's handling on
    // leaving the field runs.
    const auto typeClass = [&](const std::string& text) {
        page.EdDrKlNr.viewFocusChanged(true);
        page.EdDrKlNr.viewTextEdited(text);
        page.EdDrKlNr.viewFocusChanged(false);
    };
    for (ListKind kind : {ListKind::EntryFees, ListKind::ClubList}) {
        choose(kind);
        EXPECT_EQ(page.listKind(), kind);
        // Text and HTML export stay off for these lists, while preview stays on.
        EXPECT_FALSE(page.BtnDrTextDatei.enabled());
        EXPECT_FALSE(page.BtnDrHtmlDatei.enabled());
        EXPECT_TRUE(page.BtnDrVorschau.enabled());
        typeClass("1");
        // Class "1" still shows "Alle Klassen" for these lists.
        EXPECT_EQ(page.EdDrKlName.text(), "Alle Klassen");
        typeClass("M");
        previews.clear();
        page.BtnDrVorschau.click();
        ASSERT_EQ(previews.size(), 1u);
        // Classes 1 and 2 are both marked, yet the preview has a single page.
        EXPECT_EQ(previews[0].pages.size(), 1u) << kind; // the whole regatta once, not once per class
    }
    // previews holds the club list's preview, the last kind of the loop.
    EXPECT_EQ(test::columnTexts(previews[0], "title"), Strings{"Segelclubs der Regatta-Segler"});
}

} // namespace
} // namespace kw::lists
