// Shared by the tests of the running timers across restarts: a fixture with
// real files in a fresh folder and the stored timers they all use.
#pragma once

#include "settings_files.h"
#include "timers/running_state.h"
#include "timers/running_state_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Found by argument-dependent lookup, so it lives beside the type.
inline void PrintTo(const recorded_timer& r, std::ostream* out) {
    *out << "{" << r.name << ", " << r.time_text << ", " << r.message << ", " << r.program << ", "
         << r.stored << ", " << r.due << ", clock " << r.clock << ", paused "
         << (r.paused_left_ms ? std::to_string(*r.paused_left_ms) : "no") << "}";
}

namespace running_state_support {

inline const std::string state_file = "Clockmonger.running";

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
inline const recorded_timer odd = {"Tea %20 [timer]",
                                   "4m30s",
                                   "Line one\nline two\r\tend=",
                                   "\"C:\\Program Files\\bell.exe\" -loud",
                                   false,
                                   1765902300};

} // namespace running_state_support
