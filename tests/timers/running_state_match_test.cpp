// Which record a running entry makes and which entry a record is: a stored
// timer is told by its texts alone.
#include "timers/running_state_match.h"

#include "running_state_support.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using running_state_support::state_file;
using timer_fakes::now;

using RunningStateMatchTest = running_state_support::RunningStateTest;

TEST_F(RunningStateMatchTest, RecordsEachRunningTimerWithItsStoredTextOrItsSeconds) {
    write_stored_timers();
    reload_timers();
    start_timer(id_of("Tea", false));
    now += 10;
    timers.add(TimerEntry("Pasta", 90, "Drain it", "", true, true, now));
    timers.add(TimerEntry("Idle quickie", 90, "", "", true, false, 0));

    EXPECT_EQ(running_records(timers, app_settings),
              (std::vector<recorded_timer>{
                  {"Tea", "4M30S", "Tea is ready", "C:\\Sounds\\kettle.wav", true, now - 10 + 270},
                  {"Pasta", "90s", "Drain it", "", false, now + 90},
              }));
}

TEST_F(RunningStateMatchTest, AStoredTimerFindsItsOwnEntryAndAnythingElseComesBackTemporary) {
    write_stored_timers();
    reload_timers();
    const std::uint64_t tea = id_of("Tea", false);
    const std::vector<recorded_timer> records = {
        {"Tea", "4M30S", "Tea is ready", "C:\\Sounds\\kettle.wav", true, now + 100},
        // Both stored twins run: each finds an entry of its own.
        {"Egg", "6m", "Egg is boiled", "", true, now + 200},
        {"Egg", "6m", "Egg is boiled", "", true, now + 300},
        // The same seconds written another way is another stored timer: one
        // edited in the file since it was started.
        {"Tea", "270s", "Tea is ready", "C:\\Sounds\\kettle.wav", true, now + 400},
        {"Pasta", "90s", "Drain it", "", false, now + 50},
    };
    const std::vector<std::uint64_t> ids = match_records(timers, records);
    // Nothing was armed or written: that is the start's business.
    EXPECT_TRUE(platform.armed.empty());
    EXPECT_FALSE(std::filesystem::exists(state_file));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        timer_start_t back;
        back.recorded_due = records[i].due;
        back.show_notice = false;
        start_timer(ids[i], back);
    }

    ASSERT_EQ(ids.size(), records.size());
    EXPECT_EQ(ids[0], tea);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_EQ(timers.entries.size(), 5u) << "three stored timers and two temporary ones";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        const TimerEntry& entry = timers.get(ids[i]);
        EXPECT_TRUE(entry.running);
        EXPECT_EQ(entry.temporary, i >= 3);
        EXPECT_EQ(entry.name, records[i].name);
        EXPECT_EQ(entry.message, records[i].message);
        EXPECT_EQ(entry.started_at + entry.duration, records[i].due);
    }
    EXPECT_EQ(timers.get(ids[4]).duration, 90u);
}

// "3m" and "180s" run equally long but are two stored timers: the one that
// runs is recorded as itself, stays itself across a reload and comes back as
// itself, never as its twin.
TEST_F(RunningStateMatchTest, StoredTimersOfEqualLengthStayApartInRecordReloadAndRestore) {
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\nTimerMsg1=Tea is ready\r\n"
              "TimerName2=Tea\r\nTimerTime2=180s\r\nTimerMsg2=Tea is ready\r\n");
    reload_timers();
    const std::uint64_t in_seconds = 100001;
    ASSERT_EQ(timers.get(in_seconds).time_text, "180s");
    start_timer(in_seconds);
    const std::vector<recorded_timer> running = {
        {"Tea", "180s", "Tea is ready", "", true, now + 180}};
    EXPECT_EQ(running_records(timers, app_settings), running);

    const auto idle_time_texts = [] {
        std::vector<std::string> texts;
        for (const auto& [id, entry] : timers.entries) {
            if (!entry.running) {
                texts.push_back(entry.time_text);
            }
        }
        return texts;
    };
    reload_timers();
    ASSERT_TRUE(timers.contains(in_seconds));
    EXPECT_TRUE(timers.get(in_seconds).running);
    EXPECT_FALSE(timers.get(in_seconds).temporary);
    EXPECT_EQ(idle_time_texts(), std::vector<std::string>{"3m"});
    EXPECT_EQ(running_records(timers, app_settings), running);

    // The next start.
    timers = TimerTable{};
    reload_timers();
    const std::vector<std::uint64_t> ids = match_records(timers, running);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_FALSE(timers.get(ids[0]).temporary);
    EXPECT_EQ(timers.get(ids[0]).time_text, "180s");
    EXPECT_EQ(timers.entries.size(), 2u);
}

} // namespace
