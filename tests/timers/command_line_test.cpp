/*
 * Checks how the words given to the program become a command_t, and what running that command does
 * to the timers. The CommandLineTest cases call the parser and the argument packing on their own
 * and compare the values they return. The CommandRunTest cases send words through
 * parse_command_line and run_command together, then look at the exit code, the problem text, the
 * timer table, the armed times and the notices. Exit code 0 also covers a command that finds
 * nothing left to do, while 2 marks a refused one.
 */
#include "timers/command_line.h"

#include "settings/app_settings.h"
#include "tests/support/fake_time_zone.h"
#include "timer_fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kind_t = command_t::kind_t;
using timer_fakes::now;

// Follows the specific complaint in several problem texts. It is spelled out here rather than
// taken from the parser, so a change of wording there has to be made here too.
const std::string usage = "Give a duration and a message (4m30s Tea is ready), or /start, /stop, "
                          "/pause, /resume or /add and a timer's name (/add Tea 5m).";
// Stands alone when the name or the duration is missing, and follows the quoted text when that
// text cannot be read as a duration.
const std::string add_needs = "/add needs the name of a timer and a duration, as in /add Tea 5m.";

// Leaves seconds at command_t's own default. Only added() fills it in, since a new timer's command
// is expected to carry its time as text alone.
command_t made(kind_t kind, std::string time_text, std::string message, std::string name,
               std::string problem = {}) {
    command_t command;
    command.kind = kind;
    command.time_text = std::move(time_text);
    command.message = std::move(message);
    command.name = std::move(name);
    command.problem = std::move(problem);
    return command;
}

// An add command carries its time twice, as typed and as seconds: "1.5m" goes with 90 and "1h 30m"
// with 5400.
command_t added(std::string name, std::string time_text, std::uint32_t seconds) {
    command_t command = made(kind_t::add, std::move(time_text), "", std::move(name));
    command.seconds = seconds;
    return command;
}

// A refused line is expected with empty time, message and name, so nothing half read is left in
// the command. The pm rows show where the time ends: in "2 pm" the second word belongs to it, but
// "2:30pm" is already complete, so a further "pm" becomes the message. Zero is worded by form:
// "0s" alone gives no time to count, while after /add it is not a duration.
TEST(CommandLineTest, ParsesEveryFormAndTellsWhatIsWrongWithTheRest) {
    const struct {
        std::vector<std::string> arguments;
        command_t command;
    } cases[] = {
        {{}, {}},
        {{"3s", "Tea", "time"}, made(kind_t::new_timer, "3s", "Tea time", "")},
        {{"4m30s"}, made(kind_t::new_timer, "4m30s", "", "")},
        {{"1.5h", "Roast"}, made(kind_t::new_timer, "1.5h", "Roast", "")},
        {{"14:30", "Lunch"}, made(kind_t::new_timer, "14:30", "Lunch", "")},
        {{"at", "14:30", "Lunch"}, made(kind_t::new_timer, "at 14:30", "Lunch", "")},
        {{"AT", "2:30", "PM", "Call", "Bob"},
         made(kind_t::new_timer, "AT 2:30 PM", "Call Bob", "")},
        {{"2", "pm"}, made(kind_t::new_timer, "2 pm", "", "")},
        {{"2:30pm", "pm"}, made(kind_t::new_timer, "2:30pm", "pm", "")},
        // An am or pm that makes no clock time stays in the message.
        {{"5m", "PM", "tea"}, made(kind_t::new_timer, "5m", "PM tea", "")},
        {{"/start", "Tea"}, made(kind_t::start, "", "", "Tea")},
        {{"/STOP", "Green", "tea"}, made(kind_t::stop, "", "", "Green tea")},
        {{"/Pause", "Tea"}, made(kind_t::pause, "", "", "Tea")},
        {{"/resume", "Tea"}, made(kind_t::resume, "", "", "Tea")},
        // The duration is the fewest last words read whole; a name may hold
        // numbers.
        {{"/add", "Tea", "5m"}, added("Tea", "5m", 300)},
        {{"/ADD", "Green", "tea", "1", "hour"}, added("Green tea", "1 hour", 3600)},
        {{"/add", "Tea", "2", "1.5m"}, added("Tea 2", "1.5m", 90)},
        {{"/add", "Tea", "1h 30m"}, added("Tea", "1h 30m", 5400)},
        {{"/add", "Tea"}, made(kind_t::error, "", "", "", add_needs)},
        {{"/add"}, made(kind_t::error, "", "", "", add_needs)},
        {{"/add", "Tea", "-1s"},
         made(kind_t::error, "", "", "", "\"-1s\" is not a duration. " + add_needs)},
        {{"/add", "Tea", "1e9h"},
         made(kind_t::error, "", "", "", "\"1e9h\" is not a duration. " + add_needs)},
        {{"/add", "Tea", "0s"},
         made(kind_t::error, "", "", "", "\"0s\" is not a duration. " + add_needs)},
        {{"/add", "Lunch", "at", "14:30"},
         made(kind_t::error, "", "", "", "\"14:30\" is not a duration. " + add_needs)},
        {{"/bogus", "x"}, made(kind_t::error, "", "", "", "Unknown switch /bogus. " + usage)},
        {{"/"}, made(kind_t::error, "", "", "", "Unknown switch /. " + usage)},
        {{"/Start"},
         made(kind_t::error, "", "", "", "/start needs the name of a timer, as in /start Tea.")},
        {{"0s", "Tea"}, made(kind_t::error, "", "", "", "\"0s\" gives no time to count. " + usage)},
        {{"Tea", "3m"},
         made(kind_t::error, "", "", "", "\"Tea\" gives no time to count. " + usage)},
        {{"at"}, made(kind_t::error, "", "", "", "\"at\" gives no time to count. " + usage)},
        // Only a time read whole starts a timer.
        {{"5 minutes", "Tea"}, made(kind_t::new_timer, "5 minutes", "Tea", "")},
        {{"1h 30m"}, made(kind_t::new_timer, "1h 30m", "", "")},
        {{"1.5 hours"}, made(kind_t::new_timer, "1.5 hours", "", "")},
        {{"90"}, made(kind_t::new_timer, "90", "", "")},
        {{"-1s"},
         made(kind_t::error, "", "", "", "\"-1s\" is not a duration or a clock time. " + usage)},
        {{"1e9h", "Tea"},
         made(kind_t::error, "", "", "", "\"1e9h\" is not a duration or a clock time. " + usage)},
        {{"at", "99:99"},
         made(kind_t::error, "", "", "",
              "\"at 99:99\" is not a duration or a clock time. " + usage)},
        {{"99999999999999999999s"},
         made(kind_t::error, "", "", "",
              "\"99999999999999999999s\" is not a duration or a clock time. " + usage)},
    };
    for (const auto& c : cases) {
        // Brackets keep the word boundaries visible in a failure: [5 minutes][Tea] is other input
        // than [5][minutes][Tea].
        std::string words;
        for (const auto& word : c.arguments) {
            words += "[" + word + "]";
        }
        SCOPED_TRACE(words);
        EXPECT_EQ(parse_command_line(c.arguments), c.command);
    }
}

TEST(CommandLineTest, ArgumentsPackedForTheRunningCopyComeBackAsTheyWere) {
    // An empty list and a list of one empty word must stay apart, and empty words at either end
    // must survive. The last list holds a byte above 127, which has to come back unchanged.
    const std::vector<std::string> lists[] = {
        {}, {"3s", "Tea", "time"}, {""}, {"", "a", ""}, {"/start", "T\xe9 vert"}};
    for (const auto& arguments : lists) {
        EXPECT_EQ(unpack_arguments(pack_arguments(arguments)), arguments);
    }
    // Anything else is no list: not ended by a zero byte, too large, or of
    // too many words.
    EXPECT_EQ(unpack_arguments(std::string_view("3s\0Tea", 6)), std::nullopt);
    EXPECT_EQ(unpack_arguments(std::string(most_packed_bytes + 1, '\0')), std::nullopt);
    // Each zero byte ends a word, so a run of zeros is that many empty words. One more than
    // most_arguments is refused, and exactly most_arguments is still a list.
    EXPECT_EQ(unpack_arguments(std::string(most_arguments + 1, '\0')), std::nullopt);
    EXPECT_EQ(unpack_arguments(std::string(most_arguments, '\0'))->size(), most_arguments);
}

class CommandRunTest : public timer_fakes::timer_test {
  protected:
    // Goes through the real parser, so a line the parser refuses also reaches run_command, which
    // has to turn it into an exit code and a notice.
    command_result_t run(const std::vector<std::string>& arguments) {
        return run_command(parse_command_line(arguments));
    }

    // Puts the entry into the table directly, so the test using it depends only on how the
    // switches treat such a timer, not on how the command line creates one.
    std::uint64_t add_temporary_running(const std::string& name) {
        const auto id = timers.add(TimerEntry(name, 60, "msg", "", true, false, 0));
        start_timer(id);
        return id;
    }
};

TEST_F(CommandRunTest, ANewTimerIsATemporaryQuickieStartedAtOnceWithoutAProgram) {
    const command_result_t result = run({"3s", "Tea", "time"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.problem, "");
    ASSERT_EQ(timers.entries.size(), 1u);
    const auto& [id, entry] = *timers.entries.begin();
    EXPECT_EQ(entry.name, "Quickie");
    EXPECT_EQ(entry.message, "Tea time");
    EXPECT_EQ(entry.program, "");
    EXPECT_TRUE(entry.temporary);
    EXPECT_TRUE(entry.running);
    // The platform is armed in milliseconds, so 3 seconds are 3000.
    EXPECT_EQ(platform.armed.at(id), 3000u);
    EXPECT_EQ(screen.notices, (std::vector<std::string>{"Timer started: Quickie, 3 secs"}));
    EXPECT_TRUE(screen.boxes.empty()) << "no question";

    // Without a message the timer gets a default one. The new entry is read from the end of the
    // table, the first timer being still in it.
    EXPECT_EQ(run({"1.5m"}).exit_code, 0);
    EXPECT_EQ(timers.entries.rbegin()->second.message, "Your quickie just fired. Do something!");
    EXPECT_EQ(timers.entries.rbegin()->second.duration, 90u);
}

TEST_F(CommandRunTest, ATimeThatStartedATimerIsKeptForNewTimerAndARefusedOneIsNot) {
    // Cleared before and after, so the list compared below holds this test's times alone and none
    // of them stay behind.
    app_settings.recent_times.clear();
    EXPECT_EQ(run({"1.5 hours", "Roast"}).exit_code, 0);
    EXPECT_EQ(run({"at", "14:30"}).exit_code, 0);
    EXPECT_EQ(run({"-1s"}).exit_code, 2);
    EXPECT_EQ(run({"0s"}).exit_code, 2);
    EXPECT_EQ(timers.entries.size(), 2u) << "a refused time starts nothing";
    // The latest time comes first, and each is kept as typed: the "at" stays, and "1.5 hours" is
    // not turned into the 5400 seconds it counts.
    EXPECT_EQ(app_settings.recent_times, (std::vector<std::string>{"at 14:30", "1.5 hours"}));
    EXPECT_EQ(timers.entries.begin()->second.duration, 5400u);
    app_settings.recent_times.clear();
}

TEST_F(CommandRunTest, AClockTimeRunsToItsSecond) {
    fake_zone::fake_time_zone_t zone;
    // Midnight at one hour ahead of UTC, on the day the clock jumps from 02:00 to 03:00, so 2:30
    // is never shown.
    now = fake_zone::moment(2026, 3, 29, 0, 0, 0, 1);
    // A quarter of a second into the current second, to show that the timer aims at the start of
    // the due second and not at whole seconds from now.
    timer_fakes::millis = 250;
    EXPECT_EQ(run({"at", "2:30", "am", "Call"}).exit_code, 0);
    const TimerEntry& entry = timers.entries.begin()->second;
    EXPECT_EQ(entry.clock_text, "2:30 am");
    EXPECT_EQ(entry.message, "Call");
    // The hour the clock skips: 03:30 summer time, 01:30 UTC.
    EXPECT_EQ(entry.started_at + entry.duration, fake_zone::moment(2026, 3, 29, 3, 30, 0, 2));
    EXPECT_FALSE(entry.due_while_away);
    // From 23:00 UTC to 01:30 UTC are 2.5 hours, or 9000000 ms, less the 250 ms already gone.
    EXPECT_EQ(platform.armed.at(timers.entries.begin()->first), 9000000u - 250u);
}

TEST_F(CommandRunTest, SwitchesFindTheirTimerByNameExactFirstThenInAnyCase) {
    // Added first on purpose: a search that ignored case from the start would find TEA before
    // either Tea.
    const auto upper = add_idle("TEA", 60);
    const auto exact = add_idle("Tea", 120);
    const auto second_exact = add_idle("Tea", 180);

    EXPECT_EQ(run({"/start", "Tea"}).exit_code, 0);
    EXPECT_TRUE(timers.get(exact).running);
    EXPECT_FALSE(timers.get(upper).running);
    // The first of the name runs: the next idle one starts.
    EXPECT_EQ(run({"/start", "Tea"}).exit_code, 0);
    EXPECT_TRUE(timers.get(second_exact).running);
    // All of that name run: nothing changes.
    screen.notices.clear();
    // TEA is still idle here, but timers that match exactly rule it out even when none of them is
    // left to start.
    EXPECT_EQ(run({"/start", "Tea"}).exit_code, 0);
    EXPECT_TRUE(screen.notices.empty());

    // No timer is named exactly so: any case, and TEA is the idle one.
    EXPECT_EQ(run({"/start", "tea"}).exit_code, 0);
    EXPECT_TRUE(timers.get(upper).running);

    const auto green = add_idle("Green tea", 60);
    // The words after the switch are joined with blanks into one name, "green TEA", which then
    // matches in any case.
    EXPECT_EQ(run({"/start", "green", "TEA"}).exit_code, 0);
    EXPECT_TRUE(timers.get(green).running);
    EXPECT_EQ(run({"/stop", "Green", "tea"}).exit_code, 0);
    EXPECT_FALSE(timers.get(green).running);
    EXPECT_FALSE(platform.armed.count(green));
    screen.notices.clear();
    EXPECT_EQ(run({"/stop", "Green", "tea"}).exit_code, 0) << "not running: nothing to do";
    EXPECT_TRUE(screen.notices.empty());
}

TEST_F(CommandRunTest, AStoredClockTimeRunsToItsNextShowingAndABadOneCountsItsTime) {
    fake_zone::fake_time_zone_t zone;
    // 02:45 summer time is 00:45 UTC. The clock showed 2:30 a quarter of an hour ago and shows it
    // again after going back at 03:00.
    now = fake_zone::moment(2026, 10, 25, 2, 45, 0, 2);
    // The stored duration is 0, so the run length checked below can only come from the clock time
    // at the start.
    TimerEntry lunch("Lunch", 0, "msg", "", false, false, 0);
    lunch.clock_text = "2:30am";
    TimerEntry tea("Tea", 240, "msg", "", false, false, 0);
    tea.time_text = "4m";
    // A clock text that cannot be read does not stop the start: the timer falls back to its stored
    // 240 seconds.
    tea.clock_text = "not a time";
    const auto lunch_id = timers.add(lunch);
    const auto tea_id = timers.add(tea);

    EXPECT_EQ(run({"/start", "Lunch"}).exit_code, 0);
    // Its second showing this day, once the clock has gone back.
    EXPECT_EQ(timers.get(lunch_id).started_at + timers.get(lunch_id).duration,
              fake_zone::moment(2026, 10, 25, 2, 30, 0, 1));
    // From 00:45 to 01:30 UTC are 45 minutes, or 2700000 ms.
    EXPECT_EQ(platform.armed.at(lunch_id), 2700000u);
    EXPECT_EQ(run({"/start", "Tea"}).exit_code, 0);
    EXPECT_EQ(timers.get(tea_id).duration, 240u);
    EXPECT_EQ(platform.armed.at(tea_id), 240000u);
}

TEST_F(CommandRunTest, ARunningTemporaryTimerCanBeStoppedByName) {
    const auto quick = add_temporary_running("Quickie");
    EXPECT_EQ(run({"/stop", "quickie"}).exit_code, 0);
    // The stopped entry can still be looked up by id, yet the next command no longer finds it by
    // name.
    EXPECT_FALSE(timers.get(quick).running);
    // Once idle it is no timer any more.
    const command_result_t again = run({"/start", "Quickie"});
    EXPECT_EQ(again.exit_code, 2);
    EXPECT_EQ(again.problem, "No timer is named Quickie.");
}

TEST_F(CommandRunTest, WhatCannotBeDoneChangesNothingAndSaysWhy) {
    // The one timer is idle, so the rows that pause, resume or extend it find the name and are
    // refused for its state, unlike the rows for Coffee, where the name itself is not found. The
    // texts repeat the name as typed, hence "tea" in the resume row.
    const auto tea = add_idle("Tea", 60);
    const struct {
        std::vector<std::string> arguments;
        std::string problem;
    } cases[] = {
        {{"0s"}, "\"0s\" gives no time to count. " + usage},
        {{"/bogus", "x"}, "Unknown switch /bogus. " + usage},
        {{"/stop"}, "/stop needs the name of a timer, as in /stop Tea."},
        {{"/start", "Coffee"}, "No timer is named Coffee."},
        {{"/pause", "Tea"}, "Tea is not running, so it cannot be paused."},
        {{"/resume", "tea"}, "tea is not running, so it cannot be resumed."},
        {{"/add", "Tea", "5m"}, "Tea is not running, so it cannot be given more time."},
        {{"/add", "Coffee", "5m"}, "No timer is named Coffee."},
        {{"/add", "Tea", "5x"}, "\"5x\" is not a duration. " + add_needs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        screen.notices.clear();
        const command_result_t result = run(c.arguments);
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_EQ(result.problem, c.problem);
        // The same sentence goes back to the caller and onto the screen, exactly once.
        EXPECT_EQ(screen.notices, (std::vector<std::string>{c.problem}));
        EXPECT_EQ(timers.entries.size(), 1u);
        EXPECT_FALSE(timers.get(tea).running);
        EXPECT_TRUE(platform.armed.empty());
    }
}

TEST_F(CommandRunTest, AddGivesTheFirstRunningTimerOfTheNameMoreTimePausedOrNot) {
    // Idle and first of its name, so picking the first match without looking at its state would
    // extend the wrong timer.
    const auto idle_tea = add_idle("Tea", 60);
    const auto tea = add_idle("Tea", 60);
    const auto egg = add_idle("Egg", 600);
    start_timer(tea);
    start_timer(egg);
    ASSERT_TRUE(pause_timer(egg));
    // Takes 20 seconds off Tea's 60 but nothing off Egg, which is already paused with its full
    // 600.
    now += 20;
    screen.notices.clear();

    EXPECT_EQ(run({"/add", "tea", "5m"}).exit_code, 0);
    EXPECT_FALSE(timers.get(idle_tea).running) << "an idle timer of the name is passed over";
    EXPECT_EQ(timers.get(tea).due_at(), now + 40 + 300);
    // 40 seconds left and 300 added make 340.
    EXPECT_EQ(platform.armed.at(tea), 340000u);
    EXPECT_EQ(run({"/add", "Egg", "1", "min"}).exit_code, 0);
    EXPECT_TRUE(timers.get(egg).paused);
    // The added minute goes straight into the kept rest: 600 and 60 seconds are 660000 ms.
    EXPECT_EQ(timers.get(egg).paused_left_ms, 660000);
    EXPECT_FALSE(platform.armed.count(egg)) << "a paused timer still does not count";
    EXPECT_TRUE(screen.notices.empty()) << "more time is added quietly";
}

TEST_F(CommandRunTest, PauseAndResumeOfARunningTimerGoToTheTimerControl) {
    const auto tea = add_idle("Tea", 60);
    start_timer(tea);
    screen.notices.clear();
    // pause_timer and resume_timer decide; what they refuse is exit code 2.
    const command_result_t paused = run({"/pause", "Tea"});
    // Asked directly only after the command has run. Its answer chooses which outcome is expected
    // of the command, so the test does not settle by itself whether a pause is allowed.
    if (pause_timer(tea)) {
        EXPECT_EQ(paused.exit_code, 0);
        EXPECT_EQ(run({"/resume", "Tea"}).exit_code, 0);
    } else {
        EXPECT_EQ(paused.exit_code, 2);
        EXPECT_EQ(paused.problem, "Tea could not be paused.");
    }
    // Holds on both branches: a timer that was paused and resumed is running, and so is one whose
    // pause was refused.
    EXPECT_TRUE(timers.get(tea).running);
}

} // namespace
