/*
 * Builds the bands that every list shares: the result-style and office-style page headers, the
 * advertising banner footer and the program footer. It also holds the helpers that word the class
 * lines and the scoring captions. The header and banner bands decide per page in beforePrint,
 * which sets the band height or skips the band, and print then draws from that decision. The
 * result header passes its decision through state shared between its two lambdas, so beforePrint
 * must run before print on each page. PictureNotices remembers every path it has already reported,
 * so each missing picture produces one message per notices object.
 */
#include "lists/ListFrame.h"

#include "lists/PictureFile.h"
#include "platform/MessageBox.h"
#include "util/DecimalText.h"
#include "util/Padding.h"
#include "util/Utf8.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kw::lists {

namespace {

constexpr FontSpec kTitleFont{FontFamily::Serif, 14, true};
constexpr FontSpec kSubtitleFont{FontFamily::Serif, 12, true};
constexpr FontSpec kSmall{FontFamily::Sans, 9};
constexpr FontSpec kBlock{FontFamily::Sans, 9};
constexpr FontSpec kClubName{FontFamily::Sans, 10};
constexpr FontSpec kProgram{FontFamily::Sans, 7};
constexpr FontSpec kOfficeTitle{FontFamily::Serif, 16, true};
constexpr FontSpec kOfficeEvent{FontFamily::Sans, 11, true};
constexpr FontSpec kClassLine{FontFamily::Sans, 12, true};
constexpr FontSpec kFillIn{FontFamily::Sans, 10, true};

} // namespace

// A picture of a recognised kind is usable. For any other path, the second value returned by
// set::insert shows whether the path is new, so each path raises at most one message.
bool PictureNotices::usable(const std::string& path, const std::string& message) {
    if (pictureKindOf(path) != PictureKind::None) return true;
    if (told_.insert(path).second) messages_.information(message);
    return false;
}

bool PictureNotices::bannerUsable(const std::string& path) {
    if (path.empty()) return false;
    return usable(path, "Die Werbegrafik für den unteren Seitenrand\r" + path + "\r" +
                            "wurde nicht gefunden!" + "\r" +
                            "Bitte wählen Sie unter \"Optionen > Listendruck\" eine Grafikdatei.");
}

bool PictureNotices::logoUsable(const std::string& path) {
    if (path.empty()) return false;
    return usable(path, "Die Grafik für den oberen linken Seitenrand\r" + path + "\r" +
                            "wurde nicht gefunden oder ist keine Grafikdatei (BMP, PNG, JPEG)!" + "\r" +
                            "Bitte wählen Sie unter \"Optionen > Listendruck\" eine Grafikdatei.");
}

// The extra margins are added only when MarginsErweit is set; otherwise the set-up passes through
// unchanged.
PageSetup ListFrame::withMargins(PageSetup setup) const {
    if (data_.MarginsErweit) {
        setup.top += data_.TopMargin;
        setup.bottom += data_.BottomMargin;
    }
    return setup;
}

// Any GrafikForm other than 2 or 3 gets the square 19.6 box.
ListFrame::Size ListFrame::logoSize() const {
    switch (data_.GrafikForm) {
    case 2:
        return {23.8, 14.6};
    case 3:
        return {19.6, 23.8};
    default:
        return {19.6, 19.6};
    }
}

// Later pages keep only the date and the club abbreviation, 13 blanks apart.
std::string ListFrame::shortLine(const HeaderSpec& desc, bool firstPage) const {
    const Captions captions = data_.captions();
    if (!firstPage) return data_.RegDatum + util::blanks(13) + data_.club.Abkuerzung;
    return data_.RegDatum + util::blanks(8) + desc.scoringKind + util::blanks(9) + captions(24) + " " +
           data_.WfLeiter + util::blanks(7) + data_.club.Abkuerzung;
}

Band ListFrame::resultHeader(const HeaderSpec& desc, const HeaderForm& form) const {
    Band band;
    band.height = kFullHeaderHeight;
    // Decided per page: whether a logo prints and which of the two header forms the page gets.
    struct PageState {
        bool logo = false;
        bool full = false;
    };
    // Both lambdas hold the same state through the shared pointer, so what beforePrint decides for
    // a page is what print draws on that page.
    auto state = std::make_shared<PageState>();
    band.beforePrint = [this, desc, form, state](Band& b, const BandContext& ctx) {
        // This check runs on every page, but a missing logo is reported only once.
        state->logo = data_.Grafik && notices_.logoUsable(data_.logoPath);
        state->full = desc.organiserBlock && (ctx.firstPage || form.blockOnEveryPage);
        // The full header is 38.6 high. Otherwise the short header is 23.8 when a vertical logo
        // (form 3, 23.8 tall) prints, so the logo fits, and 20.4 in every other case.
        if (state->full)
            b.height = kFullHeaderHeight;
        else
            b.height = state->logo && data_.GrafikForm == 3 ? kShortHeaderVerticalLogo : kShortHeaderHeight;
        return true;
    };
    band.print = [this, desc, form, state](BandCanvas& c, const BandContext& ctx) {
        const Captions captions = data_.captions();
        const double w = c.width();
        c.text(w - 60, 0, 60, data_.timestamp, kSmall, Align::Right, "timestamp");
        c.text(w - 60, 3.6, 60, captions(38) + std::to_string(ctx.page), kSmall, Align::Right, "page");
        if (state->logo) {
            const Size size = logoSize();
            c.picture(0, 0, size.width, size.height, data_.logoPath);
        }
        // Without an event line, the event name takes the 14 pt title font and the list title the
        // 12 pt font below it. With an event line the sizes swap and the title moves up to 6.
        if (form.eventLine.empty()) {
            c.text(25, 0, w - 50, data_.RegName, kTitleFont, Align::Center, "event");
            c.text(25, 7, w - 50, desc.title, kSubtitleFont, Align::Center, "title");
        } else {
            c.text(25, 0, w - 50, form.eventLine, kSubtitleFont, Align::Center, "event");
            c.text(25, 6, w - 50, desc.title, kTitleFont, Align::Center, "title");
        }
        if (state->full) {
            const double step = 4.2;
            double y = 14;
            // With a referee, the race-officer line moves up to second place and the referee fills
            // the third line. Without one, the venue comes second and the race officer third.
            const std::string secondLine =
                data_.Schiedsrichter ? captions(24) + data_.WfLeiter : captions(49) + " " + data_.club.Revier;
            const std::string thirdLine =
                data_.Schiedsrichter ? captions(102) + data_.SchiedsrName : captions(24) + data_.WfLeiter;
            // Ranking-list classes show the scoring kind together with the ranking factor to two
            // decimals.
            const std::string scoring = desc.rankingList ? captions(36) + desc.scoringKind + " / " +
                                                               util::decimalText(desc.rankingFactor, 2)
                                                         : captions(26) + desc.scoringKind;
            // Beside the logo, not over it.
            const double left = state->logo ? logoSize().width + 3 : 0;
            for (const std::string& line : {captions(12) + data_.RegDatum, secondLine, thirdLine,
                                            captions(25) + desc.pointSystem, scoring}) {
                c.text(left, y, w * 0.6 - left, line, kBlock, Align::Left, "organiser");
                y += step;
            }
            // The club column starts again at 14, at 62 percent of the width.
            y = 14;
            const double x = w * 0.62;
            c.text(x, y, w - x, captions(77) + " " + data_.club.Abkuerzung, kBlock, Align::Left, "club");
            c.text(x, y += step, w - x, util::cutToCharacters(data_.club.Name, 40), kClubName, Align::Left,
                   "club");
            c.text(x, y += step, w - x, data_.club.Strasse, kBlock, Align::Left, "club");
            c.text(x, y += step, w - x, data_.club.Ort, kBlock, Align::Left, "club");
            c.text(x, y += step, w - x, data_.club.Tel, kBlock, Align::Left, "club");
            return;
        }
        // The short line uses 10 pt beside a logo and 11 pt otherwise.
        const FontSpec font{FontFamily::Sans, state->logo ? 10.0 : 11.0};
        std::string line = shortLine(desc, ctx.firstPage);
        const double widthMm = c.metrics().textWidthMm(font, line);
        // Only on a first page with a logo and a line wider than 143 mm, leading blanks push the
        // centred text right. For example, 160 mm gives 160/25.4*96 ≈ 604.7 pixels and
        // (604.7-540)/4 ≈ 16 blanks; the count is clamped to 0..255.
        if (ctx.firstPage && state->logo && widthMm > 143) {
            const double pixels = widthMm / 25.4 * 96;
            line = util::blanks(std::size_t(std::clamp(int(std::lround((pixels - 540) / 4)), 0, 255))) + line;
        }
        c.text(0, 14, w, line, font, Align::Center, "shortline");
    };
    return band;
}

// Once a name has gone to the second line, every later name follows it there, so the order is
// kept. For example, with 70 characters on the first line, a 2-character name gives 70+2+4 = 76 >
// 75 and goes to the second line.
std::pair<std::string, std::string> classLines(const std::vector<std::string>& names) {
    std::string first, second;
    for (const std::string& name : names) {
        const std::size_t length = util::characterCount(name);
        if (second.empty() && util::characterCount(first) + length + 4 <= 75)
            first += (first.empty() ? "" : ",  ") + name;
        else
            second += (second.empty() ? "" : ",  ") + name;
    }
    return {first, second};
}

Band ListFrame::officeHeader(const OfficeHeaderSpec& header) const {
    const auto [first, second] = classLines(header.classNames);
    constexpr double kEventTop = 9, kClassTop = 13.5, kClassStep = 5.5;
    const int classLineCount = first.empty() ? 0 : second.empty() ? 1 : 2;
    // Each class line moves the fill-in line down by 5.5. With two lines, fillInTop = 13.5+11+0.5
    // = 25, rule = 30 with the default 5, and the band is 31 high.
    const double fillInTop = kClassTop + classLineCount * kClassStep + 0.5;
    const double rule = fillInTop + header.fillInHeight;
    Band band;
    band.height = rule + 1;
    const double plain = band.height;
    // The first-page block adds its height only on the first page, and only when a block is given.
    band.beforePrint = [header, plain](Band& b, const BandContext& ctx) {
        b.height = plain + (ctx.firstPage && header.firstPageBlock ? header.firstPageBlockHeight : 0);
        return true;
    };
    // Copies of the two class lines are captured, so the band stays valid after this call returns.
    band.print = [this, header, first = first, second = second, fillInTop, rule](BandCanvas& c,
                                                                                 const BandContext& ctx) {
        const double w = c.width();
        c.text(0, 0, 80, "Gedruckt:  " + data_.timestamp, kSmall, Align::Left, "timestamp");
        c.text(w - 40, 0, 40, header.pageCaption + std::to_string(ctx.page), kSmall, Align::Right, "page");
        c.text(0, 3, w, header.title, kOfficeTitle, Align::Center, "title");
        c.text(0, kEventTop, w, data_.RegName, kOfficeEvent, Align::Center, "event");
        if (!first.empty()) c.text(0, kClassTop, w, first, kClassLine, Align::Center, "classline");
        if (!second.empty())
            c.text(0, kClassTop + kClassStep, w, second, kClassLine, Align::Center, "classline");
        // A given fillIn replaces the default line of event date and club abbreviation.
        if (header.fillIn) {
            header.fillIn(c, ctx, fillInTop);
        } else {
            c.text(0, fillInTop, w * 0.6, "Veranstaltungs-Datum: " + data_.RegDatum, kFillIn, Align::Left,
                   "fillin");
            c.text(w * 0.6, fillInTop, w * 0.4, data_.club.Abkuerzung, kFillIn, Align::Right, "fillin");
        }
        c.line(0, rule, w, rule, 0.2);
        // The block starts 1 below the rule, in the height that beforePrint added.
        if (ctx.firstPage && header.firstPageBlock) header.firstPageBlock(c, ctx, rule + 1);
    };
    return band;
}

Band ListFrame::bannerFooter(bool tall) const {
    Band band;
    band.height = tall ? 19.0 : 13.2;
    // Returning false skips the band when the banner is switched off or its file is not usable.
    band.beforePrint = [this](Band&, const BandContext&) {
        return data_.WerbeGraf && notices_.bannerUsable(data_.bannerPath);
    };
    band.print = [this](BandCanvas& c, const BandContext&) {
        // The picture starts 0.5 below the band's top and fills the rest of the band.
        c.picture(0, 0.5, c.width(), c.height() - 0.5, data_.bannerPath);
    };
    return band;
}

Band ListFrame::programFooter() const {
    Band band;
    band.height = 6;
    band.print = [](BandCanvas& c, const BandContext&) {
        // The text is measured with the canvas metrics, so the rule can run 4 past each end of the
        // centred text.
        const double textWidth = c.metrics().textWidthMm(kProgram, kProgramLine);
        const double left = (c.width() - textWidth) / 2;
        c.line(left - 4, 2, left + textWidth + 4, 2, 0.15);
        c.text(0, 2.5, c.width(), kProgramLine, kProgram, Align::Center, "program");
    };
    return band;
}

// Group scoring takes precedence over the final series, and both take precedence over the scoring
// kind. Kinds not listed fall back to caption 104 for kangaroo classes and to 30 otherwise.
std::string scoringKindText(const Captions& captions, store::ScoringKind scoringKind, bool kangaroo,
                            bool groupScoring, bool finalSeries) {
    if (groupScoring) return captions(35);
    if (finalSeries) return "MO-Finale";
    switch (scoringKind) {
    case store::ScoringKind::Yardstick:
        return captions(31);
    case store::ScoringKind::YardstickCurrent:
        return captions(32);
    case store::ScoringKind::OrcTimeOnTime:
        return captions(33);
    case store::ScoringKind::OrcTimeOnDistance:
        return captions(34);
    default:
        break;
    }
    return captions(kangaroo ? 104 : 30);
}

// Every points system other than BonusPoint prints as Low-Point.
std::string pointSystemText(store::PointsSystem pointsSystem) {
    return pointsSystem == store::PointsSystem::BonusPoint ? "Bonuspunkt-System" : "Low-Point-System";
}

} // namespace kw::lists
