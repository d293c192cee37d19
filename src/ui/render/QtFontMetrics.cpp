#include "ui/render/QtFontMetrics.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QString>

namespace kw::ui {

namespace {

// Measured at ten times the size and without hinting, so that rounding to whole pixels does not
// change the widths.
// One point of the font is kScale pixels.
constexpr double kScale = 10.0;

QFont measuringFont(const lists::FontSpec& spec) {
    QFont font = listFont(spec);
    font.setPixelSize(int(spec.sizePt * kScale + 0.5));
    return font;
}

double pixelsToMm(double pixels) {
    return pixels / kScale * lists::kMmPerPt;
}

} // namespace

QFont listFont(const lists::FontSpec& spec) {
    const char* family = spec.family == lists::FontFamily::Serif  ? "Liberation Serif"
                         : spec.family == lists::FontFamily::Mono ? "Liberation Mono"
                                                                  : "Liberation Sans";
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(spec.sizePt);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleHint(spec.family == lists::FontFamily::Mono    ? QFont::TypeWriter
                      : spec.family == lists::FontFamily::Serif ? QFont::Serif
                                                                : QFont::SansSerif);
    return font;
}

QtFontMetrics::QtFontMetrics() = default;

const QFontMetricsF& QtFontMetrics::metricsOf(const lists::FontSpec& spec) const {
    for (const auto& [font, metrics] : cache_)
        if (font == spec) return *metrics;
    cache_.emplace_back(spec, std::make_unique<QFontMetricsF>(measuringFont(spec)));
    return *cache_.back().second;
}

double QtFontMetrics::textWidthMm(const lists::FontSpec& spec, std::string_view text) const {
    return pixelsToMm(
        metricsOf(spec).horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))));
}

double QtFontMetrics::lineHeightMm(const lists::FontSpec& spec) const {
    const QFontMetricsF& m = metricsOf(spec);
    return pixelsToMm(m.ascent() + m.descent());
}

} // namespace kw::ui
