#pragma once

// The start times of a kangaroo start (pursuit race): the boats of one class start one after another,
// the slowest boat (the highest yardstick, the "zero boat") first, so that with their yardsticks all
// boats would finish together after the planned race duration.
//
//   StartListSettings s;  s.durationSeconds = 5400;
//   const StartList list = computeStartList(readKangarooBoats(dm, classNo), s);
//   for (const StartLine& l : list.lines) ... l.yardstickText(), l.startTimeText() ...

#include <string>
#include <vector>

namespace kw::store {
class ClassParams;
class DataModule;
} // namespace kw::store

namespace kw::kangaroo {

// One boat of the kangaroo class as the start list reads it from its entry.
struct KangarooBoat {
    std::string sailNo, yacht, boatType, surname, firstName;
    std::string yardstick;  // Ystck as stored
    std::string correction; // YstckK as stored ("+3", "-2", empty)
};

// What the start list does with a boat's yardstick.
enum class YardstickState {
    Usable,   // a yardstick the offset can be computed from
    Missing,  // no yardstick entered: the boat is left out and the list may not be printed
    Unusable, // not a whole number, or not above 0 after the correction: left out likewise
};

struct BoatYardstick {
    YardstickState state = YardstickState::Missing;
    int value = 0;
};

// The yardstick Y of a boat: Ystck, plus the signed correction YstckK when individual corrections
// are on and one is given. Only a yardstick of digits alone is usable.
BoatYardstick boatYardstick(const std::string& ystck, const std::string& ystckK, bool individualCorrection);

// The start offset in seconds of a boat of yardstick y behind the zero boat of yardstick ymax:
// (ymax - y) * duration / ymax, brought to the nearest whole second with halves to the even
// neighbour. ymax must be above 0 and at least y.
int startOffset(int yardstick, int zeroYardstick, int durationSeconds);

// One line of the start list.
struct StartLine {
    int yardstick = 0;
    int offset = 0;          // seconds after the start of the zero boat
    std::string sailNo;      // right-aligned in 10 characters
    std::string yacht;       // only with yacht names, otherwise empty
    std::string boatType;    // at most 21 characters
    std::string helmsman;    // by the name formatter
    bool firstOfTime = true; // its yardstick differs from the line before: printed bold

    std::string yardstickText() const; // at least three digits
    std::string startTimeText() const; // "hh:mm:ss"
};

struct StartListSettings {
    int durationSeconds = 0;
    bool individualCorrection = false; // "Individuelle Yardstick-Korrektur ?"
    bool yachtNames = false;           // "Yacht-Name zusätzlich zur Segel-Nr.?"
    std::string nameStructure;         // NamenStrukt
};

struct StartList {
    int zeroYardstick = 0; // Ymax, 0 when no boat is listed
    std::vector<StartLine> lines;
    std::vector<std::string> missing;  // sail numbers of the boats without a yardstick
    std::vector<std::string> unusable; // sail numbers of the boats whose yardstick cannot be used
    // The list may be printed only when every boat of the class is on it.
    bool complete() const { return missing.empty() && unusable.empty(); }
};

// The start list: the highest yardstick first; boats of equal yardsticks by their right-aligned sail
// numbers, then yacht names.
StartList computeStartList(const std::vector<KangarooBoat>& boats, const StartListSettings& settings);

// The class with the kangaroo start: the first class 1 to 15 that exists and whose kind of scoring
// is "Känguruh-Start"; 0 when there is none.
int kangarooClass(const store::ClassParams& params);

// The boats whose primary class is the class, in the entries' key order (secondary-class entries are
// not on the start list).
std::vector<KangarooBoat> readKangarooBoats(store::DataModule& dm, int classNo);

} // namespace kw::kangaroo
