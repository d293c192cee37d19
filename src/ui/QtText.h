#pragma once

// Texts between the page models, which hold UTF-8 in std::string, and the Qt widgets.

#include <QString>

#include <string>

namespace kw::ui {

inline QString q(const std::string& text) {
    return QString::fromStdString(text);
}
inline QString q(const char* text) {
    return QString::fromUtf8(text);
}
inline std::string s(const QString& text) {
    return text.toStdString();
}

} // namespace kw::ui
