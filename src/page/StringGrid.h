#pragma once

#include "page/Grid.h"

#include <string>
#include <vector>

namespace kw::page {

// A grid of texts the page model fills itself (no table view behind it). The first fixedRows()
// rows are heading rows. Each column has an alignment for its cells.
class StringGrid : public Grid {
public:
    enum class Align { Left, Right, Center };

    using Grid::Grid;

    int rowCount() const { return int(cells_.size()); }
    int columnCount() const { return int(align_.size()); }
    int fixedRows() const { return fixedRows_; }
    // The text of a cell; "" outside the grid.
    const std::string& cell(int row, int column) const;
    const std::vector<std::string>& row(int row) const { return cells_.at(std::size_t(row)); }
    Align alignment(int column) const { return align_.at(std::size_t(column)); }

    // New contents: rows of texts (shorter rows are filled with empty cells), the number of heading
    // rows, and the alignment of each column.
    void setContents(std::vector<std::vector<std::string>> rows, int fixedRows, std::vector<Align> align);
    void clear();

    // ---- for the view: incremented by every change of the contents, so the view knows when to redraw
    int generation() const { return generation_; }

private:
    std::vector<std::vector<std::string>> cells_;
    std::vector<Align> align_;
    int fixedRows_ = 0;
    int generation_ = 0;
};

} // namespace kw::page
