/*
 * Moves finishing places of the other entries of a class when one entry takes or gives up a place.
 * holders() reads the Segler table for the entries with a place in the class. The insert and
 * close-gap methods compute the new places from that list, and writePlace() stores each one
 * through view SegDr.
 */
#include "entry/PlaceShifts.h"

#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "store/RecordByKey.h"
#include "store/TableRows.h"

#include <algorithm>
#include <cstdlib>

namespace kw::entry {

using store::RecordId;

namespace {
int placeOf(const std::string& text) {
    // Only text made entirely of digits counts as a place: "" or "3a" gives 0, which holders()
    // reads as no place.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::atoi(text.c_str());
}
} // namespace

// Example: with held {2,3,5}, newPlace 2 and entryCount 4, the highest place is 5; 2 and 3 are
// taken, so the result is 4. With held {1,2,3}, newPlace 1 and entryCount 3, the result is 4.
int PlaceShifts::firstFreePlace(const std::vector<int>& held, int newPlace, int entryCount) {
    int highest = entryCount;
    for (int p : held)
        highest = std::max(highest, p);
    for (int p = newPlace; p <= highest; ++p)
        if (std::find(held.begin(), held.end(), p) == held.end()) return p;
    return highest + 1;
}

std::vector<PlaceShifts::Holder> PlaceShifts::holders(int classNo, const std::string& key,
                                                      bool withSecondary) const {
    store::TableRows rows(dm_.table(store::TableId::Segler));
    std::vector<Holder> out;
    for (RecordId id : rows.ids()) {
        bool member = false;
        for (const char* f : store::EntryClasses::kClassFields) {
            if (store::EntryClasses::classNumberOfField(rows.text(id, f)) == classNo) member = true;
            // Without secondaries, only the first class field is checked before the loop stops.
            if (!withSecondary) break;
        }
        const int place = placeOf(rows.text(id, "GesegRg"));
        const std::string k = rows.text(id, "SSNr");
        // Entry `key` itself and entries without a place are left out.
        if (member && place > 0 && k != key) out.push_back({k, place});
    }
    return out;
}

std::vector<int> PlaceShifts::placesOfClass(int classNo, const std::string& key) const {
    std::vector<int> places;
    for (const Holder& h : holders(classNo, key, false))
        places.push_back(h.place);
    return places;
}

bool PlaceShifts::placeHeldByOther(int classNo, const std::string& key, int place) const {
    const std::vector<int> places = placesOfClass(classNo, key);
    return std::find(places.begin(), places.end(), place) != places.end();
}

void PlaceShifts::insertPlace(int classNo, const std::string& key, int newPlace, int entryCount) {
    const std::vector<Holder> others = holders(classNo, key, false);
    std::vector<int> held;
    for (const Holder& h : others)
        held.push_back(h.place);
    const int gap = firstFreePlace(held, newPlace, entryCount);
    // Example: others hold 2, 3 and 5, newPlace is 2 and entryCount 5, so the gap is 4. Places 2
    // and 3 become 3 and 4, and 5 stays.
    for (const Holder& h : others)
        if (h.place >= newPlace && h.place < gap) writePlace(h.key, h.place + 1);
}

void PlaceShifts::closeGap(int classNo, const std::string& key, int oldPlace) {
    // Example: others hold 2, 4 and 5 and oldPlace is 3, so 4 becomes 3 and 5 becomes 4.
    // Secondary-class members move too.
    for (const Holder& h : holders(classNo, key, true))
        if (h.place > oldPlace) writePlace(h.key, h.place - 1);
}

void PlaceShifts::writePlace(const std::string& key, int place) {
    store::View& dr = dm_.view(store::ViewId::SegDr);
    store::RecordByKey records(dr);
    // An entry that is not found, or a refused edit, keeps its old place.
    if (!records.find({key}) || !dr.edit()) return;
    dr.setText("GesegRg", std::to_string(place));
    if (!dr.post()) dr.cancel();
}

} // namespace kw::entry
