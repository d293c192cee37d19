/*
 * Reads text as hours and minutes and accepts it only when the reading is Ok with hours no more
 * than 23. Otherwise it shows one warning and returns false.
 */
#include "store/ProtocolTimeCheck.h"

#include "platform/MessageBox.h"
#include "util/TimeText.h"

namespace kw::store {

namespace {
std::string invalidTime(std::string_view text) {
    return "Der eingegebene Wert \"" + std::string(text) + "\" stellt keine " + "gültige Zeit dar!" + "\r";
}
} // namespace

bool ProtocolTimeCheck::accept(std::string_view text) {
    const util::TimeReading time = util::readHourMinuteText(text);
    if (time.status == util::TimeTextStatus::Ok && time.parts.hours <= 23) return true;
    // Out-of-range readings and Ok readings with hours above 23 get the range message; every other
    // failed reading gets the two-digit message.
    if (time.status == util::TimeTextStatus::OutOfRange || time.status == util::TimeTextStatus::Ok)
        messages_.warning(rangeMessage(text));
    else
        messages_.warning(twoDigitsMessage(text));
    return false;
}

std::string ProtocolTimeCheck::twoDigitsMessage(std::string_view text) {
    return invalidTime(text) + "Bitte Stunden und Minuten zweistellig eingegeben!";
}

std::string ProtocolTimeCheck::rangeMessage(std::string_view text) {
    return invalidTime(text) + "Bitte Stunden 00 bis 23 und Minuten 00 bis 59 eingeben!";
}

} // namespace kw::store
