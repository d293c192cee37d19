#pragma once

#include <optional>
#include <string>

namespace kw::store {
class ClassParams;
}

namespace kw::entry {

// The checks of single fields of the entry page, with their messages. Each says whether a typed
// value is accepted and, where the page stores something else than what was typed, what it stores.
class EntryFieldChecks {
public:
    // --- classes
    enum class ClassVerdict { Accepted, Invalid, Missing, WrongKind };
    // A primary (secondary = false) or secondary class number as typed, blanks removed: accepted when
    // it names an existing class of that kind. `number` is its number when it is one.
    static ClassVerdict checkClass(const std::string& text, bool secondary, const store::ClassParams& params,
                                   int& number);
    // The message for a refused class field; "" for Accepted.
    static std::string classMessage(ClassVerdict verdict, int number, bool secondary);

    // --- years and dates of birth
    static bool yearOfBirthAccepted(const std::string& text);
    static std::string yearOfBirthMessage();
    // The two-digit year a date of birth gives: its 7th and 8th characters when the text has 8
    // characters and both are digits; otherwise "".
    static std::string yearOfDate(const std::string& date);

    // --- yardstick correction and team
    // "" stays "", "1" to "9" gets a "+", "+1" to "+9" and "-1" to "-9" stay; nullopt for anything else.
    static std::optional<std::string> yardstickCorrection(const std::string& text);
    static std::string yardstickCorrectionMessage();
    static bool teamAccepted(const std::string& text);
    static std::string teamMessage();

    // --- sort keys
    // The bow number right-aligned in 6 characters when it starts with a digit, otherwise unchanged.
    static std::string bowNumberSortKey(const std::string& bowNumber);
    // The four-digit year of a two-digit year ("" for none) followed, for a full date dd.mm.yy, by
    // month and day.
    static std::string birthSortKey(const std::string& yearOrDate, bool fullDate);
};

} // namespace kw::entry
