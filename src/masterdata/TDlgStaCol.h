#pragma once

#include "page/Button.h"
#include "page/CheckBox.h"
#include "page/Label.h"
#include "page/Page.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kw::page {
class DataGrid;
}

namespace kw::masterdata {

// The column choice of a master-data grid: one tick box per optional column; ticking shows, clearing
// hides the column at once. The layout of a grid (column order, visibility, widths) is kept in
// "GridView.ini" of the settings folder under a name ("StammTemp", "StaSeTemp").
//
//   TDlgStaCol dlg("TDlgStaCol", "Stamm-Datenbank...", grid, fields);
//   dlg.execute();
class TDlgStaCol : public page::Page {
public:
    page::Label LblUeberschrift{"LblUeberschrift"};
    std::vector<std::unique_ptr<page::CheckBox>> boxes;
    page::Button BtnOK{"BtnOK"};

    // `fields` are the grid's optional columns in the order the boxes show them.
    TDlgStaCol(const std::string& name, const std::string& caption, page::DataGrid& grid,
               std::vector<std::string> fields);

    void execute();
    std::function<void()> ShowModal;
    // Ticks the boxes as the grid shows its columns now.
    void showGridState();
    void BoxClick(std::size_t index);

    // "Als Standard speichern" / "Standard wiederherstellen": the grid's layout under a name.
    static bool saveLayout(const page::DataGrid& grid, const std::string& iniFile, const std::string& name);
    static bool restoreLayout(page::DataGrid& grid, const std::string& iniFile, const std::string& name);

private:
    page::DataGrid& grid_;
    std::vector<std::string> fields_;
};

} // namespace kw::masterdata
