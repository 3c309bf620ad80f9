/*
 * Writes settings files, reloads them and checks what becomes of the timer table. A reload makes
 * an idle entry for each stored timer but keeps a running one under its id, with its platform
 * timer untouched. If the file no longer holds that timer unchanged, the running entry becomes
 * temporary and the changed timer gets an idle entry beside it. The table, the settings and the
 * faked clock are shared, so the order of writing, reloading and starting decides each result.
 */
#include "timers/timer_control.h"
#include "timers/timer_reload.h"

#include "settings_files.h"
#include "timers/stored_timer_change.h"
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
    // Bread has no time and two of the timers no program. The numbers tie the keys together, so a
    // gap in one list does not shift the others. "6M30s" is 6 * 60 + 30 = 390 seconds, whatever
    // the case of its letters.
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
    // Ids are given in list order from 100000, so stepping the id along with the table checks the
    // order too.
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
    // Loading only describes the timers: none is armed and the user is told nothing.
    EXPECT_TRUE(platform.armed.empty());
    EXPECT_TRUE(screen.notices.empty());
}

TEST_F(TimerReloadTest, ARunningStoredTimerStaysOneEntryOnlyWhileItsEntryIsUnchanged) {
    const std::string tea = "TimerName1=Tea\r\nTimerTime1=3m\r\nTimerMsg1=Tea is ready\r\n";
    const std::string eggs = "TimerName2=Eggs\r\nTimerTime2=6m\r\n";
    // What counts is whether the file still holds an equal timer, not its number. In "removed",
    // Eggs moves up to number 1, where Tea was, and the running Tea does not become Eggs.
    const struct {
        const char* what;
        std::string file_after;
        std::vector<std::string> names; // in id order: the running Tea first
        bool tea_temporary;
    } cases[] = {
        {"unchanged", tea + eggs, {"Tea", "Eggs"}, false},
        {"unchanged, another timer added",
         tea + eggs + "TimerName3=Bread\r\n",
         {"Tea", "Eggs", "Bread"},
         false},
        {"message changed",
         "TimerName1=Tea\r\nTimerTime1=3m\r\nTimerMsg1=Now\r\n" + eggs,
         {"Tea", "Tea", "Eggs"},
         true},
        // Same length of time, other text: the text is what the file keeps.
        {"duration text changed",
         "TimerName1=Tea\r\nTimerTime1=180s\r\nTimerMsg1=Tea is ready\r\n" + eggs,
         {"Tea", "Tea", "Eggs"},
         true},
        {"removed", "TimerName1=Eggs\r\nTimerTime1=6m\r\n", {"Tea", "Eggs"}, true},
        {"every timer key removed", "CheckForUpdatesAtStartup=false\r\n", {"Tea"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new table counts its ids from the start again, so Tea is 100000 in each case.
        timers = TimerTable{};
        platform.armed.clear();
        screen.boxes.clear();
        write_ini(tea + eggs);
        reload_timers();
        const std::uint64_t tea_id = 100000;
        start_timer(tea_id);
        // Drops what the start recorded, so that anything found after the reload was done by the
        // reload.
        events.clear();

        write_ini(c.file_after);
        reload_timers();
        EXPECT_TRUE(events.empty()) << "the running timer's platform timer is left alone";
        EXPECT_EQ(names_in_table(), c.names);
        ASSERT_TRUE(timers.contains(tea_id));
        EXPECT_TRUE(timers.get(tea_id).running);
        EXPECT_EQ(timers.get(tea_id).temporary, c.tea_temporary);
        // Still the 180 seconds of the start, in milliseconds. A changed duration or message in
        // the file does not reach a timer that already runs.
        EXPECT_EQ(platform.armed.at(tea_id), 180000u);

        // It fires as usual; the next menu lists each stored timer once.
        now += 180;
        platform.fire(tea_id);
        EXPECT_EQ(screen.boxes.size(), 1u);
        // Once fired, a temporary Tea is no longer running and leaves here. The menu is then one
        // line shorter than the names, and Tea appears twice nowhere.
        timers.purge_temporary();
        const auto items = timer_menu_items(timers);
        ASSERT_EQ(items.size(), c.names.size() - (c.tea_temporary ? 1 : 0));
        if (!c.tea_temporary) {
            EXPECT_EQ(items[0].text, "Tea (3 mins)");
            EXPECT_EQ(items[0].command_id, tea_id);
        }
    }
}

TEST_F(TimerReloadTest, TwoRunningEntriesOfTheSameTimerAreNotBothKept) {
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\n");
    reload_timers();
    start_timer(100000);
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\nTimerName2=Tea\r\nTimerTime2=3m\r\n");
    reload_timers();
    // One running entry stands for only one of two equal stored timers. The second gets an idle
    // entry with the next id, so the file's two timers are two entries and not three.
    EXPECT_EQ(names_in_table(), (std::vector<std::string>{"Tea", "Tea"}));
    EXPECT_FALSE(timers.get(100000).temporary);
    EXPECT_FALSE(timers.get(100001).running);
}

TEST_F(TimerReloadTest, AStoppedTemporaryEntryLeavesAtTheNextReload) {
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\n");
    reload_timers();
    start_timer(100000);
    // The file is unchanged and Tea is running, so this reload keeps the entry and its id.
    reload_timers();
    stop_timer(100000);
    reload_timers();
    EXPECT_EQ(names_in_table(), (std::vector<std::string>{"Tea"}));
    // The name alone cannot tell the old entry from its successor, but the id can. Entries that
    // are not running are made anew at a reload, so an id kept from before may no longer be in the
    // table.
    EXPECT_FALSE(timers.contains(100000));
}

TEST_F(TimerReloadTest, WithEveryTimerKeyGoneTheTableEmptiesAndTheSaveKeepsThemOut) {
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\nTimerName2=Eggs\r\nTimerTime2=6m\r\n");
    reload_timers();
    // The file is still there and has another setting in it, so this is a file without timers and
    // not a missing one.
    write_ini("CheckForUpdatesAtStartup=false\r\n");
    reload_timers();
    EXPECT_TRUE(timers.entries.empty());
    // The lists in the settings must be emptied as well as the table; names left over in them
    // could return to the file with the save below.
    EXPECT_TRUE(app_settings.timer_names.empty());
    ASSERT_TRUE(save_timers());
    // Looks for the bare word, so a leftover key of any timer list would be found, whatever its
    // number.
    EXPECT_EQ(read_ini().find("Timer"), std::string::npos) << read_ini();
}

TEST_F(TimerReloadTest, RemovedStoredTimersLeaveTheTable) {
    write_ini("TimerName1=Tea\r\nTimerName2=Eggs\r\nTimerName3=Bread\r\n");
    reload_timers();
    write_ini("TimerName1=Tea\r\nTimerName2=Eggs\r\n");
    reload_timers();
    EXPECT_EQ(names_in_table(), (std::vector<std::string>{"Tea", "Eggs"}));
}

TEST_F(TimerReloadTest, WithoutAFileThereAreNoTimers) {
    // A missing file is no failure: the reload goes through and leaves an empty table.
    reload_timers();
    EXPECT_TRUE(timers.entries.empty());
}

} // namespace
