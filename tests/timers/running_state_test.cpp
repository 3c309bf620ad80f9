// The running timers across restarts: the state file's form, damaged files,
// finding recorded timers among the stored ones, and timers that fell due
// while the program was not running. Real files in a fresh folder.
#include "timers/running_state.h"

#include "settings_files.h"
#include "tests/support/temp_dir.h"
#include "timers/quick_timer.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Found by argument-dependent lookup, so it lives beside the type.
void PrintTo(const recorded_timer& r, std::ostream* out) {
    *out << "{" << r.name << ", " << r.time_text << ", " << r.message << ", " << r.program << ", "
         << r.stored << ", " << r.due << "}";
}

namespace {

using timer_fakes::now;

const std::string state_file = "Clockmonger.running";

class RunningStateTest : public timer_fakes::settings_file_test {
  protected:
    void TearDown() override {
        stop_running_state();
        settings_file_test::TearDown();
    }

    static void write_state(const std::string& text) { write_file(state_file, text); }
    static std::vector<recorded_timer> recorded() {
        const auto records = parse_running_state(read_file(state_file));
        EXPECT_TRUE(records.has_value()) << read_file(state_file);
        return records.value_or(std::vector<recorded_timer>{});
    }

    // The stored timers of every test here.
    static void write_stored_timers() {
        write_ini(
            "TimerName1=Tea\r\nTimerTime1=4M30S\r\nTimerMsg1=Tea is ready\r\n"
            "TimerProgram1=C:\\Sounds\\kettle.wav\r\n"
            "TimerName2=Egg\r\nTimerTime2=6m\r\nTimerMsg2=Egg is boiled\r\nTimerProgram2=\r\n"
            "TimerName3=Egg\r\nTimerTime3=6m\r\nTimerMsg3=Egg is boiled\r\nTimerProgram3=\r\n");
    }

    std::uint64_t id_of(const std::string& name, bool running) {
        for (const auto& [id, entry] : timers.entries) {
            if (entry.name == name && entry.running == running) {
                return id;
            }
        }
        ADD_FAILURE() << "no " << (running ? "running " : "idle ") << name;
        return 0;
    }
};

// Odd bytes a user may type: they must come back exactly.
const recorded_timer odd = {"Tea %20 [timer]",
                            "4m30s",
                            "Line one\nline two\r\tend=",
                            "\"C:\\Program Files\\bell.exe\" -loud",
                            false,
                            1765902300};

TEST_F(RunningStateTest, TheFormIsPlainLinesAndEveryValueComesBackExactly) {
    const recorded_timer tea = {"Tea", "4M30S",   "Tea is ready", "C:\\Sounds\\kettle.wav",
                                true,  1765902300};
    EXPECT_EQ(running_state_text({tea}), "Clockmonger running timers 1\n"
                                         "[timer]\n"
                                         "name=Tea\n"
                                         "time=4M30S\n"
                                         "message=Tea is ready\n"
                                         "program=C:\\Sounds\\kettle.wav\n"
                                         "stored=yes\n"
                                         "due=1765902300\n"
                                         "[end]\n");
    EXPECT_EQ(running_state_text({}), "Clockmonger running timers 1\n[end]\n");

    const std::vector<recorded_timer> both = {tea, odd};
    const std::string text = running_state_text(both);
    EXPECT_NE(text.find("name=Tea %2520 [timer]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("message=Line one%0Aline two%0D%09end=\n"), std::string::npos) << text;
    EXPECT_EQ(parse_running_state(text), both);
    EXPECT_EQ(parse_running_state("Clockmonger running timers 1\n[end]\n"),
              std::vector<recorded_timer>{});

    // Saved by an editor with CR LF line ends, and hex in either case.
    std::string edited;
    for (const char c : text) {
        edited += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(parse_running_state(edited), both);
    std::string lower = text;
    lower.replace(lower.find("%0A"), 3, "%0a");
    EXPECT_EQ(parse_running_state(lower), both);
}

TEST_F(RunningStateTest, ADamagedTextBringsBackNothing) {
    const std::string good = running_state_text({odd});
    const auto replaced = [&](const std::string& what, const std::string& with) {
        std::string text = good;
        text.replace(text.find(what), what.size(), with);
        return text;
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another header", replaced("timers 1", "timers 2")},
        {"cut before the end", good.substr(0, good.size() - 6)},
        {"cut inside a timer", good.substr(0, good.find("stored="))},
        {"a key missing", replaced("time=4m30s\n", "")},
        {"keys out of order",
         replaced("name=Tea %2520 [timer]\ntime=4m30s\n", "time=4m30s\nname=Tea %2520 [timer]\n")},
        {"a key misspelt", replaced("program=", "programme=")},
        {"stored neither yes nor no", replaced("stored=no", "stored=1")},
        {"due not a number", replaced("due=1765902300", "due=17659O2300")},
        {"due negative", replaced("due=1765902300", "due=-5")},
        {"due beyond the year 9999", replaced("due=1765902300", "due=999999999999")},
        {"due empty", replaced("due=1765902300", "due=")},
        {"a broken escape", replaced("%0A", "%0G")},
        {"an escape cut at the line end", replaced("end=\n", "end=%0\n")},
        {"a stray line", replaced("[timer]", "[timer]\nname2=x")},
        {"something after the end", good + "[timer]\n"},
        {"binary junk", std::string("\x7f"
                                    "ELF\0\0\x01",
                                    7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parse_running_state(c.text), std::nullopt) << c.text;
    }
}

TEST_F(RunningStateTest, RecordsEachRunningTimerWithItsStoredTextOrItsSeconds) {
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

TEST_F(RunningStateTest, AStoredTimerFindsItsOwnEntryAndAnythingElseComesBackTemporary) {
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
    const std::vector<std::uint64_t> ids = restore_records(timers, app_settings, records);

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
    // Nothing was armed or written: that is the start's business.
    EXPECT_TRUE(platform.armed.empty());
    EXPECT_FALSE(std::filesystem::exists(state_file));
}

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

// Every start used to replace the file, flush included, before the icon
// showed; a file that already says what runs is left as it is.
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
    set_running_timers_listener([] { ++*told_to; });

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
    EXPECT_EQ(told, 4);
}

TEST(RunningStatePath, LiesBesideTheSettingsFile) {
    EXPECT_EQ(running_state_path("./Clockmonger.ini"), "./Clockmonger.running");
    EXPECT_EQ(running_state_path("C:\\Timers\\Clockmonger.ini"), "C:\\Timers\\Clockmonger.running");
    EXPECT_EQ(running_state_path("Clockmonger.ini"), "Clockmonger.running");
}

} // namespace
