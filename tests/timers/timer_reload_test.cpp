#include "timers/timer_control.h"
#include "timers/timer_reload.h"

#include "settings_files.h"
#include "timers/timer_menu_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using timer_fakes::events;
using timer_fakes::now;

class TimerReloadTest : public timer_fakes::settings_file_test {};

std::vector<std::string> names_in_table() {
    std::vector<std::string> names;
    for (const auto& [id, entry] : timers.entries) {
        names.push_back(entry.name);
    }
    return names;
}

TEST_F(TimerReloadTest, BuildsOneIdleEntryPerStoredTimerInListOrder) {
    write_ini("TimerName1=Tea\r\nTimerName2=Eggs\r\nTimerName3=Bread\r\n"
              "TimerTime1=3m\r\nTimerTime2=6M30s\r\n"
              "TimerMsg1=Tea is ready\r\nTimerMsg2=Eggs!\r\nTimerMsg3=Bread is done\r\n"
              "TimerProgram1=C:\\Sounds\\kettle.wav\r\n");
    reload_timers();
    ASSERT_EQ(timers.entries.size(), 3u);
    const struct {
        const char* name;
        std::uint32_t duration;
        const char* message;
        const char* program;
    } expected[] = {
        {"Tea", 180, "Tea is ready", "C:\\Sounds\\kettle.wav"},
        {"Eggs", 390, "Eggs!", ""},
        {"Bread", 0, "Bread is done", ""}, // no TimerTime3: duration 0
    };
    std::uint64_t id = 100000;
    for (const auto& e : expected) {
        ASSERT_TRUE(timers.contains(id)) << id;
        const TimerEntry& entry = timers.get(id);
        EXPECT_EQ(entry.name, e.name);
        EXPECT_EQ(entry.duration, e.duration) << e.name;
        EXPECT_EQ(entry.message, e.message);
        EXPECT_EQ(entry.program, e.program);
        EXPECT_FALSE(entry.running);
        EXPECT_FALSE(entry.temporary);
        EXPECT_EQ(entry.started_at, 0);
        ++id;
    }
    EXPECT_TRUE(platform.armed.empty());
    EXPECT_TRUE(screen.notices.empty());
}

TEST_F(TimerReloadTest, RunningTimersStayAsTemporaryEntriesAheadOfTheirIdleTwins) {
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\nTimerName2=Eggs\r\nTimerTime2=6m\r\n");
    reload_timers();
    const std::uint64_t tea = 100000;
    start_timer(tea);
    events.clear();

    reload_timers();
    EXPECT_TRUE(events.empty()) << "the running timer's platform timer is left alone";
    EXPECT_EQ(names_in_table(), (std::vector<std::string>{"Tea", "Tea", "Eggs"}));
    EXPECT_TRUE(timers.get(tea).running);
    EXPECT_TRUE(timers.get(tea).temporary);
    EXPECT_EQ(platform.armed.at(tea), 180000u);
    EXPECT_FALSE(timers.contains(100001)) << "the idle entry went";
    EXPECT_EQ(timers.entries.begin()->first, tea);

    // It fires as usual; the next menu lists only the twin.
    now += 180;
    platform.fire(tea);
    EXPECT_EQ(screen.boxes.size(), 1u);
    timers.purge_temporary();
    const auto items = timer_menu_items(timers);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "Tea (3 mins)");
    EXPECT_EQ(items[0].command_id, 100002u);
    EXPECT_EQ(items[1].text, "Eggs (6 mins)");
}

TEST_F(TimerReloadTest, AStoppedTemporaryEntryLeavesAtTheNextReload) {
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\n");
    reload_timers();
    start_timer(100000);
    reload_timers();
    stop_timer(100000);
    reload_timers();
    EXPECT_EQ(names_in_table(), (std::vector<std::string>{"Tea"}));
    EXPECT_FALSE(timers.contains(100000));
}

TEST_F(TimerReloadTest, WithEveryTimerKeyGoneTheListsInMemoryRebuildTheSameTimers) {
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\nTimerName2=Eggs\r\nTimerTime2=6m\r\n");
    reload_timers();
    start_timer(100001);
    write_ini("CheckForUpdatesAtStartup=false\r\n");
    reload_timers();
    EXPECT_EQ(names_in_table(), (std::vector<std::string>{"Eggs", "Tea", "Eggs"}));
    EXPECT_EQ(timers.get(100003).duration, 360u);
}

TEST_F(TimerReloadTest, RemovedStoredTimersLeaveTheTable) {
    write_ini("TimerName1=Tea\r\nTimerName2=Eggs\r\nTimerName3=Bread\r\n");
    reload_timers();
    write_ini("TimerName1=Tea\r\nTimerName2=Eggs\r\n");
    reload_timers();
    EXPECT_EQ(names_in_table(), (std::vector<std::string>{"Tea", "Eggs"}));
}

TEST_F(TimerReloadTest, WithoutAFileThereAreNoTimers) {
    reload_timers();
    EXPECT_TRUE(timers.entries.empty());
}

} // namespace
