// Pausing and resuming timers, and timers that repeat: the time left is kept
// to the millisecond, a paused timer never fires, and a repeating one counts
// again from the moment it fired.
#include "timers/timer_control.h"

#include "timer_fakes.h"
#include "timers/running_timers_changed.h"

#include <gtest/gtest.h>

namespace {

using timer_fakes::events;
using timer_fakes::millis;
using timer_fakes::now;

int changes = 0;
void count_change() {
    ++changes;
}

class TimerPauseTest : public timer_fakes::timer_test {
  protected:
    void SetUp() override {
        timer_test::SetUp();
        changes = 0;
        add_running_timers_listener(&count_change);
    }
    void TearDown() override {
        remove_running_timers_listener(&count_change);
        timer_test::TearDown();
    }
};

TEST_F(TimerPauseTest, PauseKeepsTheTimeLeftToTheMillisecondAndResumeArmsExactlyThat) {
    const auto id = add_idle("Tea", 240, "Tea is ready", "kettle.exe");
    millis = 250;
    start_timer(id);
    // 48.4 s later 191.6 s are left: the four minutes count from the very
    // moment of the start.
    now += 48;
    millis = 650;
    ASSERT_TRUE(pause_timer(id));
    const TimerEntry& tea = timers.get(id);
    EXPECT_TRUE(tea.running);
    EXPECT_TRUE(tea.paused);
    EXPECT_EQ(tea.paused_left_ms, 191'600);
    EXPECT_EQ(tea.time_left(), 192) << "whole seconds, rounded up";
    EXPECT_FALSE(platform.armed.count(id)) << "a paused timer has no platform timer";
    EXPECT_EQ(screen.notices.back(), "Timer paused: Tea, 3 mins, 12 secs left");

    // However long it stays paused, nothing is lost.
    now += 5000;
    millis = 100;
    EXPECT_EQ(tea.time_left(), 192);
    ASSERT_TRUE(resume_timer(id));
    EXPECT_FALSE(tea.paused);
    EXPECT_EQ(platform.armed.at(id), 191'600u);
    EXPECT_EQ(screen.notices.back(), "Timer resumed: Tea, 3 mins, 12 secs left");
    EXPECT_EQ(tea.started_at + static_cast<std::int64_t>(tea.duration), now + 191)
        << "the whole second it fires in";

    // Paused again half a second on: what was really left, not the whole
    // second's share of it.
    millis = 600;
    ASSERT_TRUE(pause_timer(id));
    EXPECT_EQ(tea.paused_left_ms, 191'100);
    ASSERT_TRUE(resume_timer(id));
    EXPECT_EQ(platform.armed.at(id), 191'100u);

    // Fires when that has run, not a hair before.
    now += 191;
    millis = 699;
    platform.fire(id);
    EXPECT_TRUE(screen.boxes.empty());
    EXPECT_EQ(platform.armed.at(id), 1u) << "the hair: armed again for it";
    millis = 700;
    platform.fire(id);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "Tea is ready");
    EXPECT_FALSE(timers.get(id).running);
    EXPECT_EQ(changes, 6) << "start, pause, resume, pause, resume, fire";
}

TEST_F(TimerPauseTest, APausedTimerNeverFires) {
    const auto id = add_idle("Tea", 60, "Tea is ready", "kettle.exe");
    start_timer(id);
    now += 20;
    ASSERT_TRUE(pause_timer(id));
    events.clear();

    // A tick the platform queued before the pause, long after the due time,
    // and a wake from sleep.
    now += 3600;
    on_timer_expired(id);
    on_system_resumed();
    EXPECT_EQ(events, (std::vector<std::string>{"kill " + std::to_string(id)}));
    EXPECT_TRUE(screen.boxes.empty());
    EXPECT_TRUE(screen.launches.empty());
    EXPECT_TRUE(timers.get(id).paused);
    EXPECT_EQ(timers.get(id).time_left(), 40);
}

TEST_F(TimerPauseTest, StoppingAPausedTimerStopsItAndAStartCountsTheWholeDurationAgain) {
    const auto id = add_idle("Tea", 60);
    start_timer(id);
    now += 20;
    pause_timer(id);
    toggle_timer(id);
    const TimerEntry& tea = timers.get(id);
    EXPECT_FALSE(tea.running);
    EXPECT_FALSE(tea.paused);
    EXPECT_EQ(screen.notices.back(), "Timer stopped: Tea");
    EXPECT_FALSE(resume_timer(id)) << "nothing to resume once stopped";

    toggle_timer(id);
    EXPECT_TRUE(tea.running);
    EXPECT_FALSE(tea.paused);
    EXPECT_EQ(platform.armed.at(id), 60'000u);
    EXPECT_EQ(tea.time_left(), 60);
}

TEST_F(TimerPauseTest, PauseAndResumeOfTimersThatCannotTakeThem) {
    const auto idle = add_idle("Idle", 60);
    const auto counting = add_idle("Counting", 60);
    const auto due = add_idle("Due", 60, "due now");
    start_timer(counting);
    start_timer(due);
    const auto before = screen.notices.size();

    EXPECT_FALSE(pause_timer(idle));
    EXPECT_FALSE(resume_timer(idle));
    EXPECT_FALSE(pause_timer(99));
    EXPECT_FALSE(resume_timer(99));
    EXPECT_TRUE(resume_timer(counting)) << "counting already";
    EXPECT_EQ(screen.notices.size(), before) << "nothing happened, nothing told";
    ASSERT_TRUE(pause_timer(counting));
    EXPECT_TRUE(pause_timer(counting)) << "paused already";
    EXPECT_EQ(screen.notices.size(), before + 1);

    // Its due time has come (the platform's tick is on its way): it fires
    // rather than pause with nothing left.
    now += 60;
    EXPECT_FALSE(pause_timer(due));
    EXPECT_FALSE(timers.get(due).paused);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "due now");
    EXPECT_FALSE(timers.get(idle).running);
}

TEST_F(TimerPauseTest, ARepeatingTimerStartsAgainAsItFiresWithoutANotice) {
    const auto id = add_idle("Stretch", 1800, "Stand up", "chime.exe");
    timers.get(id).repeat = true;
    start_timer(id);
    const auto notices = screen.notices.size();

    now += 1800;
    millis = 300;
    // While its box is open, the next round counts already, from the moment
    // it fired.
    screen.while_box_open.push_back([&] {
        EXPECT_TRUE(timers.get(id).running);
        EXPECT_EQ(timers.get(id).started_at, now);
        EXPECT_EQ(platform.armed.at(id), 1'800'000u);
        // The user leaves the box open; the second firing gets its own box.
        now += 1800;
        platform.fire(id);
    });
    platform.fire(id);
    ASSERT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.boxes[0].text, "Stand up");
    EXPECT_EQ(screen.boxes[1].text, "Stand up");
    EXPECT_EQ(screen.launches.size(), 2u);
    EXPECT_EQ(screen.notices.size(), notices) << "no start notice for a repeat";
    EXPECT_TRUE(timers.get(id).running);

    // A stop from the menu ends the repeats.
    toggle_timer(id);
    EXPECT_FALSE(timers.get(id).running);
    EXPECT_FALSE(platform.armed.count(id));
}

TEST_F(TimerPauseTest, ARepeatingTimerOfZeroSecondsFiresOnce) {
    const auto id = add_idle("Now", 0, "now");
    timers.get(id).repeat = true;
    start_timer(id);
    platform.fire(id);
    EXPECT_EQ(screen.boxes.size(), 1u);
    EXPECT_FALSE(timers.get(id).running);
    EXPECT_FALSE(platform.armed.count(id));
}

TEST_F(TimerPauseTest, ARepeatingTimerIsRecordedRunningBeforeItsBoxShows) {
    const auto id = add_idle("Stretch", 60, "Stand up");
    timers.get(id).repeat = true;
    start_timer(id);
    changes = 0;
    now += 60;
    screen.while_box_open.push_back([&] { EXPECT_EQ(changes, 1); });
    platform.fire(id);
    EXPECT_EQ(changes, 1) << "one change: fired and running again";
}

} // namespace
