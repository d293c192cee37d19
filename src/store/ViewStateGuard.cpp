/*
 * Saves a view's index, filter, filter switch, bookmark and row on construction and restores them
 * on destruction, holding display updates off in between when asked.
 */
#include "store/ViewStateGuard.h"

#include <algorithm>

namespace kw::store {

ViewStateGuard::ViewStateGuard(View& view, bool suspendDisplay)
    : view_(view), index_(view.indexName()), filter_(view.filter()), filtered_(view.filtered()),
      mark_(view.bookmark()), row_(view.rowNumber()), suspended_(suspendDisplay) {
    if (suspended_) view_.disableControls();
}

ViewStateGuard::~ViewStateGuard() {
    try {
        if (view_.isEditing()) view_.cancel();
        view_.setIndex(index_);
        view_.setFilter(filter_);
        view_.setFiltered(filtered_);
        // The bookmark comes first; failing that the saved row is used, clamped: row 9 of 6 rows
        // becomes 5.
        if (view_.isOpen() && !view_.gotoBookmark(mark_) && row_ >= 0)
            view_.moveToRow(std::min(row_, view_.recordCount() - 1));
    } catch (...) {
        // The view keeps whatever could be restored; a destructor must not throw.
    }
    if (suspended_) view_.enableControls();
}

} // namespace kw::store
