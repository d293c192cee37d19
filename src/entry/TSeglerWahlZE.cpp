/*
 * Drives the finish-order window: a grid over the candidate view SegZE, whose shown rows are a
 * vector of indices into that view, sorted by key, yacht name or a bow-number sort key. setOptions
 * builds the columns and refresh rebuilds the rows; rowCount, cellText and keyAt call ensureRows
 * first, so a candidate list of another length is picked up even without a refresh. A header click
 * chooses the order, and for the bow-number order the sort keys are first written into the view,
 * guarded when RunGuarded is set. A row click passes the row's SSNr to OnRecord, and generation_
 * grows with every change so the grid knows when to redraw.
 */
#include "entry/TSeglerWahlZE.h"

#include "store/DataModule.h"
#include "store/ViewStateGuard.h"
#include "util/Padding.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace kw::entry {

namespace {
// The third column shows either the yacht name or the bow number, so a click on it sorts by
// whichever it shows.
constexpr int kThirdColumn = 2;
}

TSeglerWahlZE::TSeglerWahlZE(store::DataModule& dm) : Page(kWindowName), dm_(dm) {
    setCaption("Seglerwahl für Zieleinlauf");
    add(LblHinweis);
    add(tvSeglerWahl);
    add(BtnEnde);
    LblHinweis.setCaption(
        "Segler in Reihenfolge des Ziel- Durchgangs anklicken. Rang wird dann automatisch zugeordnet.");
    BtnEnde.setCaption("Ende");
    BtnEnde.OnClick = [this] { BtnEndeClick(); };
    setOptions(false, false, false);
}

void TSeglerWahlZE::setOptions(bool nationality, bool yachtName, bool bowNumber) {
    Column third{"YachtName", "  Yachtname", yachtName};
    // The yacht name wins when both options are on; with both off the column stays "YachtName" but
    // hidden. Example: (yachtName false, bowNumber true) gives a visible "BugNr" column.
    if (!yachtName && bowNumber) third = {"BugNr", "  Bug-Nr", true};
    columns_ = {
        {"Nat", "Land", nationality}, {"SNr", "Segel-Nr", true},           third,
        {"PKl", "KlNr", true},        {"StmName", "  St’mann-Name", true}, {"StmVName", "  Vorname", true}};
    ++generation_;
    changed();
}

void TSeglerWahlZE::showWindow() {
    show();
    if (OnShowWindow) OnShowWindow();
}

// Only the length is compared, so refresh clears rows_ first to force a rebuild. A closed view
// counts as zero rows. The rebuilt vector is 0..count-1 and is then sorted only if a header was
// clicked before.
void TSeglerWahlZE::ensureRows() const {
    const store::View& ze = dm_.view(store::ViewId::SegZE);
    const std::size_t count = static_cast<std::size_t>(ze.isOpen() ? ze.recordCount() : 0);
    if (rows_.size() == count) return;
    rows_.resize(count);
    std::iota(rows_.begin(), rows_.end(), 0);
    if (sorted_) sortRows();
}

void TSeglerWahlZE::refresh() {
    rows_.clear();
    ensureRows();
    // A disabled grid makes rowClicked ignore clicks, so an empty candidate list records nothing.
    tvSeglerWahl.setEnabled(!rows_.empty());
    ++generation_;
    changed();
}

std::string TSeglerWahlZE::cellText(int row, int column) const {
    ensureRows();
    const store::View& ze = dm_.view(store::ViewId::SegZE);
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    const store::Record& r = ze.recordAt(rows_[static_cast<std::size_t>(row)]);
    // The column index goes through at(), so an index past the columns throws instead of reading
    // out of range.
    const int field = ze.field(columns_.at(static_cast<std::size_t>(column)).field);
    return store::valueText(r.at(static_cast<std::size_t>(field)));
}

std::string TSeglerWahlZE::keyAt(int row) const {
    ensureRows();
    const store::View& ze = dm_.view(store::ViewId::SegZE);
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    const store::Record& r = ze.recordAt(rows_[static_cast<std::size_t>(row)]);
    return store::valueText(r.at(static_cast<std::size_t>(ze.field("SSNr"))));
}

void TSeglerWahlZE::rowClicked(int row) {
    if (row < 0 || row >= rowCount() || !tvSeglerWahl.enabled()) return;
    if (OnRecord) OnRecord(keyAt(row));
}

void TSeglerWahlZE::titleClicked(int column) {
    Order order = Order::Key;
    // Only the third column and "SNr" sort; a click on any other header returns before any state
    // changes. "SNr" sorts by the record key "SSNr".
    if (column == kThirdColumn)
        order = columns_[kThirdColumn].field == "BugNr" ? Order::BowNumber : Order::YachtName;
    else if (columns_.at(static_cast<std::size_t>(column)).field != "SNr")
        return;
    // The old order is kept so that a failed write of the bow sort keys can put it back.
    const Order previousOrder = order_;
    const bool previousDescending = descending_, previousSorted = sorted_;
    // A second click on the header of the current order flips the direction; another header, or
    // the first sort, starts ascending. Example: SNr, SNr, Yachtname gives ascending, descending,
    // ascending.
    descending_ = sorted_ && order_ == order ? !descending_ : false;
    order_ = order;
    sorted_ = true;
    if (order_ == Order::BowNumber) {
        bool written = true;
        if (RunGuarded)
            written = RunGuarded(kBowSortError, [this] { writeBowSortKeys(); });
        else
            writeBowSortKeys();
        if (!written) {
            // The sort keys are not complete: the rows keep the order they had.
            order_ = previousOrder;
            descending_ = previousDescending;
            sorted_ = previousSorted;
        }
    }
    // In every case, including a restored order, the rows are rebuilt and sorted by order_.
    refresh();
}

// Numeric bow numbers sort by value: the sort key holds them right-aligned in six characters.
void TSeglerWahlZE::writeBowSortKeys() {
    store::View& ze = dm_.view(store::ViewId::SegZE);
    store::ViewStateGuard guard(ze);
    // All keys are read before any edit, because findKey moves the view's current record while the
    // loop edits.
    std::vector<std::string> keys;
    const int keyField = ze.field("SSNr");
    for (int row = 0; row < ze.recordCount(); ++row)
        keys.push_back(store::valueText(ze.recordAt(row).at(static_cast<std::size_t>(keyField))));
    for (const std::string& key : keys) {
        // A boat that is not found or cannot be edited keeps its old sort key.
        if (!ze.findKey({key}) || !ze.edit()) continue;
        const std::string bow = ze.asText("BugNr");
        // Only the first character is tested, so "12A" counts as numeric. Example: "7" becomes "
        // 7" and sorts before "    12", where plain text would put "12" first.
        const bool numeric = !bow.empty() && std::isdigit(static_cast<unsigned char>(bow[0]));
        ze.setText("Sort", numeric ? util::rightAligned(bow, 6) : bow);
        // A failed post is cancelled so the view leaves editing before the next record.
        if (!ze.post()) ze.cancel();
    }
}

void TSeglerWahlZE::sortRows() const {
    const store::View& ze = dm_.view(store::ViewId::SegZE);
    const char* field = order_ == Order::Key ? "SSNr" : order_ == Order::YachtName ? "YachtName" : "Sort";
    const int f = ze.field(field);
    auto text = [&](int row) { return store::valueText(ze.recordAt(row).at(static_cast<std::size_t>(f))); };
    // The comparison is on text, so numeric bow numbers sort by value only through the padded
    // "Sort" field; reversing after a stable sort also reverses the order of equal keys.
    std::stable_sort(rows_.begin(), rows_.end(), [&](int a, int b) { return text(a) < text(b); });
    if (descending_) std::reverse(rows_.begin(), rows_.end());
}

} // namespace kw::entry
