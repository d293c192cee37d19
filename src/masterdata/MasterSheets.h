#pragma once

#include "masterdata/MasterSheet.h"

namespace kw::masterdata {

// The club page: the club file with abbreviation, federation number, name and remark.
class TSheetClubs : public MasterSheet {
public:
    TSheetClubs(store::DataModule& dm, MasterFiles& files, platform::MessageBox& messages);

protected:
    std::string deleteQuestion() const override { return "Möchten Sie die markierten Clubs löschen ?"; }
    bool reopensOnEntry() const override { return true; }
};

// The boat-type page: the boat types with their yardsticks; "x" in "Aktiv" offers a type in lookups.
class TSheetBoote : public MasterSheet {
public:
    TSheetBoote(store::DataModule& dm, MasterFiles& files, platform::MessageBox& messages);

protected:
    std::string deleteQuestion() const override { return "Möchten Sie die markierten Boote löschen ?"; }
    bool reopensOnEntry() const override { return true; }
};

// The optional columns of the sailor master grid (and, without the regatta columns, of the entries
// grid on the same page): field and caption, in the order of the column choice dialogs.
struct OptionalColumn {
    const char* field;
    const char* caption;
    bool regattaColumn; // only in the sailor master grid
};
const std::vector<OptionalColumn>& stammOptionalColumns();

// The sailor master page: the sailor master grid with its form, and below it the grid of the open
// regatta's entries; sailors go across in both directions.
class TSheetStamm : public MasterSheet {
public:
    page::DataGrid tvStaSegler{"tvStaSegler"};

    TSheetStamm(store::DataModule& dm, MasterFiles& files, platform::MessageBox& messages);
    ~TSheetStamm() override;

    void pageEntered() override;
    // The entries grid follows the regatta (opened, closed, changed).
    void entriesChanged();
    void regattaOpened() override { entriesChanged(); }
    void regattaClosed() override { entriesChanged(); }

    // The rows of the entries grid the operator marked, else its current row.
    std::vector<int> markedEntryRows() const;

protected:
    std::string deleteQuestion() const override { return "Möchten Sie die markierten Datensätze löschen ?"; }
    // The search keys of a sailor: IndName from the names, SSNr from the sail number.
    void completeRecord(store::View& view) override;

private:
    int entriesListener_ = 0;
    int shownEntries_ = -2;
    int shownEntryState_ = -1;
};

} // namespace kw::masterdata
