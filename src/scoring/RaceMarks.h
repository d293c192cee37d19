#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kw::scoring {

constexpr int RaceCount = 15;

// The mark of one race; the value is the character stored in Klassen.Gewert_Wf.
enum class RaceMark : char {
    NotScored = '0',  // its results are ignored
    Full = '1',       // scored in full
    Fixed = '2',      // stored points only (group and final classes)
    FinalRace = '3',  // scored in full as the final race of the final class
    FleetFinal = '4', // scored in full as the race of a fleet-final group
    FixedFinal = '5', // stored points only, the final race of a secondary overall class
};

// The race marks of a scoring run, one per race 1 to 15.
class RaceMarks {
public:
    RaceMarks() : marks_(RaceCount, char(RaceMark::NotScored)) {}
    // Takes a stored text, padded on the right with "0" (and cut) to 15 characters.
    explicit RaceMarks(std::string_view text);

    RaceMark at(int race) const { return RaceMark(marks_[race - 1]); }
    void set(int race, RaceMark mark) { marks_[race - 1] = char(mark); }
    const std::string& text() const { return marks_; }

    // "1" to "5"
    bool isMarked(int race) const {
        return is(race, {RaceMark::Full, RaceMark::Fixed, RaceMark::FinalRace, RaceMark::FleetFinal,
                         RaceMark::FixedFinal});
    }
    // "1", "3", "4": times corrected, boats ranked, points computed
    bool isScoredInFull(int race) const {
        return is(race, {RaceMark::Full, RaceMark::FinalRace, RaceMark::FleetFinal});
    }
    // "2", "5": stored points only
    bool isFixed(int race) const { return is(race, {RaceMark::Fixed, RaceMark::FixedFinal}); }
    // "1", "2": the races that may be discarded and that count for ranking-list qualification
    bool isRegular(int race) const { return is(race, {RaceMark::Full, RaceMark::Fixed}); }
    // "3", "4", "5": a race of the final series
    bool isFinalSeries(int race) const {
        return is(race, {RaceMark::FinalRace, RaceMark::FleetFinal, RaceMark::FixedFinal});
    }

    // The race has one of the marks.
    bool is(int race, std::initializer_list<RaceMark> marks) const {
        for (RaceMark mark : marks)
            if (at(race) == mark) return true;
        return false;
    }

    // Every race marked "1" becomes "2": its points stay as they are.
    void fixScoredRaces();
    // Some race is marked "1" or "2".
    bool anyRegular() const;
    int markedCount() const;
    // Highest race number marked "1" to "5"; 0 when none.
    int lastMarked() const;

    bool operator==(const RaceMarks&) const = default;

private:
    std::string marks_;
};

} // namespace kw::scoring
