/*
 * Builds timer tables by hand and compares the menu items made from them: text, check mark and
 * command id. A timer's line is its name, its duration or clock time in parentheses and, once
 * started, a tab and the time left in brackets. The time left comes from the faked clock, so the
 * tests move now instead of waiting. Pause and Resume items form a second list with command ids of
 * their own. Given the settings as well, the menu puts stored timers in the order of the settings'
 * lists.
 */
#include "timers/timer_menu_items.h"

#include "settings/app_settings.h"
#include "timer_fakes.h"
#include "timers/duration.h"
#include "timers/timer_control.h"

#include <gtest/gtest.h>

namespace {

using timer_fakes::now;

class TimerMenuItemsTest : public timer_fakes::timer_test {};

TEST_F(TimerMenuItemsTest, NoTimersGiveNoItems) {
    EXPECT_TRUE(timer_menu_items(timers).empty());
}

TEST_F(TimerMenuItemsTest, ListsEveryTimerInIdOrderWithItsTimeLeftAndCheckMark) {
    const std::int64_t t = now;
    // The last three arguments are temporary, running and the start in seconds. The entries are
    // put in as running directly, so nothing is armed.
    timers.add(TimerEntry("Tea", 240, "", "", false, false, 0));
    // Started 48 seconds ago: 240 - 48 = 192 seconds are left, shown as 3 mins, 12 secs.
    timers.add(TimerEntry("Tea", 240, "", "", false, true, t - 48));
    timers.add(TimerEntry("Zero", 0, "", "", false, false, 0));
    timers.add(TimerEntry("Due now", 60, "", "", false, true, t - 60));
    // This one is 15 seconds past its end. The time left stops at nothing, with empty brackets,
    // rather than wrapping round to a huge unsigned number.
    timers.add(TimerEntry("Overdue", 60, "", "", true, true, t - 75));
    timers.add(TimerEntry("Fish & Chips", 3601, "", "", false, false, 0));
    // The largest 32-bit duration: 49710 days are 4294944000 seconds, and the other 23295 are 6
    // hours, 28 mins, 15 secs.
    timers.add(TimerEntry("Long", 4294967295u, "", "", false, true, t));
    // Takes out Zero. The others keep their ids, so the list below goes from 100001 to 100003.
    timers.remove(100002);

    const auto items = timer_menu_items(timers);
    const struct {
        std::uint64_t id;
        const char* text;
        bool checked;
    } expected[] = {
        {100000, "Tea (4 mins)", false},
        {100001, "Tea (4 mins)\t[3 mins, 12 secs]", true},
        {100003, "Due now (1 min)\t[]", true},
        {100004, "Overdue (1 min)\t[]", true},
        {100005, "Fish & Chips (1 hour, 0 min, 1 sec)", false},
        {100006,
         "Long (49710 days, 6 hours, 28 mins, 15 secs)\t[49710 days, 6 hours, 28 mins, 15 secs]",
         true},
    };
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].command_id, expected[i].id) << i;
        EXPECT_EQ(items[i].text, expected[i].text) << i;
        EXPECT_EQ(items[i].checked, expected[i].checked) << i;
    }
}

TEST_F(TimerMenuItemsTest, AClockTimeTimerShowsItsClockTimeInsteadOfWhatItLastCounted) {
    TimerEntry idle("Lunch", 0, "", "", false, false, 0);
    idle.clock_text = "14:30";
    // The brackets still count the 600 seconds from the start: 60 have passed, so 540 are left, 9
    // mins. Only the parentheses take the clock time, as it was written.
    TimerEntry running("Call", 600, "", "", false, true, now - 60);
    running.clock_text = "2:30 PM";
    // A TimerAt value that is no clock time: the timer counts its TimerTime.
    TimerEntry not_a_clock("Tea", 240, "", "", false, false, 0);
    not_a_clock.clock_text = "25:00";
    timers.add(idle);
    timers.add(running);
    timers.add(not_a_clock);
    const auto items = timer_menu_items(timers);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "Lunch (at 14:30)");
    EXPECT_EQ(items[1].text, "Call (at 2:30 PM)\t[9 mins]");
    EXPECT_EQ(items[2].text, "Tea (4 mins)");
}

TEST_F(TimerMenuItemsTest, ADurationOfZeroShowsEmptyParentheses) {
    timers.add(TimerEntry("Zero", 0, "", "", false, false, 0));
    const auto items = timer_menu_items(timers);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "Zero ()");
}

TEST_F(TimerMenuItemsTest, APausedTimerShowsWhatItKeptAndEveryRunningOneGetsAPauseItem) {
    add_idle("Idle", 60);
    const auto tea = add_idle("Tea", 240);
    const auto egg = add_idle("Egg", 360);
    start_timer(tea);
    start_timer(egg);
    // Tea is paused with 240 - 48 = 192 seconds left and keeps them through the 5000 that follow.
    // Egg's 360 seconds run out meanwhile, but no expiry is delivered here, so it still counts as
    // running and gets a Pause item.
    now += 48;
    pause_timer(tea);
    now += 5000;

    const auto items = timer_menu_items(timers);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].text, "Tea (4 mins)\t[paused, 3 mins, 12 secs]");
    // A paused timer still counts as started, so it keeps its check mark.
    EXPECT_TRUE(items[1].checked);

    const auto pauses = pause_menu_items(timers);
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0].text, "Resume Tea");
    EXPECT_EQ(pauses[0].timer_id, tea);
    EXPECT_FALSE(pauses[0].pauses);
    EXPECT_EQ(pauses[1].text, "Pause Egg");
    EXPECT_EQ(pauses[1].timer_id, egg);
    EXPECT_TRUE(pauses[1].pauses);
    // Their own range: never a timer id, never one of the fixed commands
    // (the highest is 32787).
    EXPECT_EQ(pauses[0].command_id, first_pause_command_id);
    // The ids follow the places in this list, and Idle, which has no item, uses none up. The timer
    // meant is found through timer_id.
    EXPECT_EQ(pauses[1].command_id, first_pause_command_id + 1);
    EXPECT_GT(first_pause_command_id, 32787u);
    EXPECT_LE(first_pause_command_id + pause_command_count, TimerTable::first_id);
}

TEST_F(TimerMenuItemsTest, MoreRunningTimersThanThePauseRangeHoldsLeaveOutTheRest) {
    for (std::uint64_t i = 0; i < pause_command_count + 3; ++i) {
        timers.add(TimerEntry("t", 60, "", "", true, true, now));
    }
    const auto pauses = pause_menu_items(timers);
    ASSERT_EQ(pauses.size(), pause_command_count);
    // The list is cut at the size of the range, so even the last command id cannot be taken for a
    // timer's.
    EXPECT_LT(pauses.back().command_id, TimerTable::first_id);
}

} // namespace

namespace {

// Stored timers follow the lists' order, whatever their ids; temporary ones
// keep the places the order they were added in gives them.
TEST_F(TimerMenuItemsTest, StoredTimersFollowTheListsAndTemporaryOnesKeepTheirPlaces) {
    AppSettings settings;
    settings.timer_names = {"Bread", "Tea"};
    settings.timer_times = {"45m", "3m"};
    settings.timer_msgs = {"", ""};
    settings.timer_programs = {"", ""};
    // The entry gets both the seconds and the text they came from, as a timer read from the
    // settings has them.
    const auto stored = [&](const std::string& name, const std::string& time) {
        TimerEntry entry(name, parse_duration(time), "", "", false, false, 0);
        entry.time_text = time;
        return timers.add(entry);
    };
    timers.add(TimerEntry("Quickie", 60, "", "", true, true, 0));
    stored("Tea", "3m");
    timers.add(TimerEntry("Egg", 300, "", "", true, true, 0));
    stored("Bread", "45m");
    std::vector<std::string> names;
    for (const timer_menu_item& item : timer_menu_items(timers, settings)) {
        names.push_back(item.text.substr(0, item.text.find(' ')));
    }
    // Added as Quickie, Tea, Egg, Bread. The stored ones hold the second and fourth places and
    // fill them in list order, Bread then Tea; the temporary ones do not move.
    EXPECT_EQ(names, (std::vector<std::string>{"Quickie", "Bread", "Egg", "Tea"}));
}

} // namespace
