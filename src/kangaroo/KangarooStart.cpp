/*
 * Builds the kangaroo start list. Each boat's yardstick, corrected when individual corrections are
 * on, is classed as missing, unusable or usable. Usable boats become lines sorted from the highest
 * yardstick down. The highest yardstick is the zero boat, and each line's start offset grows as
 * its yardstick falls below it. `readKangarooBoats` takes the entries of one primary class from
 * the Segler table, and `kangarooClass` finds the first defined class marked kangaroo.
 */
#include "kangaroo/KangarooStart.h"

#include "lists/NameFormatter.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "store/TableRows.h"
#include "util/IntegerText.h"
#include "util/Padding.h"
#include "util/TextCase.h"
#include "util/TimeText.h"
#include "util/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace kw::kangaroo {

namespace {

constexpr std::size_t kSailNoWidth = 10;
constexpr std::size_t kBoatTypeWidth = 21;
// Yardsticks are three digits, corrections one signed digit: far below what could overflow.
constexpr int kLargestYardstick = 99999;

} // namespace

// Example: " 95 " with correction "-3" and corrections on gives 92. "9a", "+95" or six digits are
// unusable. The correction is ignored when corrections are off, and a total of 0 or less is
// unusable.
BoatYardstick boatYardstick(const std::string& ystck, const std::string& ystckK, bool individualCorrection) {
    const std::string text = util::trimBlanks(ystck);
    if (text.empty()) return {YardstickState::Missing, 0};
    if (!util::isDigitsOnly(text) || text.size() > 5) return {YardstickState::Unusable, 0};
    long long y = *util::parseInteger(text);
    const std::string correction = util::trimBlanks(ystckK);
    if (individualCorrection && !correction.empty()) {
        const auto c = util::parseInteger(correction);
        if (!c || *c < -kLargestYardstick || *c > kLargestYardstick) return {YardstickState::Unusable, 0};
        y += *c;
    }
    if (y <= 0 || y > kLargestYardstick) return {YardstickState::Unusable, 0};
    return {YardstickState::Usable, int(y)};
}

// The offset is rounded half to even. For zero 110, yardstick 95 and 3600 s: 15 × 3600 = 54000
// gives 490 with rest 100; twice the rest is 200, which is over 110, so the result is 491 s.
// Inside a list, zero is the maximum yardstick, so the numerator is never negative.
int startOffset(int yardstick, int zeroYardstick, int durationSeconds) {
    if (zeroYardstick <= 0) return 0;
    const std::int64_t numerator = std::int64_t(zeroYardstick - yardstick) * durationSeconds;
    std::int64_t quotient = numerator / zeroYardstick;
    const std::int64_t twiceRest = 2 * (numerator % zeroYardstick);
    if (twiceRest > zeroYardstick || (twiceRest == zeroYardstick && quotient % 2 != 0)) ++quotient;
    return int(quotient);
}

std::string StartLine::yardstickText() const {
    return util::zeroPadded(yardstick, 3);
}

std::string StartLine::startTimeText() const {
    return util::secondsToTimeText(offset);
}

StartList computeStartList(const std::vector<KangarooBoat>& boats, const StartListSettings& settings) {
    StartList list;
    for (const KangarooBoat& b : boats) {
        const BoatYardstick y = boatYardstick(b.yardstick, b.correction, settings.individualCorrection);
        // Missing and unusable boats get no line; their trimmed sail numbers are kept for
        // reporting.
        if (y.state == YardstickState::Missing) {
            list.missing.push_back(util::trimBlanks(b.sailNo));
            continue;
        }
        if (y.state == YardstickState::Unusable) {
            list.unusable.push_back(util::trimBlanks(b.sailNo));
            continue;
        }
        StartLine line;
        line.yardstick = y.value;
        line.sailNo = util::rightAligned(util::trimBlanks(b.sailNo), kSailNoWidth);
        line.yacht = settings.yachtNames ? b.yacht : std::string();
        line.boatType = util::cutToCharacters(b.boatType, kBoatTypeWidth);
        line.helmsman = lists::formatName(b.surname, b.firstName, settings.nameStructure);
        list.zeroYardstick = std::max(list.zeroYardstick, y.value);
        list.lines.push_back(std::move(line));
    }
    // Sail numbers are compared right-aligned, so shorter numbers sort first ("  12" before "
    // 123"). A stable sort keeps the input order for full ties.
    std::stable_sort(list.lines.begin(), list.lines.end(), [](const StartLine& a, const StartLine& b) {
        if (a.yardstick != b.yardstick) return a.yardstick > b.yardstick;
        if (a.sailNo != b.sailNo) return a.sailNo < b.sailNo;
        return util::upperCase(a.yacht) < util::upperCase(b.yacht);
    });
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        StartLine& line = list.lines[i];
        line.offset = startOffset(line.yardstick, list.zeroYardstick, settings.durationSeconds);
        // Equal yardsticks get equal offsets, so only the first line of each yardstick marks a new
        // start time.
        line.firstOfTime = i == 0 || list.lines[i - 1].yardstick != line.yardstick;
    }
    return list;
}

int kangarooClass(const store::ClassParams& params) {
    for (int n = store::ClassParams::kFirstClass; n <= store::ClassParams::kLastClass; ++n)
        if (params.at(n).Defined && params.at(n).Kangaroo) return n;
    return 0;
}

std::vector<KangarooBoat> readKangarooBoats(store::DataModule& dm, int classNo) {
    std::vector<KangarooBoat> boats;
    store::TableRows segler(dm.table(store::TableId::Segler));
    for (store::RecordId id : segler.ids()) {
        if (store::EntryClasses::classNumberOfField(segler.text(id, "PKl")) != classNo) continue;
        // The values are given in the member order of `KangarooBoat`, so reordering that struct
        // would silently mix up the fields.
        boats.push_back({segler.text(id, "SNr"), segler.text(id, "YachtName"), segler.text(id, "Boot"),
                         segler.text(id, "StmName"), segler.text(id, "StmVName"), segler.text(id, "Ystck"),
                         segler.text(id, "YstckK")});
    }
    return boats;
}

} // namespace kw::kangaroo
