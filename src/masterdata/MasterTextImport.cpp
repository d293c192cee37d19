/*
 * Reads tab-separated lines into the club or boat-type file, one record per line, through the
 * page's view. The shared importLines template handles what both kinds have in common: line
 * endings, encoding, skipped lines, insert and post, and counting what was refused. A per-kind
 * lambda splits each line into cells and fills the fields. A store error other than a duplicate
 * key ends the whole import, while any other failure refuses only its own line.
 */
#include "masterdata/MasterTextImport.h"

#include "store/View.h"
#include "util/Padding.h"
#include "util/Utf8.h"
#include "util/Windows1252.h"

#include <vector>

namespace kw::masterdata {

namespace {

// Splits at every tab and passes each cell through trimBlanks, so empty cells keep their place:
// "A\t\tB" gives "A", "" and "B". A line without tabs gives one cell.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        // When no tab is left, npos as the length takes the rest of the line.
        out.push_back(util::trimBlanks(line.substr(start, tab == std::string::npos ? tab : tab - start)));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return out;
}

// Stores a text in a field; false, and nothing stored, when it is longer than the field.
bool put(store::View& view, const char* field, const std::string& value) {
    const int width = view.layout().field(view.field(field)).width;
    if (width > 0 && util::characterCount(value) > static_cast<std::size_t>(width)) return false;
    view.setText(field, value);
    return true;
}

template <typename Fill>
MasterTextImport::Outcome importLines(std::istream& in, store::View& view, Fill fill) {
    MasterTextImport::Outcome outcome;
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        // Counted before the skip tests, so the reported numbers are the line numbers of the file,
        // comments and blank lines included.
        ++lineNumber;
        // Strips the carriage return left by CRLF line endings, which getline keeps.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string line = util::utf8OrWindows1252ToUtf8(raw);
        if (util::isBlank(line) || line.front() == '#') continue;
        bool ok = false;
        try {
            if (view.insert()) {
                // A failed insert leaves ok false, so that line is refused as well.
                ok = fill(view, cells(line)) && view.post();
                if (!ok && view.isEditing()) view.cancel();
            }
        } catch (const store::KeyViolation&) {
            // A second record of the same key: the line is refused.
            if (view.isEditing()) view.cancel();
            // Caught ahead of StoreError, so a duplicate refuses only its line instead of ending
            // the import.
            ok = false;
        } catch (const store::StoreError&) {
            // The file cannot be written (a full disk): no line after it can be stored either.
            if (view.isEditing()) view.cancel();
            throw;
        }
        if (ok) {
            ++outcome.stored;
        } else {
            // Only the first refused line is kept in full, while every refusal is counted.
            if (outcome.refused++ == 0)
                outcome.firstRefusedLine = "line " + std::to_string(lineNumber) + ": " + line;
            if (outcome.refusedLines.size() < MasterTextImport::Outcome::kNamedLines)
                outcome.refusedLines.push_back(lineNumber);
        }
    }
    return outcome;
}

std::string cell(const std::vector<std::string>& c, std::size_t i) {
    return i < c.size() ? c[i] : std::string();
}

} // namespace

std::string MasterTextImport::Outcome::refusedText() const {
    if (refused == 0) return {};
    std::string text = ", " + std::to_string(refused) + " refused (";
    if (refused > 1) {
        text += "lines ";
        for (std::size_t i = 0; i < refusedLines.size(); ++i)
            text += (i ? ", " : "") + std::to_string(refusedLines[i]);
        if (static_cast<std::size_t>(refused) > refusedLines.size()) text += ", ...";
        text += "; ";
    }
    return text + "first " + firstRefusedLine + ")";
}

MasterTextImport::Outcome MasterTextImport::importClubs(std::istream& in, store::View& clubs) {
    return importLines(in, clubs, [](store::View& v, const std::vector<std::string>& c) {
        // A missing cell stores an empty text. The first field that is too long stops the chain
        // and refuses the line.
        return put(v, "Club", cell(c, 0)) && put(v, "DSVNr", cell(c, 1)) && put(v, "ClubName", cell(c, 2)) &&
               put(v, "Bemerkung", cell(c, 3));
    });
}

MasterTextImport::Outcome MasterTextImport::importBoatTypes(std::istream& in, store::View& boats) {
    return importLines(in, boats, [](store::View& v, const std::vector<std::string>& c) {
        int yardstick = 0;
        // A yardstick that does not parse as an integer refuses the line before any field is set.
        if (!store::parseInteger(cell(c, 1), yardstick)) return false;
        v.setInt("Yst", yardstick);
        return put(v, "Boot", cell(c, 0)) && put(v, "AB", cell(c, 2)) && put(v, "Def", cell(c, 3)) &&
               put(v, "Kategorie", cell(c, 4)) && put(v, "Bemerkung", cell(c, 5)) &&
               put(v, "Aktiv", cell(c, 6) == "-" ? std::string() : std::string("x"));
    });
}

} // namespace kw::masterdata
