#pragma once

#include <string>
#include <vector>

namespace kw::entry {

// The kinds of scoring and of result a class can have: the texts the class page lists (stored in
// W_Art and E_Art) and their codes (Wert_Art and Erg_Art). Class scoring and the kangaroo start share
// the code "K"; the text tells them apart.
class ClassKinds {
public:
    struct Kind {
        const char* text;
        const char* code;
    };

    static const std::vector<Kind>& scoringKinds();
    // The four result kinds; the list of the page has an empty fifth line besides.
    static const std::vector<Kind>& resultKinds();

    static std::vector<std::string> scoringTexts();
    // The result-kind lines of the page, the empty fifth one included.
    static std::vector<std::string> resultTexts();

    // Position of a stored text in its list, -1 when it is none of them.
    static int scoringPosition(const std::string& text);
    static int resultPosition(const std::string& text);

    static constexpr int kClassScoring = 0;
    static constexpr int kKangaroo = 3;
    static constexpr int kRankResult = 0;
    static constexpr int kStoppedTimeResult = 1;
};

} // namespace kw::entry
