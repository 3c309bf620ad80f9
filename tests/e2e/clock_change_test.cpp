// The real program with the wall clock moved under the whole Wine session
// (libfaketime reads the session's offset from the file FAKETIME_TIMESTAMP_FILE
// names; tests/e2e/run_under_faketime.sh starts the session), and the message
// Windows sends posted to it as Windows sends it:
// - WM_TIMECHANGE, sent to all top-level windows when the system time is set
//   (SetSystemTime, SetLocalTime: "the application should send this message
//   to all top-level windows");
// - WM_POWERBROADCAST with PBT_APMRESUMEAUTOMATIC, broadcast on every resume
//   from sleep or hibernation.
// Without such a session the tests are skipped.
#include "running_app.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using e2e::no_update_check;
using e2e::running_app;

// The offset file of the session, as this program reaches it; empty when
// the tests run without one.
std::string offset_file() {
    const char* unix_path = std::getenv("FAKETIME_TIMESTAMP_FILE");
    return unix_path == nullptr ? std::string() : e2e::windows_path(unix_path);
}

// Whether the session moves the tick count with the wall clock, as a sleep
// does; otherwise only the wall clock moves, as setting it does.
bool tick_moves_with_clock() {
    const char* fixed = std::getenv("FAKETIME_DONT_FAKE_MONOTONIC");
    return fixed == nullptr || std::string(fixed) != "1";
}

// The wall clock of the whole session this many seconds from the real one.
void move_clock_to(long long seconds) {
    write_file(offset_file(), (seconds < 0 ? "" : "+") + std::to_string(seconds) + "\n");
}

#define REQUIRE_SESSION(tick_moves)                                                                \
    if (offset_file().empty() || tick_moves_with_clock() != (tick_moves)) {                        \
        GTEST_SKIP() << "needs the faketime session of tests/e2e/run_under_faketime.sh";           \
    }

// Up from no selection: Exit, Stopwatch, New timer, Timers; Right opens the submenu
// on its first timer.
::testing::AssertionResult start_first_timer(running_app& run) {
    return run.use_menu({VK_UP, VK_UP, VK_UP, VK_UP, VK_RIGHT, VK_RETURN});
}

// The due= line of the running timers' file, once there is one.
long long recorded_due(running_app& run) {
    long long due = 0;
    e2e::wait_until([&] {
        const std::string text = read_file(run.dir.file("Clockmonger.running"));
        const std::size_t at = text.find("\ndue=");
        if (at == std::string::npos) {
            return false;
        }
        due = std::atoll(text.c_str() + at + 5);
        return due != 0;
    });
    return due;
}

long long wall_seconds() {
    FILETIME stamp;
    ::GetSystemTimePreciseAsFileTime(&stamp);
    ULARGE_INTEGER ticks;
    ticks.LowPart = stamp.dwLowDateTime;
    ticks.HighPart = stamp.dwHighDateTime;
    return static_cast<long long>(ticks.QuadPart / 10000000ULL) - 11644473600LL;
}

SYSTEMTIME local_time_of(long long seconds) {
    ULARGE_INTEGER ticks;
    ticks.QuadPart = static_cast<ULONGLONG>(seconds + 11644473600LL) * 10000000ULL;
    FILETIME utc{ticks.LowPart, ticks.HighPart};
    SYSTEMTIME utc_parts{}, local{};
    ::FileTimeToSystemTime(&utc, &utc_parts);
    ::SystemTimeToTzSpecificLocalTime(nullptr, &utc_parts, &local);
    return local;
}

double seconds_since(ULONGLONG start_ms) {
    return static_cast<double>(::GetTickCount64() - start_ms) / 1000.0;
}

class ClockChange : public testing::Test {
  protected:
    void TearDown() override {
        if (!offset_file().empty()) {
            move_clock_to(0);
        }
    }
};

TEST_F(ClockChange, ACountdownWithTheClockSetBackAnHourRunsOutOnItsRealTime) {
    REQUIRE_SESSION(false);
    move_clock_to(0);
    running_app run(no_update_check + e2e::stored_timer(1, "Tea", "60s", "Tea is ready"));
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(start_first_timer(run));
    const ULONGLONG started = ::GetTickCount64();
    const long long due_before = recorded_due(run);
    ASSERT_NE(due_before, 0);
    ASSERT_TRUE(e2e::stays_true([&] { return !run.visible_box("Clockmonger - Tea"); }, 10000));

    move_clock_to(-3600);
    ::PostMessageA(run.main, WM_TIMECHANGE, 0, 0);
    // The record moves with the clock, so a restart now is still right.
    ASSERT_TRUE(e2e::wait_until([&] { return recorded_due(run) == due_before - 3600; }))
        << "the recorded due time did not move with the clock";

    HWND box = nullptr;
    ASSERT_TRUE(
        e2e::wait_until([&] { return (box = run.visible_box("Clockmonger - Tea")); }, 90000))
        << "no box within 90 s: it counts to its due time on the wall clock";
    const double fired = seconds_since(started);
    EXPECT_GE(fired, 59.0) << "ran out early";
    EXPECT_LE(fired, 65.0) << "ran out late";
    EXPECT_EQ(e2e::box_message(box), "Tea is ready");
    EXPECT_TRUE(e2e::dismiss(box, IDOK));
    EXPECT_TRUE(run.quit());
}

TEST_F(ClockChange, AClockTimeRunsOutAtOnceWhenTheClockIsSetPastIt) {
    REQUIRE_SESSION(false);
    move_clock_to(0);
    // Eleven minutes from now on the local clock, to the second.
    const SYSTEMTIME due = local_time_of(wall_seconds() + 11 * 60);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02u:%02u:%02u", due.wHour, due.wMinute, due.wSecond);
    running_app run(no_update_check + e2e::stored_timer(1, "Alarm", "", "Wake up") +
                    "TimerAt1=" + clock + "\r\n");
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(start_first_timer(run));
    ASSERT_NE(recorded_due(run), 0);
    ASSERT_TRUE(e2e::stays_true([&] { return !run.visible_box("Clockmonger - Alarm"); }, 2000));

    move_clock_to(20 * 60);
    ::PostMessageA(run.main, WM_TIMECHANGE, 0, 0);
    HWND box = run.wait_for_box("Clockmonger - Alarm");
    ASSERT_NE(box, nullptr) << "it did not run out when the clock passed its time";
    EXPECT_EQ(e2e::box_message(box), "Wake up");
    EXPECT_TRUE(e2e::dismiss(box, IDOK));
    EXPECT_TRUE(run.quit());
}

TEST_F(ClockChange, AWeekdayAlarmStartedOnFridayEveningIsDueOnMonday) {
    REQUIRE_SESSION(false);
    // The coming Friday, 19:00 on the local clock.
    move_clock_to(0);
    SYSTEMTIME today{};
    ::GetLocalTime(&today);
    const long long days_ahead = (5 - today.wDayOfWeek + 7) % 7;
    const long long since_midnight = today.wHour * 3600 + today.wMinute * 60 + today.wSecond;
    const long long offset = days_ahead * 86400 + 19 * 3600 - since_midnight;
    move_clock_to(offset);
    running_app run(no_update_check + e2e::stored_timer(1, "Alarm", "", "Wake up") +
                    "TimerAt1=07:00\r\nTimerDays1=Mon-Fri\r\n");
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(start_first_timer(run));
    const long long due = recorded_due(run);
    ASSERT_NE(due, 0);
    const SYSTEMTIME shown = local_time_of(due);
    EXPECT_EQ(shown.wDayOfWeek, 1) << "Monday, not Saturday";
    EXPECT_EQ(shown.wHour, 7);
    EXPECT_EQ(shown.wMinute, 0);
    EXPECT_LT(due - wall_seconds(), 3 * 86400) << "the Monday after that Friday";
    EXPECT_TRUE(run.quit());
}

TEST_F(ClockChange, ASleepAcrossACountdownShowsItsBoxAtOnceWithTheAsleepNote) {
    REQUIRE_SESSION(true);
    move_clock_to(0);
    running_app run(no_update_check + e2e::stored_timer(1, "Tea", "5m", "Tea is ready"));
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(start_first_timer(run));
    const long long due = recorded_due(run);
    ASSERT_NE(due, 0);

    // Ten minutes asleep: the wall clock and the tick count both move on,
    // and the resume is broadcast.
    move_clock_to(10 * 60);
    ::PostMessageA(run.main, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    HWND box = run.wait_for_box("Clockmonger - Tea");
    ASSERT_NE(box, nullptr) << "no box on resume";
    const SYSTEMTIME due_local = local_time_of(due);
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02u:%02u", due_local.wHour, due_local.wMinute);
    EXPECT_EQ(e2e::box_message(box),
              "Tea is ready (due at " + std::string(clock) + " while the computer was asleep)");
    EXPECT_TRUE(e2e::dismiss(box, IDOK));
    EXPECT_TRUE(run.quit());
}

} // namespace
