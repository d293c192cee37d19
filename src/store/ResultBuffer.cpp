/*
 * Builds a ResultBuffer from the result columns of the entry shown in a View, and tells whether
 * that buffer holds any result. The mirror uses isEmpty to decide between writing the entry's
 * Ergeb row and deleting it.
 */
#include "store/ResultBuffer.h"

#include "store/View.h"
#include "util/Padding.h"
#include "util/TimeText.h"

namespace kw::store {

namespace {

// A time column whose text the util check counts as empty, such as the bare mask, becomes an empty
// string. That is why isEmpty can test the times with empty() where the other columns need
// isBlank.
std::string timeOf(const View& entry, const char* field) {
    std::string text = entry.asText(field);
    return util::isEmptyTimeText(text) ? std::string() : text;
}

} // namespace

ResultBuffer ResultBuffer::fromEntry(const View& entry, int race, bool withStartTime, bool withPrimaryClass) {
    ResultBuffer b;
    b.key = entry.asText("SSNr");
    b.race = race;
    b.place = entry.asText("GesegRg");
    if (withStartTime) b.startTime = timeOf(entry, "StartZt");
    b.stoppedTime = timeOf(entry, "GestopZt");
    b.sailedTime = timeOf(entry, "GesegZt");
    b.redress = entry.asText("WiedGutPk");
    b.code = entry.asText("DNF");
    b.zFlags = entry.asInt("AnzZFP");
    if (withPrimaryClass) b.primaryClass = entry.asText("PKl");
    return b;
}

// Only place, the three times, code and redress count. A buffer that holds only zFlags or
// primaryClass is still empty, so the mirror deletes the row.
bool ResultBuffer::isEmpty() const {
    return util::isBlank(place) && startTime.empty() && stoppedTime.empty() && sailedTime.empty() &&
           util::isBlank(code) && util::isBlank(redress);
}

} // namespace kw::store
