// Stand-ins for the platform seams of the timer logic: a clock the test
// sets, a timer platform that records what was armed and lets the test fire
// it, and a desktop that records launches and boxes and answers them.
#pragma once

#include "quern/clock.h"
#include "quern/desktop.h"
#include "quern/win_constants.h"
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

inline std::int64_t now = 0;
inline std::int64_t read_now() {
    return now;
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
    void show_notice(const std::string& text) override {
        notices.push_back(text);
        events.push_back("notice " + text);
        if (on_notice) {
            on_notice();
        }
    }

    // What the platform does when an armed timer elapses. Platform timers
    // repeat until killed, so the entry stays armed for the callback to kill.
    void fire(std::uint64_t id) {
        ASSERT_TRUE(armed.count(id)) << "timer " << id << " is not armed";
        on_timer_expired(id);
    }

    std::map<std::uint64_t, std::uint32_t> armed;
    std::vector<std::string> notices;
    std::function<void()> on_notice;
};

struct box_t {
    std::string text;
    std::string caption;
    unsigned type;
};

struct launch_t {
    std::string file;
    const char* parameters;
    const char* directory;
    int show;
};

class fake_desktop_t final : public desktop_t {
  public:
    int message_box(const std::string& text, const std::string& caption, unsigned type) override {
        boxes.push_back({text, caption, type});
        events.push_back("box " + caption);
        // What the user does while this box is open (its message loop runs).
        if (!while_box_open.empty()) {
            auto action = std::move(while_box_open.front());
            while_box_open.pop_front();
            action();
        }
        if (answers.empty()) {
            return IDOK;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void shell_execute(const std::string& file, const char* parameters, const char* directory,
                       int show) override {
        launches.push_back({file, parameters, directory, show});
        events.push_back("launch " + file);
    }

    std::vector<box_t> boxes;
    std::vector<launch_t> launches;
    std::deque<int> answers;
    std::deque<std::function<void()>> while_box_open;
};

// A fresh table, a set clock and the fakes installed for each test.
class timer_test : public ::testing::Test {
  protected:
    void SetUp() override {
        timers = TimerTable{};
        now = 1'700'000'000;
        events.clear();
        set_clock_source(read_now);
        set_timer_platform(&platform);
        set_desktop(&screen);
    }
    void TearDown() override {
        set_desktop(nullptr);
        set_timer_platform(nullptr);
        set_clock_source(nullptr);
        timers = TimerTable{};
    }

    std::uint64_t add_idle(const std::string& name, std::uint32_t duration,
                           const std::string& message = "msg", const std::string& program = "") {
        return timers.add(TimerEntry(name, duration, message, program, false, false, 0));
    }

    fake_platform_t platform;
    fake_desktop_t screen;
};

} // namespace timer_fakes
