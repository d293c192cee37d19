/*
 * Holds rows of text the page fills, each padded or cut to one cell per alignment entry; new
 * contents bump generation and clear the current row.
 */
#include "page/StringGrid.h"

namespace kw::page {

const std::string& StringGrid::cell(int row, int column) const {
    // Static, so the reference returned for an out-of-range cell stays valid.
    static const std::string empty;
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return empty;
    return cells_[std::size_t(row)][std::size_t(column)];
}

void StringGrid::setContents(std::vector<std::vector<std::string>> rows, int fixedRows,
                             std::vector<Align> align) {
    for (auto& r : rows)
        r.resize(align.size());
    cells_ = std::move(rows);
    align_ = std::move(align);
    fixedRows_ = fixedRows;
    ++generation_;
    setCurrentRow(-1);
    changed();
}

void StringGrid::clear() {
    setContents({}, 0, {});
}

} // namespace kw::page
