#pragma once

#include "masterdata/BoatTypeLookup.h"
#include "masterdata/ClubChoice.h"
#include "masterdata/ClubLookup.h"
#include "masterdata/MasterFiles.h"
#include "masterdata/MasterLookups.h"
#include "masterdata/MasterSheets.h"
#include "masterdata/MasterTransfers.h"
#include "masterdata/TDialogBoot.h"
#include "masterdata/TDialogClub.h"
#include "masterdata/TDialogStmAdr.h"
#include "masterdata/TDlgBoSuche.h"
#include "masterdata/TDlgClSuche.h"
#include "masterdata/TDlgStaCol.h"
#include "store/FileCopier.h"

#include <string>
#include <utility>

namespace kw::entry {
class EntryLinks;
class TSheetSegler;
} // namespace kw::entry
namespace kw::store {
class RecordRules;
struct FileGroupLinks;
} // namespace kw::store

namespace kw::masterdata {

// The master files with everything that works on them: the file commands, the lookups, the club and
// boat-type dialogs, the address dialog, the transfers and the three pages. One object for the run
// of the program; the desktop program adds its pages to the entry window and its commands to the
// main window.
//
//   MasterData master(dm, platform, errors, rules);
//   EntryPages pages(dm, params, messages, links, master.lookups);
//   master.attachEntryPage(pages.segler, links);
//   master.connect(files.links());
// The main window's commands and the settings are joined to it in shell/MasterCommands.
class MasterData {
public:
    MasterData(store::DataModule& dm, platform::Platform& platform, util::ErrorContext& errors,
               store::RecordRules& rules);
    MasterData(const MasterData&) = delete;
    MasterData& operator=(const MasterData&) = delete;

    store::FileCopier copier;
    MasterFiles files;
    ClubLookup clubs;
    BoatTypeLookup boats;
    ChoiceTargets targets;
    TDialogClub dialogClub;
    TDlgClSuche clubSearch;
    TDialogBoot dialogBoot;
    TDlgBoSuche boatSearch;
    TDialogStmAdr address;
    MasterLookups lookups;
    MasterTransfers transfers;
    TSheetStamm stamm;
    TSheetClubs clubPage;
    TSheetBoote boatPage;
    TDlgStaCol stammColumns;
    TDlgStaCol entryColumns;

    // The entry page the dialogs write into, and whose marked rows can be deleted.
    void attachEntryPage(entry::TSheetSegler& page, entry::EntryLinks& links);
    // A new or opened regatta reopens the club and boat-type files.
    void connect(store::FileGroupLinks& links);

    // --- the entry page's deletes
    bool deleteMarkedEntries();
    bool deleteAllEntries();

    // --- the transfers on the sailor master page (the marked rows, else the current one; with one
    // row of several shown the operator chooses between that one and all shown). Each reports how
    // many sailors it took and how many of them updated a record that was there; the number taken.
    int stammToEntries();
    int entriesToStamm();
    // The question when one row is marked and `shown` rows are shown; the report afterwards.
    static std::string oneOrAllQuestion(int shown);
    static std::string transferReport(const MasterTransfers::Count& count);

    // The file that keeps the saved grid layouts of the sailor master page ("GridView.ini").
    std::string gridViewIni() const { return gridViewIni_; }
    void setGridViewIni(std::string fileName) { gridViewIni_ = std::move(fileName); }

private:
    // The rows a transfer takes: `marked`, or after the operator's choice every shown row of `grid`;
    // empty when the operator cancelled.
    std::vector<int> rowsToTransfer(std::vector<int> marked, const page::DataGrid& grid);
    int reportTransfer(const MasterTransfers::Count& count);

    platform::Platform& platform_;
    store::RecordRules& rules_;
    entry::TSheetSegler* entryPage_ = nullptr;
    entry::EntryLinks* links_ = nullptr;
    std::string gridViewIni_;
};

} // namespace kw::masterdata
