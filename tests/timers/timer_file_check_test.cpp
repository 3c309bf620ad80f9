/*
 * Checks when the settings file on disk counts as different from the values held in
 * `app_settings`. Each test writes a file, loads it, then changes one side, the file or the values
 * in memory, and asks for the comparison. What counts is the settings a load would give, not the
 * text of the file.
 */
#include "timers/timer_file_check.h"

#include "settings_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TimerFileCheckTest : public timer_fakes::settings_file_test {};

// Must end with a line break, because some cases append lines to it.
const std::string stored = "CheckForUpdatesAtStartup=false\r\n"
                           "TimerName1=Tea\r\nTimerTime1=3m\r\nTimerMsg1=Tea is ready\r\n"
                           "TimerProgram1=\r\n";

struct file_case {
    const char* what;
    std::string lines;
    bool differs;
};

TEST_F(TimerFileCheckTest, DiffersExactlyWhenAReloadWouldChangeTheSettings) {
    // A `TimerName1` under `[Other]` must not count as a timer. The timer added by hand counts
    // even without message and program lines.
    const file_case cases[] = {
        {"the same", stored, false},
        {"the same with a comment and another section",
         "; mine\r\n" + stored + "[Other]\r\nTimerName1=Egg\r\n", false},
        {"another message",
         "CheckForUpdatesAtStartup=false\r\nTimerName1=Tea\r\nTimerTime1=3m\r\n"
         "TimerMsg1=Tea is ready!\r\nTimerProgram1=\r\n",
         true},
        {"a timer added by hand", stored + "TimerName2=Egg\r\nTimerTime2=6m\r\n", true},
        {"every timer deleted", "CheckForUpdatesAtStartup=false\r\n", true},
        {"the update option changed",
         "CheckForUpdatesAtStartup=true\r\n"
         "TimerName1=Tea\r\nTimerTime1=3m\r\n"
         "TimerMsg1=Tea is ready\r\nTimerProgram1=\r\n",
         true},
    };
    for (const file_case& c : cases) {
        SCOPED_TRACE(c.what);
        write_ini(stored);
        app_settings.load();
        // Swapped in after the load, so memory still holds the stored values.
        write_ini(c.lines);
        EXPECT_EQ(settings_file_differs(), c.differs);
        // Only looked at: what the program holds is untouched.
        EXPECT_EQ(app_settings.timer_msgs, std::vector<std::string>{"Tea is ready"});
    }
}

TEST_F(TimerFileCheckTest, TheProgramsOwnSaveLeavesNothingToReload) {
    write_ini(stored);
    app_settings.load();
    // The four lists run in parallel, so each gets one element for the new timer.
    app_settings.timer_names.push_back("Pasta");
    app_settings.timer_times.push_back("9m");
    app_settings.timer_msgs.push_back("Drain it");
    app_settings.timer_programs.push_back("");
    EXPECT_TRUE(settings_file_differs());
    app_settings.save();
    EXPECT_FALSE(settings_file_differs());
}

} // namespace
