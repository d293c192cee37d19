#pragma once

#include <string>
#include <string_view>

namespace kw::entry {

// Class and race numbers as the operator types them: "1" to "9", or "1" followed by "0" to "5".
// Any other text ("0", "01", "16", " 3", "") is no number.
class ClassNumberText {
public:
    // The text right-aligned in three characters, as the class selectors show it ("  3", " 12", "  A").
    static std::string shown(std::string_view text);
    // A number as the choice lists start their lines: a single digit with a blank before it.
    static std::string listNumber(int number);
};

} // namespace kw::entry
