// The local time zone: what the clock on the wall shows at a given moment.
// Clock times the user types are the local clock's, and whether a day has
// 23, 24 or 25 hours is the zone's business, so everything that turns a
// moment into a local date and time asks time_zone(); tests put in a zone
// with daylight saving instead of depending on the machine's.
#pragma once

#include <cstdint>
#include <ctime>

struct local_time_t {
    int year = 1970;
    // 1 to 12.
    int month = 1;
    // 1 to 31.
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const local_time_t&) const = default;
};

class time_zone_t {
  public:
    virtual ~time_zone_t() = default;
    // The local calendar date and clock time at seconds since 1970 (UTC).
    // False when the platform cannot say (a moment out of its range).
    virtual bool local_time(std::int64_t seconds, local_time_t& local) = 0;
};

// The zone in use: the platform's unless a test has set another.
time_zone_t& time_zone();

// The platform's own zone, as the system is set.
time_zone_t& platform_time_zone();

// What each platform's side gives the platform's zone: the C runtime's
// thread-safe conversion of a moment to the local calendar and clock
// (time_zone_win32.cpp or time_zone_posix.cpp). False when it cannot.
bool system_local_parts(std::time_t when, std::tm& parts);

// Sets the zone in use; nullptr restores the platform's.
void set_time_zone(time_zone_t* replacement);
