/*
 * Estimates text size as the UTF-8 character count times a per-character share of the point size,
 * converted from points to millimetres.
 */
#include "lists/FontMetrics.h"

#include "util/Utf8.h"

namespace kw::lists {

double EstimatedFontMetrics::textWidthMm(const FontSpec& font, std::string_view text) const {
    const double perChar = font.family == FontFamily::Mono ? 0.6 : 0.5;
    return double(util::characterCount(text)) * perChar * font.sizePt * kMmPerPt;
}

double EstimatedFontMetrics::lineHeightMm(const FontSpec& font) const {
    return 1.15 * font.sizePt * kMmPerPt;
}

} // namespace kw::lists
