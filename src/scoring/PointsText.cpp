/*
 * Turns scoring values into the texts that are written back and printed. Race points get a
 * trailing marker letter chosen by code, and discarded races are shown in brackets. The legend is
 * assembled from the flags the scoring run set.
 */
#include "scoring/PointsText.h"

#include "util/DecimalText.h"

#include <cmath>

namespace kw::scoring {

char PointsText::marker(const RaceResult& r) {
    // ZFP is marked whether or not anything is entered. RDG, SCP and DPI get their letter only
    // when Redress is above -1, and otherwise get a blank.
    if (r.Code == PenaltyCode::ZFP) return 'z';
    if (r.Redress > -1.0f) {
        if (r.Code == PenaltyCode::RDG) return 'w';
        if (r.Code == PenaltyCode::SCP) return 's';
        if (r.Code == PenaltyCode::DPI) return 'd';
    }
    return ' ';
}

std::string PointsText::raceText(const RaceResult& r) {
    // A negative value marks a discarded race. The sign is dropped and the value bracketed, so -7
    // becomes " (7,0)" followed by the marker.
    if (r.Points < 0) return " (" + util::pointsText(std::fabs(r.Points)) + ")" + marker(r);
    return util::pointsText(r.Points) + marker(r);
}

std::string PointsText::totalText(float total) {
    return util::pointsText(total);
}

std::string PointsText::rankingText(float points) {
    return util::fixedPointText(points, 7, 2);
}

std::string PointsText::legend(const LegendFlags& flags, bool english) {
    struct Line {
        LegendFlag flag;
        const char* german;
        const char* english;
    };
    static constexpr Line discards{LegendFlag::Discards, "( ) = Streicher", "( ) = Discards"};
    static constexpr Line redress{LegendFlag::Redress, "w = Wiedergutmachung (RDG)",
                                  "w = Redress given (RDG)"};
    static constexpr Line dpi{LegendFlag::Dpi, "d = Discretionary Penalty (DPI)",
                              "d = Discretionary Penalty (DPI)"};
    static constexpr Line penalty{LegendFlag::Penalty, "s = Wertungsstrafe (SCP)",
                                  "s = Scoring Penalty (SCP)"};
    static constexpr Line zflag{LegendFlag::ZFlag, "z = Z-Flaggenstrafe (ZFP)", "z = Z-Flag Penalty (ZFP)"};
    // The DPI line stands in for the SCP line when both are set.
    const Line* lines[] = {&discards, &redress, flags.has(LegendFlag::Dpi) ? &dpi : &penalty, &zflag};
    std::string text;
    for (const Line* line : lines) {
        if (!flags.has(line->flag)) continue;
        // The separator goes only between lines, so no flags set gives an empty text.
        if (!text.empty()) text += "\r";
        text += english ? line->english : line->german;
    }
    return text;
}

} // namespace kw::scoring
