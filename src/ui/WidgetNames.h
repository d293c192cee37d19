#pragma once

#include <QString>

#include <string>

namespace kw::ui {

// Gives a new widget the object name of its control in the page model, by which the binder, the
// views and the tests find it; returns the widget for use in the same expression.
template <class W> W* named(W* widget, const std::string& name) {
    widget->setObjectName(QString::fromStdString(name));
    return widget;
}

} // namespace kw::ui
