#include "ui/render/QtFontMetrics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QString>

namespace kw::ui {

namespace {

// Measured at ten times the size and without hinting, so that rounding to whole pixels does not
// change the widths.
// One point of the font is kScale pixels.
constexpr double kScale = 10.0;

QFont measuringFont(const lists::FontSpec& desc) {
    QFont font = listFont(desc);
    font.setPixelSize(int(desc.sizePt * kScale + 0.5));
    return font;
}

double pixelsToMm(double pixels) {
    return pixels / kScale * lists::kMmPerPt;
}

// The lists are set in the Liberation fonts. Where the system does not have them (Windows), they
// come with the program in "fonts" beside it and are made known once, before the first list font.
void addShippedFonts() {
    static const bool added = [] {
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
        for (const QString& name : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(folder.filePath(name));
        return true;
    }();
    (void)added;
}

} // namespace

QFont listFont(const lists::FontSpec& desc) {
    addShippedFonts();
    const char* family = desc.family == lists::FontFamily::Serif  ? "Liberation Serif"
                         : desc.family == lists::FontFamily::Mono ? "Liberation Mono"
                                                                  : "Liberation Sans";
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(desc.sizePt);
    font.setBold(desc.bold);
    font.setItalic(desc.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleHint(desc.family == lists::FontFamily::Mono    ? QFont::TypeWriter
                      : desc.family == lists::FontFamily::Serif ? QFont::Serif
                                                                : QFont::SansSerif);
    return font;
}

QtFontMetrics::QtFontMetrics() = default;

const QFontMetricsF& QtFontMetrics::metricsOf(const lists::FontSpec& desc) const {
    for (const auto& [font, metrics] : cache_)
        if (font == desc) return *metrics;
    cache_.emplace_back(desc, std::make_unique<QFontMetricsF>(measuringFont(desc)));
    return *cache_.back().second;
}

double QtFontMetrics::textWidthMm(const lists::FontSpec& desc, std::string_view text) const {
    return pixelsToMm(
        metricsOf(desc).horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))));
}

double QtFontMetrics::lineHeightMm(const lists::FontSpec& desc) const {
    const QFontMetricsF& m = metricsOf(desc);
    return pixelsToMm(m.ascent() + m.descent());
}

} // namespace kw::ui
