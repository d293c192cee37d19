/*
 * Records finishers one by one on the results page's finishing-order mode and takes the last one
 * back. numberEntries() sets running_ from the ordering pass; record() and takeBackLast() then
 * advance it or step it back. For place-ranking classes, record() raises the class's
 * LastPlaceGiven, and takeBackLast() recomputes it from the places left in view Seg.
 */
#include "entry/FinishOrder.h"

#include "store/ClassParams.h"
#include "store/DataModule.h"

#include <algorithm>
#include <cstdlib>

namespace kw::entry {

store::View& FinishOrder::seg() const {
    return dm_.view(store::ViewId::Seg);
}

store::View& FinishOrder::segZE() const {
    return dm_.view(store::ViewId::SegZE);
}

void FinishOrder::numberEntries(const ResultListOrder& listOrder) {
    // When the mode is on, entries are ordered by finish and never reversed; otherwise the list
    // mode and its reverse flag apply.
    const RaceEntries::Mode mode = active_ ? RaceEntries::Mode::FinishOrder : listOrder.mode();
    running_ = entries_.orderAndNumber(mode, !active_ && listOrder.reversed());
}

void FinishOrder::record(const std::string& key) {
    store::View& ze = segZE();
    store::BulkUpdate writes(dm_);
    // An unknown key or a refused edit writes nothing and leaves running_ as it is.
    if (!ze.findKey({key}) || !ze.edit()) return;
    const int n = entries_.classNumber(ze.asText("PKl"));
    if (store::ClassParams::isClassNumber(n) && params_.at(n).ranksByPlace()) {
        // Example: with LastPlaceGiven 4, the boat gets place 5 and LastPlaceGiven becomes 5.
        params_.setLastPlaceGiven(n, params_.at(n).LastPlaceGiven + 1);
        ze.setText("GesegRg", std::to_string(params_.at(n).LastPlaceGiven));
    }
    // The place is posted first and the position number in a second edit; if the first post fails,
    // running_ is not advanced.
    if (!ze.post() || !ze.edit()) {
        ze.cancel();
        return;
    }
    // Example: running_ 3 gives Count 1003.
    ze.setInt("Count", RaceEntries::kFirstRecorded + running_);
    ++running_;
    if (!ze.post()) ze.cancel();
    writes.commit();
}

bool FinishOrder::takeBackLast() {
    store::View& s = seg();
    s.last();
    // The class is read before the row's fields are cleared.
    const int n = entries_.classNumber(s.asText("PKl"));
    if (!s.edit()) return false;
    for (const char* f : {"GesegRg", "GestopZt", "GesegZt", "DNF", "WiedGutPk"})
        s.setText(f, "");
    if (!s.post()) {
        s.cancel();
        return false;
    }
    if (!s.edit()) return false;
    s.setInt("Count", RaceEntries::kCandidate);
    if (!s.post()) s.cancel();
    if (store::ClassParams::isClassNumber(n) && params_.at(n).ranksByPlace()) {
        // The cleared row now has an empty place, which atoi reads as 0. Example: after taking
        // back place 4 from places 1 to 4, highest is 3.
        int highest = 0;
        const int fPkl = s.field("PKl"), fPlace = s.field("GesegRg");
        for (int row = 0; row < s.recordCount(); ++row) {
            const store::Record& r = s.recordAt(row);
            if (entries_.classNumber(store::valueText(r[std::size_t(fPkl)])) == n)
                highest = std::max(highest, std::atoi(store::valueText(r[std::size_t(fPlace)]).c_str()));
        }
        params_.setLastPlaceGiven(n, highest);
    }
    --running_;
    // SegZE is refreshed so the row appears among the candidates again.
    segZE().refresh();
    return true;
}

} // namespace kw::entry
