#pragma once

#include <string>
#include <vector>

namespace kw::page {
class DataGrid;
}

namespace kw::masterdata {

// The rows of a grid as shown: visible columns in their order with their captions, cell texts as the
// grid shows them. A numeric column (Short or Number field) is written as numbers where it can be.
struct GridContents {
    std::vector<std::string> captions;
    std::vector<bool> numeric;
    std::vector<std::vector<std::string>> rows;

    // All shown rows, or only the selected ones (in shown order).
    static GridContents of(const page::DataGrid& grid, bool selectedOnly = false);
};

// Writes grid contents to a file: an Office Open XML spreadsheet (.xlsx), an HTML table (every text
// escaped) or tab-separated text (Windows-1252, CR LF). The file is written under a temporary name in
// the target's folder and renamed into place, so the target is either as before or complete.
class GridExport {
public:
    enum class Format { Spreadsheet, Html, Text };

    // The format of a file name by the second character of its extension: "h" HTML, "x" spreadsheet,
    // anything else text.
    static Format formatOf(const std::string& path);

    // False when the file could not be written; error() then says why. No temporary file remains.
    bool write(const GridContents& contents, const std::string& path, Format format);
    const std::string& error() const { return error_; }

    // The texts of the formats, for tests and for writing into memory.
    static std::string htmlOf(const GridContents& contents, const std::string& title);
    static std::string textOf(const GridContents& contents);

private:
    bool writeSpreadsheet(const GridContents& contents, const std::string& path);
    bool writeBytes(const std::string& bytes, const std::string& path);

    std::string error_;
};

} // namespace kw::masterdata
