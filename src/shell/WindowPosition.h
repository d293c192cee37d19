#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kw::shell {

// Place and size of a window on the screen; state 0 normal, 1 minimised, 2 maximised.
struct WindowGeometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int state = 0;
    bool operator==(const WindowGeometry&) const = default;
};

// A window position as stored in section "Fenster" of the settings INI file: up to five whole
// numbers joined by ",": left, top, width, height, state. A shorter value sets only the numbers it
// has, in that order; reading stops at the first part that is not a number.
class WindowPosition {
public:
    static WindowPosition parse(std::string_view text);
    static std::string textOf(const WindowGeometry& geometry);

    bool empty() const { return numbers_.empty(); }
    // The window's geometry after applying this position: left and top always; width, height and
    // state only for a window with a resizable border.
    WindowGeometry appliedTo(WindowGeometry designed, bool resizable) const;

private:
    std::vector<int> numbers_;
};

} // namespace kw::shell
