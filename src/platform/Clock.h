#pragma once

#include <ctime>

namespace kw::platform {

// Local date and time as the program reads it from the system.
struct DateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};

// The local date and time of a moment given in seconds since 1970.
inline DateTime localDateTime(std::time_t t) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

// The system clock.
class SystemClock : public Clock {
public:
    DateTime now() const override { return localDateTime(std::time(nullptr)); }
};

} // namespace kw::platform
