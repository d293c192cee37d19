/*
 * Fills and orders the working result columns of the Segler table for one race. load() clears the
 * columns of every entry, then copies each chosen-class entry's Ergeb row for the race and derives
 * its start and elapsed times. orderAndNumber() writes Sort, sorts the chosen entries and writes
 * Count, rebuilding each class's LastPlaceGiven in finishing-order mode. Both methods commit their
 * writes as one BulkUpdate.
 */
#include "entry/RaceEntries.h"

#include "entry/ResultTimes.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "store/TableRows.h"
#include "util/Padding.h"

#include <algorithm>

namespace kw::entry {

using store::Record;
using store::RecordId;
using store::TableId;
using store::TableRows;

namespace {
// The columns cleared for every entry on each load.
constexpr const char* kWorkingTexts[] = {"GesegRg", "StartZt", "GestopZt", "GesegZt", "DNF", "WiedGutPk"};

// Takes the race's slot of the first Klassen row with that number; an unknown class gives
// kZeroTime.
std::string classStart(const TableRows& klassen, int classNo, int race) {
    for (RecordId id : klassen.ids())
        if (klassen.integer(id, "KlNr") == classNo)
            return ResultTimes::slot(klassen.text(id, "StartZeit"), race);
    return ResultTimes::kZeroTime;
}

// An entry has a result when it has a place, a non-empty stopped time or a code.
bool hasResult(const TableRows& rows, RecordId id) {
    return !rows.text(id, "GesegRg").empty() || !ResultTimes::isEmpty(rows.text(id, "GestopZt")) ||
           !rows.text(id, "DNF").empty();
}
} // namespace

int RaceEntries::classNumber(const std::string& text) const {
    return store::EntryClasses::classNumberOfField(text);
}

const store::ClassParam* RaceEntries::chosenClass(const std::string& text) const {
    const int n = classNumber(text);
    if (!store::ClassParams::isClassNumber(n) || !params_.at(n).ResultEntryMark) return nullptr;
    return &params_.at(n);
}

std::string RaceEntries::sortKey(const std::string& code, store::ResultKind kind, const std::string& stopped,
                                 const std::string& place) {
    // Codes start with "7", times with "3" and places with "5", so string order puts timed entries
    // first, then places, then codes. Example: place "4" gives "5  4", which sorts before "5 12".
    if (!code.empty()) return "7" + code;
    if (kind != store::ResultKind::Place) return "3000" + stopped;
    return "5" + util::rightAligned(place, 3);
}

void RaceEntries::load(int race) {
    TableRows segler(dm_.table(TableId::Segler));
    TableRows klassen(dm_.table(TableId::Klassen));
    TableRows ergeb(dm_.table(TableId::Ergeb));
    store::BulkUpdate bulk(dm_);
    for (RecordId id : segler.ids()) {
        Record r = segler.record(id);
        for (const char* f : kWorkingTexts)
            segler.set(r, f, std::string());
        segler.set(r, "AnzZFP", 0);
        segler.set(r, "Count", 0);
        const std::string pkl = segler.text(id, "PKl");
        // Only entries of chosen classes get results; all others keep the cleared columns.
        if (const store::ClassParam* p = chosenClass(pkl)) {
            const bool timedByClass = p->isClassStartTimed();
            const bool ownStart = p->hasIndividualStart();
            if (timedByClass) segler.set(r, "StartZt", classStart(klassen, classNumber(pkl), race));
            // The result row is found by sail number and race in Ergeb's primary index.
            const auto row = dm_.table(TableId::Ergeb).findPrimary({segler.text(id, "SSNr"), race});
            if (row) {
                segler.set(r, "GesegRg", ergeb.text(*row, "GesegRang"));
                segler.set(r, "GestopZt", ergeb.text(*row, "GestopZeit"));
                segler.set(r, "DNF", ergeb.text(*row, "DNF"));
                segler.set(r, "WiedGutPk", ergeb.text(*row, "WiedgutPkt"));
                segler.set(r, "AnzZFP", ergeb.integer(*row, "AnzZFP"));
                // An individual start time replaces any class start time.
                if (ownStart) segler.set(r, "StartZt", ergeb.text(*row, "IndStartZt"));
                if (timedByClass || ownStart) {
                    const auto start = store::valueText(segler.get(r, "StartZt"));
                    const auto stop = store::valueText(segler.get(r, "GestopZt"));
                    // The elapsed time is derived from whichever start time was set and the
                    // stopped time.
                    segler.set(r, "GesegZt", ResultTimes::elapsed(start, stop).text);
                }
            }
        }
        segler.update(id, r);
    }
    bulk.commit();
}

int RaceEntries::orderAndNumber(Mode mode, bool reversed) {
    TableRows segler(dm_.table(TableId::Segler));
    struct Item {
        std::string order;
        RecordId id;
    };
    std::vector<Item> chosen;
    // All last places given restart at 0 and are rebuilt below in finishing-order mode only.
    params_.setLastPlaceGivenOfAll(0);
    store::BulkUpdate bulk(dm_);
    for (RecordId id : segler.ids()) {
        Record r = segler.record(id);
        const store::ClassParam* p = chosenClass(segler.text(id, "PKl"));
        if (!p) {
            // A non-chosen entry's Count is reset to 0, written only when it is not already 0.
            if (segler.integer(id, "Count") != 0) {
                segler.set(r, "Count", 0);
                segler.update(id, r);
            }
            continue;
        }
        const std::string sort = sortKey(segler.text(id, "DNF"), p->ResultKind, segler.text(id, "GestopZt"),
                                         segler.text(id, "GesegRg"));
        segler.set(r, "Sort", sort);
        segler.update(id, r);
        // The sail-number list sorts by SSNr; the other modes sort by the Sort key.
        chosen.push_back({mode == Mode::ListBySailNumber ? segler.text(id, "SSNr") : sort, id});
    }
    // Equal sort keys keep the key order (ids() walks the primary order).
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });
    if (reversed) std::reverse(chosen.begin(), chosen.end());
    // Numbered entries get 1, 2, 3 and so on; candidates get kCandidate and do not advance the
    // number. Example: three numbered entries return 4.
    int running = 1;
    for (const Item& item : chosen) {
        Record r = segler.record(item.id);
        int count = running;
        if (mode == Mode::FinishOrder && !hasResult(segler, item.id)) {
            count = kCandidate;
        } else {
            ++running;
            const int n = classNumber(segler.text(item.id, "PKl"));
            // An empty place reads as 0 and never raises LastPlaceGiven; n is valid here because
            // the entry's class was chosen.
            const int place = std::atoi(segler.text(item.id, "GesegRg").c_str());
            if (mode == Mode::FinishOrder && params_.at(n).ranksByPlace() &&
                place > params_.at(n).LastPlaceGiven)
                params_.setLastPlaceGiven(n, place);
        }
        segler.set(r, "Count", count);
        segler.update(item.id, r);
    }
    bulk.commit();
    return running;
}

} // namespace kw::entry
