/*
 * Lets the operator show and hide optional columns of a DataGrid, and saves or restores a grid's
 * column layout in an ini file. boxes and fields_ share indices: box i toggles the grid column of
 * fields_[i]. The static saveLayout and restoreLayout work on any grid passed in, not on the
 * dialog's state. saveLayout writes the keys Spalte1, Spalte2 and onward in the grid's order, and
 * restoreLayout reads them back until the first missing key.
 */
#include "masterdata/TDlgStaCol.h"

#include "page/DataGrid.h"
#include "util/IniFile.h"

#include <algorithm>

namespace kw::masterdata {

TDlgStaCol::TDlgStaCol(const std::string& name, const std::string& caption, page::DataGrid& grid,
                       std::vector<std::string> fields)
    : Page(name), grid_(grid), fields_(std::move(fields)) {
    setCaption(caption);
    LblUeberschrift.setCaption("Markierte Spalten werden angezeigt...");
    add(LblUeberschrift);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // Boxes are named from 1; a field the grid has no column for still gets a box, just
        // without a caption.
        boxes.push_back(std::make_unique<page::CheckBox>("ChBSpalte" + std::to_string(i + 1)));
        const int column = grid_.columnOf(fields_[i]);
        if (column >= 0) boxes.back()->setCaption(grid_.columns()[std::size_t(column)].caption);
        // Each handler captures its own index, so a click toggles the matching field.
        boxes.back()->OnClick = [this, i] { BoxClick(i); };
        add(*boxes.back());
    }
    BtnOK.setCaption("OK");
    BtnOK.OnClick = [this] { close(); };
    add(BtnOK);
}

void TDlgStaCol::showGridState() {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const int column = grid_.columnOf(fields_[i]);
        // A field missing from the grid shows as unticked.
        boxes[i]->setChecked(column >= 0 && grid_.columns()[std::size_t(column)].visible);
    }
}

void TDlgStaCol::execute() {
    showGridState();
    show();
    if (ShowModal) ShowModal();
}

void TDlgStaCol::BoxClick(std::size_t index) {
    grid_.setColumnVisible(fields_.at(index), boxes.at(index)->checked());
    grid_.contentsChanged();
}

// One key per column in the grid's order: "Spalte<n>=field,visible,width".
bool TDlgStaCol::saveLayout(const page::DataGrid& grid, const std::string& iniFile, const std::string& name) {
    util::IniFile ini = util::IniFile::load(iniFile);
    // Erasing the section first keeps keys of an earlier, longer layout from being read back as
    // extra columns.
    ini.eraseSection(name);
    int n = 1;
    for (const auto& c : grid.columns())
        ini.writeString(name, "Spalte" + std::to_string(n++),
                        c.field + "," + (c.visible ? "1" : "0") + "," + std::to_string(c.width));
    return ini.save(iniFile);
}

bool TDlgStaCol::restoreLayout(page::DataGrid& grid, const std::string& iniFile, const std::string& name) {
    const util::IniFile ini = util::IniFile::load(iniFile);
    if (!ini.hasSection(name)) return false;
    std::vector<page::DataGrid::Column> columns = grid.columns();
    std::vector<page::DataGrid::Column> ordered;
    for (int n = 1;; ++n) {
        const std::string value = ini.readString(name, "Spalte" + std::to_string(n));
        if (value.empty()) break;
        // Example "Boot,1,120": first is 4, second is 6, so the field is "Boot", it is visible,
        // and the width is 120. A value with fewer than two commas is skipped, but reading goes on
        // with the next key.
        const auto first = value.find(',');
        const auto second = first == std::string::npos ? first : value.find(',', first + 1);
        if (second == std::string::npos) continue;
        const std::string field = value.substr(0, first);
        auto it =
            std::find_if(columns.begin(), columns.end(), [&](const auto& c) { return c.field == field; });
        if (it == columns.end()) continue; // a column this grid no longer has
        it->visible = value.substr(first + 1, second - first - 1) == "1";
        const int width = std::atoi(value.c_str() + second + 1);
        // A width that does not parse (0) or lies outside 1..1999 leaves the column's current
        // width.
        if (width > 0 && width < 2000) it->width = width;
        ordered.push_back(*it);
        // Removing the matched column means a second key for the same field finds nothing and is
        // skipped.
        columns.erase(it);
    }
    // Columns the stored layout does not know keep their place at the end.
    for (const auto& c : columns)
        ordered.push_back(c);
    grid.setColumns(std::move(ordered));
    grid.contentsChanged();
    return true;
}

} // namespace kw::masterdata
