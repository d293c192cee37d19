#pragma once

#include <istream>
#include <string>
#include <vector>

namespace kw::store {
class View;
}

namespace kw::masterdata {

// Fills a club or boat-type file from a tab-separated text (UTF-8 or Windows-1252; lines starting
// with "#" and empty lines are skipped). Every record is stored through the page's view, so the
// record rules build its key and refuse what they refuse (their message names the record). A line
// with a value longer than its field is refused whole: cut, it would name another club or boat type.
//   clubs:      abbreviation, federation number, club name, remark
//   boat types: type, yardstick, A/B, definition, category, remark ("x" active unless a sixth
//               column "-" says inactive)
class MasterTextImport {
public:
    struct Outcome {
        int stored = 0;
        int refused = 0;
        std::vector<int> refusedLines; // the numbers of the first refused lines (at most kNamedLines)
        std::string firstRefusedLine;  // "line N: ..." for the message of the caller

        static constexpr std::size_t kNamedLines = 5;
        // ", 3 refused (lines 4, 7, 9; first line 4: ...)", or "" when none was refused.
        std::string refusedText() const;
    };

    static Outcome importClubs(std::istream& in, store::View& clubs);
    static Outcome importBoatTypes(std::istream& in, store::View& boats);
};

} // namespace kw::masterdata
