/*
 * Formats a date-time for a list header by zero-padding each field and cutting the seconds off the
 * time.
 */
#include "lists/Timestamp.h"

#include "util/Padding.h"

namespace kw::lists {

std::string timestampText(const platform::DateTime& now) {
    // The long time form "hh:mm:ss" without its seconds.
    std::string time = util::zeroPadded(now.hour, 2) + ":" + util::zeroPadded(now.minute, 2) + ":" +
                       util::zeroPadded(now.second, 2);
    // With "14:05:09" the colon sits six from the end, so the last three characters go.
    if (time.size() >= 6 && time[time.size() - 6] == ':') time.resize(time.size() - 3);
    return util::zeroPadded(now.day, 2) + "." + util::zeroPadded(now.month, 2) + "." +
           util::zeroPadded(now.year, 4) + "  " + time;
}

} // namespace kw::lists
