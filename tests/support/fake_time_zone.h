// A time zone with daylight saving for tests, whatever the machine's zone:
// one hour ahead of UTC in winter and two in summer, summer running from
// 01:00 UTC on the last Sunday of March to 01:00 UTC on the last Sunday of
// October. It is the zone in use for as long as it lives.
#pragma once

#include "basics/time_zone.h"

#include <cstdint>

namespace fake_zone {

inline std::int64_t days_from_civil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    return era * 146097 + year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year -
           719468;
}

inline local_time_t civil_from_seconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t day_of_era = days - era * 146097;
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t month_index = (5 * day_of_year + 2) / 153;
    local_time_t local;
    local.day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
    local.month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
    local.year = static_cast<int>(year_of_era + era * 400 + (local.month <= 2 ? 1 : 0));
    local.hour = static_cast<int>(rest / 3600);
    local.minute = static_cast<int>(rest / 60 % 60);
    local.second = static_cast<int>(rest % 60);
    return local;
}

// 01:00 UTC on the last Sunday of the month.
inline std::int64_t change_in(int year, int month) {
    const std::int64_t last_day = days_from_civil(year, month, 31);
    // 1970-01-01 was a Thursday: day 0 is four days after a Sunday.
    const std::int64_t sunday = last_day - (last_day + 4) % 7;
    return sunday * 86400 + 3600;
}

inline int offset_hours_at(std::int64_t seconds) {
    const int year = civil_from_seconds(seconds).year;
    return seconds >= change_in(year, 3) && seconds < change_in(year, 10) ? 2 : 1;
}

// Seconds since 1970 at which the fake zone's clock, offset_hours ahead of
// UTC, shows this date and time.
inline std::int64_t moment(int year, int month, int day, int hour, int minute, int second,
                           int offset_hours) {
    return days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second -
           offset_hours * 3600;
}

class fake_time_zone_t final : public time_zone_t {
  public:
    fake_time_zone_t() { set_time_zone(this); }
    ~fake_time_zone_t() override { set_time_zone(nullptr); }
    fake_time_zone_t(const fake_time_zone_t&) = delete;
    fake_time_zone_t& operator=(const fake_time_zone_t&) = delete;

    bool local_time(std::int64_t seconds, local_time_t& local) override {
        local = civil_from_seconds(seconds + offset_hours_at(seconds) * 3600);
        return true;
    }
};

} // namespace fake_zone
