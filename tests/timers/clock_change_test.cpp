// The two kinds of time across a clock that is set, a time zone that
// changes and a computer that sleeps: a countdown lasts its real time, a
// clock time rings when the local clock shows it.
#include "settings/app_settings.h"
#include "tests/support/fake_time_zone.h"
#include "timer_fakes.h"
#include "timers/running_state_match.h"
#include "timers/timer_control.h"
#include "timers/weekdays.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using timer_fakes::events;
using timer_fakes::now;
using timer_fakes::set_clock_by;

// A zone without daylight saving whose offset the test changes, as the user
// does when travelling.
class movable_zone_t final : public time_zone_t {
  public:
    movable_zone_t() { set_time_zone(this); }
    ~movable_zone_t() override { set_time_zone(nullptr); }
    movable_zone_t(const movable_zone_t&) = delete;
    movable_zone_t& operator=(const movable_zone_t&) = delete;

    bool local_time(std::int64_t seconds, local_time_t& local) override {
        local = fake_zone::civil_from_seconds(seconds + offset_hours * 3600);
        return true;
    }

    int offset_hours = 1;
};

class ClockChangeTest : public timer_fakes::timer_test {
  protected:
    void SetUp() override {
        timer_test::SetUp();
        // Thursday 15 January 2026, 12:00 on the local clock.
        now = fake_zone::moment(2026, 1, 15, 12, 0, 0, 1);
    }
    // The due time the record of running timers would keep for the one
    // running timer.
    std::int64_t recorded_due() {
        const auto records = running_records(timers, app_settings);
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? 0 : records[0].due;
    }

    std::uint64_t start_clock_timer(const std::string& clock, std::uint8_t days = 0) {
        const auto id = add_idle("Alarm", 0, "Wake up");
        timers.get(id).clock_text = clock;
        timers.get(id).days = days;
        start_timer(id);
        return id;
    }

    movable_zone_t zone;
};

TEST_F(ClockChangeTest, ACountdownLastsItsRealTimeHoweverTheClockIsSet) {
    const struct {
        const char* what;
        std::int64_t clock_set_by;
        int zone_offset_hours;
    } cases[] = {
        {"the clock set back an hour", -3600, 1},
        {"the clock set forward an hour", 3600, 1},
        {"a time sync's correction", -3, 1},
        {"a change of time zone", 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        timers = TimerTable{};
        zone.offset_hours = 1;
        screen.boxes.clear();
        const auto id = add_idle("Tea", 60, "Tea is ready");
        start_timer(id);
        now += 10;
        set_clock_by(c.clock_set_by);
        zone.offset_hours = c.zone_offset_hours;
        on_clock_changed();

        // 50 real seconds are left, and everything that shows the due time
        // follows the clock, the record included, so a restart is right too.
        EXPECT_EQ(timers.get(id).time_left(), 50);
        EXPECT_EQ(timers.get(id).due_at(), now + 50);
        EXPECT_EQ(recorded_due(), now + 50);
        EXPECT_EQ(platform.armed.at(id), 50'000u);

        now += 49;
        platform.fire(id);
        EXPECT_TRUE(screen.boxes.empty()) << "a second early";
        now += 1;
        platform.fire(id);
        ASSERT_EQ(screen.boxes.size(), 1u);
        EXPECT_EQ(screen.boxes[0].text, "Tea is ready");
    }
}

TEST_F(ClockChangeTest, ACountdownFiresOnItsRealTimeEvenBeforeTheClockMessageComes) {
    const auto id = add_idle("Tea", 60, "Tea is ready");
    start_timer(id);
    now += 10;
    set_clock_by(-3600);
    // The platform's timer, counting real time, elapses before the program
    // heard of the change.
    now += 50;
    platform.fire(id);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_FALSE(timers.get(id).running);
}

TEST_F(ClockChangeTest, AClockTimeRunsToItsReadingOnTheNewClock) {
    // Started at 12:00 for 12:11 in a zone one hour ahead of UTC.
    const std::int64_t due_before = fake_zone::moment(2026, 1, 15, 12, 11, 0, 1);
    const struct {
        const char* what;
        std::int64_t clock_set_by;
        int zone_offset_hours;
        // Seconds from the new now to its due moment; nothing: at once.
        std::optional<std::int64_t> left;
    } cases[] = {
        {"the clock set past it", 20 * 60, 1, std::nullopt},
        {"the clock set forward short of it", 5 * 60, 1, 6 * 60},
        {"the clock set back an hour", -3600, 1, 71 * 60},
        {"a zone two hours further east", 0, 3, std::nullopt},
        {"a zone an hour further west", 0, 0, 71 * 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        timers = TimerTable{};
        zone.offset_hours = 1;
        screen.boxes.clear();
        now = fake_zone::moment(2026, 1, 15, 12, 0, 0, 1);
        const auto id = start_clock_timer("12:11");
        ASSERT_EQ(timers.get(id).due_at(), due_before);

        set_clock_by(c.clock_set_by);
        zone.offset_hours = c.zone_offset_hours;
        on_clock_changed();
        if (!c.left) {
            EXPECT_EQ(platform.armed.at(id), 0u) << "runs out as soon as the loop runs";
            platform.fire(id);
            ASSERT_EQ(screen.boxes.size(), 1u);
            EXPECT_EQ(screen.boxes[0].text, "Wake up");
            continue;
        }
        EXPECT_EQ(timers.get(id).due_at(), now + *c.left);
        EXPECT_EQ(recorded_due(), now + *c.left);
        EXPECT_EQ(platform.armed.at(id), static_cast<std::uint32_t>(*c.left * 1000));
        local_time_t shown;
        ASSERT_TRUE(zone.local_time(timers.get(id).due_at(), shown));
        EXPECT_EQ(shown.hour * 100 + shown.minute, 1211) << "the local clock shows its time";
        now += *c.left;
        platform.fire(id);
        EXPECT_EQ(screen.boxes.size(), 1u);
    }
}

TEST_F(ClockChangeTest, ASleepFiresWhatFellDueMeanwhileWithANoteAndArmsTheRest) {
    const struct {
        const char* what;
        bool clock_time;
        std::int64_t sleep_seconds;
        // The box on resume; empty: none until it falls due.
        std::string box_at_once;
    } cases[] = {
        {"a countdown due in the sleep", false, 10 * 60,
         "Ring (due at 12:05 while the computer was asleep)"},
        {"a countdown due after the sleep", false, 2 * 60, ""},
        {"a clock time due in the sleep", true, 10 * 60,
         "Ring (due at 12:05 while the computer was asleep)"},
        {"a clock time due after the sleep", true, 2 * 60, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        timers = TimerTable{};
        screen.boxes.clear();
        now = fake_zone::moment(2026, 1, 15, 12, 0, 0, 1);
        std::uint64_t id = 0;
        if (c.clock_time) {
            id = start_clock_timer("12:05");
            timers.get(id).message = "Ring";
        } else {
            id = add_idle("Tea", 5 * 60, "Ring");
            start_timer(id);
        }
        // Real time passes, the tick count with it; the platform's timer
        // missed its moment.
        timer_fakes::sleep_for(c.sleep_seconds);
        on_system_resumed();
        // Windows may tell a resume twice (automatic, then by the user).
        on_system_resumed();
        if (c.box_at_once.empty()) {
            EXPECT_EQ(platform.armed.at(id),
                      static_cast<std::uint32_t>((5 * 60 - c.sleep_seconds) * 1000));
            now += 5 * 60 - c.sleep_seconds;
            platform.fire(id);
            ASSERT_EQ(screen.boxes.size(), 1u);
            EXPECT_EQ(screen.boxes[0].text, "Ring") << "no note for a timer due awake";
            continue;
        }
        EXPECT_EQ(platform.armed.at(id), 0u);
        platform.fire(id);
        ASSERT_EQ(screen.boxes.size(), 1u) << "one box, however often the resume is told";
        EXPECT_EQ(screen.boxes[0].text, c.box_at_once);
        EXPECT_FALSE(platform.armed.count(id));
    }
}

TEST_F(ClockChangeTest, AnExpiryDeliveredBeforeTheNewsOfTheWakeStillSaysItWasAsleep) {
    const struct {
        const char* what;
        std::int64_t slept;
        std::int64_t late;
        const char* box;
    } cases[] = {
        {"slept past its time", 600, 300, "Ring (due at 12:05 while the computer was asleep)"},
        {"slept, then on time", 120, 0, "Ring"},
        {"late without a sleep", 0, 5, "Ring"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        timers = TimerTable{};
        screen.boxes.clear();
        now = fake_zone::moment(2026, 1, 15, 12, 0, 0, 1);
        const auto id = add_idle("Tea", 5 * 60, "Ring");
        start_timer(id);
        timer_fakes::sleep_for(c.slept);
        now += 5 * 60 - c.slept + c.late;
        // The platform's timer, not the resume, comes first.
        platform.fire(id);
        ASSERT_EQ(screen.boxes.size(), 1u);
        EXPECT_EQ(screen.boxes[0].text, c.box);
    }
}

TEST_F(ClockChangeTest, TheAsleepNoteGoesWithTheNextStart) {
    const auto id = add_idle("Tea", 60, "Ring");
    timers.get(id).repeat = true;
    start_timer(id);
    timer_fakes::sleep_for(600);
    on_system_resumed();
    platform.fire(id);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "Ring (due at 12:01 while the computer was asleep)");
    // It started again as it fired, awake this time.
    now += 60;
    platform.fire(id);
    ASSERT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.boxes[1].text, "Ring");
}

TEST_F(ClockChangeTest, AWeekdayAlarmRunsToItsNextDayAndRepeatsForTheOneAfter) {
    // Friday 16 January 2026, 19:00.
    now = fake_zone::moment(2026, 1, 16, 19, 0, 0, 1);
    const auto id = start_clock_timer("07:00", read_weekdays("Mon-Fri"));
    timers.get(id).repeat = true;
    EXPECT_EQ(timers.get(id).due_at(), fake_zone::moment(2026, 1, 19, 7, 0, 0, 1))
        << "Monday, not Saturday";
    now = fake_zone::moment(2026, 1, 19, 7, 0, 0, 1);
    platform.fire(id);
    EXPECT_EQ(timers.get(id).due_at(), fake_zone::moment(2026, 1, 20, 7, 0, 0, 1));
}

TEST_F(ClockChangeTest, APausedTimerKeepsItsRestAcrossAClockChange) {
    const auto id = add_idle("Tea", 60, "Tea is ready");
    start_timer(id);
    now += 10;
    ASSERT_TRUE(pause_timer(id));
    set_clock_by(-3600);
    on_clock_changed();
    EXPECT_FALSE(platform.armed.count(id)) << "a paused timer stays unarmed";
    now += 100;
    ASSERT_TRUE(resume_timer(id));
    EXPECT_EQ(platform.armed.at(id), 50'000u);
    EXPECT_EQ(timers.get(id).due_at(), now + 50);
}

} // namespace
