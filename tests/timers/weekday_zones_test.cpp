// The next showing of an alarm on its days in real zones, across the weeks
// their clocks change, against GNU date's own reading of the same local
// times.
#include "basics/time_zone.h"
#include "timers/typed_time.h"
#include "timers/weekdays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Seconds since 1970 at which the zone's clock shows the local date and
// time, as GNU date reads it.
std::optional<std::int64_t> gnu_date_seconds(const std::string& zone, const std::string& local) {
    const std::string command = "TZ='" + zone + "' date -d '" + local + "' +%s 2>/dev/null";
    FILE* output = ::popen(command.c_str(), "r");
    if (output == nullptr) {
        return std::nullopt;
    }
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, output) != nullptr;
    ::pclose(output);
    if (!read) {
        return std::nullopt;
    }
    return std::strtoll(line, nullptr, 10);
}

// The zone the platform's own time zone reads for as long as it lives.
class zone_setting {
  public:
    explicit zone_setting(const std::string& zone) {
        const char* old = std::getenv("TZ");
        if (old != nullptr) {
            m_old = old;
        }
        ::setenv("TZ", zone.c_str(), 1);
        ::tzset();
    }
    ~zone_setting() {
        if (m_old) {
            ::setenv("TZ", m_old->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

  private:
    std::optional<std::string> m_old;
};

TEST(WeekdayZonesTest, TheNextShowingOnTheChosenDaysAgreesWithGnuDate) {
    const struct {
        const char* zone;
        // A local evening a few days before the zone's clock changes.
        const char* start;
        // The dates of the following eight days, that evening's first.
        const char* dates[9];
    } weeks[] = {
        {"Europe/Berlin",
         "2026-03-26 19:00",
         {"2026-03-26", "2026-03-27", "2026-03-28", "2026-03-29", "2026-03-30", "2026-03-31",
          "2026-04-01", "2026-04-02", "2026-04-03"}},
        {"America/New_York",
         "2026-10-29 19:00",
         {"2026-10-29", "2026-10-30", "2026-10-31", "2026-11-01", "2026-11-02", "2026-11-03",
          "2026-11-04", "2026-11-05", "2026-11-06"}},
        {"Australia/Sydney",
         "2026-04-02 19:00",
         {"2026-04-02", "2026-04-03", "2026-04-04", "2026-04-05", "2026-04-06", "2026-04-07",
          "2026-04-08", "2026-04-09", "2026-04-10"}},
    };
    const char* const day_sets[] = {"Mon-Fri", "Sat, Sun", "Sun", "mon wed fri", "Fri-Mon", ""};
    const char* const clocks[] = {"07:00", "23:30"};
    for (const auto& week : weeks) {
        const zone_setting zone(week.zone);
        const auto now = gnu_date_seconds(week.zone, week.start);
        ASSERT_TRUE(now) << "GNU date knows " << week.zone;
        for (const char* days_text : day_sets) {
            const std::uint8_t days = read_weekdays(days_text);
            for (const char* clock : clocks) {
                SCOPED_TRACE(std::string(week.zone) + " " + days_text + " at " + clock);
                // The first of the dates on a chosen day whose showing is
                // still ahead.
                std::optional<std::int64_t> expected;
                for (const char* date : week.dates) {
                    const auto at = gnu_date_seconds(week.zone, std::string(date) + " " + clock);
                    ASSERT_TRUE(at);
                    const auto reading = local_reading(*at);
                    ASSERT_TRUE(reading);
                    if (*at > *now && rings_on(days, weekday_of_local(*reading))) {
                        expected = at;
                        break;
                    }
                }
                EXPECT_EQ(next_clock_time(clock, *now, days), expected);
            }
        }
    }
}

} // namespace
