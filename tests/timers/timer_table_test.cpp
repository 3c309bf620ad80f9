/*
 * Checks the table that hands out timer ids and the entries it stores. The tests cover adding and
 * changing entries, the clock an entry reads at construction and for its time left, then purging
 * and walking. Some build a table or entry of their own, the others share `timers`, and time moves
 * where a test assigns `now`, in seconds.
 */
#include "timers/timer_table.h"

#include "timer_fakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using timer_fakes::now;

class TimerTableTest : public timer_fakes::timer_test {};

TimerEntry idle(const std::string& name, bool temporary = false) {
    return TimerEntry(name, 60, "m", "", temporary, false, 0);
}

TEST_F(TimerTableTest, HandsOutIdsFrom100000AndNeverReusesOne) {
    TimerTable table;
    EXPECT_EQ(table.next_id, 100000u);
    EXPECT_EQ(table.add(idle("a")), 100000u);
    EXPECT_EQ(table.add(idle("b")), 100001u);
    table.remove(100000);
    EXPECT_FALSE(table.contains(100000));
    EXPECT_TRUE(table.contains(100001));
    EXPECT_EQ(table.add(idle("c")), 100002u);
    // These two removals empty the table, so an id worked out from the entries still stored would
    // start over; the counter goes on to 100003.
    table.remove(100001);
    table.remove(100002);
    EXPECT_EQ(table.add(idle("d")), 100003u);
    EXPECT_EQ(table.next_id, 100004u);
}

TEST_F(TimerTableTest, AddStoresACopyAndGetChangesTheStoredEntryInPlace) {
    TimerEntry original("Tea", 180, "Tea is ready", "kettle.exe", false, false, 0);
    const auto id = timers.add(original);
    original.name = "changed after add";
    TimerEntry& stored = timers.get(id);
    EXPECT_EQ(stored.name, "Tea");
    EXPECT_EQ(stored.duration, 180u);
    EXPECT_EQ(stored.message, "Tea is ready");
    EXPECT_EQ(stored.program, "kettle.exe");
    stored.running = true;
    EXPECT_TRUE(timers.get(id).running);
    EXPECT_FALSE(timers.contains(id + 1));
}

TEST_F(TimerTableTest, ConstructionStampsTheClockOnlyForARunningEntryWithoutAStart) {
    now = 5000;
    // A start of 0 counts as none given: a running entry then takes 5000 from the clock, while an
    // idle one keeps its 0.
    EXPECT_EQ(TimerEntry("a", 1, "", "", false, true, 0).started_at, 5000);
    EXPECT_EQ(TimerEntry("a", 1, "", "", false, true, 1234).started_at, 1234);
    EXPECT_EQ(TimerEntry("a", 1, "", "", false, false, 0).started_at, 0);
    EXPECT_EQ(TimerEntry("a", 1, "", "", true, false, 77).started_at, 77);
}

TEST_F(TimerTableTest, TimeLeftCountsDownToTheDueTimeAndIsZeroWhenIdle) {
    TimerEntry entry("a", 60, "", "", false, true, 1000);
    // Started at 1000 for 60 s, the entry is due at 1060. At 1075 the result is -15, not held at
    // 0, and a clock set back to 990 gives 70, more than the duration.
    const struct {
        std::int64_t at;
        std::int64_t left;
    } cases[] = {{1000, 60}, {1030, 30}, {1060, 0}, {1075, -15}, {990, 70}};
    for (const auto& c : cases) {
        now = c.at;
        EXPECT_EQ(entry.time_left(), c.left) << "at " << c.at;
    }
    entry.running = false;
    EXPECT_EQ(entry.time_left(), 0);
    // The full 32-bit range of durations stays exact.
    TimerEntry longest("b", 4294967295u, "", "", false, true, 1000);
    now = 1000;
    EXPECT_EQ(longest.time_left(), 4294967295);
}

TEST_F(TimerTableTest, PurgeKeepsRunningTemporaryAndSavedEntries) {
    const auto running_temporary = timers.add(TimerEntry("rt", 60, "", "", true, true, 0));
    const auto idle_temporary = timers.add(idle("it", true));
    const auto idle_saved = timers.add(idle("is"));
    const auto running_saved = timers.add(TimerEntry("rs", 60, "", "", false, true, 0));
    timers.purge_temporary();
    EXPECT_TRUE(timers.contains(running_temporary));
    EXPECT_FALSE(timers.contains(idle_temporary));
    EXPECT_TRUE(timers.contains(idle_saved));
    EXPECT_TRUE(timers.contains(running_saved));
    EXPECT_EQ(timers.entries.size(), 3u);
}

TEST_F(TimerTableTest, WalkVisitsInIdOrderAndSurvivesRemovalsDuringIt) {
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        timers.add(idle(name));
    }
    std::vector<std::string> seen;
    timers.for_each([&](std::uint64_t id, TimerEntry& entry) {
        // The name is copied before the remove, which ends the life of the entry.
        seen.push_back(entry.name);
        // The current entry goes, and at "b" the next one too.
        timers.remove(id);
        if (id == 100001) {
            // 100002 is "c", not yet visited, so the walk must find its next entry after the
            // callback returns and go on to "d".
            timers.remove(100002);
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "d", "e"}));
    EXPECT_TRUE(timers.entries.empty());
}

} // namespace
