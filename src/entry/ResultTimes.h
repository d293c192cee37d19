#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kw::entry {

// The time texts of the results page: start, stopped and elapsed times "hh:mm:ss" and the class start
// times of a race kept in 15 slots of eight characters in Klassen.StartZeit.
class ResultTimes {
public:
    static constexpr const char* kEmptyMask = "  :  :";
    static constexpr const char* kZeroTime = "00:00:00";
    static constexpr int kSlotLength = 8;
    static constexpr int kStartZeitLength = 120;

    // Empty, or nothing but blanks and ":" (the empty masked field).
    static bool isEmpty(std::string_view text);

    // Why a typed time is refused; None when it is a time. `clockHours` limits the hours to 23.
    enum class Fault { None, Form, ClockHours, MinutesSeconds };
    static Fault check(std::string_view text, bool clockHours);
    // The message of a refused time ("Startzeit" or the result-kind text for clock hours).
    static std::string formMessage(std::string_view text);
    static std::string startClockMessage(std::string_view text);
    static std::string stoppedClockMessage(std::string_view text);
    static std::string minutesSecondsMessage(std::string_view text);

    // Elapsed time stopped minus start as "hh:mm:ss"; empty when either is empty or unreadable.
    // `negative` tells that the difference was below zero (the text is then "00:00:00").
    struct Elapsed {
        std::string text;
        bool negative = false;
    };
    static Elapsed elapsed(std::string_view start, std::string_view stopped);
    static std::string negativeElapsedMessage();

    // The slot of race 1 to 15 of a StartZeit text, padded with "00:00:00" blocks when shorter.
    static std::string slot(const std::string& startZeit, int race);
    // StartZeit with the slot of a race replaced; a text shorter than 120 characters is first
    // replaced by fifteen "00:00:00".
    static std::string withSlot(const std::string& startZeit, int race, const std::string& time);
    // Fifteen "00:00:00".
    static std::string zeroStartZeit();
};

} // namespace kw::entry
