// Timers that follow one another: which timer comes next from a Then and
// the counts, rounds, loops, hand-overs told without a box, one control for
// the whole chain, Restart from the last box, the menu's round and the tip's
// next step, and a chain's place kept across a restart.
#include "running_state_support.h"
#include "settings/app_settings.h"
#include "tests/support/fake_time_zone.h"
#include "timers/expiry_boxes.h"
#include "timers/running_state.h"
#include "timers/then_names.h"
#include "timers/timer_chain.h"
#include "timers/timer_control.h"
#include "timers/timer_menu_items.h"
#include "timers/timer_names.h"
#include "timers/timer_reload.h"
#include "timers/tray_tip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using running_state_support::RunningStateTest;
using running_state_support::state_file;
using timer_fakes::now;
using names_t = std::vector<std::string>;

// Stored timers given as name, time, Then and Rounds, the lists fitted.
struct stored_t {
    // The name and time are needed for each timer; then and rounds may be left out in a braced
    // list and are empty in that case.
    std::string name;
    std::string time;
    std::string then = {};
    std::string rounds = {};
};

void store(AppSettings& settings, const std::vector<stored_t>& stored) {
    settings.timer_names.clear();
    settings.timer_times.clear();
    settings.timer_thens.clear();
    settings.timer_rounds.clear();
    for (const stored_t& timer : stored) {
        // Taken before the name is added, so it is the index the new timer is about to get, and
        // the options below are filed under it.
        const std::size_t i = settings.timer_names.size();
        settings.timer_names.push_back(timer.name);
        settings.timer_times.push_back(timer.time);
        // An empty option gets no entry at all, the same as a key that is missing from the file.
        if (!timer.then.empty()) {
            settings.timer_thens[i] = timer.then;
        }
        if (!timer.rounds.empty()) {
            settings.timer_rounds[i] = timer.rounds;
        }
    }
    // Comes last because the lists are fitted to the number of names, which is settled only after
    // the loop.
    settings.fit_timer_lists();
}

// Work's Then has four places, so it is Work's fourth run-out that reaches the long break. Long
// break has no Then, and that is what ends this chain; no Rounds are involved.
const std::vector<stored_t> pomodoro = {
    {"Work", "25m", "Break, Break, Break, Long break"},
    {"Break", "5m", "Work"},
    {"Long break", "15m"},
};

// All timers with the exact spelling are picked, and only if there are none, all that match in any
// case. "Tea" gives index 0 and not 1, while "egg" has no exact match and gives both 2 and 3.
TEST(TimerNamesTest, ANamePicksTheExactSpellingElseAnyCase) {
    const names_t names = {"Tea", "tea", "Egg", "EGG", "Rest"};
    EXPECT_EQ(names_picked(names, "Tea"), (std::vector<std::size_t>{0}));
    EXPECT_EQ(names_picked(names, "egg"), (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(names_picked(names, "REST"), (std::vector<std::size_t>{4}));
    EXPECT_TRUE(names_picked(names, "Coffee").empty());
    EXPECT_TRUE(names_picked(names, "").empty());
}

TEST(TimerChainTest, ThenNamesAreTrimmedAndEmptyOnesDropped) {
    EXPECT_EQ(then_names(" Break,Break , ,Long break ,"),
              (names_t{"Break", "Break", "Long break"}));
    EXPECT_TRUE(then_names("").empty());
    EXPECT_TRUE(then_names(" , ").empty());
}

TEST(TimerChainTest, StepsTakeTheThenListInTurnAndStartItOverAfterTheLast) {
    AppSettings settings;
    store(settings,
          {{"Work", "25m", "Break, Long"}, {"Break", "5m", "Work"}, {"Long", "15m", "Work"}});
    // Eight run-outs give nine names, the start included. Work's own run-outs choose from its
    // Then: the first gives Break, the second Long, the third Break again.
    const chain_steps_t steps = chain_steps(settings, "Work", 8);
    EXPECT_EQ(steps.names,
              (names_t{"Work", "Break", "Work", "Long", "Work", "Break", "Work", "Long", "Work"}));
    EXPECT_FALSE(steps.ended) << "a loop with no bound goes on";
}

TEST(TimerChainTest, TheRecipesRunAsDescribed) {
    AppSettings settings;
    const struct {
        std::vector<stored_t> stored;
        std::string start;
        // The most run-outs to follow. A chain still going has one name more than this, as with
        // "break" and 2, which gives three; a chain that ends earlier stops short of it, as Boil
        // and Rest do with 5.
        std::size_t run_outs;
        names_t names;
        // True only if a timer ran out with nothing to follow it, so no run-outs at all and a
        // start that picks no timer both leave it false.
        bool ended;
    } cases[] = {
        // Pomodoro: the fourth Work hands over to the long break, which ends it.
        {pomodoro,
         "Work",
         8,
         {"Work", "Break", "Work", "Break", "Work", "Break", "Work", "Long break"},
         true},
        // Started in the middle, the chain runs from there with fresh counts.
        {pomodoro, "break", 2, {"Break", "Work", "Break"}, false},
        // Interval rounds: the eighth Rest ends the chain with its box.
        {{{"Sprint", "30s", "Rest"}, {"Rest", "10s", "Sprint", "8"}},
         "Sprint",
         100,
         {"Sprint", "Rest", "Sprint", "Rest", "Sprint", "Rest", "Sprint", "Rest", "Sprint", "Rest",
          "Sprint", "Rest", "Sprint", "Rest", "Sprint", "Rest"},
         true},
        // A recipe in steps; a name in another case picks the timer.
        {{{"Boil", "10m", "rest"}, {"Rest", "5m"}}, "Boil", 5, {"Boil", "Rest"}, true},
        // A timer that follows itself.
        {{{"Stretch", "1m", "Stretch", "3"}},
         "Stretch",
         5,
         {"Stretch", "Stretch", "Stretch"},
         true},
        // A Then naming no stored timer ends the chain at once.
        {{{"Boil", "10m", "Simmer"}, {"Rest", "5m"}}, "Boil", 3, {"Boil"}, true},
        // Rounds of 0, empty or no number: no bound.
        {{{"A", "1s", "B", "0"}, {"B", "1s", "A", "x"}}, "A", 4, {"A", "B", "A", "B", "A"}, false},
        // Nothing ran out yet; and a start that picks no stored timer.
        {pomodoro, "Work", 0, {"Work"}, false},
        {pomodoro, "Nap", 3, {}, false},
    };
    for (const auto& c : cases) {
        // Replaces names, times, Thens and rounds alike, so no case sees the chain of the one
        // before.
        store(settings, c.stored);
        const chain_steps_t steps = chain_steps(settings, c.start, c.run_outs);
        EXPECT_EQ(steps.names, c.names) << c.start;
        EXPECT_EQ(steps.ended, c.ended) << c.start;
    }
}

TEST(TimerChainTest, TheRoundEndsAsTheBoundingTimerRunsOutOrBeginsWithItWhenTheChainDoes) {
    AppSettings settings;
    // The counts say how often each timer has run out so far in the chain, and step is the timer
    // running now. No round to show comes back as "none", so each expectation is a plain text.
    const auto round = [&settings](const std::string& start, const std::string& step,
                                   const chain_counts_t& counts) {
        const auto found = chain_round(settings, start, step, counts);
        return found ? round_text(*found) : std::string("none");
    };
    store(settings, {{"Work", "25m", "Break", "4"}, {"Break", "5m", "Work"}});
    EXPECT_EQ(round("Work", "Work", {}), "(1 of 4)");
    // Work has run out once but its Break still belongs to round 1, because the chain began with
    // Work. Only when Work runs again, with the same count of 1, does round 2 begin.
    EXPECT_EQ(round("Work", "Break", {{"Work", 1}}), "(1 of 4)");
    EXPECT_EQ(round("Work", "Work", {{"Work", 1}, {"Break", 1}}), "(2 of 4)");
    EXPECT_EQ(round("Work", "Work", {{"Work", 3}, {"Break", 3}}), "(4 of 4)");
    // Started with the break, a round ends as Work runs out.
    EXPECT_EQ(round("Break", "Break", {}), "(1 of 4)");
    // Here Work closes the round instead of opening it. It has not run out yet, so this is still
    // round 1, and the Break after it, with Work at 1, is in round 2.
    EXPECT_EQ(round("Break", "Work", {{"Break", 1}}), "(1 of 4)");
    EXPECT_EQ(round("Break", "Break", {{"Break", 1}, {"Work", 1}}), "(2 of 4)");

    // Now the bound sits on Rest, the second timer of the loop, so the round changes as Rest runs
    // out: Sprint shows 1 until then and 2 afterwards.
    store(settings, {{"Sprint", "30s", "Rest"}, {"Rest", "10s", "Sprint", "8"}});
    EXPECT_EQ(round("Sprint", "Sprint", {}), "(1 of 8)");
    EXPECT_EQ(round("Sprint", "Rest", {{"Sprint", 1}}), "(1 of 8)");
    EXPECT_EQ(round("Sprint", "Sprint", {{"Sprint", 1}, {"Rest", 1}}), "(2 of 8)");

    store(settings, pomodoro);
    EXPECT_EQ(round("Work", "Break", {{"Work", 1}}), "none") << "no bound";
}

// The stored timers of a test in a real file, loaded as at start.
class ChainTest : public RunningStateTest {
  protected:
    // Writes before it reloads, since the reload takes the timers from the file.
    void load(const std::string& lines) {
        write_ini(lines);
        reload_timers();
    }
    // Pomodoro of seconds: Work 20s then "Break, Long"; Break 5s then Work;
    // Long 15s.
    void load_pomodoro(const std::string& more = "") {
        // Only Work has a program and no timer has a sound, so a launch or a sound seen in a test
        // can be traced to its step. The extra lines go at the end and may add options to these
        // timers.
        load("TimerName1=Work\r\nTimerTime1=20s\r\nTimerMsg1=Work done\r\n"
             "TimerProgram1=bell.exe\r\nTimerThen1=Break, Long\r\n"
             "TimerName2=Break\r\nTimerTime2=5s\r\nTimerMsg2=Break over\r\nTimerThen2=Work\r\n"
             "TimerName3=Long\r\nTimerTime3=15s\r\nTimerMsg3=Long over\r\n" +
             more);
    }
    // The stored timer's entry, running or not.
    static std::uint64_t stored(const std::string& name) {
        for (const auto& [id, entry] : timers.entries) {
            // A temporary timer can bear the same name as a stored one, so it is passed over here.
            if (entry.name == name && !entry.temporary) {
                return id;
            }
        }
        // Marks the test as failed but does not stop it; the 0 returned stands for no timer.
        ADD_FAILURE() << "no stored " << name;
        return 0;
    }
    // Runs the running timer out and gives the one running after it (0 for
    // none).
    std::uint64_t run_out(std::uint64_t id) {
        // The clock is set to the due time before the timer fires, as a timer fired early would
        // not count as run out.
        now = timers.get(id).due_at();
        platform.fire(id);
        // Gives the first running entry it meets, which is the next step only as long as a test
        // has no other timer running beside the chain.
        for (const auto& [other, entry] : timers.entries) {
            if (entry.running) {
                return other;
            }
        }
        return 0;
    }
};

TEST_F(ChainTest, AHandOverIsToldInANoticeWithItsProgramAndSoundAndOnlyTheLastShowsItsBox) {
    load_pomodoro();
    const std::uint64_t work = stored("Work");
    start_timer(work);
    EXPECT_EQ(screen.notices, names_t{"Timer started: Work, 20 secs"});
    // The running step carries the name the chain was started with. It stays "Work" on the later
    // steps, whichever timer is running.
    EXPECT_EQ(timers.get(work).chain, "Work");

    const std::uint64_t brk = run_out(work);
    ASSERT_EQ(brk, stored("Break"));
    EXPECT_TRUE(screen.boxes.empty());
    EXPECT_EQ(screen.notices.back(), "Work done\nNext: Break, 5 secs");
    // A hand-over leaves out the box but still runs the program, so a step's program does not
    // depend on it being the last.
    ASSERT_EQ(screen.launches.size(), 1u);
    EXPECT_EQ(screen.launches[0].file, "\"bell.exe\"");
    EXPECT_EQ(screen.information_sounds, 1) << "Work has no sound of its own";
    // The platform counts in milliseconds: Break's 5 seconds are 5000.
    EXPECT_EQ(platform.armed.at(brk), 5000u) << "the whole next step, from now";
    EXPECT_FALSE(timers.get(work).running);
    EXPECT_EQ(timers.get(brk).chain, "Work");
    // The counts travel with the chain to the entry now running, and Work's one run-out is what
    // will make its second pick Long.
    EXPECT_EQ(timers.get(brk).chain_counts, (chain_counts_t{{"Work", 1}}));

    const std::uint64_t work_again = run_out(brk);
    EXPECT_EQ(work_again, work);
    EXPECT_EQ(screen.notices.back(), "Break over\nNext: Work, 20 secs");
    const std::uint64_t lng = run_out(work_again);
    EXPECT_EQ(lng, stored("Long")) << "the second name the second time";
    EXPECT_EQ(screen.notices.back(), "Work done\nNext: Long, 15 secs");
    EXPECT_TRUE(screen.boxes.empty());

    // Long has no Then, so nothing runs after it and the chain closes with the only box of the
    // whole run.
    EXPECT_EQ(run_out(lng), 0u);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].caption, "Clockmonger - Long");
    EXPECT_EQ(screen.boxes[0].text, "Long over");
    EXPECT_EQ(screen.boxes[0].buttons.size(), 2u) << "Snooze and Restart, as ever";
    // Once the chain is over its name is cleared, so starting Long by hand later is not taken for
    // a step of it.
    EXPECT_TRUE(timers.get(lng).chain.empty());
}

TEST_F(ChainTest, ATimerSoundPlaysOnceAndAClockTimeIsNamedByItsClock) {
    fake_zone::fake_time_zone_t zone;
    // Six in the morning, an hour before the alarm. Tea takes one minute of it, so the alarm's
    // clock time is still ahead on the same day when the chain reaches it.
    now = fake_zone::moment(2026, 6, 1, 6, 0, 0, 2);
    load("TimerName1=Tea\r\nTimerTime1=1m\r\nTimerMsg1=Tea is ready\r\nTimerThen1=Alarm\r\n"
         "TimerSound1=kettle.wav\r\nTimerSoundLoop1=yes\r\n"
         "TimerName2=Alarm\r\nTimerTime2=\r\nTimerMsg2=Up\r\nTimerAt2=07:00\r\n");
    start_timer(stored("Tea"));
    const std::uint64_t alarm = run_out(stored("Tea"));
    EXPECT_EQ(screen.notices.back(), "Tea is ready\nNext: Alarm, at 07:00");
    EXPECT_EQ(screen.sounds, names_t{"kettle.wav"}) << "no box ends a loop: it plays once";
    EXPECT_EQ(screen.information_sounds, 0);
    // A step with a clock time is due at that time and not a duration after the hand-over.
    EXPECT_EQ(timers.get(alarm).due_at(), fake_zone::moment(2026, 6, 1, 7, 0, 0, 2));
}

TEST_F(ChainTest, RoundsEndTheChainWithTheBoundingTimersBoxAndRestartBeginsItAgain) {
    load("TimerName1=Sprint\r\nTimerTime1=30s\r\nTimerMsg1=Go\r\nTimerThen1=Rest\r\n"
         "TimerName2=Rest\r\nTimerTime2=10s\r\nTimerMsg2=Rested\r\nTimerThen2=Sprint\r\n"
         "TimerRounds2=2\r\n");
    std::uint64_t running = stored("Sprint");
    start_timer(running);
    names_t ran;
    // The limit of ten ends the loop even if the rounds failed to bound the chain, and the test
    // then fails on the list of names instead of hanging.
    while (running != 0 && ran.size() < 10) {
        ran.push_back(timers.get(running).name);
        // Set before each run-out because a box is answered while the timer fires, and any step
        // could be the one to show it.
        screen.answers = {restart_button_id};
        running = run_out(running);
        // Restart has already started Sprint by now, so without leaving here the loop would run
        // through the chain a second time.
        if (!screen.boxes.empty()) {
            break;
        }
    }
    // Rest is bound to 2 rounds: its first run-out hands over to Sprint, its second ends the
    // chain.
    EXPECT_EQ(ran, (names_t{"Sprint", "Rest", "Sprint", "Rest"}));
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].caption, "Clockmonger - Rest");
    // Restart from the last box starts the chain where it began, afresh.
    ASSERT_EQ(running, stored("Sprint"));
    EXPECT_EQ(timers.get(running).chain, "Sprint");
    // Empty counts give the new chain its full two rounds again; with the old ones Rest would be
    // at its bound already.
    EXPECT_TRUE(timers.get(running).chain_counts.empty());
    EXPECT_EQ(screen.notices.back(), "Timer started: Sprint, 30 secs");
}

TEST_F(ChainTest, AThenThatNamesNoStoredTimerOrAQuickTimerShowsItsBoxAsBefore) {
    load("TimerName1=Boil\r\nTimerTime1=10s\r\nTimerMsg1=Boiled\r\nTimerThen1=Simmer\r\n");
    start_timer(stored("Boil"));
    EXPECT_TRUE(timers.get(stored("Boil")).chain.empty()) << "nothing follows it: no chain";
    run_out(stored("Boil"));
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].caption, "Clockmonger - Boil");

    // A temporary timer of the same name as a chain's start runs alone.
    load("TimerName1=Boil\r\nTimerTime1=10s\r\nTimerMsg1=Boiled\r\nTimerThen1=Boil\r\n");
    // The stored Boil now follows itself, so a chain would be found if the name alone decided. The
    // quick one has to stay out of it and end with its own box.
    const std::uint64_t quick = timers.add(TimerEntry("Boil", 10, "Boiled", "", true, false, 0));
    start_timer(quick);
    EXPECT_TRUE(timers.get(quick).chain.empty());
    run_out(quick);
    // The boxes are not cleared in between: one is from the stored Boil above and one from the
    // quick timer.
    EXPECT_EQ(screen.boxes.size(), 2u);
}

TEST_F(ChainTest, StopPauseAndResumeOfTheRunningStepActOnTheChain) {
    load_pomodoro();
    start_timer(stored("Work"));
    const std::uint64_t brk = run_out(stored("Work"));
    // Two of Break's five seconds pass before the pause, so three are left for the resume, armed
    // as 3000 below; the ten minutes spent paused do not count.
    now += 2;
    ASSERT_TRUE(pause_timer(brk));
    now += 600;
    // Makes the paused step fire by force, as a late call from the platform might, to see that the
    // pause holds.
    platform.armed[brk] = 0;
    platform.fire(brk);
    // A paused timer still counts as running, so this shows that the step was neither ended nor
    // handed over.
    EXPECT_TRUE(timers.get(brk).running) << "held: a paused step never hands over";
    EXPECT_FALSE(timers.get(stored("Work")).running);
    ASSERT_TRUE(resume_timer(brk));
    EXPECT_EQ(platform.armed.at(brk), 3000u);
    EXPECT_EQ(timers.get(brk).chain_counts, (chain_counts_t{{"Work", 1}}))
        << "the chain's place is kept";
    const std::uint64_t work = run_out(brk);
    EXPECT_EQ(work, stored("Work"));

    stop_timer(work);
    EXPECT_EQ(screen.notices.back(), "Timer stopped: Work");
    // Goes through every entry and not only Work: stopping the running step must leave no other
    // step running or still marked as part of a chain.
    for (const auto& [id, entry] : timers.entries) {
        EXPECT_FALSE(entry.running) << entry.name;
        EXPECT_TRUE(entry.chain.empty()) << entry.name;
    }
    EXPECT_TRUE(screen.boxes.empty());
}

TEST_F(ChainTest, ARepeatingTimerInAChainIsNoLoopOfItsOwn) {
    // With repeat set, Work on its own would start over as it runs out. In a chain it must hand
    // over to Break and not run beside it.
    load_pomodoro("TimerRepeat1=yes\r\n");
    start_timer(stored("Work"));
    const std::uint64_t brk = run_out(stored("Work"));
    EXPECT_EQ(brk, stored("Break"));
    EXPECT_FALSE(timers.get(stored("Work")).running) << "the Then decides";
}

TEST_F(ChainTest, TheMenuShowsTheRoundAfterTheTimeLeftAndTheTipTheStepThatFollows) {
    load("TimerName1=Work\r\nTimerTime1=25m\r\nTimerMsg1=Done\r\nTimerThen1=Break\r\n"
         "TimerRounds1=4\r\nTimerName2=Break\r\nTimerTime2=5m\r\nTimerMsg2=Over\r\n"
         "TimerThen2=Work\r\nTimerName3=Tea\r\nTimerTime3=3m\r\nTimerMsg3=Tea\r\n");
    start_timer(stored("Work"));
    // 13 of 25 minutes gone leaves the 12 shown in the tip.
    now += 13 * 60;
    EXPECT_EQ(tray_tip_text(timers), "Clockmonger\nWork: 12 mins left, then Break");
    const std::uint64_t brk = run_out(stored("Work"));
    const std::uint64_t work = run_out(brk);
    const auto items = timer_menu_items(timers, app_settings);
    ASSERT_EQ(items.size(), 3u);
    // Work has run out once and is running again, so it is in round 2. Its full 25 minutes are
    // left because the clock stands at the moment of the hand-over.
    EXPECT_EQ(items[0].text, "Work (25 mins)\t[25 mins] (2 of 4)");
    EXPECT_TRUE(items[0].checked);
    EXPECT_EQ(items[1].text, "Break (5 mins)");
    EXPECT_EQ(items[2].text, "Tea (3 mins)");

    // The last round names nothing after it; a timer outside a chain neither.
    timers.get(work).chain_counts = {{"Work", 3}, {"Break", 3}};
    EXPECT_EQ(timer_menu_items(timers, app_settings)[0].text, "Work (25 mins)\t[25 mins] (4 of 4)");
    EXPECT_EQ(tray_tip_text(timers), "Clockmonger\nWork: 25 mins left");
    stop_timer(work);
    start_timer(stored("Tea"));
    EXPECT_EQ(tray_tip_text(timers), "Clockmonger\nTea: 3 mins left");
}

TEST_F(ChainTest, AChainsPlaceIsRecordedAndBroughtBack) {
    load_pomodoro();
    // Recording begins before the timer starts, so the record follows the chain from its first
    // step.
    start_running_state(state_file);
    start_timer(stored("Work"));
    const std::uint64_t brk = run_out(stored("Work"));
    // Work, Break and Work have run out by now, which gives the counts 2 and 1 checked below and
    // brings the chain to Long.
    run_out(run_out(brk));
    const std::uint64_t lng = id_of("Long", true);
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].chain, "Work");
    EXPECT_EQ(recorded()[0].chain_counts, (chain_counts_t{{"Work", 2}, {"Break", 1}}));
    // The number in the first line depends on what is recorded: 4 while a chain is running, 1 at
    // the end of this test when only a plain timer is.
    EXPECT_EQ(read_file(state_file).rfind("Clockmonger running timers 4\n", 0), 0u);
    const std::int64_t due = timers.get(lng).due_at();

    // The program ends, and starts again before Long is due.
    stop_running_state();
    timers = TimerTable{};
    // Five of Long's 15 seconds pass while nothing runs, so it is still ahead when it is brought
    // back.
    now += 5;
    reload_timers();
    start_running_state(state_file);
    const std::uint64_t back = id_of("Long", true);
    EXPECT_EQ(timers.get(back).chain, "Work");
    EXPECT_EQ(timers.get(back).chain_counts, (chain_counts_t{{"Work", 2}, {"Break", 1}}));
    // The same moment as before the restart: the time away counts, and the step is not begun anew.
    EXPECT_EQ(timers.get(back).due_at(), due);

    // Stopped, no chain runs: the file is written in its earlier form.
    stop_timer(back);
    // Long is the last step of that chain, but started on its own it belongs to none, so nothing
    // about chains needs recording.
    start_timer(stored("Long"));
    EXPECT_EQ(read_file(state_file).rfind("Clockmonger running timers 1\n", 0), 0u);
}

TEST_F(ChainTest, AStepDueWhileTheProgramWasAwayHandsOverAtOnceWithItsNote) {
    fake_zone::fake_time_zone_t zone;
    now = fake_zone::moment(2026, 6, 1, 9, 0, 0, 2);
    load_pomodoro();
    // Due ten minutes before 09:00, hence the 08:50 in the notice. The chain and its counts are
    // added by hand as if Work had just handed over to this Break.
    recorded_timer step = {"Break", "5s", "Break over", "", true, now - 600};
    step.chain = "Work";
    step.chain_counts = {{"Work", 1}};
    write_state(running_state_text({step}));
    start_running_state(state_file);
    const std::uint64_t brk = id_of("Break", true);
    EXPECT_EQ(platform.armed.at(brk), 0u) << "due: goes at once";

    platform.fire(brk);
    EXPECT_TRUE(screen.boxes.empty());
    EXPECT_EQ(screen.notices.back(),
              "Break over (due at 08:50 while Clockmonger was not running)\nNext: Work, 20 secs");
    const std::uint64_t work = id_of("Work", true);
    EXPECT_EQ(timers.get(work).due_at(), now + 20) << "the next step counts from now";
    // The late step counts as run out like any other, so the chain goes on from the right place.
    EXPECT_EQ(timers.get(work).chain_counts, (chain_counts_t{{"Work", 1}, {"Break", 1}}));
    // The mark for a late step belongs to Break alone; carried over, it would put the note about
    // the time away on Work's notice too.
    EXPECT_FALSE(timers.get(work).due_while_away);
}

} // namespace
