#pragma once

#include "store/ClassCodes.h"

#include <string>

namespace kw::store {
class ClassParams;
class DataModule;
struct ClassParam;
} // namespace kw::store

namespace kw::entry {

// The working result columns of all entries for the race being entered on the results page: loading
// them from the per-race result table, and the page's order (the sort key `Sort` and the position
// number `Count`). Both rewrite many entries at once without the record rules (nothing is mirrored).
//
//   RaceEntries entries(dm, params);
//   entries.load(3);
//   int running = entries.orderAndNumber(RaceEntries::Mode::FinishOrder);
class RaceEntries {
public:
    // Position numbers of the finishing-order mode.
    static constexpr int kFirstRecorded = 1000;
    static constexpr int kCandidate = 3000;
    static constexpr int kNoEntry = 4000;
    static constexpr int kLastShown = 1998;

    enum class Mode { List, ListBySailNumber, FinishOrder };

    RaceEntries(store::DataModule& dm, store::ClassParams& params) : dm_(dm), params_(params) {}

    // Empties the working columns of every entry; entries of chosen classes get their result of the
    // race, with the class start time (result kinds "Z", "U") or their own start time ("S") and the
    // elapsed time.
    void load(int race);

    // Rebuilds Sort and Count of the entries of chosen classes and the classes' last places given.
    // List mode numbers all of them in the order of Sort (or of the key), reversed on request; the
    // finishing-order mode numbers the entries with a result and makes the others candidates. Returns
    // the running number the next recorded finisher takes.
    int orderAndNumber(Mode mode, bool reversed = false);

    // The sort key of an entry: "7" + code; else "3000" + stopped time for a timed class; else "5" +
    // the place right-aligned in three characters.
    static std::string sortKey(const std::string& code, store::ResultKind resultKind,
                               const std::string& stoppedTime, const std::string& place);

    // The chosen class (result-entry selection mark) of a primary-class text, or nullptr.
    const store::ClassParam* chosenClass(const std::string& primaryClassText) const;
    int classNumber(const std::string& primaryClassText) const;

private:
    store::DataModule& dm_;
    store::ClassParams& params_;
};

} // namespace kw::entry
