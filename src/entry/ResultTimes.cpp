/*
 * Checks and converts the "hh:mm:ss" texts typed on the results page and manages a class's
 * StartZeit text of fifteen eight-character slots. check() tests the form first, then the optional
 * clock-hour limit, then minutes and seconds; the caller picks the matching message. elapsed()
 * subtracts two times through the shared time-text helpers. slot() and withSlot() read and replace
 * the block of one race.
 */
#include "entry/ResultTimes.h"

#include "util/TimeText.h"

#include <cctype>

namespace kw::entry {

namespace {
// There is no bounds check here; check() only calls it after the length test has passed.
bool digitAt(std::string_view t, std::size_t i) {
    return std::isdigit(static_cast<unsigned char>(t[i])) != 0;
}
int twoDigits(std::string_view t, std::size_t i) {
    return (t[i] - '0') * 10 + (t[i + 1] - '0');
}
std::string refusedPrefix(std::string_view text) {
    return "Der eingegebene Wert \"" + std::string(text) + "\" stellt keine ";
}
} // namespace

bool ResultTimes::isEmpty(std::string_view text) {
    return util::isEmptyTimeText(text);
}

ResultTimes::Fault ResultTimes::check(std::string_view t, bool clockHours) {
    // The text must be exactly eight characters, with digits at 0, 1, 3, 4, 6 and 7 and colons at
    // 2 and 5, so "7:05:00" (seven characters) is refused as Form.
    if (t.size() != 8 || !digitAt(t, 0) || !digitAt(t, 1) || !digitAt(t, 3) || !digitAt(t, 4) ||
        !digitAt(t, 6) || !digitAt(t, 7) || t[2] != ':' || t[5] != ':')
        return Fault::Form;
    // Only with clockHours are the hours limited, so "47:10:00" passes as a stopwatch time up to
    // 99 hours. The order of the tests means "25:61:00" reports ClockHours, not MinutesSeconds.
    if (clockHours && twoDigits(t, 0) > 23) return Fault::ClockHours;
    // Testing the tens digit is enough: "12:60:00" fails because '6' > '5', while "12:59:59"
    // passes.
    if (t[3] > '5' || t[6] > '5') return Fault::MinutesSeconds;
    return Fault::None;
}

std::string ResultTimes::formMessage(std::string_view text) {
    return refusedPrefix(text) + "gültige Zeit dar!" + "\r" +
           "Stunden, Minuten und Sekunden müssen zweistellig eingegeben werden.";
}

std::string ResultTimes::startClockMessage(std::string_view text) {
    return refusedPrefix(text) + "gültige Uhrzeit dar!" + "\r" +
           "Für die Startzeit darf die Stundenzahl max. 23 sein.";
}

std::string ResultTimes::stoppedClockMessage(std::string_view text) {
    return refusedPrefix(text) + "gültige Uhrzeit dar!" + "\r" +
           "Für die Ergebnisart \"Uhrzeit/Funkuhr\" darf die Stundenzahl max. 23 sein." + "\r" +
           "Für mehrtägige Wettfahrten bitte eine Stoppuhr verwenden." + "\r" +
           "Die gestoppte Zeit kann bis zu 99 Stunden betragen.";
}

std::string ResultTimes::minutesSecondsMessage(std::string_view text) {
    return refusedPrefix(text) + "gültige Zeit dar!" + "\r" +
           "Minuten bzw. Sekunden dürfen den Wert 59 nicht überschreiten.";
}

ResultTimes::Elapsed ResultTimes::elapsed(std::string_view start, std::string_view stopped) {
    if (isEmpty(start) || isEmpty(stopped)) return {};
    const auto from = util::timeTextToSeconds(start);
    const auto to = util::timeTextToSeconds(stopped);
    if (!from || !to) return {};
    // The difference is taken in long long. A negative result is clamped: start 10:00:00 and
    // stopped 09:59:30 give -30, so the text is "00:00:00" and negative is true.
    const long long diff = static_cast<long long>(*to) - *from;
    return {util::secondsToTimeText(diff < 0 ? 0 : diff), diff < 0};
}

std::string ResultTimes::negativeElapsedMessage() {
    return "Die errechnete gesegelte Zeit hat einen negativen Wert!\rDie gesegelte Zeit wurde deshalb auf "
           "00:00:00 gesetzt!\r\rBitte überprüfen Sie die eingegebene Zielzeit des Seglers und\rdie "
           "Startzeit bzw. den Zeitversatz für diese Klasse und Wettfahrt.";
}

std::string ResultTimes::slot(const std::string& startZeit, int race) {
    std::string padded = startZeit;
    // Whole zero blocks are appended until the race's slot exists: an empty text with race 3 grows
    // to 24 characters, and the slot starting at character 16 reads "00:00:00".
    while (padded.size() < static_cast<std::size_t>(kSlotLength * race))
        padded += kZeroTime;
    return padded.substr(static_cast<std::size_t>(kSlotLength * (race - 1)), kSlotLength);
}

std::string ResultTimes::zeroStartZeit() {
    std::string s;
    for (int i = 0; i < 15; ++i)
        s += kZeroTime;
    return s;
}

std::string ResultTimes::withSlot(const std::string& startZeit, int race, const std::string& time) {
    std::string s = startZeit.size() < kStartZeitLength ? zeroStartZeit() : startZeit;
    // Race 2 replaces characters 8 to 15; an eight-character time keeps the text at 120
    // characters.
    s.replace(static_cast<std::size_t>(kSlotLength * (race - 1)), kSlotLength, time);
    return s;
}

} // namespace kw::entry
