#pragma once

#include <string>
#include <string_view>

namespace kw::scoring {

constexpr int RaceCount = 15;

// The race marks of a scoring run, one character per race 1 to 15:
// "0" not scored, "1" scored in full, "2" fixed (stored points only), "3" final race of the final
// class, "4" fleet-final race, "5" fixed final race of a secondary overall class.
class RaceMarks {
public:
    RaceMarks() : marks_(RaceCount, '0') {}
    // Takes a stored text, padded on the right with "0" (and cut) to 15 characters.
    explicit RaceMarks(std::string_view text);

    char at(int race) const { return marks_[race - 1]; }
    void set(int race, char mark) { marks_[race - 1] = mark; }
    const std::string& text() const { return marks_; }

    // "1" to "5"
    bool isMarked(int race) const { return at(race) >= '1' && at(race) <= '5'; }
    // "1", "3", "4": times corrected, boats ranked, points computed
    bool isScoredInFull(int race) const { return at(race) == '1' || at(race) == '3' || at(race) == '4'; }
    // "2", "5": stored points only
    bool isFixed(int race) const { return at(race) == '2' || at(race) == '5'; }
    // "1", "2": the races that may be discarded and that count for ranking-list qualification
    bool isRegular(int race) const { return at(race) == '1' || at(race) == '2'; }

    int markedCount() const;
    // Highest race number marked "1" to "5"; 0 when none.
    int lastMarked() const;

    bool operator==(const RaceMarks&) const = default;

private:
    std::string marks_;
};

} // namespace kw::scoring
