/*
 * Tests that move sailors between the sailor master file (the Stamm view) and the regatta's
 * entries (the SeSta and Segler views), through master.transfers directly and through the menu
 * commands of master. addSailor stores master records with the same search keys the transfers look
 * for. The fixture supplies view, master, defineClass, chooseEntryClass, enterBoat and
 * ui.messages. Each ui.messages.expect queues a message text together with the answer it gets, so
 * each expect must come before the call that shows that message. The tests check the entry keys,
 * the questions asked and their outcomes, the deletion of marked rows, and the column-choice
 * dialog.
 */
#include "EntryMasterFixture.h"

#include "store/Keys.h"

namespace kw::masterdata::test {
namespace {

class TransferTest : public EntryMasterFixture {
protected:
    void addSailor(const std::string& name, const std::string& firstName, const std::string& sailNumber,
                   const std::string& nat = "GER") {
        // IndName and SSNr are built with the store helpers rather than typed in, so that lookups
        // by key find the record. For example, indName("Meyer", "Anna") is "MeyerAnna" and
        // stammSsnr("123") is the blank-padded "       123", as the checks further down show.
        View& s = view(ViewId::Stamm);
        ASSERT_TRUE(s.insert());
        s.setText("IndName", store::indName(name, firstName));
        s.setText("StmName", name);
        s.setText("StmVName", firstName);
        s.setText("SNr", sailNumber);
        s.setText("Nat", nat);
        s.setText("SSNr", store::stammSsnr(sailNumber));
        s.setText("StmClub", "SVX");
        s.setText("Boot", "Laser");
        s.setText("Ystck", "113");
        s.setNumber("GPH", 0);
        ASSERT_TRUE(s.post());
    }
};

TEST_F(TransferTest, SailorsGoIntoTheRegattaWithoutAClassAndBack) {
    addSailor("Meyer", "Anna", "123");
    addSailor("Schulz", "Ben", "123");
    View& stamm = view(ViewId::Stamm);
    // stammToEntry takes the current Stamm record, so each sailor is located before it is
    // transferred.
    ASSERT_TRUE(stamm.locate("StmName", {"Meyer"}));
    ASSERT_TRUE(master.transfers.stammToEntry());
    ASSERT_TRUE(stamm.locate("StmName", {"Schulz"}));
    ASSERT_TRUE(master.transfers.stammToEntry());
    View& entries = view(ViewId::SeSta);
    ASSERT_EQ(entries.recordCount(), 2);
    // Same sail number and nationality, no class: the sequence counts up.
    ASSERT_TRUE(entries.locate("StmName", {"Meyer"}));
    // The third ssnrKey argument is the class, which is 0 because PKl is empty. The fourth is a
    // sequence: Meyer gets 0, and Schulz, with the same "123"/"GER", gets 1.
    EXPECT_EQ(entries.asText("SSNr"), store::ssnrKey("123", "GER", 0, 0));
    EXPECT_EQ(entries.asText("StmClub"), "SVX");
    EXPECT_EQ(entries.asText("Ystck"), "113");
    EXPECT_EQ(entries.asText("PKl"), "");
    ASSERT_TRUE(entries.locate("StmName", {"Schulz"}));
    EXPECT_EQ(entries.asText("SSNr"), store::ssnrKey("123", "GER", 0, 1));

    // Back: the sailor master record of the name gets the regatta and the entry's class.
    defineClass(1, "Laser Radial", 0);
    ASSERT_TRUE(entries.locate("StmName", {"Meyer"}));
    ASSERT_TRUE(entries.edit());
    entries.setText("PKl", "1");
    entries.setText("YachtName", "Flotte Lotte");
    ASSERT_TRUE(entries.post());
    // entryToStamm matches the master record by name, so Meyer's record is updated in place and
    // the count stays at 2.
    ASSERT_TRUE(master.transfers.entryToStamm());
    EXPECT_EQ(view(ViewId::Stamm).recordCount(), 2) << "the existing record is updated";
    ASSERT_TRUE(stamm.locate("IndName", {"MeyerAnna"}));
    EXPECT_EQ(stamm.asText("YachtName"), "Flotte Lotte");
    // RegName and RegDatum come from the regatta that the fixture sets up.
    EXPECT_EQ(stamm.asText("RegName"), "Kieler Herbstpokal");
    EXPECT_EQ(stamm.asText("RegDatum"), "03.10.26");
    EXPECT_EQ(stamm.asText("KlName"), "Laser Radial");
    // The master record keeps its own padded sail-number key, not the entry key that carries a
    // class and a sequence.
    EXPECT_EQ(stamm.asText("SSNr"), "       123");
}

// An entry of the regatta whose helmsman has the same name as the sailor taken from the master file:
// the operator says whether this is another boat (a new entry) or this entry to bring up to date.
class SameHelmTest : public TransferTest {
protected:
    // Key of boat 77 before any transfer, used to show whether the entry and its result keep it or
    // move to a new key.
    std::string oldKey;

    // Anna Meyer sails boat 77 in class 3 (and the secondary class 3) with a result in race 1; the
    // master file knows her with boat 123.
    SameHelmTest() {
        defineClass(3, "Jollen", 0);
        chooseEntryClass("3");
        // Boat 77 with helmsman Meyer in class 3. Its key is read only after enterBoat has built
        // it.
        enterBoat("77", "Meyer");
        View& segler = view(ViewId::Segler);
        oldKey = segler.asText("SSNr");
        EXPECT_TRUE(segler.edit());
        segler.setText("StmVName", "Anna");
        segler.setText("SK1", "3");
        EXPECT_TRUE(segler.post());
        // The result row is inserted inside a BulkUpdate that is committed at the end. It is keyed
        // by the entry's SSNr for race 1.
        store::BulkUpdate bulk(dm);
        View& e = view(ViewId::Ergeb);
        EXPECT_TRUE(e.insert());
        e.setText("SSNr", oldKey);
        e.setInt("Wf", 1);
        e.setInt("Wfx", 1);
        e.setText("GesegRang", "4");
        EXPECT_TRUE(e.post());
        bulk.commit();
        // The master record is spelled "MEYER"/"anna", yet the question below uses the entry's
        // spelling "Meyer"/"Anna", so the name match ignores case.
        addSailor("MEYER", "anna", "123");
    }
    void expectQuestion(Answer answer) {
        // The question names the entry's helmsman and its boat 77, not the incoming sail number.
        ui.messages.expect(MsgKind::Confirmation, MasterTransfers::sameHelmQuestion("Meyer", "Anna", "77"),
                           answer);
    }
    // Expects exactly one result row and returns the SSNr it is filed under.
    std::string resultKey() {
        View& results = view(ViewId::Ergeb);
        EXPECT_EQ(results.recordCount(), 1);
        results.first();
        return results.asText("SSNr");
    }
    void expectBoat77Untouched() {
        View& entries = view(ViewId::SeSta);
        ASSERT_TRUE(entries.locate("SSNr", {oldKey}));
        EXPECT_EQ(entries.asText("SNr"), "77");
        EXPECT_EQ(entries.asText("PKl"), "3");
        EXPECT_EQ(entries.asText("SK1"), "3");
        EXPECT_EQ(resultKey(), oldKey);
    }
};

TEST_F(SameHelmTest, CancelTakesNothingAndYesAddsAnotherBoat) {
    expectQuestion(Answer::Cancel);
    // Cancel adds nothing and changes nothing.
    EXPECT_EQ(master.transfers.stammToEntryOutcome(), MasterTransfers::Outcome::Cancelled);
    EXPECT_EQ(view(ViewId::SeSta).recordCount(), 1);
    expectBoat77Untouched();

    expectQuestion(Answer::Yes);
    // Yes adds a second entry for sail number 123 with no class, so its key has class 0 and
    // sequence 0. Boat 77 keeps its key and its result.
    EXPECT_EQ(master.transfers.stammToEntryOutcome(), MasterTransfers::Outcome::Added);
    EXPECT_EQ(view(ViewId::SeSta).recordCount(), 2);
    expectBoat77Untouched();
    View& entries = view(ViewId::SeSta);
    ASSERT_TRUE(entries.locate("SSNr", {store::ssnrKey("123", "GER", 0, 0)}));
    EXPECT_EQ(entries.asText("SNr"), "123");
    EXPECT_EQ(entries.asText("PKl"), "");
    EXPECT_TRUE(ui.messages.allExpectedShown());
}

TEST_F(SameHelmTest, NoUpdatesTheEntryWhichKeepsItsClassesAndResults) {
    expectQuestion(Answer::No);
    // No overwrites the boat-77 entry with the master data, but it keeps the classes PKl and SK1.
    EXPECT_EQ(master.transfers.stammToEntryOutcome(), MasterTransfers::Outcome::Updated);
    View& entries = view(ViewId::SeSta);
    ASSERT_EQ(entries.recordCount(), 1);
    entries.first();
    // The new key takes the class 3 from PKl and sequence 0, because no other "123"/"GER" entry
    // exists in that class.
    const std::string newKey = store::ssnrKey("123", "GER", 3, 0);
    EXPECT_EQ(entries.asText("SSNr"), newKey) << "the key follows the new sail number in its class";
    EXPECT_EQ(entries.asText("SNr"), "123");
    EXPECT_EQ(entries.asText("Boot"), "Laser");
    EXPECT_EQ(entries.asText("PKl"), "3");
    EXPECT_EQ(entries.asText("SK1"), "3");
    // The result row is moved to the entry's new key.
    EXPECT_EQ(resultKey(), newKey) << "the results stay with their boat";
    // Taken again with the same boat: the entry keeps its key.
    ui.messages.expect(MsgKind::Confirmation, MasterTransfers::sameHelmQuestion("Meyer", "Anna", "123"),
                       Answer::No);
    // The question now shows boat 123. Answering No must not bump the sequence against the entry
    // itself, so the key stays the same.
    EXPECT_TRUE(master.transfers.stammToEntry());
    entries.first();
    EXPECT_EQ(entries.asText("SSNr"), newKey);
}

// The menu commands take the marked rows; with one row of several shown they ask whether to take
// that one or all shown, and they say what they did.
TEST_F(TransferTest, TransfersAskForOneOrAllAndReportWhatTheyDid) {
    for (const char* name : {"Albers", "Brandt", "Claussen"})
        addSailor(name, "Eva", "5");
    TSheetStamm& sheet = master.stamm;
    // fileChanged and pageEntered fill the grid with the three master records.
    sheet.fileChanged();
    sheet.pageEntered();
    ASSERT_EQ(sheet.grid.rowCount(), 3);

    // With one row current and three shown, the command asks "one or all". Cancel takes nothing
    // and returns 0.
    ui.messages.expect(MsgKind::Confirmation, MasterData::oneOrAllQuestion(3), Answer::Cancel);
    EXPECT_EQ(master.stammToEntries(), 0);
    EXPECT_EQ(view(ViewId::SeSta).recordCount(), 0);

    // No takes all three shown rows. None of them is an entry yet, so none counts as updated.
    ui.messages.expect(MsgKind::Confirmation, MasterData::oneOrAllQuestion(3), Answer::No);
    ui.messages.expect(MsgKind::Information, "3 Segler übernommen, davon 0 aktualisiert");
    EXPECT_EQ(master.stammToEntries(), 3);
    EXPECT_EQ(view(ViewId::SeSta).recordCount(), 3);

    // Back: the one marked entry updates its sailor master record.
    sheet.entriesChanged();
    ASSERT_EQ(sheet.tvStaSegler.rowCount(), 3);
    // Yes takes only the current entry row, which updates its existing master record, so the Stamm
    // count stays at 3.
    ui.messages.expect(MsgKind::Confirmation, MasterData::oneOrAllQuestion(3), Answer::Yes);
    ui.messages.expect(MsgKind::Information, "1 Segler übernommen, davon 1 aktualisiert");
    EXPECT_EQ(master.entriesToStamm(), 1);
    EXPECT_EQ(view(ViewId::Stamm).recordCount(), 3);

    // Several marked rows go without the question.
    sheet.setMode(MasterSheet::Mode::Search);
    // In Search mode the rows 0 and 2 are marked. With more than one row marked, the one-or-all
    // question is skipped.
    sheet.grid.viewSelectionChanged({0, 2});
    // Both marked sailors are already entries, so a same-helm question comes for each one. No
    // updates the entry instead of adding one, and the SeSta count stays at 3.
    for (int i = 0; i < 2; ++i)
        ui.messages.expect(MsgKind::Confirmation, "Der Steuermann / die Steuerfrau*", Answer::No);
    ui.messages.expect(MsgKind::Information, "2 Segler übernommen, davon 2 aktualisiert");
    EXPECT_EQ(master.stammToEntries(), 2);
    EXPECT_EQ(view(ViewId::SeSta).recordCount(), 3);
    EXPECT_TRUE(ui.messages.allExpectedShown());
}

TEST_F(TransferTest, MarkedRowsAreDeletedAfterTheQuestion) {
    for (const char* name : {"A", "B", "C", "D"})
        addSailor(name, "x", "1");
    TSheetStamm& sheet = master.stamm;
    sheet.fileChanged();
    sheet.setMode(MasterSheet::Mode::Search);
    sheet.grid.viewSelectionChanged({0, 2});
    // No keeps all four records, and deleteMarked returns false.
    ui.messages.expect(MsgKind::Confirmation, "Möchten Sie die markierten Datensätze löschen ?", Answer::No);
    EXPECT_FALSE(sheet.deleteMarked());
    ui.messages.expect(MsgKind::Confirmation, "Möchten Sie die markierten Datensätze löschen ?", Answer::Yes);
    EXPECT_TRUE(sheet.deleteMarked());
    EXPECT_EQ(view(ViewId::Stamm).recordCount(), 2);
    // After the deletion the marks are cleared.
    EXPECT_TRUE(sheet.grid.selectedRows().empty());

    // The entry page: the marked entries go with their results; the running numbers are renewed.
    defineClass(1, "Jollen", 0);
    chooseEntryClass("1");
    for (const char* n : {"11", "12", "13"})
        enterBoat(n, std::string("Boot ") + n);
    // Multiple mode lets rows 0 and 1, boats 11 and 12, be marked on the entry page.
    page.setMode(entry::TSheetSegler::Mode::Multiple);
    page.tvSegler.viewSelectionChanged({0, 1});
    ui.messages.expect(MsgKind::Confirmation, "Möchten Sie die markierten Datensätze löschen ?", Answer::Yes);
    EXPECT_TRUE(master.deleteMarkedEntries());
    ASSERT_EQ(view(ViewId::Segler).recordCount(), 1);
    view(ViewId::Segler).first();
    EXPECT_EQ(view(ViewId::Segler).asText("SNr"), "13");
    // The remaining boat 13 is renumbered to running number 1.
    EXPECT_EQ(view(ViewId::Segler).asInt("LNr"), 1);
    ui.messages.expect(MsgKind::Warning,
                       "Wollen Sie wirklich alle Segler der ausgewählten Klasse(n) löschen ? ", Answer::Yes);
    EXPECT_TRUE(master.deleteAllEntries());
    EXPECT_EQ(view(ViewId::Segler).recordCount(), 0);
    // Deleting all entries returns the entry page to Single mode.
    EXPECT_EQ(page.mode(), entry::TSheetSegler::Mode::Single);
}

TEST_F(TransferTest, ColumnChoiceShowsAndHidesAndTheLayoutIsKeptInGridView) {
    TSheetStamm& sheet = master.stamm;
    TDlgStaCol& dlg = master.stammColumns;
    EXPECT_EQ(dlg.caption(), "Stamm-Datenbank...");
    // 33 check boxes for the master grid and 30 for the entry grid.
    EXPECT_EQ(dlg.boxes.size(), 33u);
    EXPECT_EQ(master.entryColumns.boxes.size(), 30u);
    // ShowModal is replaced by the operator's actions. It unchecks box 0 ("Land", which controls
    // the Nat column), checks box 7 and confirms with OK. execute then runs it.
    dlg.ShowModal = [&] {
        EXPECT_TRUE(dlg.boxes[0]->checked()); // "Land"
        EXPECT_EQ(dlg.boxes[0]->caption(), "Land");
        dlg.boxes[0]->viewToggled(false);
        dlg.boxes[7]->viewToggled(true); // "Stm Strasse"
        dlg.BtnOK.click();
    };
    dlg.execute();
    // Finds the grid column of a field by name and reads whether it is visible.
    auto visible = [&](const std::string& field) {
        return sheet.grid.columns()[std::size_t(sheet.grid.columnOf(field))].visible;
    };
    EXPECT_FALSE(visible("Nat"));
    EXPECT_TRUE(visible("StmStrasse"));
    const std::string ini = dir.file("GridView.ini");
    // The current visibility is saved under the name "StammTemp" in GridView.ini. It is then
    // changed by hand, so that restoreLayout has to bring back the saved state.
    ASSERT_TRUE(TDlgStaCol::saveLayout(sheet.grid, ini, "StammTemp"));
    sheet.grid.setColumnVisible("Nat", true);
    sheet.grid.setColumnVisible("StmStrasse", false);
    ASSERT_TRUE(TDlgStaCol::restoreLayout(sheet.grid, ini, "StammTemp"));
    EXPECT_FALSE(visible("Nat"));
    EXPECT_TRUE(visible("StmStrasse"));
    // restoreLayout returns false when the file has no layout stored under the given name.
    EXPECT_FALSE(TDlgStaCol::restoreLayout(sheet.grid, ini, "StaSeTemp")) << "nothing stored under that name";
}

} // namespace
} // namespace kw::masterdata::test

namespace kw::masterdata::test {
namespace {

// A sailor typed on the sailor master page gets the search keys the transfers look for.
TEST_F(TransferTest, ASailorTypedOnThePageGetsHisSearchKeys) {
    TSheetStamm& sheet = master.stamm;
    sheet.fileChanged();
    sheet.NavEinfuegen.click();
    // Looks a control up by name and treats it as an Edit, so the names given must belong to
    // edits.
    auto field = [&](const char* name) -> page::Edit& { return *static_cast<page::Edit*>(sheet.find(name)); };
    // The leading blank in " Petersen" does not reach IndName, which becomes "PetersenJan".
    type(field("EdStaName"), " Petersen");
    type(field("EdStaVName"), "Jan");
    type(field("EdStaSNr"), "4711");
    sheet.NavSpeichern.click();
    View& stamm = view(ViewId::Stamm);
    ASSERT_FALSE(stamm.isEditing());
    EXPECT_EQ(stamm.asText("IndName"), "PetersenJan");
    // The sail number is padded with blanks to the same width as "       123" above.
    EXPECT_EQ(stamm.asText("SSNr"), "      4711");
    EXPECT_EQ(sheet.grid.rowCount(), 1);
}

} // namespace
} // namespace kw::masterdata::test
