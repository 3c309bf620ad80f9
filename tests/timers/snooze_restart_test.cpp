// Snooze and Restart from the box of a timer that ran out, the snooze time
// of the settings, the mark a snoozed timer keeps in the running timers'
// file, and the recent times New timer offers.
#include "running_state_support.h"
#include "settings_files.h"
#include "tests/support/fake_time_zone.h"
#include "timers/expiry_boxes.h"
#include "timers/recent_times.h"
#include "timers/snooze_time.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using running_state_support::RunningStateTest;
using running_state_support::state_file;
using timer_fakes::now;

// The label says 5 mins because the fixture clears snooze_time, and an unset snooze time counts as
// 300 s. The ids are written out as numbers, so a change to either of them shows up in the tests
// that compare whole buttons.
const std::vector<box_button_t> snooze_and_restart = {{1030, "&Snooze 5 mins"}, {1031, "&Restart"}};

TEST(SnoozeTimeTest, TheSettingReadsAsDurationTextAndAnythingElseIsFiveMinutes) {
    // Absent, blank, zero and unreadable settings all fall to 300 s, and so do texts that name a
    // time of day, such as 14:30 or 2:30pm. A bare number is taken as seconds, so 90 gives 90.
    // Units add up, so 1h30m gives 3600 + 1800 = 5400, and neither spaces around the text nor a
    // capital unit spoils it: " 2M " gives 120.
    const struct {
        std::optional<std::string> setting;
        std::uint32_t seconds;
    } cases[] = {
        {std::nullopt, 300}, {"", 300},        {"  ", 300},     {"0s", 300},   {"Tea", 300},
        {"14:30", 300},      {"at 9:30", 300}, {"2:30pm", 300}, {"5s", 5},     {"10m", 600},
        {"1h30m", 5400},     {"90", 90},       {"1:30", 130},   {" 2M ", 120},
    };
    for (const auto& c : cases) {
        // An absent setting prints as (absent), so a failure message tells it apart from a text
        // that is empty.
        EXPECT_EQ(snooze_seconds(c.setting), c.seconds)
            << "\"" << c.setting.value_or("(absent)") << "\"";
    }
}

TEST(RecentTimesTest, NewestFirstDistinctTrimmedAndTenAtMost) {
    // The second 5m moves the first one up instead of adding an entry, and the empty and blank
    // texts leave the list alone. Seven calls therefore end with four texts.
    std::vector<std::string> recent;
    for (const char* typed : {"5m", " 1.5 hours ", "14:30", "5m", "", "  ", "at 2:30 PM"}) {
        remember_recent_time(recent, typed);
    }
    EXPECT_EQ(recent, (std::vector<std::string>{"at 2:30 PM", "5m", "14:30", "1.5 hours"}));
    // Another spelling is another text.
    remember_recent_time(recent, "5M");
    // Texts are compared with their case: 5M goes in front as an entry of its own, and 5m drops
    // from index 1 to index 2.
    EXPECT_EQ(recent.front(), "5M");
    EXPECT_EQ(recent.at(2), "5m");

    // Five texts are held already, so twelve more would make 17. The seven oldest fall off the
    // back, which are those five and then 1s and 2s, leaving 12s down to 3s.
    for (int i = 1; i <= 12; ++i) {
        remember_recent_time(recent, std::to_string(i) + "s");
    }
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.front(), "12s");
    EXPECT_EQ(recent.back(), "3s");
    // A text already kept moves to the front and is not kept twice.
    remember_recent_time(recent, "7s");
    EXPECT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.front(), "7s");
    EXPECT_EQ(std::count(recent.begin(), recent.end(), "7s"), 1);
}

// Drives a timer's end through the fakes: the clock is moved by hand, platform.fire plays the
// system timer, and the box takes its answer from screen.answers. What the answer led to is then
// read from platform.armed, screen.launches, screen.notices and the timer table.
class SnoozeRestartTest : public timer_fakes::settings_file_test {
  protected:
    // A stored timer of 60 s with a program, started and run out, its box
    // answered with the button given.
    std::uint64_t fire_answered(int button, TimerEntry entry) {
        const std::uint64_t id = timers.add(entry);
        start_timer(id);
        // The duration comes from the table and not from the entry passed in, since a clock timer
        // arrives with 0. Lunch, set for 14:30 and started at 14:00, has 1800 s by now.
        now += static_cast<std::int64_t>(timers.get(id).duration);
        // Queued before the fire below, because the box opens and is answered inside that call.
        screen.answers = {button};
        // Emptied after the start, so that the notices a test finds were caused by the expiry and
        // the button alone.
        screen.notices.clear();
        platform.fire(id);
        return id;
    }
    // The text 1m and the duration 60 name the same length, so a restart that works from either
    // one arms 60000 ms.
    static TimerEntry tea() {
        TimerEntry entry("Tea", 60, "Tea is ready", "kettle.exe", false, false, 0);
        entry.time_text = "1m";
        return entry;
    }
};

TEST_F(SnoozeRestartTest, TheBoxOfATimerThatDoesNotRepeatOffersSnoozeAndRestart) {
    fire_answered(IDOK, tea());
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].caption, "Clockmonger - Tea");
    EXPECT_EQ(screen.boxes[0].text, "Tea is ready");
    EXPECT_EQ(screen.boxes[0].type, 0x51040u) << "top-most, as every timer's box";
    EXPECT_EQ(screen.boxes[0].buttons, snooze_and_restart);

    // Set between two expiries without anything being reloaded. The last box of this test must
    // show 90 s as 1 min, 30 secs, so the label has to be made from the setting when the box
    // opens.
    app_settings.snooze_time = "90s";
    TimerEntry repeating = tea();
    repeating.repeat = true;
    const auto again = fire_answered(IDOK, repeating);
    EXPECT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.boxes.back().buttons, std::vector<box_button_t>{})
        << "a repeating timer has started again: OK alone";
    EXPECT_TRUE(timers.get(again).running);
    // The next fire_answered moves the shared clock on by 60 s, which would carry it past the end
    // of this timer if it were left running.
    stop_timer(again);

    fire_answered(IDOK, tea());
    EXPECT_EQ(screen.boxes.back().buttons.at(0).text, "&Snooze 1 min, 30 secs");
}

TEST_F(SnoozeRestartTest, SnoozeRunsTheTimerForTheSnoozeTimeAndItsProgramDoesNotOpenAgain) {
    // Starting 400 ms into a second brings out rounding: a snooze measured from the whole second
    // would not arm exactly 300000 ms.
    timer_fakes::millis = 400;
    const auto id = fire_answered(snooze_button_id, tea());
    ASSERT_EQ(screen.launches.size(), 1u) << "opened as it ran out";
    TimerEntry& entry = timers.get(id);
    EXPECT_TRUE(entry.running);
    EXPECT_TRUE(entry.snoozed);
    EXPECT_FALSE(entry.temporary);
    // The snooze length must live apart from the duration. Were the 300 s written into it, the
    // plain start at the end of this test would arm 300000 instead of 60000.
    EXPECT_EQ(entry.duration, 60u) << "its own duration stays for the next start";
    EXPECT_EQ(platform.armed.at(id), 300000u) << "five minutes to the millisecond";
    EXPECT_EQ(entry.time_left(), 300);
    EXPECT_TRUE(screen.notices.empty());

    // It pauses and resumes as any running timer, and stays snoozed.
    now += 100;
    ASSERT_TRUE(pause_timer(id));
    ASSERT_TRUE(resume_timer(id));
    EXPECT_TRUE(timers.get(id).snoozed);

    // 100 s ran before the pause and no time passed during it, so these 200 s bring the snooze to
    // its full 300.
    now += 200;
    timer_fakes::millis = 400;
    screen.answers = {IDOK};
    platform.fire(id);
    EXPECT_EQ(screen.boxes.size(), 2u) << "its box comes again";
    EXPECT_EQ(screen.boxes.back().buttons, snooze_and_restart);
    EXPECT_EQ(screen.launches.size(), 1u) << "its program does not";
    EXPECT_FALSE(timers.get(id).running);
    EXPECT_FALSE(timers.get(id).snoozed);

    // A start after that is a start like any other.
    start_timer(id);
    EXPECT_EQ(platform.armed.at(id), 60000u);
    now += 60;
    platform.fire(id);
    EXPECT_EQ(screen.launches.size(), 2u);
}

TEST_F(SnoozeRestartTest, ASnoozedTimerStoppedAndStartedAgainOpensItsProgram) {
    // The program opened once as the timer first ran out. Stopping must clear the snoozed mark, or
    // the next full run would end without the second launch.
    const auto id = fire_answered(snooze_button_id, tea());
    stop_timer(id);
    EXPECT_FALSE(timers.get(id).snoozed);
    start_timer(id);
    now += 60;
    platform.fire(id);
    EXPECT_EQ(screen.launches.size(), 2u);
}

TEST_F(SnoozeRestartTest, RestartCountsTheWholeDurationOrRunsToTheNextShowingOfTheClock) {
    const auto id = fire_answered(restart_button_id, tea());
    EXPECT_TRUE(timers.get(id).running);
    EXPECT_FALSE(timers.get(id).snoozed);
    EXPECT_EQ(platform.armed.at(id), 60000u);
    // Compared as a whole list: a restart announces itself with one notice, while a snooze gives
    // none.
    EXPECT_EQ(screen.notices, std::vector<std::string>{"Timer started: Tea, 1 min"});
    now += 60;
    platform.fire(id);
    EXPECT_EQ(screen.launches.size(), 2u) << "a fresh start opens its program again";

    fake_zone::fake_time_zone_t zone;
    // At 14:00 the next 14:30 is half an hour ahead, and fire_answered moves the clock onto it.
    // Restarting at that very moment must not accept the showing that has just passed, or the
    // timer would end again at once.
    now = fake_zone::moment(2026, 6, 1, 14, 0, 0, 2);
    TimerEntry lunch("Lunch", 0, "Lunch!", "", false, false, 0);
    lunch.clock_text = "14:30";
    const auto lunch_id = fire_answered(restart_button_id, lunch);
    // Ran out at 14:30; restarted, it runs to 14:30 tomorrow.
    EXPECT_EQ(timers.get(lunch_id).started_at + timers.get(lunch_id).duration,
              fake_zone::moment(2026, 6, 2, 14, 30, 0, 2));
}

TEST_F(SnoozeRestartTest, AQuickTimerGoneFromTheTableWhileItsBoxWasOpenComesBackTemporary) {
    const struct {
        int button;
        std::uint32_t armed_ms;
    } cases[] = {{snooze_button_id, 300000u}, {restart_button_id, 45000u}};
    for (const auto& c : cases) {
        // Each case needs an empty table, because the timer that comes back is looked up as the
        // first and sole entry.
        timers = TimerTable{};
        TimerEntry quick("Quickie", 45, "Go", "", true, false, 0);
        // The menu opens while the box is open and drops the idle quickie.
        screen.while_box_open = {[] { timers.purge_temporary(); }};
        const auto gone = fire_answered(c.button, quick);
        // The old id is not used again. Code that holds an id across an open box must therefore be
        // ready to find it gone, even though the timer itself runs on under a new one.
        EXPECT_FALSE(timers.contains(gone));
        ASSERT_EQ(timers.entries.size(), 1u);
        const TimerEntry& back = timers.entries.begin()->second;
        EXPECT_EQ(back.name, "Quickie");
        EXPECT_EQ(back.message, "Go");
        EXPECT_TRUE(back.temporary);
        EXPECT_TRUE(back.running);
        EXPECT_EQ(back.snoozed, c.button == snooze_button_id);
        EXPECT_EQ(platform.armed.at(timers.entries.begin()->first), c.armed_ms);
    }
}

TEST_F(SnoozeRestartTest, SeveralTimersToldInOneBoxKeepOKAlone) {
    std::vector<std::uint64_t> ids;
    for (int i = 0; i < 10; ++i) {
        ids.push_back(
            timers.add(TimerEntry("t" + std::to_string(i), 10, "m", "", false, false, 0)));
        start_timer(ids.back());
    }
    now += 10;
    // Each box stays open while the next timer runs out; the last two run
    // out while eight are open, wait, and are told together.
    std::size_t next = 0;
    screen.on_box = [&] {
        // Below the limit one pass is enough, since firing opens a nested box that calls this
        // function again. The eighth box starts with next at 8 and fires the last two timers
        // itself; they open no box of their own, so nothing nested would carry on for them.
        do {
            if (next < ids.size()) {
                platform.fire(ids.at(next++));
            }
        } while (next >= most_expiry_boxes_open && next < ids.size());
    };
    platform.fire(ids.at(next++));
    // Eight boxes for one timer each and one for the two that waited. The joint box also calls
    // on_box, where next is already 10 and nothing more fires.
    ASSERT_EQ(screen.boxes.size(), 9u);
    EXPECT_EQ(screen.boxes.back().caption, "Clockmonger - 2 more timers");
    EXPECT_TRUE(screen.boxes.back().buttons.empty());
    EXPECT_EQ(screen.boxes.front().buttons.size(), 2u);
}

using SnoozedRecordTest = RunningStateTest;

TEST_F(SnoozedRecordTest, ASnoozedTimerIsMarkedAndComesBackAfterARestartWithoutItsProgram) {
    write_stored_timers();
    reload_timers();
    start_running_state(state_file);
    const std::uint64_t tea = id_of("Tea", false);
    start_timer(tea);
    now += 270;
    screen.answers = {snooze_button_id};
    platform.fire(tea);
    ASSERT_EQ(screen.launches.size(), 1u);

    const std::string text = read_file(state_file);
    EXPECT_EQ(text.rfind("Clockmonger running timers 3\n", 0), 0u) << text;
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_TRUE(recorded()[0].snoozed);
    EXPECT_EQ(recorded()[0].due, now + 300);
    EXPECT_TRUE(recorded()[0].stored);

    // The program ends without a word (a crash) and starts again.
    stop_running_state();
    // Emptying the table leaves the state file as the one place the snooze can come back from.
    timers = TimerTable{};
    now += 100;
    reload_timers();
    start_running_state(state_file);
    const std::uint64_t back = id_of("Tea", true);
    EXPECT_TRUE(timers.get(back).snoozed);
    // The record holds the moment the snooze ends, not the time left, so the 100 s the program was
    // away count: 300 - 100 = 200 s.
    EXPECT_EQ(platform.armed.at(back), 200000u);
    now += 200;
    screen.answers = {IDOK};
    platform.fire(back);
    EXPECT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.launches.size(), 1u) << "still not opened a second time";
    EXPECT_EQ(read_file(state_file), "Clockmonger running timers 1\n[end]\n")
        << "nothing snoozed: the first form again";
}

TEST(SnoozedRecordFormTest, TheThirdFormIsWrittenOnlyWhileATimerIsSnoozedAndReadBack) {
    recorded_timer tea{"Tea", "4m", "Tea is ready", "kettle.exe", true, 1765902300};
    recorded_timer egg{"Egg", "6m", "Egg", "", true, 1765902400};
    egg.snoozed = true;
    EXPECT_EQ(running_state_text({tea}).rfind("Clockmonger running timers 1\n", 0), 0u);
    const std::string text = running_state_text({tea, egg});
    // One snoozed timer changes the form of the whole file: Tea gets a snoozed line too, left
    // empty. The text is compared exactly, so the order of the fields and the empty lines are part
    // of the form.
    EXPECT_EQ(text, "Clockmonger running timers 3\n"
                    "[timer]\nname=Tea\ntime=4m\nclock=\nmessage=Tea is ready\n"
                    "program=kettle.exe\nstored=yes\ndue=1765902300\npaused=\nsnoozed=\n"
                    "[timer]\nname=Egg\ntime=6m\nclock=\nmessage=Egg\nprogram=\nstored=yes\n"
                    "due=1765902400\npaused=\nsnoozed=yes\n[end]\n");
    EXPECT_EQ(parse_running_state(text), (std::vector<recorded_timer>{tea, egg}));
    // Any other mark is damage; so is the mark in a form without it.
    std::string other = text;
    // Tea's mark is empty, so the search lands on Egg's, and 11 is the length of the text
    // replaced. One bad mark makes the parser refuse the whole file, Tea's good record included.
    other.replace(other.find("snoozed=yes"), 11, "snoozed=no");
    EXPECT_EQ(parse_running_state(other), std::nullopt);
    std::string second = text;
    second.replace(0, std::string("Clockmonger running timers 3").size(),
                   "Clockmonger running timers 2");
    EXPECT_EQ(parse_running_state(second), std::nullopt);
}

} // namespace
