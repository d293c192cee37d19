// The race protocol page: class choice, race number and status, units, copying into chosen classes.

#include "EntryFixture.h"

#include "entry/MemoLimit.h"
#include "store/ProtocolRules.h"
#include "store/ProtocolTimeCheck.h"
#include "util/InputChecks.h"

namespace kw::entry::test {
namespace {

// Fixture for the protocol page: four classes are defined and the page is forced open, and every
// stored protocol is read back through the Wf view.
class TSheetWfTest : public EntryFixture {
protected:
    TSheetWf& page = pages.protokoll;
    store::View& wf = view(ViewId::Wf);

    // Class numbers 2, 5, 7 and 9 are defined, so 4 stays free for the test of a missing class.
    TSheetWfTest() {
        defineClass(2, "Opti A");
        defineClass(5, "Opti B");
        defineClass(7, "Teeny", "P", 2, 2); // yardstick with current
        defineClass(9, "Pirat");
        pages.window.forcePage(page);
    }

    // Typing "M" instead of a number opens the class choice for several classes.
    void chooseClass(const std::string& text) { type(page.EdWfKlNr, text); }
    // A valid protocol of a race for the lead class.
    void addProtocol(int race, const std::string& start = "") {
        // Each step goes through the page's own controls, so the page's checks run just as for a
        // user.
        page.NavWfEinfuegen.click();
        type(page.EdWfNr, std::to_string(race));
        if (!start.empty()) type(page.EdWfStart, start);
        page.NavWfSpeichern.click();
        // A record still in edit mode means the store was refused, so the calling test stops here.
        ASSERT_FALSE(wf.isEditing()) << "race " << race;
    }
    // Returns "(none)" when no record has the key, so a test can check that a protocol was not
    // created.
    std::string fieldOf(const std::string& key, const std::string& field) {
        store::Table& t = wf.table();
        const auto id = t.findPrimary({key});
        // The field is looked up by name in the table layout, and the value is turned into text as
        // the store keeps it.
        return id ? store::valueText(t.record(*id)[std::size_t(t.layout().requireField(field))]) : "(none)";
    }
};

TEST_F(TSheetWfTest, ChoosingAClassChecksTheNumberAndFiltersItsProtocols) {
    // The message is expected before the input that raises it; valid class numbers run from 1 to
    // 15.
    messages.expect(MsgKind::Error,
                    "\"0\"  ist keine gültige Klassen-Nr.! \rGültige Klassennummern sind 1 bis 15 ");
    chooseClass("0");
    // A rejected number keeps the focus in the class field, and race entry stays disabled.
    EXPECT_TRUE(focusedOn(page.EdWfKlNr));
    EXPECT_FALSE(page.EdWfNr.enabled());
    messages.expect(MsgKind::Error, "Die Klassen-Nr. \"4\"  existiert nicht!");
    chooseClass("4");
    // A number with no class behind it is cleared from the field.
    EXPECT_EQ(page.EdWfKlNr.text(), "");

    chooseClass("5");
    // An accepted number is shown right-aligned to three places, "5" as "  5".
    EXPECT_EQ(page.EdWfKlNr.text(), "  5");
    EXPECT_EQ(page.EdWfKlName.text(), "Opti B");
    EXPECT_TRUE(page.EdWfNr.enabled());
    addProtocol(1);
    chooseClass("2");
    addProtocol(1);
    addProtocol(2);
    // Only the two protocols of the chosen class 2 are shown; the one of class 5 is filtered out.
    EXPECT_EQ(wf.recordCount(), 2);
    // The key joins the two-digit class number and the two-digit race number, then "G1": class 5,
    // race 1 gives "0501G1".
    EXPECT_EQ(fieldOf("0501G1", "KlNr"), "5");
    EXPECT_EQ(fieldOf("0202G1", "WfArt"), "Gültige Wf");

    page.EdWfKlNrDblClick();
    ASSERT_TRUE(page.LBoxWfKlassen.visible());
    // The list starts with the entry for several classes, followed by the classes in number order.
    EXPECT_EQ(page.LBoxWfKlassen.items()[0], " M\t>> Mehrere Klassen <<");
    EXPECT_EQ(page.LBoxWfKlassen.items()[1], " 2\tOpti A");
    // Item 2 comes after "M" and class 2, so it is class 5, which has one protocol.
    page.LBoxWfKlassen.viewDoubleClicked(2);
    EXPECT_EQ(page.leadClass(), 5);
    EXPECT_EQ(wf.recordCount(), 1);
}

TEST_F(TSheetWfTest, RaceNumberAndStatus) {
    chooseClass("2");
    page.NavWfEinfuegen.click();
    // Both 16 and 0 lie outside 1 to 15; the field is cleared and keeps the focus.
    for (const std::string bad : {"16", "0"}) {
        messages.expect(
            MsgKind::Error,
            "\"" + bad +
                "\"  ist eine ungültige WettFahrt-Nummer!\rGültige Wettfahrt-Nummern sind  1  bis  15!");
        page.EdWfNr.viewTextEdited(bad);
        EXPECT_EQ(page.EdWfNr.text(), "");
        EXPECT_TRUE(focusedOn(page.EdWfNr));
    }
    for (const std::string good : {"10", "15", "3"})
        page.EdWfNr.viewTextEdited(good);
    // Status item 1 shows the fields for boats entered and started; item 0 hides them again.
    page.ComboWfArt.viewSelected(1);
    EXPECT_TRUE(page.EdSegGemeldet.visible());
    EXPECT_TRUE(page.EdSegGestartet.visible());
    messages.expect(MsgKind::Error, util::InputChecks::notNumericMessage("1a"));
    // A count that is not a number is cleared with a message.
    type(page.EdSegGemeldet, "1a");
    EXPECT_EQ(page.EdSegGemeldet.text(), "");
    type(page.EdSegGestartet, "12");
    page.ComboWfArt.viewSelected(0);
    EXPECT_FALSE(page.EdSegGemeldet.visible());
    page.ComboWfArt.viewSelected(1);
    // The typed count of 12 is still stored under key 0204G1, although the field is hidden again.
    type(page.EdWfNr, "4"); // a changed race number is a valid race again
    EXPECT_EQ(page.ComboWfArt.selectedItem(), "Gültige Wf");
    EXPECT_FALSE(page.EdSegGestartet.visible());
    page.NavWfSpeichern.click();
    EXPECT_EQ(fieldOf("0204G1", "SegGestartet"), "12");
}

TEST_F(TSheetWfTest, WindAndCourseAreKeptInEveryUnit) {
    // With no unit option set, wind is entered in knots and the course in nautical miles.
    EXPECT_TRUE(page.EdWindStKn.visible()); // no unit set: knots and nautical miles
    EXPECT_FALSE(page.EdWindStaerke.visible());
    EXPECT_TRUE(page.EdBahnLaenge.visible());
    // The options are set before the class is chosen, and the test then expects the fields of the
    // chosen units.
    setOption("Wind", "2");
    setOption("Bahn", "1");
    chooseClass("2");
    EXPECT_TRUE(page.EdWindStaerke.visible());
    EXPECT_FALSE(page.EdWindStKn.visible());
    EXPECT_TRUE(page.EdBahnL.visible());
    EXPECT_FALSE(page.EdStromG.visible());

    page.NavWfEinfuegen.click();
    type(page.EdWfNr, "1");
    // The wind range typed in the chosen unit fills the other wind fields, here "4-7" and "8-13".
    type(page.EdWindStaerke, "3-4");
    EXPECT_EQ(page.EdWindSt.text(), "4-7");
    EXPECT_EQ(page.EdWindStKn.text(), "8-13");
    // The length is written with two decimals, and 5.5 × 1.852 = 10.186 gives the kilometre value
    // "10,19".
    type(page.EdBahnLaenge, "5,5");
    EXPECT_EQ(page.EdBahnLaenge.text(), "5,50");
    EXPECT_EQ(page.EdBahnL.text(), "10,19");
    // The reverse works too: 10 / 1.852 = 5.3996 gives "5,40".
    type(page.EdBahnL, "10");
    EXPECT_EQ(page.EdBahnLaenge.text(), "5,40");
    messages.expect(MsgKind::Error, util::InputChecks::tooLargeMessage("1000"));
    // A value that is too large clears both course fields, and the focus stays on the field that
    // was typed.
    type(page.EdBahnL, "1000");
    EXPECT_EQ(page.EdBahnL.text(), "");
    EXPECT_EQ(page.EdBahnLaenge.text(), "");
    EXPECT_TRUE(focusedOn(page.EdBahnL));
    // Clearing the wind field clears the wind in knots with it.
    type(page.EdWindStaerke, "");
    EXPECT_EQ(page.EdWindStKn.text(), "");
    type(page.EdWindStKn, "15");
    page.NavWfSpeichern.click();
    EXPECT_EQ(fieldOf("0201G1", "WindStaerke"), "4");
    EXPECT_EQ(fieldOf("0201G1", "WindSt"), "8");
    // The kilometre length stays empty because the too-large value was cleared.
    EXPECT_EQ(fieldOf("0201G1", "BahnL"), "");
}

// A course length kept as "4,5" (an exchange file gives it so) is shown as the page writes it.
TEST_F(TSheetWfTest, CourseLengthsShowTwoDecimalsInTheGrid) {
    chooseClass("2");
    addProtocol(1);
    addProtocol(2);
    // The texts are written straight through the view, past the page's formatting, as an imported
    // file would write them.
    const struct {
        const char* key;
        const char* miles;
        const char* km;
    } stored[] = {{"0201G1", "4,5", "8,33"}, {"0202G1", "5", ""}};
    for (const auto& r : stored) {
        ASSERT_TRUE(wf.locate("KlWf", {std::string(r.key)}));
        ASSERT_TRUE(wf.edit());
        wf.setText("BahnLaenge", r.miles);
        wf.setText("BahnL", r.km);
        ASSERT_TRUE(wf.post());
    }
    const int miles = page.tvWf.columnOf("BahnLaenge");
    const int km = page.tvWf.columnOf("BahnL");
    std::vector<std::string> shown;
    for (int row = 0; row < page.tvWf.rowCount(); ++row)
        shown.push_back(page.tvWf.cellText(row, miles) + "/" + page.tvWf.cellText(row, km));
    // Rows follow race order; the grid shows two decimals, and an empty kilometre value stays
    // empty.
    EXPECT_EQ(shown, (std::vector<std::string>{"4,50/8,33", "5,00/"}));
    EXPECT_EQ(fieldOf("0201G1", "BahnLaenge"), "4,5") << "the stored text stays";
}

TEST_F(TSheetWfTest, TheCurrentFieldsBelongToYardstickWithCurrent) {
    std::string written;
    // The callback receives the factor text each time the page writes a new factor.
    page.OnCurrentFactor = [&](const std::string& text) { written = text; };
    chooseClass("7");
    EXPECT_TRUE(page.EdStromG.visible());
    EXPECT_TRUE(page.SpinEdStromFaktor.visible());
    // An empty factor shows the choice "0,75".
    page.setCurrentFactor("");
    EXPECT_EQ(page.SpinEdStromFaktor.selectedItem(), "0,75");
    // Choosing item 3 passes "0,90" to the callback.
    page.SpinEdStromFaktor.viewSelected(3);
    EXPECT_EQ(written, "0,90");
    page.NavWfEinfuegen.click();
    type(page.EdWfNr, "1");
    type(page.EdStromG, "2,25");
    // The current is kept to one decimal, so "2,25" becomes "2,2".
    EXPECT_EQ(page.EdStromG.text(), "2,2");
}

// While a protocol is inserted the grid marks no row: the values typed belong to none of the shown
// protocols. After the store the new protocol's row is marked.
TEST_F(TSheetWfTest, AProtocolBeingInsertedMarksNoRow) {
    chooseClass("2");
    addProtocol(1);
    addProtocol(3);
    // Races 1 and 3 are shown in that order, so the stored race 3 sits in row 1.
    ASSERT_EQ(page.tvWf.currentRow(), 1);
    page.NavWfEinfuegen.click();
    EXPECT_EQ(page.tvWf.currentRow(), -1);
    type(page.EdWfNr, "2");
    EXPECT_EQ(page.tvWf.currentRow(), -1);
    page.NavWfSpeichern.click();
    ASSERT_FALSE(wf.isEditing());
    // Column 1 holds the race number.
    EXPECT_EQ(page.tvWf.cellText(page.tvWf.currentRow(), 1), "2");
    page.NavWfEinfuegen.click();
    // Cancelling the insert goes back to the row that was marked before it.
    page.NavWfAbbrechen.click();
    EXPECT_EQ(page.tvWf.cellText(page.tvWf.currentRow(), 1), "2") << "back on the protocol shown before";
}

TEST_F(TSheetWfTest, TimesAreCheckedByTheProtocolRules) {
    chooseClass("2");
    page.NavWfEinfuegen.click();
    type(page.EdWfNr, "1");
    // A time out of range gives a warning, is cleared, and keeps the focus.
    messages.expect(MsgKind::Warning, store::ProtocolTimeCheck::rangeMessage("25:00"));
    type(page.EdWfStart, "25:00");
    EXPECT_EQ(page.EdWfStart.text(), "");
    EXPECT_TRUE(focusedOn(page.EdWfStart));
    // No message is expected here, so the empty mask must pass without one.
    type(page.EdWfStart, "  :  "); // the empty mask is no time
    type(page.EdWfStart, "10:00");
    page.NavWfSpeichern.click();
    EXPECT_EQ(fieldOf("0201G1", "WfStart"), "10:00");
}

TEST_F(TSheetWfTest, SeveralClassesGetTheValuesTypedForTheLeadClass) {
    // Each class gets race 3 at 09:00 before several classes are chosen.
    for (const char* c : {"5", "7", "9", "2"}) {
        chooseClass(c);
        addProtocol(3, "09:00");
    }
    // The dialog is replaced: it ticks classes 2, 5 and 7 and confirms, without showing a window.
    pages.classChoice.ShowModal = [&] {
        for (int n : {2, 5, 7})
            pages.classChoice.box(n).viewToggled(true);
        pages.classChoice.BtnOK.click();
    };
    chooseClass("M");
    EXPECT_EQ(page.EdWfKlNr.text(), "  M");
    // For several classes, the name field lists the chosen numbers.
    EXPECT_EQ(page.EdWfKlName.text(), "2, 5, 7");
    EXPECT_EQ(page.leadClass(), 2);
    // Race 3 of the lead class is located, so the typed values change an existing protocol.
    ASSERT_TRUE(wf.locate("WfNr", {"3"}));
    type(page.EdWfStart, "10:05");
    type(page.EdWindStKn, "15");
    type(page.EdWfEnde, "12:00");
    page.NavWfSpeichern.click();
    for (const char* key : {"0203G1", "0503G1", "0703G1"}) {
        EXPECT_EQ(fieldOf(key, "WfStart"), "10:05") << key;
        EXPECT_EQ(fieldOf(key, "WindStaerke"), "4") << key;
        EXPECT_EQ(fieldOf(key, "WfEnde"), "12:00") << key;
    }
    // Class 9 was not ticked and keeps its own start time.
    EXPECT_EQ(fieldOf("0903G1", "WfStart"), "09:00"); // not chosen
    ASSERT_TRUE(wf.locate("WfNr", {"3"}));
    type(page.EdWfStart, "10:05"); // the same text again copies nothing new
    EXPECT_EQ(fieldOf("0503G1", "WfStart"), "10:05");
}

// One race recorded once for three classes: the classes without a protocol of that race get one,
// with the date and the other values typed for the lead class; the counts and the remark stay with
// the lead class, and a class not chosen is left alone.
TEST_F(TSheetWfTest, SeveralClassesRecordARaceInOneStep) {
    // Only class 5 has race 6 beforehand; classes 2 and 7 get their protocols created by the
    // store.
    chooseClass("5");
    addProtocol(6, "09:00");
    pages.classChoice.ShowModal = [&] {
        for (int n : {2, 5, 7})
            pages.classChoice.box(n).viewToggled(true);
        pages.classChoice.BtnOK.click();
    };
    chooseClass("M");
    page.NavWfEinfuegen.click();
    type(page.EdWfNr, "6");
    type(page.EdStartDatum, "14.06.26");
    type(page.EdWfStart, "10:05");
    type(page.EdZielErster, "11:05");
    type(page.EdWindStKn, "15");
    type(page.EdBahnLaenge, "5,5");
    page.MemoWfBemerkung.viewTextEdited("nur Klasse 2");
    // Leaving the memo hands the remark to the record before the store.
    page.MemoWfBemerkung.viewFocusChanged(false);
    page.NavWfSpeichern.click();
    ASSERT_FALSE(wf.isEditing());

    for (const char* key : {"0206G1", "0506G1", "0706G1"}) {
        EXPECT_EQ(fieldOf(key, "WfArt"), "Gültige Wf") << key;
        EXPECT_EQ(fieldOf(key, "StartDatum"), "14.06.26") << key;
        EXPECT_EQ(fieldOf(key, "WfStart"), "10:05") << key;
        EXPECT_EQ(fieldOf(key, "WindStaerke"), "4") << key;
        EXPECT_EQ(fieldOf(key, "BahnL"), "10,19") << key;
        // The mean speed is the same in every class because it comes from the times and the length
        // typed once.
        EXPECT_EQ(fieldOf(key, "MGeschw"), fieldOf("0206G1", "MGeschw")) << key;
    }
    EXPECT_EQ(fieldOf("0206G1", "WfBemerkung"), "nur Klasse 2");
    // The remark stays with the lead class, and the new protocol of class 7 gets none.
    EXPECT_EQ(fieldOf("0706G1", "WfBemerkung"), "");
    EXPECT_EQ(fieldOf("0706G1", "KlNr"), "7");
    EXPECT_EQ(fieldOf("0906G1", "KlNr"), "(none)");

    // Changing the date afterwards reaches every chosen class too.
    ASSERT_TRUE(wf.locate("WfNr", {"6"}));
    // The date is changed on the existing race 6 of the lead class.
    type(page.EdStartDatum, "15.06.26");
    page.NavWfSpeichern.click();
    for (const char* key : {"0206G1", "0506G1", "0706G1"})
        EXPECT_EQ(fieldOf(key, "StartDatum"), "15.06.26") << key;

    // The created protocols count: class 7 cannot get a second valid race 6.
    chooseClass("7");
    page.NavWfEinfuegen.click();
    type(page.EdWfNr, "6");
    // The store is refused with the message, so the record stays in edit mode until it is
    // cancelled.
    messages.expect(MsgKind::Error, store::ProtocolRules::raceExistsMessage("6"));
    page.NavWfSpeichern.click();
    EXPECT_TRUE(wf.isEditing());
    page.NavWfAbbrechen.click();
}

// The protocol remark typed without leaving the memo is taken before a command stores the tables.
TEST_F(TSheetWfTest, ATypedRemarkIsTakenBeforeTheTablesAreStored) {
    chooseClass("2");
    addProtocol(1);
    // The count of change marks shows whether the page has told the window about an unsaved edit.
    const int before = changedMarks;
    page.MemoWfBemerkung.viewFocusChanged(true);
    // Typing alone, with the focus still in the memo, already raises the change mark.
    page.MemoWfBemerkung.viewTextEdited("Bahn verkürzt");
    EXPECT_GT(changedMarks, before);
    // Pending edits are pulled into the record; if the record is still in edit mode, it is posted
    // here.
    pages.window.takePendingEdits();
    if (wf.isEditing()) {
        ASSERT_TRUE(wf.post());
    }
    EXPECT_EQ(fieldOf("0201G1", "WfBemerkung"), "Bahn verkürzt");
}

TEST_F(TSheetWfTest, TheRemarkWarnsAt250Characters) {
    chooseClass("2");
    page.NavWfEinfuegen.click();
    type(page.EdWfNr, "1");
    messages.expect(MsgKind::Warning, MemoLimit::remarkMessage());
    // A remark of 250 characters brings the warning, yet all 250 characters are stored.
    type(page.MemoWfBemerkung, std::string(250, 'r'));
    page.NavWfSpeichern.click();
    EXPECT_EQ(fieldOf("0201G1", "WfBemerkung").size(), 250u);
}

} // namespace
} // namespace kw::entry::test
