#pragma once

#include <string>

namespace kw::lists {

// The captions of the lists in German and English, by number 0 to 118. Captions 44 (wind force)
// and 45 (course length) name the units of the regatta.
class Captions {
public:
    static constexpr int kCount = 119;
    static constexpr int kWindForce = 44;
    static constexpr int kCourseLength = 45;

    // `windUnit` 1 m/s, 2 Beaufort, 3 knots; `courseUnit` 1 km, 2 nautical miles.
    explicit Captions(bool english = false, int windUnit = 2, int courseUnit = 2);

    bool english() const { return english_; }
    // The caption in the list language; an unknown number gives an empty text.
    std::string operator()(int number) const;
    // The caption of either language.
    static std::string german(int number);
    static std::string englishText(int number);

private:
    bool english_;
    std::string wind_;
    std::string course_;
};

} // namespace kw::lists
