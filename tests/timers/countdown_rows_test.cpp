// The countdown window's rows for the timers as they are: their order, the
// texts a reader of the window gets, and how much of each timer has gone.
#include "timers/countdown_rows.h"

#include "timer_fakes.h"
#include "timers/stopwatch.h"
#include "timers/time_left.h"
#include "timers/timer_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using timer_fakes::now;

class CountdownRowsTest : public timer_fakes::timer_test {
  protected:
    void TearDown() override {
        stop_stopwatch();
        timer_test::TearDown();
    }
    std::uint64_t add_running(const std::string& name, std::uint32_t duration,
                              std::int64_t started_ago = 0) {
        return timers.add(TimerEntry(name, duration, "", "", true, true, now - started_ago));
    }
    countdown_view view() {
        return countdown_view_of(timers, current_stopwatch(), stopwatch_elapsed_ms(), wholes);
    }
    progress_wholes wholes;
    // "name time" for each row, in order.
    std::vector<std::string> shown() {
        std::vector<std::string> lines;
        for (const countdown_row& row : view().rows) {
            lines.push_back(row.name + " " + row.time);
        }
        return lines;
    }
};

TEST(ClockFace, HoursOnlyFromAnHourOnAndNothingBelowZero) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},
        {-5, "0:00"},
        {1, "0:01"},
        {59, "0:59"},
        {245, "4:05"},
        {3599, "59:59"},
        {3600, "1:00:00"},
        {3723, "1:02:03"},
        {86399, "23:59:59"},
        {90000, "25:00:00"},
        {4294967295, "1193046:28:15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clock_face_text(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(CountdownRowsTest, NoTimerRunningSaysSo) {
    add_idle("Idle", 60);
    const countdown_view shown_now = view();
    EXPECT_TRUE(shown_now.rows.empty());
    EXPECT_EQ(shown_now.note, "No timer is running");
    EXPECT_FALSE(countdown_counting(timers, current_stopwatch()));
}

TEST_F(CountdownRowsTest, TheOneDueNextFirstAndPausedOnesLast) {
    const std::uint64_t bread = add_running("Bread", 3 * 3600 + 2 * 60 + 3);
    add_running("Tea", 300, 55);
    const std::uint64_t egg = add_running("Egg", 600);
    // Due together with Tea but started later: Tea stays first.
    add_running("Rice", 245);
    pause_timer(egg);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Tea 4:05", "Rice 4:05", "Bread 3:02:03",
                                                 "Egg 10:00 paused"}));
    const countdown_view shown_now = view();
    EXPECT_EQ(shown_now.note, "");
    EXPECT_EQ(shown_now.rows[2].timer_id, bread);
    EXPECT_TRUE(shown_now.rows[3].paused);
    EXPECT_TRUE(countdown_counting(timers, current_stopwatch()));

    // A second on, the counting rows count and the paused one does not.
    now += 1;
    EXPECT_EQ(shown(), (std::vector<std::string>{"Tea 4:04", "Rice 4:04", "Bread 3:02:02",
                                                 "Egg 10:00 paused"}));
    stop_timer(bread);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Tea 4:04", "Rice 4:04", "Egg 10:00 paused"}));
}

TEST_F(CountdownRowsTest, AllPausedCountsNothing) {
    pause_timer(add_running("Tea", 300));
    EXPECT_FALSE(countdown_counting(timers, current_stopwatch()));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Tea 5:00 paused"}));
}

TEST_F(CountdownRowsTest, TheTimeGoneOfItsDurationOrOfMoreAdded) {
    const std::uint64_t tea = add_running("Tea", 100, 25);
    timer_fakes::millis = 500;
    EXPECT_EQ(view().rows[0].progress_permille, 255);
    // Given more time than its duration left, the bar goes back to the
    // start and counts against what was then left.
    add_time_to_timer(tea, 100);
    EXPECT_EQ(view().rows[0].progress_permille, 0);
    now += 60;
    EXPECT_EQ(view().rows[0].progress_permille, 343);
    // Drawn afresh without what was kept, it starts from what is left now.
    progress_wholes remembered = wholes;
    wholes = {};
    EXPECT_EQ(view().rows[0].progress_permille, 0);
    wholes = remembered;
    EXPECT_EQ(view().rows[0].progress_permille, 343);
    // A paused one's bar stands still.
    pause_timer(tea);
    now += 30;
    EXPECT_EQ(view().rows[0].progress_permille, 343);

    // A timer that stopped leaves nothing kept.
    stop_timer(tea);
    view();
    EXPECT_EQ(wholes, progress_wholes{});

    // Due and not yet told: all gone. No duration at all: all gone too.
    timers = TimerTable{};
    add_running("Egg", 10, 12);
    add_running("Zero", 0);
    for (const countdown_row& row : view().rows) {
        EXPECT_EQ(row.progress_permille, 1000) << row.name;
        EXPECT_EQ(row.time, "0:00") << row.name;
    }
}

TEST_F(CountdownRowsTest, TheStopwatchCountsUpUnderTheTimersWithItsNewestLaps) {
    add_running("Tea", 7200);
    start_stopwatch();
    now += 65;
    lap_stopwatch();
    for (int lap = 0; lap < 6; ++lap) {
        now += 10;
        lap_stopwatch();
    }
    now += 3600;
    countdown_view shown_now = view();
    ASSERT_EQ(shown_now.rows.size(), 2u);
    const countdown_row& watch = shown_now.rows[1];
    EXPECT_EQ(watch.kind, countdown_row::kind_t::stopwatch);
    EXPECT_EQ(watch.name, "Stopwatch");
    EXPECT_EQ(watch.time, "1:02:05");
    EXPECT_EQ(watch.progress_permille, no_progress);
    EXPECT_EQ(watch.laps, "Lap 7  2:05\nLap 6  1:55\nLap 5  1:45\nLap 4  1:35\nLap 3  1:25");
    EXPECT_EQ(watch.lap_lines, 5u);
    EXPECT_TRUE(countdown_counting(timers, current_stopwatch()));

    pause_stopwatch();
    pause_timer(shown_now.rows[0].timer_id);
    now += 10;
    EXPECT_EQ(view().rows[1].time, "1:02:05 paused");
    EXPECT_FALSE(countdown_counting(timers, current_stopwatch()));
}

TEST_F(CountdownRowsTest, TimersBeyondTheRowsAreCounted) {
    for (std::size_t i = 0; i < most_countdown_rows + 2; ++i) {
        add_running("T" + std::to_string(i), static_cast<std::uint32_t>(60 + i));
    }
    countdown_view shown_now = view();
    EXPECT_EQ(shown_now.rows.size(), most_countdown_rows);
    EXPECT_EQ(shown_now.rows.back().name, "T" + std::to_string(most_countdown_rows - 1));
    EXPECT_EQ(shown_now.note, "2 more timers running");

    // The stopwatch keeps its row; one timer more goes to the note.
    start_stopwatch();
    shown_now = view();
    EXPECT_EQ(shown_now.rows.size(), most_countdown_rows);
    EXPECT_EQ(shown_now.rows.back().name, "Stopwatch");
    EXPECT_EQ(shown_now.note, "3 more timers running");
}

} // namespace
