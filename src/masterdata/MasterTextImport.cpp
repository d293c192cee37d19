#include "masterdata/MasterTextImport.h"

#include "store/View.h"
#include "util/Padding.h"
#include "util/Windows1252.h"

#include <vector>

namespace kw::masterdata {

namespace {

std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        out.push_back(util::trimBlanks(line.substr(start, tab == std::string::npos ? tab : tab - start)));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return out;
}

template <typename Fill>
MasterTextImport::Outcome importLines(std::istream& in, store::View& view, Fill fill) {
    MasterTextImport::Outcome outcome;
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string line = util::utf8OrWindows1252ToUtf8(raw);
        if (util::isBlank(line) || line.front() == '#') continue;
        bool ok = false;
        try {
            if (view.insert()) {
                ok = fill(view, cells(line)) && view.post();
                if (!ok && view.isEditing()) view.cancel();
            }
        } catch (const store::StoreError&) {
            if (view.isEditing()) view.cancel();
            ok = false;
        }
        if (ok) {
            ++outcome.stored;
        } else {
            if (outcome.refused++ == 0)
                outcome.firstRefusedLine = "line " + std::to_string(lineNumber) + ": " + line;
        }
    }
    return outcome;
}

std::string cell(const std::vector<std::string>& c, std::size_t i) {
    return i < c.size() ? c[i] : std::string();
}

} // namespace

MasterTextImport::Outcome MasterTextImport::importClubs(std::istream& in, store::View& clubs) {
    return importLines(in, clubs, [](store::View& v, const std::vector<std::string>& c) {
        v.setText("Club", cell(c, 0));
        v.setText("DSVNr", cell(c, 1));
        v.setText("ClubName", cell(c, 2));
        v.setText("Bemerkung", cell(c, 3));
        return true;
    });
}

MasterTextImport::Outcome MasterTextImport::importBoatTypes(std::istream& in, store::View& boats) {
    return importLines(in, boats, [](store::View& v, const std::vector<std::string>& c) {
        int yardstick = 0;
        if (!store::parseInteger(cell(c, 1), yardstick)) return false;
        v.setText("Boot", cell(c, 0));
        v.setInt("Yst", yardstick);
        v.setText("AB", cell(c, 2));
        v.setText("Def", cell(c, 3));
        v.setText("Kategorie", cell(c, 4));
        v.setText("Bemerkung", cell(c, 5));
        v.setText("Aktiv", cell(c, 6) == "-" ? std::string() : std::string("x"));
        return true;
    });
}

} // namespace kw::masterdata
