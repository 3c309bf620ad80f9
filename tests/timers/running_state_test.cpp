// The running timers across restarts: brought back at start, armed to their
// due times, recorded as they change, and timers that fell due while the
// program was not running. Real files in a fresh folder.
#include "timers/running_state.h"

#include "basics/file_ops.h"
#include "running_state_support.h"
#include "tests/support/watched_file_ops.h"
#include "timers/quick_timer.h"
#include "timers/running_timers_changed.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using running_state_support::odd;
using running_state_support::RunningStateTest;
using running_state_support::state_file;
using timer_fakes::now;

TEST_F(RunningStateTest, StartBringsBackRunningTimersAndOneDueWhileAwayFiresWithItsNote) {
    write_stored_timers();
    const std::string ini_before = read_ini();
    const std::int64_t missed = now - 600;
    write_state(running_state_text({
        {"Tea", "4M30S", "Tea is ready", "C:\\Sounds\\kettle.wav", true, missed},
        {"Pasta", "90s", "Drain it", "", false, now + 20},
    }));
    reload_timers();
    start_running_state(state_file);

    const std::uint64_t tea = id_of("Tea", true);
    const std::uint64_t pasta = id_of("Pasta", true);
    EXPECT_EQ(platform.armed.at(tea), 0u) << "already due: fires at once";
    EXPECT_EQ(platform.armed.at(pasta), 20000u) << "keeps its original due time";
    EXPECT_TRUE(screen.notices.empty()) << "coming back is no start";

    platform.fire(tea);
    ASSERT_EQ(screen.boxes.size(), 1u);
    char clock[8] = {};
    const auto when = static_cast<std::time_t>(missed);
    std::strftime(clock, sizeof clock, "%H:%M", std::localtime(&when));
    EXPECT_EQ(screen.boxes[0].text,
              "Tea is ready (due at " + std::string(clock) + " while Clockmonger was not running)");
    EXPECT_EQ(screen.boxes[0].caption, "Clockmonger - Tea");
    ASSERT_EQ(screen.launches.size(), 1u);
    // Fired: only the other one is recorded now, and Tea is an idle stored
    // timer again.
    EXPECT_EQ(recorded(),
              (std::vector<recorded_timer>{{"Pasta", "90s", "Drain it", "", false, now + 20}}));
    EXPECT_FALSE(timers.get(tea).temporary);

    // Due in this run: no note. Started again later: no note either.
    now += 20;
    platform.fire(pasta);
    EXPECT_EQ(screen.boxes.at(1).text, "Drain it");
    start_timer(tea);
    now += 270;
    platform.fire(tea);
    EXPECT_EQ(screen.boxes.at(2).text, "Tea is ready");
    EXPECT_EQ(recorded(), std::vector<recorded_timer>{});
    EXPECT_EQ(read_ini(), ini_before) << "the settings file is not touched";
}

TEST_F(RunningStateTest, ABroughtBackTimerIsArmedToItsDueMillisecondAndFiresThere) {
    using timer_fakes::millis;
    const struct {
        const char* what;
        std::int64_t due_in;
        std::int64_t started_into_second;
        std::uint32_t armed_ms;
    } cases[] = {
        {"on the turn of a second", 20, 0, 20000},
        {"a quarter into it", 20, 250, 19750},
        {"on its last millisecond", 20, 999, 19001},
        {"due within the second", 1, 600, 400},
        {"due this very second", 0, 300, 0},
        {"overdue", -600, 500, 0},
        // Longer than one piece: the first is as long as the platform counts.
        {"due in 40 days", 40 * 86400, 500, 2147483000u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stop_running_state();
        timers = TimerTable{};
        now = 1'700'000'000;
        millis = c.started_into_second;
        const std::int64_t due = now + c.due_in;
        write_state(running_state_text({{"Pasta", "90s", "Drain it", "", false, due}}));
        reload_timers();
        start_running_state(state_file);
        const std::uint64_t pasta = id_of("Pasta", true);
        ASSERT_EQ(platform.armed.at(pasta), c.armed_ms);
        if (c.armed_ms == 0 || c.armed_ms > 1000u * 1000u) {
            continue;
        }
        // The platform delivers it a millisecond early: what is left is
        // armed, not another whole second.
        now = due - 1;
        millis = 999;
        platform.fire(pasta);
        EXPECT_TRUE(screen.boxes.empty());
        EXPECT_EQ(platform.armed.at(pasta), 1u);
        now = due;
        millis = 0;
        platform.fire(pasta);
        ASSERT_EQ(screen.boxes.size(), 1u);
        EXPECT_EQ(screen.boxes[0].text, "Drain it") << "due in this run: no note";
        screen.boxes.clear();
    }
}

TEST_F(RunningStateTest, AMissingOrDamagedFileStartsWithNothingRunningAndKeepsTheStoredTimers) {
    const struct {
        const char* what;
        std::optional<std::string> file;
    } cases[] = {
        {"missing", std::nullopt},
        {"cut short", running_state_text({odd}).substr(0, 40)},
        {"too big to be ours", std::string(2 * 1024 * 1024, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        timers = TimerTable{};
        std::filesystem::remove(state_file);
        write_stored_timers();
        const std::string ini_before = read_ini();
        if (c.file) {
            write_state(*c.file);
        }
        reload_timers();
        start_running_state(state_file);
        EXPECT_EQ(timers.entries.size(), 3u);
        for (const auto& [id, entry] : timers.entries) {
            EXPECT_FALSE(entry.running) << entry.name;
        }
        EXPECT_TRUE(platform.armed.empty());
        EXPECT_EQ(read_ini(), ini_before);
        if (c.file) {
            // Written afresh: nothing runs.
            EXPECT_EQ(recorded(), std::vector<recorded_timer>{});
        } else {
            // Nothing runs and nothing did: no file is needed to say so.
            EXPECT_FALSE(std::filesystem::exists(state_file));
        }
    }
}

// Another program holding the file to itself (a virus scanner, a backup)
// must not make the start bring back nothing and then write an empty file
// over the timers it held.
TEST_F(RunningStateTest, AFileThatCannotBeReadIsWaitedForBrieflyAndOtherwiseLeftAloneAllRun) {
    namespace fs = std::filesystem;
    // The platform's reads, of which the first few are refused.
    class held_for_a_while_t final : public watched_file_ops_t {
      public:
        explicit held_for_a_while_t(int refusals) : refusals_(refusals) {}
        bool read(const std::string& path, std::string& text) override {
            if (refusals_ > 0) {
                --refusals_;
                text.clear();
                return false;
            }
            return watched_file_ops_t::read(path, text);
        }

      private:
        int refusals_;
    };

    const std::string held = running_state_text(
        {{"Tea", "4M30S", "Tea is ready", "C:\\Sounds\\kettle.wav", true, now + 60}});
    const struct {
        const char* what;
        int refusals;
        bool brought_back;
    } cases[] = {
        {"held for a moment", 3, true},
        {"held all through the start", 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stop_running_state();
        timers = TimerTable{};
        platform.armed.clear();
        write_stored_timers();
        write_state(held);
        reload_timers();
        std::string problem;
        {
            held_for_a_while_t holder(c.refusals);
            problem = start_running_state(state_file);
        }
        EXPECT_EQ(timers.get(id_of("Egg", false)).running, false);
        if (c.brought_back) {
            EXPECT_EQ(problem, "");
            EXPECT_TRUE(timers.get(id_of("Tea", true)).running);
            continue;
        }
        EXPECT_EQ(problem, "Clockmonger.running could not be read, so the timers running at the "
                           "last exit are not back. It is left as it is and read again at the "
                           "next start.");
        EXPECT_TRUE(platform.armed.empty());
        // Neither a start nor a stop in this run writes over it.
        const std::uint64_t egg = id_of("Egg", false);
        start_timer(egg);
        stop_timer(egg);
        start_timer(egg);
        EXPECT_EQ(read_file(state_file), held);
        // The next start reads it again and brings Tea back.
        stop_running_state();
        timers = TimerTable{};
        reload_timers();
        EXPECT_EQ(start_running_state(state_file), "");
        EXPECT_TRUE(timers.get(id_of("Tea", true)).running);
    }

    // A folder of that name is told, and nothing is written into or over it.
    stop_running_state();
    timers = TimerTable{};
    fs::remove(state_file);
    fs::create_directory(state_file);
    reload_timers();
    EXPECT_EQ(start_running_state(state_file),
              "Clockmonger.running is a folder, so running timers are not kept across a restart. "
              "Remove or rename the folder to have them kept.");
    start_timer(id_of("Egg", false));
    EXPECT_TRUE(fs::is_directory(state_file));
    EXPECT_TRUE(fs::is_empty(state_file));
    stop_running_state();
    fs::remove(state_file);
}

// A start does not replace the file (a flushed write) before the icon shows
// when the file already says what runs: it is left as it is.
TEST_F(RunningStateTest, AStartThatChangesNothingLeavesTheFileAloneAndTheNextChangeWrites) {
    namespace fs = std::filesystem;
    // Whole seconds: file systems keep write times more coarsely than the
    // clock gives them.
    const auto long_ago = std::chrono::floor<std::chrono::seconds>(
        fs::file_time_type::clock::now() - std::chrono::hours(24));
    for (const auto& records :
         {std::vector<recorded_timer>{},
          std::vector<recorded_timer>{
              {"Tea", "4M30S", "Tea is ready", "C:\\Sounds\\kettle.wav", true, now + 60}}}) {
        SCOPED_TRACE(records.size());
        stop_running_state();
        timers = TimerTable{};
        write_stored_timers();
        write_state(running_state_text(records));
        fs::last_write_time(state_file, long_ago);
        reload_timers();
        start_running_state(state_file);
        EXPECT_EQ(fs::last_write_time(state_file), long_ago);
        EXPECT_EQ(recorded(), records);

        start_timer(id_of("Egg", false));
        EXPECT_EQ(recorded().size(), records.size() + 1);
    }
}

TEST_F(RunningStateTest, StartsStopsFiresAndNewTimersAreRecordedAsTheyHappen) {
    write_stored_timers();
    reload_timers();
    start_running_state(state_file);
    int told = 0;
    static int* told_to = nullptr;
    told_to = &told;
    const running_timers_listener count = [] { ++*told_to; };
    add_running_timers_listener(count);

    const std::uint64_t tea = id_of("Tea", false);
    start_timer(tea);
    EXPECT_EQ(recorded().size(), 1u);
    stop_timer(tea);
    EXPECT_EQ(recorded().size(), 0u);

    class one_quick_timer final : public quick_timer_dialog_t {
      public:
        int run(quick_timer_values& values) override {
            values.time_text = "90s";
            values.name = "Pasta";
            return IDOK;
        }
    } dialog;
    screen.answers = {IDYES};
    const std::uint64_t pasta = run_quick_timer_flow(dialog);
    EXPECT_EQ(recorded(), (std::vector<recorded_timer>{{"Pasta", "90s",
                                                        "Your quickie just fired. Do something!",
                                                        "", false, now + 90}}));
    now += 90;
    platform.fire(pasta);
    EXPECT_EQ(recorded().size(), 0u);
    remove_running_timers_listener(count);
    EXPECT_EQ(told, 4);
}

TEST(RunningStatePath, LiesBesideTheSettingsFile) {
    EXPECT_EQ(running_state_path("./Clockmonger.ini"), "./Clockmonger.running");
    EXPECT_EQ(running_state_path("C:\\Timers\\Clockmonger.ini"), "C:\\Timers\\Clockmonger.running");
    EXPECT_EQ(running_state_path("Clockmonger.ini"), "Clockmonger.running");
}

TEST_F(RunningStateTest, APausedTimerComesBackPausedAndAClockTimeTimerIsFoundByItsClock) {
    write_ini("TimerName1=Tea\r\nTimerTime1=4m\r\nTimerMsg1=Tea is ready\r\nTimerProgram1=\r\n"
              "TimerName2=Alarm\r\nTimerTime2=\r\nTimerMsg2=Wake up\r\nTimerProgram2=\r\n"
              "TimerAt2=14:30\r\n"
              "TimerName3=Alarm\r\nTimerTime3=\r\nTimerMsg3=Wake up\r\nTimerProgram3=\r\n"
              "TimerAt3=7:00\r\n");
    recorded_timer tea = {"Tea", "4m", "Tea is ready", "", true, now - 3600};
    tea.paused_left_ms = 192'345;
    recorded_timer alarm = {"Alarm", "", "Wake up", "", true, now + 600};
    alarm.clock = "7:00";
    const std::string text = running_state_text({tea, alarm});
    write_state(text);
    reload_timers();
    start_running_state(state_file);

    const std::uint64_t tea_id = id_of("Tea", true);
    const TimerEntry& back = timers.get(tea_id);
    EXPECT_TRUE(back.paused);
    EXPECT_FALSE(back.temporary);
    EXPECT_EQ(back.paused_left_ms, 192'345);
    EXPECT_EQ(back.time_left(), 193);
    EXPECT_FALSE(platform.armed.count(tea_id)) << "nothing armed: it cannot fire";
    EXPECT_TRUE(screen.boxes.empty()) << "the due time it had when paused is long past";
    // The stored timer at 7:00, not its twin at 14:30.
    const std::uint64_t alarm_id = id_of("Alarm", true);
    EXPECT_FALSE(timers.get(alarm_id).temporary);
    EXPECT_EQ(timers.get(alarm_id).clock_text, "7:00");
    EXPECT_EQ(platform.armed.at(alarm_id), 600'000u);
    EXPECT_EQ(read_file(state_file), text) << "nothing changed, nothing written";

    // Resumed, it counts on from what it kept, and a pause is recorded with
    // what is left then.
    ASSERT_TRUE(resume_timer(tea_id));
    EXPECT_EQ(platform.armed.at(tea_id), 192'345u);
    ASSERT_EQ(recorded().size(), 2u);
    EXPECT_EQ(recorded()[0].paused_left_ms, std::nullopt);
    EXPECT_EQ(recorded()[0].due, now + 192);
    now += 100;
    ASSERT_TRUE(pause_timer(tea_id));
    EXPECT_EQ(recorded()[0].paused_left_ms, std::optional<std::int64_t>(92'345));

    // With the pause and the clock timer gone the file takes its first form.
    stop_timer(tea_id);
    stop_timer(alarm_id);
    EXPECT_EQ(read_file(state_file), "Clockmonger running timers 1\n[end]\n");
}

} // namespace
