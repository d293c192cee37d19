/*
 * Moves a window to a position text from the settings and reads that text back, both through
 * shell::WindowPosition. apply takes the window's current geometry and state as the designed
 * default and lets the parsed position adjust it.
 */
#include "ui/WindowPlacement.h"

#include "shell/WindowPosition.h"

#include <QWidget>

namespace kw::ui {

namespace {
// These are the state codes of shell::WindowGeometry: 1 minimized, 2 maximized, 0 otherwise.
int stateOf(const QWidget* window) {
    if (window->isMinimized()) return 1;
    if (window->isMaximized()) return 2;
    return 0;
}
} // namespace

void WindowPlacement::apply(QWidget* window, const std::string& position, bool resizable) {
    const QRect frame = window->geometry();
    const shell::WindowGeometry designed{frame.x(), frame.y(), frame.width(), frame.height(),
                                         stateOf(window)};
    const shell::WindowGeometry g = shell::WindowPosition::parse(position).appliedTo(designed, resizable);
    window->move(g.left, g.top);
    // A fixed-size window keeps its designed size and state, and only its position moves.
    if (!resizable) return;
    window->resize(g.width, g.height);
    if (g.state == 2)
        window->setWindowState(Qt::WindowMaximized);
    else if (g.state == 1)
        window->setWindowState(Qt::WindowMinimized);
}

std::string WindowPlacement::positionOf(const QWidget* window) {
    // The normal geometry is the restored one, so a maximized window saves its restored size.
    const QRect normal = window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
    return shell::WindowPosition::textOf(
        {normal.x(), normal.y(), normal.width(), normal.height(), stateOf(window)});
}

} // namespace kw::ui
