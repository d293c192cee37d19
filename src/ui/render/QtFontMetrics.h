#pragma once

#include "lists/FontMetrics.h"

#include <QFont>
#include <QFontMetricsF>

#include <memory>
#include <utility>
#include <vector>

namespace kw::ui {

// The type faces of the lists: Liberation Sans, Serif and Mono, which have the widths of Arial,
// Times New Roman and Courier New, so a list lays out alike on every machine.
QFont listFont(const lists::FontSpec& desc);

// Text widths measured with Qt over the Liberation fonts (a QGuiApplication must exist).
class QtFontMetrics : public lists::FontMetrics {
public:
    QtFontMetrics();
    double textWidthMm(const lists::FontSpec& font, std::string_view text) const override;
    double lineHeightMm(const lists::FontSpec& font) const override;

private:
    // The few fonts of the lists, each measured once.
    const QFontMetricsF& metricsOf(const lists::FontSpec& desc) const;
    mutable std::vector<std::pair<lists::FontSpec, std::unique_ptr<QFontMetricsF>>> cache_;
};

} // namespace kw::ui
