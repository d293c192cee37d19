#pragma once

#include <string>
#include <vector>

namespace kw::store {
class DataModule;
}

namespace kw::entry {

// Keeps the finishing places of a class consistent when a place is inserted or removed: the other
// entries' places move up to the first free place, or down to close a gap. Every moved place is
// stored at once through the view of the lists (SegDr), so its result row follows.
class PlaceShifts {
public:
    explicit PlaceShifts(store::DataModule& dm) : dm_(dm) {}

    // The first place from `newPlace` up to the highest place held (at least the class's number of
    // entries) that no place in `held` takes; one above that highest place when all are taken.
    static int firstFreePlace(const std::vector<int>& held, int newPlace, int entryCount);

    // Entry `key` takes `newPlace` in its primary class: every other entry of that class with a place
    // from `newPlace` up to the first free place moves up by one.
    void insertPlace(int classNo, const std::string& key, int newPlace, int entryCount);
    // Entry `key` gave up `oldPlace`: every other entry of the class (primary or secondary) with a
    // higher place moves down by one.
    void closeGap(int classNo, const std::string& key, int oldPlace);

    // Places of the entries whose primary class is `classNo`, except entry `key`.
    std::vector<int> placesOfClass(int classNo, const std::string& key) const;
    // Some other entry of the primary class holds this place.
    bool placeHeldByOther(int classNo, const std::string& key, int place) const;

private:
    struct Holder {
        std::string key;
        int place;
    };
    std::vector<Holder> holders(int classNo, const std::string& key, bool withSecondary) const;
    void writePlace(const std::string& key, int place);

    store::DataModule& dm_;
};

} // namespace kw::entry
