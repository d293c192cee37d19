#include "EntryMasterFixture.h"

#include "store/Keys.h"

namespace kw::masterdata::test {
namespace {

class TransferTest : public EntryMasterFixture {
protected:
    void addSailor(const std::string& name, const std::string& firstName, const std::string& sailNumber,
                   const std::string& nat = "GER") {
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
    ASSERT_TRUE(stamm.locate("StmName", {"Meyer"}));
    ASSERT_TRUE(master.transfers.stammToEntry());
    ASSERT_TRUE(stamm.locate("StmName", {"Schulz"}));
    ASSERT_TRUE(master.transfers.stammToEntry());
    View& entries = view(ViewId::SeSta);
    ASSERT_EQ(entries.recordCount(), 2);
    // Same sail number and nationality, no class: the sequence counts up.
    ASSERT_TRUE(entries.locate("StmName", {"Meyer"}));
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
    ASSERT_TRUE(master.transfers.entryToStamm());
    EXPECT_EQ(view(ViewId::Stamm).recordCount(), 2) << "the existing record is updated";
    ASSERT_TRUE(stamm.locate("IndName", {"MeyerAnna"}));
    EXPECT_EQ(stamm.asText("YachtName"), "Flotte Lotte");
    EXPECT_EQ(stamm.asText("RegName"), "Kieler Herbstpokal");
    EXPECT_EQ(stamm.asText("RegDatum"), "03.10.26");
    EXPECT_EQ(stamm.asText("KlName"), "Laser Radial");
    EXPECT_EQ(stamm.asText("SSNr"), "       123");
}

TEST_F(TransferTest, ASailorWhoIsAlreadyAnEntryIsRekeyedWithClass00AndLosesHisClasses) {
    defineClass(3, "Jollen", 0);
    chooseEntryClass("3");
    enterBoat("77", "Meyer");
    View& segler = view(ViewId::Segler);
    const std::string oldKey = segler.asText("SSNr");
    ASSERT_TRUE(segler.edit());
    segler.setText("StmVName", "Anna");
    segler.setText("SK1", "3");
    ASSERT_TRUE(segler.post());
    {
        store::BulkUpdate bulk(dm);
        View& e = view(ViewId::Ergeb);
        ASSERT_TRUE(e.insert());
        e.setText("SSNr", segler.asText("SSNr"));
        e.setInt("Wf", 1);
        e.setInt("Wfx", 1);
        e.setText("GesegRang", "4");
        ASSERT_TRUE(e.post());
    }
    addSailor("MEYER", "anna", "123");
    ASSERT_TRUE(master.transfers.stammToEntry());
    View& entries = view(ViewId::SeSta);
    ASSERT_EQ(entries.recordCount(), 1) << "the entry of the same name is taken, not a second one";
    entries.first();
    const std::string newKey = store::ssnrKey("123", "GER", 0, 0);
    EXPECT_EQ(entries.asText("SSNr"), newKey);
    EXPECT_EQ(entries.asText("PKl"), "");
    EXPECT_EQ(entries.asText("SK1"), "");
    EXPECT_EQ(entries.asText("SNr"), "123");
    EXPECT_NE(oldKey, newKey);
    View& results = view(ViewId::Ergeb);
    ASSERT_EQ(results.recordCount(), 1);
    results.first();
    EXPECT_EQ(results.asText("SSNr"), newKey) << "the results follow the new key";
    // Taken again: the entry keeps its own key rather than counting up.
    ASSERT_TRUE(master.transfers.stammToEntry());
    entries.first();
    EXPECT_EQ(entries.asText("SSNr"), newKey);
}

TEST_F(TransferTest, MarkedRowsAreDeletedAfterTheQuestion) {
    for (const char* name : {"A", "B", "C", "D"})
        addSailor(name, "x", "1");
    TSheetStamm& sheet = master.stamm;
    sheet.fileChanged();
    sheet.setMode(MasterSheet::Mode::Search);
    sheet.grid.viewSelectionChanged({0, 2});
    ui.messages.expect(MsgKind::Confirmation, "Möchten Sie die markierten Datensätze löschen ?", Answer::No);
    EXPECT_FALSE(sheet.deleteMarked());
    ui.messages.expect(MsgKind::Confirmation, "Möchten Sie die markierten Datensätze löschen ?", Answer::Yes);
    EXPECT_TRUE(sheet.deleteMarked());
    EXPECT_EQ(view(ViewId::Stamm).recordCount(), 2);
    EXPECT_TRUE(sheet.grid.selectedRows().empty());

    // The entry page: the marked entries go with their results; the running numbers are renewed.
    defineClass(1, "Jollen", 0);
    chooseEntryClass("1");
    for (const char* n : {"11", "12", "13"})
        enterBoat(n, std::string("Boot ") + n);
    page.setMode(entry::TSheetSegler::Mode::Multiple);
    page.tvSegler.viewSelectionChanged({0, 1});
    ui.messages.expect(MsgKind::Confirmation, "Möchten Sie die markierten Datensätze löschen ?", Answer::Yes);
    EXPECT_TRUE(master.deleteMarkedEntries());
    ASSERT_EQ(view(ViewId::Segler).recordCount(), 1);
    view(ViewId::Segler).first();
    EXPECT_EQ(view(ViewId::Segler).asText("SNr"), "13");
    EXPECT_EQ(view(ViewId::Segler).asInt("LNr"), 1);
    ui.messages.expect(MsgKind::Warning,
                       "Wollen Sie wirklich alle Segler der ausgewählten Klasse(n) löschen ? ", Answer::Yes);
    EXPECT_TRUE(master.deleteAllEntries());
    EXPECT_EQ(view(ViewId::Segler).recordCount(), 0);
    EXPECT_EQ(page.mode(), entry::TSheetSegler::Mode::Single);
}

TEST_F(TransferTest, ColumnChoiceShowsAndHidesAndTheLayoutIsKeptInGridView) {
    TSheetStamm& sheet = master.stamm;
    TDlgStaCol& dlg = master.stammColumns;
    EXPECT_EQ(dlg.caption(), "Stamm-Datenbank...");
    EXPECT_EQ(dlg.boxes.size(), 33u);
    EXPECT_EQ(master.entryColumns.boxes.size(), 30u);
    dlg.ShowModal = [&] {
        EXPECT_TRUE(dlg.boxes[0]->checked()); // "Land"
        EXPECT_EQ(dlg.boxes[0]->caption(), "Land");
        dlg.boxes[0]->viewToggled(false);
        dlg.boxes[7]->viewToggled(true); // "Stm Strasse"
        dlg.BtnOK.click();
    };
    dlg.execute();
    auto visible = [&](const std::string& field) {
        return sheet.grid.columns()[std::size_t(sheet.grid.columnOf(field))].visible;
    };
    EXPECT_FALSE(visible("Nat"));
    EXPECT_TRUE(visible("StmStrasse"));
    const std::string ini = dir.file("GridView.ini");
    ASSERT_TRUE(TDlgStaCol::saveLayout(sheet.grid, ini, "StammTemp"));
    sheet.grid.setColumnVisible("Nat", true);
    sheet.grid.setColumnVisible("StmStrasse", false);
    ASSERT_TRUE(TDlgStaCol::restoreLayout(sheet.grid, ini, "StammTemp"));
    EXPECT_FALSE(visible("Nat"));
    EXPECT_TRUE(visible("StmStrasse"));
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
    auto field = [&](const char* name) -> page::Edit& { return *static_cast<page::Edit*>(sheet.find(name)); };
    type(field("EdStaName"), " Petersen");
    type(field("EdStaVName"), "Jan");
    type(field("EdStaSNr"), "4711");
    sheet.NavSpeichern.click();
    View& stamm = view(ViewId::Stamm);
    ASSERT_FALSE(stamm.isEditing());
    EXPECT_EQ(stamm.asText("IndName"), "PetersenJan");
    EXPECT_EQ(stamm.asText("SSNr"), "      4711");
    EXPECT_EQ(sheet.grid.rowCount(), 1);
}

} // namespace
} // namespace kw::masterdata::test
