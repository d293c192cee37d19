#pragma once

#include "lists/Document.h"

#include <string_view>

namespace kw::lists {

// Text widths as the lists measure them. The program and the command-line tool measure with the
// real type faces; tests use the fixed estimate below, so that their layouts do not depend on the
// fonts of the machine.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Width of a UTF-8 text in millimetres.
    virtual double textWidthMm(const FontSpec& font, std::string_view text) const = 0;
    // Height of one line of the font in millimetres (ascent plus descent).
    virtual double lineHeightMm(const FontSpec& font) const = 0;
};

// Every character half the font size wide (three fifths for the fixed-pitch face), lines 1.15
// times the font size high.
class EstimatedFontMetrics : public FontMetrics {
public:
    double textWidthMm(const FontSpec& font, std::string_view text) const override;
    double lineHeightMm(const FontSpec& font) const override;
};

constexpr double kMmPerPt = 25.4 / 72.0;

} // namespace kw::lists
