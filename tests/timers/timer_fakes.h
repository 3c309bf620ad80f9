// Stand-ins for the platform seams of the timer logic: a clock the test
// sets, a timer platform that records what was armed and lets the test fire
// it, and the shared scripted desktop noting its boxes and launches in the
// same event log.
#pragma once

#include "basics/clock.h"
#include "basics/desktop.h"
#include "basics/win_constants.h"
#include "tests/support/scripted_desktop.h"
#include "timers/timer_control.h"
#include "timers/timer_platform.h"
#include "timers/timer_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace timer_fakes {

// The time the fake clock reads; tests move it on instead of sleeping.
inline std::int64_t now = 0;
// How far into the second `now` it is, in milliseconds (0 to 999).
inline std::int64_t millis = 0;
// How far the wall clock was set away from the tick count (set_clock_by).
inline std::int64_t clock_set_by_ms = 0;
// How long the computer has slept (sleep_for).
inline std::int64_t slept_ms = 0;

class fake_clock_t final : public wall_clock_t {
  public:
    std::int64_t now() override { return timer_fakes::now; }
    std::int64_t now_ms() override { return timer_fakes::now * 1000 + millis; }
    // Moves on with the wall clock as real time passes (sleep included),
    // but not when the clock is set.
    std::int64_t tick_ms() override { return now_ms() - clock_set_by_ms; }
    std::int64_t awake_ms() override { return tick_ms() - slept_ms; }
};

// The computer sleeps this long: the wall clock and the tick count move on,
// the time awake does not.
inline void sleep_for(std::int64_t seconds) {
    now += seconds;
    slept_ms += seconds * 1000;
}

// The wall clock set forward (or back, negative) by this much, as the user
// or a time sync does; no real time passes.
inline void set_clock_by(std::int64_t seconds) {
    now += seconds;
    clock_set_by_ms += seconds * 1000;
}

// Everything the program did, in order, so tests can check what came first.
inline std::vector<std::string> events;

class fake_platform_t final : public timer_platform_t {
  public:
    void arm(std::uint64_t id, std::uint32_t elapse_ms) override {
        armed[id] = elapse_ms;
        events.push_back("arm " + std::to_string(id) + " " + std::to_string(elapse_ms));
    }
    void kill(std::uint64_t id) override {
        armed.erase(id);
        events.push_back("kill " + std::to_string(id));
    }

    // What the platform does when an armed timer elapses. Platform timers
    // repeat until killed, so the entry stays armed for the callback to kill.
    void fire(std::uint64_t id) {
        ASSERT_TRUE(armed.count(id)) << "timer " << id << " is not armed";
        on_timer_expired(id);
    }

    std::map<std::uint64_t, std::uint32_t> armed;
};

// The desktop notes its boxes, launches and notices among the other events.
using box_t = shown_box_t;
using launch_t = ::launch_t;

// A fresh table, a set clock and the fakes installed for each test.
class timer_test : public ::testing::Test {
  protected:
    void SetUp() override {
        timers = TimerTable{};
        now = 1'700'000'000;
        millis = 0;
        clock_set_by_ms = 0;
        slept_ms = 0;
        events.clear();
        set_wall_clock(&fake_clock);
        set_timer_platform(&platform);
        screen.log = &events;
    }
    void TearDown() override {
        set_timer_platform(nullptr);
        set_wall_clock(nullptr);
        timers = TimerTable{};
    }

    std::uint64_t add_idle(const std::string& name, std::uint32_t duration,
                           const std::string& message = "msg", const std::string& program = "") {
        return timers.add(TimerEntry(name, duration, message, program, false, false, 0));
    }

    fake_clock_t fake_clock;
    fake_platform_t platform;
    scripted_desktop_t screen;
};

} // namespace timer_fakes
