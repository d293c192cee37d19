#pragma once

#include <string>

class QWidget;

namespace kw::ui {

// Window positions as kept in section "Fenster" of the settings INI file (see
// shell/WindowPosition.h): applied to a window when it is created, read from it at exit.
class WindowPlacement {
public:
    // Sets left and top, and for a resizable window also width, height and state.
    static void apply(QWidget* window, const std::string& position, bool resizable);
    static std::string positionOf(const QWidget* window);
};

} // namespace kw::ui
