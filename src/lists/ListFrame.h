#pragma once

#include "lists/FrameData.h"
#include "lists/ReportEngine.h"
#include "store/ClassCodes.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kw::platform {
class MessageBox;
}

namespace kw::lists {

// Tells the operator once per print run about a logo or banner picture that cannot be printed.
class PictureNotices {
public:
    explicit PictureNotices(platform::MessageBox& messages) : messages_(messages) {}
    // True when the picture can be printed; otherwise the message is shown the first time.
    bool bannerUsable(const std::string& path);
    bool logoUsable(const std::string& path);

private:
    bool usable(const std::string& path, const std::string& message);
    platform::MessageBox& messages_;
    std::set<std::string> told_;
};

// The result-style page header of a list.
struct HeaderSpec {
    std::string title;           // the list title below the event name
    bool organiserBlock = false; // the full organiser block on the first page
    std::string scoringKind;     // the scoring-kind caption of the class
    std::string pointSystem;     // "Low-Point-System" or "Bonuspunkt-System"
    bool rankingList = false;    // the class scores ranking-list points
    float rankingFactor = 0;     // Q_Fakt
};

// The form of the header of the prize-giving and press lists: a first line in place of the event
// name (12 pt, the title then 14 pt) and the organiser block on every page.
struct HeaderForm {
    std::string eventLine; // empty: the event name
    bool blockOnEveryPage = false;
};

// The office-style page header of the check lists, the club list and the fee list: print time and
// page number, the list title, the event name, the lines of the selected classes and a line of
// fill-in labels.
struct OfficeHeaderSpec {
    using Part = std::function<void(BandCanvas&, const BandContext&, double top)>;
    std::string title;
    std::vector<std::string> classNames; // the selected classes in class-number order; none: no class lines
    std::string pageCaption = "Seite: ";
    // The fill-in line at `top`; without it the event date at the left and the organiser's club at
    // the right.
    Part fillIn;
    double fillInHeight = 5;
    // A block below the fill-in line on the first page only.
    Part firstPageBlock;
    double firstPageBlockHeight = 0;
};

// The frame every list shares: margins, page header, advertising banner and program footer.
class ListFrame {
public:
    static constexpr double kFullHeaderHeight = 38.6;
    static constexpr double kShortHeaderHeight = 20.4;
    static constexpr double kShortHeaderVerticalLogo = 23.8;
    static constexpr const char* kProgramLine = "\" Kielwasser \"  Version 4.7b";

    ListFrame(const FrameData& data, PictureNotices& notices) : data_(data), notices_(notices) {}

    const FrameData& data() const { return data_; }
    // A page set-up with the top and bottom margins widened by the regatta's extra margins.
    PageSetup withMargins(PageSetup setup) const;
    Band resultHeader(const HeaderSpec& desc, const HeaderForm& form = {}) const;
    Band officeHeader(const OfficeHeaderSpec& header) const;
    // The banner band at the foot of every page (19.0 mm on the landscape result lists).
    Band bannerFooter(bool tall) const;
    // The centred program line with its rule, after the last summary band.
    Band programFooter() const;

    // The compact header line of the first page and of later pages.
    std::string shortLine(const HeaderSpec& desc, bool firstPage) const;
    // Size of the logo box by its shape.
    struct Size {
        double width, height;
    };
    Size logoSize() const;

private:
    const FrameData& data_;
    PictureNotices& notices_;
};

// The two class lines of the office header: the names joined by ",  ", the first line taking names
// while it stays within 75 characters.
std::pair<std::string, std::string> classLines(const std::vector<std::string>& names);

std::string scoringKindText(const Captions& captions, store::ScoringKind scoringKind, bool kangaroo,
                            bool groupScoring, bool finalSeries);
std::string pointSystemText(store::PointsSystem pointsSystem);

} // namespace kw::lists
