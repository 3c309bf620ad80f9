// The stopwatch: the time it counts across a pause, its laps, what the menu,
// the tip and its balloon show, and how it outlives a restart through the
// running timers' file, real files in a fresh folder.
#include "timers/stopwatch.h"

#include "running_state_support.h"
#include "timer_fakes.h"
#include "timers/running_state.h"
#include "timers/running_state_text.h"
#include "timers/stopwatch_text.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"
#include "timers/tray_tip.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using timer_fakes::millis;
using timer_fakes::now;

TEST(StopwatchTextTest, TheMenuTheTipAndTheBalloonShowTheWholeSecondsCounted) {
    // Milliseconds are cut off, never rounded up: 754999 is still 12:34. The menu's clock gains an
    // hours field at 3600 s and keeps counting in hours, so 100 hours read 100:00:00 there while
    // the other text turns them into 4 days, 4 hours.
    const struct {
        std::int64_t elapsed_ms;
        const char* clock;
        const char* time;
    } cases[] = {
        {0, "0:00", "Stopwatch: 0 secs"},
        {999, "0:00", "Stopwatch: 0 secs"},
        {754999, "12:34", "Stopwatch: 12 mins, 34 secs"},
        {3599000, "59:59", "Stopwatch: 59 mins, 59 secs"},
        {3723000, "1:02:03", "Stopwatch: 1 hour, 2 mins, 3 secs"},
        {100 * 3600000LL, "100:00:00", "Stopwatch: 4 days, 4 hours"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stopwatch_menu_text(c.elapsed_ms),
                  std::string("Stop stopwatch (") + c.clock + ")");
        EXPECT_EQ(stopwatch_time_text(c.elapsed_ms), c.time);
    }
    // No value means that no stopwatch runs, and the menu then shows the plain name instead of an
    // offer to stop.
    EXPECT_EQ(stopwatch_menu_text(std::nullopt), "Stopwatch");
    EXPECT_EQ(stopwatch_menu_text(754000), "Stop stopwatch (12:34)");
    EXPECT_EQ(stopwatch_menu_text(3723000), "Stop stopwatch (1:02:03)");
    EXPECT_EQ(stopwatch_time_text(754000, true), "Stopwatch: paused, 12 mins, 34 secs");
}

// The stopwatch is shared state outside the fixture, so a test that leaves it going would hand it
// to the next one. Stopping it when nothing runs does no harm, as that just returns no value.
class StopwatchTest : public running_state_support::RunningStateTest {
  protected:
    void TearDown() override {
        stop_stopwatch();
        RunningStateTest::TearDown();
    }
};

TEST_F(StopwatchTest, ItCountsUpPausesLapsAndStopsWithItsTimeInABalloon) {
    millis = 500;
    start_stopwatch();
    EXPECT_TRUE(stopwatch_counting());
    now += 65;
    EXPECT_EQ(stopwatch_elapsed_ms(), 65000);
    // Laps hold the time since the start, not since the lap before. The second one is therefore
    // 65000 + 30000 = 95000, with the 600 s of the pause left out.
    lap_stopwatch();
    pause_stopwatch();
    EXPECT_FALSE(stopwatch_counting());
    now += 600;
    EXPECT_EQ(stopwatch_elapsed_ms(), 65000) << "paused: does not count";
    resume_stopwatch();
    now += 30;
    lap_stopwatch();
    EXPECT_EQ(current_stopwatch()->laps_ms, (std::vector<std::int64_t>{95000, 65000}));

    // Set back before its start, it shows 0:00, never less.
    const stopwatch_state kept = *current_stopwatch();
    // Started 5 s in the future, the plain difference would be -5000 ms.
    restore_stopwatch({now * 1000 + 5000, std::nullopt, {}});
    EXPECT_EQ(stopwatch_elapsed_ms(), 0);
    restore_stopwatch(kept);

    screen.notices.clear();
    EXPECT_EQ(stop_stopwatch(), 95000);
    EXPECT_EQ(screen.notices, (std::vector<std::string>{"Stopwatch: 1 min, 35 secs"}));
    EXPECT_FALSE(stopwatch_running());
    EXPECT_EQ(stop_stopwatch(), std::nullopt);
    EXPECT_EQ(screen.notices.size(), 1u) << "nothing to stop: no balloon";
}

TEST_F(StopwatchTest, AtMost99LapsAreKeptNewestFirst) {
    start_stopwatch();
    // Lap n is taken at n seconds. Of the 120 laps the oldest 21 are dropped, which leaves 120000
    // down to 22000.
    for (int lap = 1; lap <= 120; ++lap) {
        now += 1;
        lap_stopwatch();
    }
    const auto& laps = current_stopwatch()->laps_ms;
    ASSERT_EQ(laps.size(), 99u);
    EXPECT_EQ(laps.front(), 120000);
    EXPECT_EQ(laps.back(), 22000);
}

TEST_F(StopwatchTest, TheTipAddsItsLineAndStaysWithinItsBytes) {
    start_stopwatch();
    now += 754;
    EXPECT_EQ(tray_tip_text(timers, current_stopwatch()),
              "Clockmonger\nStopwatch: 12 mins, 34 secs");
    // The name alone is 200 bytes, so the tip has to shorten something. It must be the name, since
    // the time left and the stopwatch line are what the user looks for.
    const auto tea = timers.add(TimerEntry(std::string(200, 'T'), 300, "msg", "", true, false, 0));
    start_timer(tea);
    pause_stopwatch();
    const std::string tip = tray_tip_text(timers, current_stopwatch());
    EXPECT_LE(tip.size(), longest_tray_tip);
    const std::string end = "...: 5 mins left\nStopwatch: paused, 12 mins, 34 secs";
    EXPECT_EQ(tip.substr(tip.size() - end.size()), end)
        << "a long name is cut, the stopwatch shows";
    EXPECT_EQ(tray_tip_text(timers), tray_tip_text(timers, std::nullopt));
    EXPECT_EQ(tray_tip_text(timers).find("Stopwatch"), std::string::npos);
}

TEST_F(StopwatchTest, ItOutlivesARestartCountingOnOrPausedWithItsLaps) {
    write_stored_timers();
    reload_timers();
    start_running_state(running_state_support::state_file);
    // Taken with no timer and no stopwatch running, as the text the file must return to at the
    // end.
    const std::string without = running_state_text({});

    millis = 250;
    start_stopwatch();
    // The start is kept in milliseconds on the clock, here with the 250 ms included. Elapsed time
    // follows from it, which is why a restart needs no saved count.
    const std::int64_t started = now * 1000 + 250;
    now += 40;
    lap_stopwatch();
    const auto state = parse_running_state_file(read_file(running_state_support::state_file));
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->stopwatch, (stopwatch_state{started, std::nullopt, {40000}}));

    // The program ends; 20 s later it starts again and the stopwatch counts
    // the time between too.
    stop_running_state();
    // Clears the stopwatch from memory after recording has ended. While recording is on, a stop
    // also removes the stopwatch from the file, and there would be nothing left to bring back.
    restore_stopwatch({0, 0, {}});
    (void)stop_stopwatch();
    now += 20;
    timers = TimerTable{};
    reload_timers();
    start_running_state(running_state_support::state_file);
    ASSERT_TRUE(stopwatch_running());
    // 40 s before the end and 20 s while the program was away.
    EXPECT_EQ(stopwatch_elapsed_ms(), 60000);
    EXPECT_EQ(current_stopwatch()->laps_ms, (std::vector<std::int64_t>{40000}));

    // Paused, it comes back paused with the time it had.
    pause_stopwatch();
    stop_running_state();
    // An hour away adds nothing to a paused stopwatch, unlike the 20 s above.
    now += 3600;
    timers = TimerTable{};
    reload_timers();
    start_running_state(running_state_support::state_file);
    EXPECT_FALSE(stopwatch_counting());
    EXPECT_EQ(stopwatch_elapsed_ms(), 60000);

    // Stopped, the file goes back to the earlier version byte for byte.
    (void)stop_stopwatch();
    EXPECT_EQ(read_file(running_state_support::state_file), without);
}

TEST_F(StopwatchTest, TimeAddedToARunningTimerOutlivesARestart) {
    write_stored_timers();
    reload_timers();
    start_running_state(running_state_support::state_file);
    const auto egg = id_of("Egg", false);
    const auto tea = id_of("Tea", false);
    start_timer(egg);
    start_timer(tea);
    // Paused before the clock moves, Tea still has its whole 270 s.
    ASSERT_TRUE(pause_timer(tea));
    now += 60;
    ASSERT_TRUE(add_time_to_timer(egg, 300));
    ASSERT_TRUE(add_time_to_timer(tea, 120));
    const auto records = recorded();
    ASSERT_EQ(records.size(), 2u);
    // Egg was started first, yet Tea's record comes first, so the records do not follow the order
    // of the starts.
    EXPECT_EQ(records[0].name, "Tea");
    EXPECT_EQ(records[0].paused_left_ms, (270 + 120) * 1000);
    // Egg began 60 s ago with 360 s to run, so its new end lies 600 s from now. After 100 s away,
    // 500 s are armed below, while the paused Tea keeps its 390 s.
    EXPECT_EQ(records[1].due, now - 60 + 360 + 300) << "its due moved by the time added";

    stop_running_state();
    now += 100;
    timers = TimerTable{};
    reload_timers();
    start_running_state(running_state_support::state_file);
    EXPECT_EQ(platform.armed.at(id_of("Egg", true)), (600u - 100) * 1000);
    EXPECT_EQ(timers.get(id_of("Tea", true)).paused_left_ms, 390000);
}

} // namespace
