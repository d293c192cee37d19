/*
 * Writes a grid's visible contents as a spreadsheet, an HTML table or tab-separated text.
 * GridContents::of copies captions, numeric flags and cell texts from the grid; write picks the
 * writer by format, and both writers put the file under a temporary name next to the target and
 * rename it into place. The spreadsheet functions come from xlsx(), which binds libxlsxwriter
 * once, either by loading it at run time or through direct linking; a non-empty problem stops
 * every spreadsheet export.
 */
#include "masterdata/GridExport.h"

#include "page/DataGrid.h"
#include "platform/SharedLibrary.h"
#include "store/View.h"
#include "util/HtmlText.h"
#include "util/Windows1252.h"
#include "util/FilePaths.h"

#include <xlsxwriter.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace kw::masterdata {

namespace {

// The functions of libxlsxwriter the spreadsheet export uses. On Linux the library is loaded the first
// time a spreadsheet is written, not at every start: it brings zlib, minizip and OpenSSL's libcrypto,
// whose loading would cost every start of the command-line tool about as much as all the rest.
struct Xlsx {
    decltype(&workbook_new) workbookNew = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&workbook_add_format) addFormat = nullptr;
    decltype(&format_set_bold) setBold = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&worksheet_write_number) writeNumber = nullptr;
    decltype(&workbook_close) close = nullptr;
    decltype(&lxw_strerror) errorText = nullptr;
    std::string problem; // why the library cannot be used; empty when it can
};

#ifdef KW_XLSXWRITER_AT_RUN_TIME

// Only the first missing symbol is recorded, so problem names the earliest gap while the remaining
// functions are still looked up.
template <typename Function>
void resolve(const platform::SharedLibrary& library, const char* name, Function& function, std::string& problem) {
    function = reinterpret_cast<Function>(library.symbol(name));
    if (!function && problem.empty()) problem = library.path() + " has no " + name;
}

Xlsx loadXlsx() {
    Xlsx x;
    // Static so the library stays loaded after loadXlsx returns; the function pointers in x point
    // into it.
    static std::unique_ptr<platform::SharedLibrary> library; // loaded once, kept to the end
    library = platform::SharedLibrary::open("libxlsxwriter.so." LXW_SOVERSION, x.problem);
    // When opening fails, x comes back with every function null and problem as the open call left
    // it.
    if (!library) return x;
    resolve(*library, "workbook_new", x.workbookNew, x.problem);
    resolve(*library, "workbook_add_worksheet", x.addWorksheet, x.problem);
    resolve(*library, "workbook_add_format", x.addFormat, x.problem);
    resolve(*library, "format_set_bold", x.setBold, x.problem);
    resolve(*library, "worksheet_write_string", x.writeString, x.problem);
    resolve(*library, "worksheet_write_number", x.writeNumber, x.problem);
    resolve(*library, "workbook_close", x.close, x.problem);
    resolve(*library, "lxw_strerror", x.errorText, x.problem);
    return x;
}

#else

// Linked build: the pointers are the library's own functions and problem stays empty.
Xlsx loadXlsx() {
    return {&workbook_new,           &workbook_add_worksheet, &workbook_add_format, &format_set_bold,
            &worksheet_write_string, &worksheet_write_number, &workbook_close,      &lxw_strerror,
            {}};
}

#endif

// Built on the first call and kept; later calls, also after a failure, see the same functions and
// problem without loading again.
const Xlsx& xlsx() {
    static const Xlsx functions = loadXlsx();
    return functions;
}

std::string temporaryNameFor(const std::string& target) {
    // Atomic so exports running at the same time get distinct names: "Liste.xlsx" becomes
    // "Liste.xlsx.kwtmp0", then "Liste.xlsx.kwtmp1", always in the target's own folder.
    static std::atomic<unsigned> counter{0};
    return target + ".kwtmp" + std::to_string(counter++);
}

// The text as a number when it is one in the program's notation (comma or point as decimal mark).
bool asNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    std::string t = text;
    // Commas become points before parsing, so "12,5" reads as 12.5.
    for (char& c : t)
        if (c == ',') c = '.';
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    // Only text consumed to its end counts: "12,5 m" stops at the space and is not a number.
    return end && *end == '\0';
}

} // namespace

GridContents GridContents::of(const page::DataGrid& grid, bool selectedOnly) {
    GridContents contents;
    std::vector<int> columns;
    const auto& defs = grid.columns();
    // columns keeps the grid's own indexes of the visible columns, so cellText is asked by grid
    // column while the output is packed without hidden columns.
    for (int c = 0; c < int(defs.size()); ++c) {
        if (!defs[std::size_t(c)].visible) continue;
        columns.push_back(c);
        contents.captions.push_back(defs[std::size_t(c)].caption);
        bool numeric = false;
        // A column is numeric only when the grid has a view and the column's field is in its
        // layout as Short or Number; otherwise its cells are written as text.
        if (const store::View* v = grid.view()) {
            const int f = v->layout().fieldIndex(defs[std::size_t(c)].field);
            if (f >= 0) {
                const store::FieldType t = v->layout().field(f).type;
                numeric = t == store::FieldType::Short || t == store::FieldType::Number;
            }
        }
        contents.numeric.push_back(numeric);
    }
    std::vector<int> rows;
    if (selectedOnly) {
        // Selected rows in the order selectedRows returns them; otherwise every shown row from 0
        // to rowCount - 1.
        rows = grid.selectedRows();
    } else {
        for (int r = 0; r < grid.rowCount(); ++r)
            rows.push_back(r);
    }
    for (int r : rows) {
        std::vector<std::string> line;
        for (int c : columns)
            line.push_back(grid.cellText(r, c));
        contents.rows.push_back(std::move(line));
    }
    return contents;
}

GridExport::Format GridExport::formatOf(const std::string& path) {
    const std::string ext = util::textOf(util::pathOf(path).extension());
    // ext includes the dot, so ext[1] is the first letter after it: ".html" and ".htm" give 'h',
    // ".xlsx" gives 'x', ".txt" or no extension give text.
    const char second = ext.size() >= 2 ? char(std::tolower(static_cast<unsigned char>(ext[1]))) : '\0';
    if (second == 'h') return Format::Html;
    if (second == 'x') return Format::Spreadsheet;
    return Format::Text;
}

std::string GridExport::htmlOf(const GridContents& contents, const std::string& title) {
    std::string html = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" +
                       util::htmlEscaped(title) +
                       "</title>\r\n</head>\r\n<body>\r\n<table border=\"1\">\r\n<tr>";
    for (const std::string& caption : contents.captions)
        html += "<th>" + util::htmlEscaped(caption) + "</th>";
    html += "</tr>\r\n";
    for (const auto& row : contents.rows) {
        html += "<tr>";
        for (const std::string& cell : row)
            html += "<td>" + (cell.empty() ? std::string("&nbsp;") : util::htmlEscaped(cell)) + "</td>";
        html += "</tr>\r\n";
    }
    return html + "</table>\r\n</body>\r\n</html>\r\n";
}

std::string GridExport::textOf(const GridContents& contents) {
    auto line = [](const std::vector<std::string>& cells) {
        std::string out;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) out += '\t';
            for (char c : cells[i])
                out += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
        }
        return out + "\r\n";
    };
    std::string text = line(contents.captions);
    for (const auto& row : contents.rows)
        text += line(row);
    // The whole text is built first and converted as one piece, line ends included.
    return util::utf8ToWindows1252(text);
}

bool GridExport::write(const GridContents& contents, const std::string& path, Format format) {
    // Cleared first so error() describes only this call.
    error_.clear();
    switch (format) {
    case Format::Spreadsheet:
        return writeSpreadsheet(contents, path);
    case Format::Html:
        // The title is the file name without folder and extension: ".../Liste.html" gives "Liste".
        return writeBytes(htmlOf(contents, util::textOf(util::pathOf(path).stem())), path);
    case Format::Text:
        return writeBytes(textOf(contents), path);
    }
    // Reached only for a value outside the enum.
    return false;
}

bool GridExport::writeBytes(const std::string& bytes, const std::string& path) {
    const std::string temporary = temporaryNameFor(path);
    std::error_code ec;
    {
        std::ofstream out(util::pathOf(temporary), std::ios::binary | std::ios::trunc);
        if (!out) {
            error_ = "Die Datei kann in diesem Ordner nicht angelegt werden.";
            return false;
        }
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closing flushes the stream; the check below also catches a failure of that final write,
        // after which the temporary is removed.
        out.close();
        if (!out) {
            error_ = "Die Datei konnte nicht vollständig geschrieben werden.";
            fs::remove(util::pathOf(temporary), ec);
            return false;
        }
    }
    // The target is replaced only once the new content is complete; when the rename fails the
    // temporary is removed and the target stays as it was.
    fs::rename(util::pathOf(temporary), util::pathOf(path), ec);
    if (ec) {
        error_ = ec.message();
        fs::remove(util::pathOf(temporary), ec);
        return false;
    }
    return true;
}

bool GridExport::writeSpreadsheet(const GridContents& contents, const std::string& path) {
    const Xlsx& x = xlsx();
    // A library that did not load or lacks a function fails the export before any file is created.
    if (!x.problem.empty()) {
        error_ = "Die Tabellenkalkulations-Datei kann nicht geschrieben werden: " + x.problem;
        return false;
    }
    const std::string temporary = temporaryNameFor(path);
    std::error_code ec;
    lxw_workbook* book = x.workbookNew(temporary.c_str());
    if (!book) {
        error_ = "Die Datei kann in diesem Ordner nicht angelegt werden.";
        return false;
    }
    lxw_worksheet* sheet = x.addWorksheet(book, nullptr);
    lxw_format* bold = x.addFormat(book);
    x.setBold(bold);
    for (std::size_t c = 0; c < contents.captions.size(); ++c)
        x.writeString(sheet, 0, lxw_col_t(c), contents.captions[c].c_str(), bold);
    for (std::size_t r = 0; r < contents.rows.size(); ++r) {
        const auto& row = contents.rows[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Empty cells stay blank instead of being written as empty strings.
            if (row[c].empty()) continue;
            double number = 0;
            // A cell becomes a number only in a numeric column and when it parses whole: "12,5" is
            // stored as 12.5, "DNF" stays text.
            if (c < contents.numeric.size() && contents.numeric[c] && asNumber(row[c], number))
                x.writeNumber(sheet, lxw_row_t(r + 1), lxw_col_t(c), number, nullptr);
            else
                x.writeString(sheet, lxw_row_t(r + 1), lxw_col_t(c), row[c].c_str(), nullptr);
        }
    }
    // close writes the workbook; a failing code is turned into text by lxw_strerror and the
    // temporary is removed.
    const lxw_error result = x.close(book);
    if (result != LXW_NO_ERROR) {
        error_ = x.errorText(result);
        fs::remove(util::pathOf(temporary), ec);
        return false;
    }
    fs::rename(util::pathOf(temporary), util::pathOf(path), ec);
    if (ec) {
        error_ = ec.message();
        fs::remove(util::pathOf(temporary), ec);
        return false;
    }
    return true;
}

} // namespace kw::masterdata
