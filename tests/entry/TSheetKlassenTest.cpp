// The class page: class numbers, kinds and defaults, the regatta header and remark, the grid, leaving.

#include "EntryFixture.h"

#include "entry/MemoLimit.h"
#include "store/ClassNumberCheck.h"

namespace kw::entry::test {
namespace {

class TSheetKlassenTest : public EntryFixture {
protected:
    TSheetKlassen& page = pages.klassen;
    store::View& klassen = view(ViewId::Klassen);

    // Starts editing class `number` through the grid and types a new number into the field.
    void renumber(int from, const std::string& to) {
        // A failed ASSERT here returns only from this helper, and the test goes on. The page edits
        // whichever record the class view is positioned on, so locating first picks the class to
        // renumber.
        ASSERT_TRUE(klassen.locate("KlNr", {from}));
        type(page.EdKlNr, to);
    }
};

TEST_F(TSheetKlassenTest, ClassNumberFormsAreCheckedWhenTheFieldIsLeft) {
    // The rejected forms are a leading zero, zero, a number above fifteen and a letter. Each
    // leaves the field holding focus and drops the inserted record, so the next click inserts
    // afresh.
    for (const std::string typed : {"01", "0", "16", "a"}) {
        page.NavKlEinfuegen.click();
        // The message comes when type leaves the field, so it is announced before typing.
        messages.expect(MsgKind::Error, store::ClassNumberCheck::invalidNumberMessage());
        type(page.EdKlNr, typed);
        EXPECT_TRUE(focusedOn(page.EdKlNr)) << typed;
        EXPECT_FALSE(klassen.isEditing()) << typed; // the new record's changes are cancelled
    }
    // These cover both bounds and both digit widths; each is saved with the navigator and then
    // found by its number.
    for (const std::string typed : {"1", "9", "10", "15"}) {
        page.NavKlEinfuegen.click();
        type(page.EdKlNr, typed);
        page.NavKlSpeichern.click();
        EXPECT_FALSE(klassen.isEditing()) << typed;
        EXPECT_TRUE(klassen.locate("KlNr", {std::stoi(typed)})) << typed;
    }
    // Only the four saved records remain; none of the refused inserts left a record behind.
    EXPECT_EQ(klassen.recordCount(), 4);
}

TEST_F(TSheetKlassenTest, RenumberingChecksTheNewAndTheOldNumber) {
    defineClass(3, "Opti A");
    defineClass(4, "Opti B");
    // Class 4 already exists, so renumbering 3 to 4 is refused: the field goes back to the old
    // text 3 and keeps focus.
    messages.expect(MsgKind::Error, store::ClassNumberCheck::existsMessage(4));
    renumber(3, "4");
    EXPECT_TRUE(focusedOn(page.EdKlNr));
    EXPECT_EQ(page.EdKlNr.text(), "3");

    // This entry has primary class 4 and names class 3 in its second secondary-class field, which
    // ties class 3 to an entry.
    chooseEntryClass("A");
    store::View& s = view(ViewId::Segler);
    ASSERT_TRUE(s.insert());
    s.setText("SNr", "77");
    s.setText("PKl", "4");
    s.setText("SK2", "3");
    ASSERT_TRUE(s.post());
    // The grid and the number field below are used on the class page again.
    pages.window.forcePage(page);
    // While an entry still refers to 3, renumbering is refused even though 7 is free.
    messages.expect(MsgKind::Error, store::ClassNumberCheck::oldNumberHasEntriesMessage());
    renumber(3, "7");
    ASSERT_TRUE(s.locate("SNr", {"77"}));
    ASSERT_TRUE(s.edit());
    // Clearing that secondary class removes the last reference to class 3.
    s.setNull("SK2");
    ASSERT_TRUE(s.post());

    renumber(3, "7");
    page.NavKlSpeichern.click();
    EXPECT_FALSE(klassen.isEditing());
    // The save moves the definition: the parameters drop class 3 and gain class 7.
    EXPECT_FALSE(params.at(3).Defined);
    EXPECT_TRUE(params.at(7).Defined);
    // Number 3 can be defined again, so nothing kept it.
    defineClass(3, "wieder frei");
}

// Typing "1", "12" into the field of class 3 changes nothing until the field is left; leaving it
// with the number it had is no renumbering at all.
TEST_F(TSheetKlassenTest, TheNumberOfAClassChangesOnlyWhenTheFieldIsLeftWithAnotherNumber) {
    defineClass(3, "Opti A");
    ASSERT_TRUE(klassen.locate("KlNr", {3}));
    // Focus is entered by hand so that the edits below are keystrokes inside the field, not a
    // typed value that leaves it.
    page.EdKlNr.viewFocusChanged(true);
    for (const char* keystrokes : {"", "1", "12"}) {
        // An empty text, one digit and two digits are tried; none reaches the record or the
        // parameters while focus stays.
        page.EdKlNr.viewTextEdited(keystrokes);
        EXPECT_EQ(klassen.asInt("KlNr"), 3) << keystrokes;
        EXPECT_TRUE(params.at(3).Defined) << keystrokes;
        EXPECT_FALSE(params.at(12).Defined) << keystrokes;
    }
    // Putting back the original text before leaving makes the exit change nothing.
    page.EdKlNr.viewTextEdited("3");
    page.EdKlNr.viewFocusChanged(false);
    EXPECT_EQ(klassen.asInt("KlNr"), 3);
    EXPECT_FALSE(params.at(12).Defined);

    // type leaves the field, so the record's number becomes 12 at once; the parameters are checked
    // after the save.
    type(page.EdKlNr, "12");
    EXPECT_EQ(klassen.asInt("KlNr"), 12);
    EXPECT_EQ(page.EdKlNr.text(), "12");
    page.NavKlSpeichern.click();
    EXPECT_FALSE(klassen.isEditing());
    EXPECT_FALSE(params.at(3).Defined);
    EXPECT_TRUE(params.at(12).Defined);
}

TEST_F(TSheetKlassenTest, AnUnchangedNumberPassesWhileAnotherFieldIsEdited) {
    defineClass(3, "Opti A");
    ASSERT_TRUE(klassen.locate("KlNr", {3}));
    // Only the name changes. The number check at save sees the class's own number and must not
    // report it as taken by its own record.
    type(page.EdKlName, "Opti A-Gruppe");
    page.NavKlSpeichern.click();
    EXPECT_FALSE(klassen.isEditing());
    EXPECT_EQ(klassen.asText("KlName"), "Opti A-Gruppe");
}

TEST_F(TSheetKlassenTest, ANewClassGetsItsDefaultsAndTheKindsMapToTheirCodes) {
    page.NavKlEinfuegen.click();
    type(page.EdKlNr, "2");
    // An insert sets these defaults: class scoring K with its text, rank entry R, LPS points and a
    // crew size of 2, which the spinner also shows.
    EXPECT_EQ(klassen.asText("Wert_Art"), "K");
    EXPECT_EQ(klassen.asText("W_Art"), "Klassen-Wertung");
    EXPECT_EQ(klassen.asText("Erg_Art"), "R");
    EXPECT_EQ(page.Combo_EArt.selectedItem(), "Rangplatz");
    EXPECT_EQ(klassen.asText("Pkt_System"), "LPS");
    EXPECT_EQ(klassen.asText("Msch_St"), "2");
    EXPECT_EQ(page.ComboMsch.value(), 2);

    page.Combo_WArt.viewSelected(3); // Känguruh-Start keeps the rank entry
    EXPECT_EQ(klassen.asText("Wert_Art"), "K");
    EXPECT_EQ(klassen.asText("W_Art"), "Känguruh-Start");
    EXPECT_EQ(klassen.asText("Erg_Art"), "R");

    // Position 1 switches to yardstick Y and forces the stopped-time entry Z; the text and the
    // entry combo follow.
    page.Combo_WArt.viewSelected(1);
    EXPECT_EQ(klassen.asText("Wert_Art"), "Y");
    EXPECT_EQ(klassen.asText("E_Art"), "Gestoppte Zeit");
    EXPECT_EQ(klassen.asText("Erg_Art"), "Z");
    EXPECT_EQ(page.Combo_EArt.selectedItem(), "Gestoppte Zeit");

    // The remaining positions map to their codes, ending back at 0 for class scoring.
    const std::pair<int, const char*> scoring[] = {{2, "S"}, {4, "I"}, {5, "G"}, {0, "K"}};
    for (const auto& [position, code] : scoring) {
        page.Combo_WArt.viewSelected(position);
        EXPECT_EQ(klassen.asText("Wert_Art"), code);
    }
    // The item text keeps two blanks, exactly as it appears in the combo.
    EXPECT_EQ(page.Combo_WArt.items()[4], "ORC-Club  Zeit/Zeit");

    // Position 2 of the entry-kind combo maps to U.
    page.Combo_EArt.viewSelected(2);
    EXPECT_EQ(klassen.asText("Erg_Art"), "U");
    page.Combo_EArt.viewSelected(4); // the empty line empties the text and keeps the code
    EXPECT_EQ(klassen.asText("E_Art"), "");
    EXPECT_EQ(klassen.asText("Erg_Art"), "U");

    page.ComboPSyst.viewSelected(1);
    page.CheckEditRLWert.viewToggled(true);
    // The value is typed with a decimal comma. It is stored as 1.25 and shown back with the comma.
    type(page.EdQFakt, "1,25");
    page.ComboMsch.viewValueChanged(5);
    page.NavKlSpeichern.click();
    EXPECT_EQ(klassen.asText("Pkt_System"), "BPS");
    EXPECT_TRUE(klassen.asBool("RL_Wert"));
    EXPECT_DOUBLE_EQ(klassen.asNumber("Q_Fakt"), 1.25);
    EXPECT_EQ(klassen.asText("Msch_St"), "5");
    EXPECT_EQ(page.EdQFakt.text(), "1,25");
}

TEST_F(TSheetKlassenTest, TheClassNameIsWrittenOnlyWithoutATrailingBlank) {
    page.NavKlEinfuegen.click();
    type(page.EdKlNr, "1");
    // A trailing blank holds the name back, so the stored name stays empty until another character
    // follows.
    page.EdKlName.viewTextEdited("Laser ");
    EXPECT_EQ(klassen.asText("KlName"), "");
    page.EdKlName.viewTextEdited("Laser R");
    EXPECT_EQ(klassen.asText("KlName"), "Laser R");
}

TEST_F(TSheetKlassenTest, HeaderFieldsWriteTheRegattaRecordAndMarkItChanged) {
    // changedMarks counts the regatta change notices; any rise means the record was marked
    // changed.
    const int before = changedMarks;
    type(page.EdRegDatum, "12.-14.06.2026");
    EXPECT_EQ(view(ViewId::Regatta).asText("RegDatum"), "12.-14.06.2026");
    EXPECT_GT(changedMarks, before);

    // The referee field stays hidden until the option is set and applyOptions reads it.
    EXPECT_FALSE(page.EdSchiedsrName.visible());
    setOption("Schiedsrichter", "1");
    page.applyOptions();
    EXPECT_TRUE(page.EdSchiedsrName.visible());
    EXPECT_TRUE(page.LblSchiedsrName.visible());
}

TEST_F(TSheetKlassenTest, TheRemarkPanelStoresTheRemarkAndWarnsAt250Characters) {
    page.showRemarkPanel();
    EXPECT_TRUE(page.PanelRegBemerk.visible());
    // At 249 characters the text is below the limit, so no warning appears.
    page.MemoRegBemerk.viewTextEdited(std::string(249, 'x'));
    messages.expect(MsgKind::Warning, MemoLimit::remarkMessage());
    // Exactly 250 characters raises the single announced warning.
    page.MemoRegBemerk.viewTextEdited(std::string(250, 'x'));
    page.MemoRegBemerk.viewTextEdited(std::string(251, 'x')); // no second warning; cut to 250
    EXPECT_EQ(page.MemoRegBemerk.text().size(), 250u);
    // OK closes the panel and writes the memo text to the regatta record.
    page.BtnRegBemerkOK.click();
    EXPECT_FALSE(page.PanelRegBemerk.visible());
    EXPECT_EQ(view(ViewId::Regatta).asText("RegBemerk"), std::string(250, 'x'));
}

// A menu click does not leave a field: what is typed counts as a change at once (the save command
// is offered), and a remark typed into the panel is taken without "OK" before a command stores.
TEST_F(TSheetKlassenTest, TypedHeaderAndRemarkCountBeforeTheFieldIsLeft) {
    setOption("Schiedsrichter", "1");
    page.applyOptions();
    const std::pair<page::Edit*, const char*> header[] = {{&page.EdRegName, "RegName"},
                                                          {&page.EdRegDatum, "RegDatum"},
                                                          {&page.EdWfLeiter, "WfLeiter"},
                                                          {&page.EdSchiedsrName, "SchiedsrName"}};
    for (const auto& [edit, field] : header) {
        const int before = changedMarks;
        // Focus enters the field but never leaves it, so only takePendingEdits can carry the text
        // over.
        edit->viewFocusChanged(true);
        edit->viewTextEdited(std::string("neu ") + field);
        EXPECT_GT(changedMarks, before) << field;
        // takePendingEdits writes the text and clears the edit's modified flag; the regatta view
        // is then posted here.
        pages.window.takePendingEdits();
        EXPECT_FALSE(edit->modified()) << field;
        ASSERT_TRUE(view(ViewId::Regatta).post());
        EXPECT_EQ(view(ViewId::Regatta).asText(field), std::string("neu ") + field);
        edit->viewFocusChanged(false);
    }

    page.showRemarkPanel();
    const int before = changedMarks;
    page.MemoRegBemerk.viewFocusChanged(true);
    page.MemoRegBemerk.viewTextEdited("Start um eine Stunde verschoben");
    EXPECT_GT(changedMarks, before);
    // The text is still not stored: typing marks the change but writes nothing.
    EXPECT_EQ(view(ViewId::Regatta).asText("RegBemerk"), "");
    pages.window.takePendingEdits();
    EXPECT_EQ(view(ViewId::Regatta).asText("RegBemerk"), "Start um eine Stunde verschoben");
    // Unlike the header fields, the remark is written and posted by takePendingEdits itself.
    EXPECT_FALSE(view(ViewId::Regatta).isEditing());
    // Taken once: a second command finds nothing pending.
    const int after = changedMarks;
    pages.window.takePendingEdits();
    EXPECT_EQ(changedMarks, after);
}

TEST_F(TSheetKlassenTest, AHeaderClickSortsTheGridByThatColumnAndASecondReverses) {
    defineClass(1, "Zugvogel");
    defineClass(2, "Albatros");
    defineClass(3, "Möwe");
    // The column is looked up by field name, so the test does not depend on column order.
    const int name = page.tvKlassen.columnOf("KlName");
    // The first click sorts ascending by name: Albatros first, Zugvogel last, Möwe between them.
    page.tvKlassen.viewTitleClicked(name);
    EXPECT_EQ(page.tvKlassen.cellText(0, name), "Albatros");
    EXPECT_EQ(page.tvKlassen.cellText(2, name), "Zugvogel");
    page.tvKlassen.viewTitleClicked(name);
    EXPECT_EQ(page.tvKlassen.cellText(0, name), "Zugvogel");
    // Row 2 of the reversed grid is Albatros. Selecting it moves the class view to class 2, so
    // grid rows are mapped through the sort.
    page.tvKlassen.viewRowChanged(2); // Albatros, class 2
    EXPECT_EQ(klassen.asInt("KlNr"), 2);
    // The scoring-code column is kept hidden in the grid.
    EXPECT_FALSE(page.tvKlassen.columns()[std::size_t(page.tvKlassen.columnOf("Wert_Art"))].visible);
}

TEST_F(TSheetKlassenTest, LeavingThePageStoresTheClassAndRebuildsTheParameters) {
    // The insert is left unsaved. showPage must post it and rebuild the parameters, including the
    // largest crew size of 4 taken from the spinner.
    page.NavKlEinfuegen.click();
    type(page.EdKlNr, "5");
    type(page.EdKlName, "Pirat");
    page.ComboMsch.viewValueChanged(4);
    EXPECT_TRUE(pages.window.showPage(pages.segler));
    EXPECT_FALSE(klassen.isEditing());
    EXPECT_TRUE(params.at(5).Defined);
    EXPECT_EQ(params.at(5).Name, "Pirat");
    EXPECT_EQ(params.largestCrewSize(), 4);

    pages.window.forcePage(page);
    page.NavKlEinfuegen.click();
    // A second class 5 cannot be posted, so leaving the page fails: showPage returns false, the
    // page stays active and the number field gets focus.
    messages.expect(MsgKind::Error, store::ClassNumberCheck::existsMessage(5));
    page.EdKlNr.viewTextEdited("5");
    EXPECT_FALSE(pages.window.showPage(pages.segler)); // the post is refused: the page stays
    EXPECT_EQ(pages.window.activePage(), &page);
    EXPECT_TRUE(focusedOn(page.EdKlNr));
}

} // namespace
} // namespace kw::entry::test
