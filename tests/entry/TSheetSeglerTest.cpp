// The entry page: choosing the class, the key rule through the form, field checks, layout, modes,
// sorting and the bulk changes of multiple selection.

#include "EntryFixture.h"

#include "entry/EntryFieldChecks.h"
#include "store/EntryKeyCheck.h"

namespace kw::entry::test {
namespace {

// Exercises the entry page, where boats are entered per class, through EntryFixture. The
// constructor sets two options and defines classes 3 and 4, class 6 with a crew of five and class
// 7 as a secondary class, so each test starts from the same class table. Tests choose a class with
// chooseEntryClass and enter boats with enterBoat, or field by field with type. They then read the
// entry view segler, the crew view and the result table. addResult and resultKeys work on the
// result table directly, so tests can check that result rows follow an entry's key when it
// changes.
class TSheetSeglerTest : public EntryFixture {
protected:
    TSheetSegler& page = pages.segler;
    store::View& segler = view(ViewId::Segler);

    TSheetSeglerTest() {
        setOption("Land", "1");
        setOption("KombiWert", "2");
        defineClass(3, "Opti A");
        defineClass(4, "Opti B");
        defineClass(6, "Drachen", "P", 5);
        defineClass(7, "Gesamt", "S");
    }

    // Adds a result row of a race for an entry key.
    void addResult(const std::string& key, int race) {
        // Builds a raw record sized to the result table's layout and fills fields by name, so
        // column order does not matter. Wfx and Wf both get the race number, and the place is 1.
        store::Table& e = dm.table(store::TableId::Ergeb);
        store::Record r(std::size_t(e.layout().fieldCount()));
        r[std::size_t(e.layout().requireField("SSNr"))] = key;
        r[std::size_t(e.layout().requireField("Wfx"))] = race;
        r[std::size_t(e.layout().requireField("Wf"))] = race;
        r[std::size_t(e.layout().requireField("GesegRang"))] = std::string("1");
        e.insertRecord(r);
    }
    std::vector<std::string> resultKeys() {
        std::vector<std::string> keys;
        store::Table& e = dm.table(store::TableId::Ergeb);
        // Reads field 0 of each result record in the table's default order. The tests compare this
        // value with entry keys, so they rely on the key being that first field.
        for (store::RecordId id : e.ordered("").ids())
            keys.push_back(store::valueText(e.record(id)[0]));
        return keys;
    }
};

TEST_F(TSheetSeglerTest, ChoosingAClassShowsItsEntriesAndRefusesOthers) {
    // Class 5 is in range but not defined: the field is emptied and keeps focus.
    messages.expect(MsgKind::Error, "Die Klassen-Nr. 5 existiert nicht!");
    chooseEntryClass("5");
    EXPECT_TRUE(focusedOn(page.Ed2KlNr));
    EXPECT_EQ(page.Ed2KlNr.text(), "");
    messages.expect(MsgKind::Error,
                    "Eine ungültige Klassen-Nr. wurde eingegeben! \rGültige Klassennummern sind 1 "
                    "bis 15 oder \"A\" für Alle Klassen.");
    // 16 is out of range, which gives a different message.
    chooseEntryClass("16");

    // A leading blank is accepted, and the field shows the number right-aligned in three
    // characters.
    chooseEntryClass(" 3");
    EXPECT_EQ(page.Ed2KlNr.text(), "  3");
    EXPECT_EQ(page.Ed2KlName.text(), "Opti A  (P)");
    EXPECT_FALSE(page.EdPKl.readOnly()); // a boat can be moved to another class from here
    // Two boats go into class 3. After the second one nothing is left in edit, and the entry's
    // primary class is 3.
    enterBoat("GER", "123");
    enterBoat("GER", "7");
    EXPECT_FALSE(segler.isEditing());
    EXPECT_EQ(segler.asText("PKl"), "3");
    // Class 4 has no entries yet, so its list is empty.
    chooseEntryClass("4");
    EXPECT_TRUE(segler.isEmpty());
    // A shows every class: both boats, numbered 1 and 2 in LNr.
    chooseEntryClass("A");
    EXPECT_EQ(page.Ed2KlNr.text(), "  A");
    EXPECT_EQ(page.Ed2KlName.text(), "    >>>  Alle Klassen  <<<");
    EXPECT_FALSE(page.EdPKl.readOnly());
    EXPECT_EQ(segler.recordCount(), 2);
    segler.first();
    EXPECT_EQ(segler.asInt("LNr"), 1);
    segler.last();
    EXPECT_EQ(segler.asInt("LNr"), 2);

    // The double click fills the class list: A first, then each class with its name, separated by
    // a tab.
    page.Ed2KlNrDblClick();
    EXPECT_EQ(page.LBoxSeKlassen.items()[0], " A\t>>>  Alle Klassen  <<<");
    EXPECT_EQ(page.LBoxSeKlassen.items()[1], " 3\tOpti A  (P)");
    messages.expect(MsgKind::Information,
                    "Die Klassen-Nr  7  kennzeichnet eine sekundäre Wertungsklasse! \rDiese "
                    "Daten werden hier nur angezeigt und sollten nicht geändert werden!\rBitte "
                    "wählen Sie die entsprechende primäre Klasse um Seglerdaten einzugeben bzw. "
                    "zu ändern.");
    // Item 4 is class 7, the secondary class. It is shown for viewing only, and the page switches
    // to search mode with the sail number read-only.
    page.LBoxSeKlassen.viewDoubleClicked(4); // class 7, secondary
    EXPECT_EQ(page.mode(), TSheetSegler::Mode::Search);
    EXPECT_TRUE(page.EdSNr.readOnly());
}

TEST_F(TSheetSeglerTest, TheSameSailNumberAndNationalityOncePerClass) {
    chooseEntryClass("3");
    enterBoat("GER", "123");
    // The same nationality and sail number in the same class is refused: the record stays in edit
    // and the sail field keeps focus.
    messages.expect(MsgKind::Error, store::EntryKeyCheck::takenMessage());
    enterBoat("GER", "123");
    EXPECT_TRUE(segler.isEditing());
    EXPECT_TRUE(focusedOn(page.EdSNr));
    // A new nationality makes the key unique, so leaving the sail field then stores the boat.
    type(page.EdNat, "NED");
    type(page.EdSNr, "123");
    EXPECT_FALSE(segler.isEditing());
    // In class 4 the same boat is accepted. Its key ends in 0400 where class 3 gives 0300: the
    // class as two digits, then 00.
    chooseEntryClass("4");
    enterBoat("GER", "123");
    EXPECT_FALSE(segler.isEditing());
    EXPECT_EQ(keyOfCurrentEntry(), "00       123GER&&&0400");
}

TEST_F(TSheetSeglerTest, WithoutAClassTheSequenceCountsUp) {
    chooseEntryClass("A");
    enterBoat("GER", "123");
    // Without a class a duplicate is not refused; the last two digits count up instead.
    enterBoat("GER", "123");
    std::vector<std::string> keys;
    for (segler.first(); !segler.eof(); segler.next())
        keys.push_back(segler.asText("SSNr"));
    EXPECT_EQ(keys, (std::vector<std::string>{"00       123GER&&&0000", "00       123GER&&&0001"}));
}

TEST_F(TSheetSeglerTest, ANewSailNumberAsksBeforeTheResultsFollow) {
    chooseEntryClass("3");
    enterBoat("GER", "123");
    const std::string oldKey = keyOfCurrentEntry();
    addResult(oldKey, 1);
    addResult(oldKey, 2);

    // The existing key has two result rows, so a new sail number asks first. Answering No restores
    // 123 and leaves the key and the results untouched.
    messages.expect(MsgKind::Confirmation, store::EntryKeyCheck::keyChangeQuestion(), Answer::No);
    type(page.EdSNr, "124");
    EXPECT_FALSE(segler.isEditing());
    EXPECT_EQ(keyOfCurrentEntry(), oldKey);
    EXPECT_EQ(page.EdSNr.text(), "123");

    // Answering Yes rewrites the entry key and both result rows to the new key.
    messages.expect(MsgKind::Confirmation, store::EntryKeyCheck::keyChangeQuestion(), Answer::Yes);
    type(page.EdSNr, "124");
    EXPECT_EQ(keyOfCurrentEntry(), "00       124GER&&&0300");
    EXPECT_EQ(resultKeys(), (std::vector<std::string>(2, "00       124GER&&&0300")));
}

TEST_F(TSheetSeglerTest, ThePrimaryClassMovesAnEntryWithoutAQuestion) {
    chooseEntryClass("A");
    // The boat is entered under A: primary class 3 and first secondary class 7, then nationality
    // and sail number. Leaving the sail field stores the boat with a class-3 key.
    page.NavSeEinfuegen.click();
    type(page.EdPKl, "3");
    type(*page.EdSK[0], "7");
    type(page.EdNat, "GER");
    type(page.EdSNr, "55");
    EXPECT_EQ(keyOfCurrentEntry(), "00        55GER&&&0300");
    addResult(keyOfCurrentEntry(), 1);
    // A new primary class changes the key without the question a new sail number needs, and the
    // result row follows.
    type(page.EdPKl, "4");
    page.NavSeSpeichern.click();
    EXPECT_EQ(keyOfCurrentEntry(), "00        55GER&&&0400");
    EXPECT_EQ(resultKeys(), std::vector<std::string>{"00        55GER&&&0400"});
    EXPECT_EQ(segler.asText("SK1"), "7");

    // An empty primary class gives the class-less key ending in 0000.
    type(page.EdPKl, "");
    page.NavSeSpeichern.click();
    EXPECT_EQ(keyOfCurrentEntry(), "00        55GER&&&0000");
    EXPECT_EQ(segler.asText("SK1"), ""); // no class: the secondary classes go too
}

// With class 3 chosen, a boat is moved to class 4 by its primary-class field: it keeps its results,
// gets the key of class 4 and leaves the list of class 3, which stays chosen.
TEST_F(TSheetSeglerTest, ABoatMovesToAnotherClassFromAChosenClass) {
    chooseEntryClass("3");
    enterBoat("GER", "55");
    enterBoat("GER", "56");
    ASSERT_TRUE(segler.locate("SNr", {"55"}));
    addResult(keyOfCurrentEntry(), 1);
    type(page.EdPKl, "4");
    // Saving moves boat 55 out of class 3. The chosen class stays 3, its list drops to boat 56,
    // and the result row carries the class-4 key.
    page.NavSeSpeichern.click();
    EXPECT_FALSE(segler.isEditing());
    EXPECT_EQ(page.Ed2KlNr.text(), "  3");
    EXPECT_EQ(segler.recordCount(), 1);
    EXPECT_EQ(segler.asText("SNr"), "56");
    EXPECT_EQ(resultKeys(), std::vector<std::string>{"00        55GER&&&0400"});
    chooseEntryClass("4");
    ASSERT_EQ(segler.recordCount(), 1);
    EXPECT_EQ(keyOfCurrentEntry(), "00        55GER&&&0400");
    EXPECT_EQ(segler.asText("PKl"), "4");
}

// A new boat may be typed helmsman first: leaving the club or boat field does not ask for the sail
// number; the boat is stored once the sail number is there. Saving with the navigator still asks.
TEST_F(TSheetSeglerTest, TheHelmsmanMayBeTypedBeforeTheSailNumber) {
    chooseEntryClass("3");
    page.NavSeEinfuegen.click();
    // Name, club and boat type are typed during the insert. Leaving these fields neither asks for
    // the sail number nor posts, so the view stays in Insert.
    type(*page.persons[0].Name, "Meier");
    type(*page.persons[0].Club, "SVK");
    type(page.EdBoot, "Opti");
    EXPECT_EQ(segler.state(), store::ViewState::Insert);
    // The sail number completes the key. Leaving its field posts the whole record, with the
    // primary class taken from the chosen class.
    type(page.EdSNr, "4711");
    EXPECT_FALSE(segler.isEditing());
    EXPECT_EQ(segler.asText("SNr"), "4711");
    EXPECT_EQ(segler.asText("StmName"), "Meier");
    EXPECT_EQ(segler.asText("StmClub"), "SVK");
    EXPECT_EQ(segler.asText("PKl"), "3");

    page.NavSeEinfuegen.click();
    type(*page.persons[0].Name, "Schulz");
    messages.expect(MsgKind::Error, store::EntryKeyCheck::emptySailNumberMessage());
    // An explicit save without a sail number is refused, and the record stays in insert.
    page.NavSeSpeichern.click();
    EXPECT_TRUE(segler.isEditing());
    EXPECT_EQ(page.tvSegler.currentRow(), -1); // no stored row looks as if it were being edited
    page.NavSeAbbrechen.click();
    EXPECT_EQ(segler.recordCount(), 1);

    // A refused sail number of a stored boat keeps its row marked.
    page.NavSeEinfuegen.click();
    // Leaving the sail field stores 4712 as a second boat. Giving stored boat 4711 the same number
    // is then refused. The grid keeps the edited boat's row current, mapped through shownRowOf.
    type(page.EdSNr, "4712");
    ASSERT_TRUE(segler.locate("SNr", {"4711"}));
    messages.expect(MsgKind::Error, store::EntryKeyCheck::takenMessage());
    type(page.EdSNr, "4712");
    EXPECT_TRUE(segler.isEditing());
    EXPECT_EQ(page.tvSegler.currentRow(), page.tvSegler.shownRowOf(segler.rowNumber()));
    EXPECT_EQ(segler.asText("StmName"), "Meier");
    page.NavSeAbbrechen.click();
}

TEST_F(TSheetSeglerTest, ClassFieldsAreCheckedWhenLeft) {
    chooseEntryClass("A");
    page.NavSeEinfuegen.click();
    // The cases are out of range, undefined, and a secondary class in the primary field. Each
    // empties the field and keeps focus.
    const std::pair<std::string, EntryFieldChecks::ClassVerdict> cases[] = {
        {"16", EntryFieldChecks::ClassVerdict::Invalid},
        {"5", EntryFieldChecks::ClassVerdict::Missing},
        {"7", EntryFieldChecks::ClassVerdict::WrongKind}};
    for (const auto& [text, verdict] : cases) {
        // The last argument of classMessage is false for the primary-class field and true for the
        // secondary-class field checked below.
        messages.expect(MsgKind::Error, EntryFieldChecks::classMessage(verdict, std::stoi(text), false));
        type(page.EdPKl, text);
        EXPECT_EQ(page.EdPKl.text(), "") << text;
        EXPECT_TRUE(focusedOn(page.EdPKl)) << text;
    }
    messages.expect(MsgKind::Error,
                    EntryFieldChecks::classMessage(EntryFieldChecks::ClassVerdict::WrongKind, 3, true));
    // In a secondary-class field the rule turns round: primary class 3 is refused and secondary
    // class 7 is accepted.
    type(*page.EdSK[1], "3");
    EXPECT_EQ(segler.asText("SK2"), "");
    type(*page.EdSK[1], "7");
    EXPECT_EQ(segler.asText("SK2"), "7");
}

TEST_F(TSheetSeglerTest, SingleFieldChecks) {
    // JGLang 0 puts the year of birth into the two-digit field JG; the dates test below sets 1 and
    // uses JGL.
    setOption("IndYstK", "1");
    setOption("JGLang", "0");
    chooseEntryClass("A");
    enterBoat("GER", "1");
    // A positive correction is stored with its sign, a negative one as typed, and an empty one
    // clears it.
    const std::pair<std::string, std::string> corrections[] = {{"5", "+5"}, {"-3", "-3"}, {"", ""}};
    for (const auto& [typed, stored] : corrections) {
        type(page.EdYstckK, typed);
        EXPECT_EQ(segler.asText("YstckK"), stored) << typed;
    }
    // Minus zero, a two-digit value and a letter are refused; the field is emptied and keeps
    // focus.
    for (const std::string bad : {"-0", "+10", "a"}) {
        messages.expect(MsgKind::Error, EntryFieldChecks::yardstickCorrectionMessage());
        type(page.EdYstckK, bad);
        EXPECT_EQ(page.EdYstckK.text(), "") << bad;
        EXPECT_TRUE(focusedOn(page.EdYstckK)) << bad;
    }
    // Team 0 and a letter are refused; 2 is accepted below.
    for (const std::string bad : {"0", "A"}) {
        messages.expect(MsgKind::Error, EntryFieldChecks::teamMessage());
        type(page.EdTeam, bad);
        EXPECT_EQ(page.EdTeam.text(), "") << bad;
    }
    type(page.EdTeam, "2");
    messages.expect(MsgKind::Error, EntryFieldChecks::yearOfBirthMessage());
    // The year is checked on each keystroke: 8a is cleared at once without leaving the field,
    // while 98 is kept and saved.
    page.persons[0].JG->viewTextEdited("8a");
    EXPECT_EQ(page.persons[0].JG->text(), "");
    page.persons[0].JG->viewTextEdited("98");
    page.NavSeSpeichern.click();
    EXPECT_EQ(segler.asText("Team"), "2");
    EXPECT_EQ(segler.asText("StmJG"), "98");
}

TEST_F(TSheetSeglerTest, DatesOfBirthGiveTheYearAndSortByFullYear) {
    setOption("JGLang", "1");
    chooseEntryClass("A");
    // Two of the dates share the two-digit year 97 and one has 03. The expected order puts
    // 12.05.03 after 12.05.97, which a plain text sort would not.
    const std::pair<const char*, const char*> boats[] = {
        {"1", "12.05.03"}, {"2", "12.05.97"}, {"3", "01.01.97"}};
    for (const auto& [sail, date] : boats) {
        enterBoat("GER", sail);
        type(*page.persons[0].JGL, date);
        page.NavSeSpeichern.click();
    }
    // The current boat's year of birth comes from its date: 01.01.97 gives 97.
    EXPECT_EQ(segler.asText("StmJG"), "97");
    const int column = page.tvSegler.columnOf("StmJGL");
    page.tvSegler.viewTitleClicked(column);
    EXPECT_EQ(page.tvSegler.cellText(0, column), "01.01.97");
    EXPECT_EQ(page.tvSegler.cellText(1, column), "12.05.97");
    EXPECT_EQ(page.tvSegler.cellText(2, column), "12.05.03");
    page.tvSegler.viewTitleClicked(column);
    EXPECT_EQ(page.tvSegler.cellText(0, column), "12.05.03");
    const int sail = page.tvSegler.columnOf("SNr");
    // A click on another column sorts by that column, ascending.
    page.tvSegler.viewTitleClicked(sail);
    EXPECT_EQ(page.tvSegler.cellText(0, sail), "1");
}

TEST_F(TSheetSeglerTest, TheFieldsShownFollowTheOptionsAndTheClass) {
    // Class 3 shows nationality, two crew names and two secondary-class fields. It hides the yacht
    // name and the short year.
    chooseEntryClass("3");
    EXPECT_TRUE(page.EdNat.visible());
    EXPECT_FALSE(page.EdYachtName.visible());
    EXPECT_TRUE(page.persons[1].Name->visible());
    EXPECT_FALSE(page.persons[2].Name->visible());
    EXPECT_FALSE(page.persons[0].JG->visible());
    EXPECT_TRUE(page.EdSK[1]->visible());
    EXPECT_FALSE(page.EdSK[2]->visible());
    EXPECT_FALSE(page.EdBoot.visible()); // class scoring with places

    // With these options class 6 shows the yacht-name field under the caption Bug-Nr and five crew
    // names. The DSV field and its grid column stay hidden.
    setOption("BugNr_SNr", "1");
    setOption("DSV", "1");
    chooseEntryClass("6");
    EXPECT_TRUE(page.EdYachtName.visible());
    EXPECT_EQ(page.LblYachtName.caption(), "Bug-Nr");
    EXPECT_TRUE(page.persons[4].Name->visible());
    EXPECT_FALSE(page.persons[5].Name->visible());
    EXPECT_FALSE(page.persons[0].DSV->visible());
    EXPECT_FALSE(page.tvSegler.columns()[std::size_t(page.tvSegler.columnOf("StmDSV"))].visible);

    chooseEntryClass("A");
    EXPECT_TRUE(page.persons[4].Name->visible()); // the largest crew over all classes
    EXPECT_TRUE(page.EdBoot.visible());
}

TEST_F(TSheetSeglerTest, CrewFourToSixLiveInTheCrewRecord) {
    chooseEntryClass("6");
    page.NavSeEinfuegen.click();
    // The fourth person's name is typed before the key exists. When the sail number posts the
    // boat, the crew record is created under that key.
    type(*page.persons[3].Name, "Vierte");
    type(page.EdNat, "GER");
    type(page.EdSNr, "400");
    EXPECT_FALSE(segler.isEditing());
    store::View& crew = view(ViewId::Crew);
    ASSERT_TRUE(crew.findKey({keyOfCurrentEntry()}));
    EXPECT_EQ(crew.asText("Crew4Name"), "Vierte");

    // A new boat starts with empty crew fields. A fifth name typed for the stored boat goes to its
    // own crew record.
    enterBoat("GER", "401");
    EXPECT_EQ(page.persons[3].Name->text(), "");
    type(*page.persons[4].Name, "Fünfte");
    ASSERT_TRUE(crew.findKey({keyOfCurrentEntry()}));
    EXPECT_EQ(crew.asText("Crew5Name"), "Fünfte");
    // Moving back to the first boat reloads the form from that boat's crew record.
    segler.first();
    EXPECT_EQ(page.persons[3].Name->text(), "Vierte");
    EXPECT_EQ(page.persons[4].Name->text(), "");

    // A new sail number gives the crew record the new key; the form shows that crew again.
    messages.expect(MsgKind::Confirmation, store::EntryKeyCheck::keyChangeQuestion(), Answer::Yes);
    type(page.EdSNr, "402");
    EXPECT_FALSE(segler.isEditing());
    ASSERT_TRUE(crew.findKey({keyOfCurrentEntry()}));
    EXPECT_EQ(crew.asText("Crew4Name"), "Vierte");
    EXPECT_EQ(page.persons[3].Name->text(), "Vierte");
    // Edits made after the key change reach the same crew record.
    type(*page.persons[3].Name, "Vierter");
    ASSERT_TRUE(crew.findKey({keyOfCurrentEntry()}));
    EXPECT_EQ(crew.asText("Crew4Name"), "Vierter");
}

TEST_F(TSheetSeglerTest, MultipleSelectionChangesTheSelectedEntriesAtOnce) {
    chooseEntryClass("3");
    for (const char* sail : {"1", "2", "3"})
        enterBoat("GER", sail);
    // Multiple mode makes the fields read-only and disables insert until rows are selected.
    page.setMode(TSheetSegler::Mode::Multiple);
    EXPECT_TRUE(page.EdStGeld.readOnly());
    EXPECT_FALSE(page.NavSeEinfuegen.enabled());
    // With rows 0 and 2 selected the fee becomes editable, while the sail number stays read-only.
    page.tvSegler.viewSelectionChanged({0, 2});
    EXPECT_FALSE(page.EdStGeld.readOnly());
    EXPECT_TRUE(page.EdSNr.readOnly());
    // Fee, check-in and first secondary class are gathered as bulk changes. Save writes them to
    // each selected entry and then empties the collection.
    type(page.EdStGeld, "25");
    page.ChBCheckIn.viewToggled(true);
    type(*page.EdSK[0], "7");
    EXPECT_TRUE(page.NavSeSpeichern.enabled());
    page.NavSeSpeichern.click();
    EXPECT_FALSE(page.bulkChanges().any());
    std::vector<std::string> fees, checkIns, sk1;
    for (segler.first(); !segler.eof(); segler.next()) {
        fees.push_back(segler.asText("StGeld"));
        checkIns.push_back(segler.asBool("CheckIn") ? "x" : "-");
        sk1.push_back(segler.asText("SK1"));
    }
    // The unselected middle boat keeps its empty values.
    EXPECT_EQ(fees, (std::vector<std::string>{"25", "", "25"}));
    EXPECT_EQ(checkIns, (std::vector<std::string>{"x", "-", "x"}));
    EXPECT_EQ(sk1, (std::vector<std::string>{"7", "", "7"}));
}

TEST_F(TSheetSeglerTest, LeavingThePageWithARefusedKeyKeepsIt) {
    chooseEntryClass("3");
    enterBoat("GER", "9");
    page.NavSeEinfuegen.click();
    // An unsaved insert without a sail number blocks leaving: showPage returns false, the page
    // stays and focus goes to the sail field.
    type(*page.persons[0].Name, "Ohne Segelnummer");
    messages.expect(MsgKind::Error, store::EntryKeyCheck::emptySailNumberMessage());
    EXPECT_FALSE(pages.window.showPage(pages.protokoll));
    EXPECT_EQ(pages.window.activePage(), &page);
    EXPECT_TRUE(focusedOn(page.EdSNr));
    type(page.EdSNr, "10");
    // Once the sail number is typed the boat is stored and the page can be left; the parameters
    // count both boats of class 3.
    EXPECT_TRUE(pages.window.showPage(pages.protokoll));
    EXPECT_EQ(params.at(3).EntryCount, 2);
}

TEST_F(TSheetSeglerTest, TheCommandsOfThePageFollowItsEntriesAndMode) {
    std::map<std::string, bool> allowed;
    // Keeps the last state each command was given; a command missing from the map reads as false.
    page.OnCommandAllowed = [&](const std::string& c, bool on) { allowed[c] = on; };
    chooseEntryClass("3");
    // Search in the grid is off while class 3 has no entries.
    EXPECT_FALSE(allowed["ActSuchenImGitter"]);
    enterBoat("GER", "1");
    EXPECT_TRUE(allowed["ActSeglerMultiAuswahl"]);
    page.setMode(TSheetSegler::Mode::Multiple);
    // Deleting marked entries needs a selection, not just the mode.
    EXPECT_FALSE(allowed["ActMarkierteSeglerLoeschen"]);
    page.tvSegler.viewSelectionChanged({0});
    EXPECT_TRUE(allowed["ActMarkierteSeglerLoeschen"]);
    EXPECT_TRUE(allowed["ActQuittung"]);
    // Each mode is offered while another one is in use.
    EXPECT_FALSE(allowed["ActSeglerMultiAuswahl"]);
    EXPECT_TRUE(allowed["ActSeglerEinzelAuswahl"]);
    // In search mode the search command itself is off, and multiple selection is offered again.
    page.setMode(TSheetSegler::Mode::Search);
    EXPECT_FALSE(allowed["ActSuchenImGitter"]);
    EXPECT_TRUE(allowed["ActSeglerMultiAuswahl"]);
}

} // namespace
} // namespace kw::entry::test
