/*
 * Answers the entry page's club and boat-type questions by passing them to the club and boat-type
 * lookups and translating their results into the entry page's own result type. It also opens the
 * search and address dialogs, starting from what the page currently holds. The page is set after
 * construction; until then the dialogs start from empty text.
 */
#include "masterdata/MasterLookups.h"

#include "entry/TSheetSegler.h"
#include "masterdata/BoatTypeLookup.h"
#include "masterdata/ClubLookup.h"
#include "masterdata/TDialogStmAdr.h"
#include "masterdata/TDlgBoSuche.h"
#include "masterdata/TDlgClSuche.h"

namespace kw::masterdata {

namespace {
entry::EntryLookups::Result toEntryResult(const LookupResult& r) {
    using F = entry::EntryLookups::Found;
    // Found stays Found, several candidates (LBox) become Several, and any other status becomes
    // None; the value passes through unchanged.
    const F status = r.status == LookupResult::Status::Found  ? F::Found
                     : r.status == LookupResult::Status::LBox ? F::Several
                                                              : F::None;
    return {status, r.value};
}
} // namespace

MasterLookups::MasterLookups(ClubLookup& clubs, BoatTypeLookup& boats, TDlgClSuche& clubSearch,
                             TDlgBoSuche& boatSearch, TDialogStmAdr& address)
    : clubs_(clubs), boats_(boats), clubSearch_(clubSearch), boatSearch_(boatSearch), address_(address) {}

bool MasterLookups::clubFileOpen() const {
    return clubs_.isOpen();
}

bool MasterLookups::boatFileOpen() const {
    return boats_.isOpen();
}

entry::EntryLookups::Result MasterLookups::lookUpClub(const std::string& abbreviation) {
    return toEntryResult(clubs_.lookUpClub(abbreviation));
}

std::optional<std::string> MasterLookups::clubOfNumber(const std::string& number) {
    return clubs_.clubOfNumber(number);
}

entry::EntryLookups::Result MasterLookups::lookUpBoat(const std::string& type) {
    // The boat dialog's auto-activate setting goes into the lookup. When the lookup ends with
    // several candidates, the dialog is told to show its whole list when it next opens.
    const LookupResult r = boats_.lookUpBoat(type, boatSearch_.autoActivate());
    if (r.status == LookupResult::Status::LBox) boatSearch_.showAllNextTime();
    return toEntryResult(r);
}

void MasterLookups::openClubChoice(int person) {
    if (!clubs_.isOpen()) return;
    // DSV numbers are hidden only when a page is set and its layout has none; with no page they
    // stay shown.
    clubSearch_.setNoDsvNumbers(page_ && !page_->layout().dsvNumbers);
    clubSearch_.execute(person, page_ ? page_->clubText(person) : std::string());
}

void MasterLookups::openBoatChoice() {
    if (!boats_.isOpen()) return;
    boatSearch_.execute(page_ ? page_->boatText() : std::string());
}

void MasterLookups::openAddress() {
    address_.execute();
}

} // namespace kw::masterdata
