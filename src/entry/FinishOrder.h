#pragma once

#include "entry/RaceEntries.h"
#include "entry/ResultListOrder.h"

#include <string>

namespace kw::store {
class ClassParams;
class DataModule;
class View;
} // namespace kw::store

namespace kw::entry {

// The finishing-order mode of the results page: whether it is on, whether it was asked for before a
// race was loaded, the running number the next finisher gets, and the writes that record a finisher
// and take the last one back. The page keeps the controls and the finish-order window; this part
// keeps the entries (view SegZE: the candidates, view Seg: the shown list) and the last places given.
//
//   FinishOrder finish(dm, params, entries);
//   finish.setActive(true);
//   finish.numberEntries(listOrder);      // the candidates and the recorded boats numbered
//   finish.record(key);                   // the next place of its class, the next position number
class FinishOrder {
public:
    FinishOrder(store::DataModule& dm, store::ClassParams& params, RaceEntries& entries)
        : dm_(dm), params_(params), entries_(entries) {}

    bool active() const { return active_; }
    void setActive(bool on) { active_ = on; }
    // "Ergebnisse nach Zieleinlauf" was chosen: the mode starts with the next race loaded too.
    bool wanted() const { return wanted_; }
    void setWanted(bool on) { wanted_ = on; }
    // The running number of the next finisher; a failed step puts it back.
    int running() const { return running_; }
    void setRunning(int running) { running_ = running; }

    // Orders and numbers the entries for the mode (the list mode's order when the mode is off) and
    // takes the running number of the next finisher.
    void numberEntries(const ResultListOrder& listOrder);
    // Records the candidate with this key as the next finisher: a place class gives it its next place;
    // the boat gets the next position number. The writes share one transaction per table file.
    void record(const std::string& key);
    // The last entry of the shown list loses its result and becomes a candidate again; its class's last
    // place given is the highest place left. False when an edit was refused (nothing more happened).
    bool takeBackLast();

private:
    store::View& seg() const;
    store::View& segZE() const;

    store::DataModule& dm_;
    store::ClassParams& params_;
    RaceEntries& entries_;
    bool active_ = false;
    bool wanted_ = false;
    int running_ = 1;
};

} // namespace kw::entry
