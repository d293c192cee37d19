/*
 * Wires the master-data parts together and runs the transfers and deletions between the master
 * file and the entry list. The constructor hands the shared targets, lookups and file set to the
 * dialogs and pages, and routes each file change to the page of its kind. attachEntryPage fills
 * targets and the entry page pointer, so it must come before any choice is written or entries are
 * deleted. Each transfer first settles its rows through rowsToTransfer, then reports the count.
 */
#include "masterdata/MasterData.h"

#include "entry/EntryLinks.h"
#include "entry/TSheetSegler.h"
#include "platform/Platform.h"
#include "store/FileGroupLinks.h"
#include "store/RecordRules.h"

namespace kw::masterdata {

namespace {
// With withRegatta false the regatta columns are dropped, so the entry grid's column dialog offers
// only the other optional columns.
std::vector<std::string> optionalFields(bool withRegatta) {
    std::vector<std::string> fields;
    for (const OptionalColumn& c : stammOptionalColumns())
        if (withRegatta || !c.regattaColumn) fields.push_back(c.field);
    return fields;
}
} // namespace

MasterData::MasterData(store::DataModule& dm, platform::Platform& platform, util::ErrorContext& errors,
                       store::RecordRules& rules)
    : files(dm, platform, errors, copier), clubs(dm), boats(dm, platform.messages, errors),
      dialogClub(dm, platform.messages, errors, targets), clubSearch(dm, dialogClub, targets),
      dialogBoot(dm, platform.messages, errors, targets), boatSearch(dm, boats, dialogBoot, targets),
      address(dm.view(store::ViewId::Segler), platform.messages),
      lookups(clubs, boats, clubSearch, boatSearch, address), transfers(dm, rules, platform.messages, errors),
      stamm(dm, files, platform.messages), clubPage(dm, files, platform.messages),
      boatPage(dm, files, platform.messages),
      stammColumns("TDlgStaCol", "Stamm-Datenbank...", stamm.grid, optionalFields(true)),
      entryColumns("TDlgStaSeCol", "Aktuelle Segler-Datei", stamm.tvStaSegler, optionalFields(false)),
      platform_(platform), rules_(rules) {
    files.OnFileChanged = [this](MasterKind kind) {
        // The kind's value indexes this array, so MasterKind must map 0, 1 and 2 to the master,
        // club and boat pages in this order.
        MasterSheet* pages[3] = {&stamm, &clubPage, &boatPage};
        pages[static_cast<int>(kind)]->fileChanged();
    };
}

void MasterData::attachEntryPage(entry::TSheetSegler& page, entry::EntryLinks& links) {
    entryPage_ = &page;
    links_ = &links;
    lookups.setEntryPage(&page);
    // The targets capture page by reference, so the page must outlive every dialog that writes a
    // choice through them.
    targets.club = [&page](int person, const std::string& club, const std::string& number) {
        page.takeClubChoice(person, club, number);
    };
    targets.boat = [&page](const std::string& type, const std::string& yardstick) {
        page.takeBoatChoice(type, yardstick);
    };
    targets.focusAfterClub = [&page](int person) { page.focusAfterClub(person); };
}

void MasterData::connect(store::FileGroupLinks& links) {
    // The earlier handler is kept and runs first, so connecting adds the reopening of the club and
    // boat files instead of replacing it.
    const auto before = links.reopenMasterFiles;
    links.reopenMasterFiles = [this, before] {
        if (before) before();
        files.reopen(MasterKind::Clubs);
        files.reopen(MasterKind::Boote);
    };
}

std::string MasterData::oneOrAllQuestion(int shown) {
    return "Es ist nur ein Segler markiert, angezeigt werden " + std::to_string(shown) + " Segler." + "\r\r" +
           "Ja: nur den markierten Segler übernehmen" + "\r" + "Nein: alle " + std::to_string(shown) +
           " angezeigten Segler übernehmen" + "\r" + "Abbrechen: nichts übernehmen";
}

std::string MasterData::transferReport(const MasterTransfers::Count& count) {
    return std::to_string(count.taken) + " Segler übernommen, davon " + std::to_string(count.updated) +
           " aktualisiert";
}

std::vector<int> MasterData::rowsToTransfer(std::vector<int> marked, const page::DataGrid& grid) {
    const int shown = grid.rowCount();
    // Only one marked row among at least two shown raises the question; any other case takes the
    // marked rows as they are, none included.
    if (marked.size() != 1 || shown < 2) return marked;
    // Example: 1 marked, 7 shown: Yes keeps the marked row, No takes all 7 shown rows, Cancel
    // gives an empty list, which makes the callers return 0.
    const platform::Answer answer =
        platform_.messages.confirm(oneOrAllQuestion(shown), platform::Buttons::YesNoCancel);
    if (answer == platform::Answer::Cancel) return {};
    if (answer == platform::Answer::Yes) return marked;
    std::vector<int> all;
    for (int row = 0; row < shown; ++row)
        if (const int r = grid.viewRowOf(row); r >= 0) all.push_back(r);
    return all;
}

int MasterData::reportTransfer(const MasterTransfers::Count& count) {
    platform_.messages.information(transferReport(count));
    // The operator sees the report first; the number taken is the caller's result.
    return count.taken;
}

int MasterData::stammToEntries() {
    // Nothing happens and 0 is returned while transfers are not available.
    if (!transfers.available()) return 0;
    const std::vector<int> rows = rowsToTransfer(stamm.markedViewRows(), stamm.grid);
    if (rows.empty()) return 0;
    return reportTransfer(transfers.stammRowsToEntries(rows));
}

int MasterData::entriesToStamm() {
    if (!transfers.available()) return 0;
    const std::vector<int> rows = rowsToTransfer(stamm.markedEntryRows(), stamm.tvStaSegler);
    if (rows.empty()) return 0;
    return reportTransfer(transfers.entryRowsToStamm(rows));
}

bool MasterData::deleteMarkedEntries() {
    if (!entryPage_) return false;
    entry::TSheetSegler& page = *entryPage_;
    store::View& segler = page.segler();
    if (!segler.isOpen() || segler.isEmpty()) return false;
    // A pending edit is posted first; when posting fails nothing is deleted.
    if (segler.isEditing() && !segler.post()) return false;
    std::vector<int> rows;
    // Multiple mode deletes the selected grid rows mapped to view rows; otherwise only the current
    // row.
    if (page.mode() == entry::TSheetSegler::Mode::Multiple) {
        for (int shown : page.tvSegler.selectedRows())
            if (const int r = page.tvSegler.viewRowOf(shown); r >= 0) rows.push_back(r);
    } else {
        rows.push_back(segler.rowNumber());
    }
    if (rows.empty()) return false;
    if (platform_.messages.confirm("Möchten Sie die markierten Datensätze löschen ?") !=
        platform::Answer::Yes)
        return false;
    {
        // The switch lives only for this block, around deleteViewRows.
        store::ScopedSwitch several(rules_.state().multipleSelectionDelete);
        deleteViewRows(segler, rows);
    }
    // The remaining entries are renumbered, the selection is emptied and the page is told of the
    // change.
    if (links_) links_->renumber(segler, true);
    page.tvSegler.setSelectedRows({});
    page.tvSeglerSelectionChange();
    return true;
}

bool MasterData::deleteAllEntries() {
    if (!entryPage_) return false;
    entry::TSheetSegler& page = *entryPage_;
    store::View& segler = page.segler();
    if (!segler.isOpen()) return false;
    if (platform_.messages.show(platform::MsgKind::Warning,
                                "Wollen Sie wirklich alle Segler der ausgewählten Klasse(n) löschen ? ",
                                platform::Buttons::YesNo) != platform::Answer::Yes)
        return false;
    // An edit in progress is discarded rather than posted, since every record is deleted anyway.
    if (segler.isEditing()) segler.cancel();
    std::vector<int> rows;
    // Every record of the view, 0 to recordCount - 1, is deleted, whatever is marked.
    for (int r = 0; r < segler.recordCount(); ++r)
        rows.push_back(r);
    {
        store::ScopedSwitch several(rules_.state().multipleSelectionDelete);
        deleteViewRows(segler, rows);
    }
    page.setMode(entry::TSheetSegler::Mode::Single);
    return true;
}

} // namespace kw::masterdata
