/*
 * Converts the "Fenster" text of a window to numbers and back, and lays those numbers over a
 * window's designed geometry.
 */
#include "shell/WindowPosition.h"

#include <charconv>

namespace kw::shell {

WindowPosition WindowPosition::parse(std::string_view text) {
    WindowPosition position;
    // Each comma part is trimmed of spaces; reading stops after five numbers, at an empty or
    // non-numeric part, or at the last part, so "10, 20,x,5" gives 10 and 20.
    while (!text.empty() && position.numbers_.size() < 5) {
        const auto comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size()) break;
        position.numbers_.push_back(value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return position;
}

std::string WindowPosition::textOf(const WindowGeometry& g) {
    return std::to_string(g.left) + "," + std::to_string(g.top) + "," + std::to_string(g.width) + "," +
           std::to_string(g.height) + "," + std::to_string(g.state);
}

WindowGeometry WindowPosition::appliedTo(WindowGeometry designed, bool resizable) const {
    int* const fields[] = {&designed.left, &designed.top, &designed.width, &designed.height, &designed.state};
    const std::size_t settable = resizable ? 5 : 2;
    for (std::size_t i = 0; i < numbers_.size() && i < settable; ++i)
        *fields[i] = numbers_[i];
    // A state outside 0 to 2 becomes normal: "0,0,640,480,7" on a resizable window gives state 0.
    if (designed.state < 0 || designed.state > 2) designed.state = 0;
    return designed;
}

} // namespace kw::shell
