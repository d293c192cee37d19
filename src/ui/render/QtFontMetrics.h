#pragma once

#include "lists/FontMetrics.h"

#include <QFont>

namespace kw::ui {

// The type faces of the lists: Liberation Sans, Serif and Mono, which have the widths of Arial,
// Times New Roman and Courier New, so a list lays out alike on every machine.
QFont listFont(const lists::FontSpec& spec);

// Text widths measured with Qt over the Liberation fonts (a QGuiApplication must exist).
class QtFontMetrics : public lists::FontMetrics {
public:
    QtFontMetrics();
    double textWidthMm(const lists::FontSpec& font, std::string_view text) const override;
    double lineHeightMm(const lists::FontSpec& font) const override;
};

} // namespace kw::ui
