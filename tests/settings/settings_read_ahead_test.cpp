// The settings file read on another thread at start: what it hands over is
// what a load on the spot gives, and nothing when the file changed after the
// read began, was missing, or the read was never started.
#include "settings/settings_read_ahead.h"

#include "basics/file_stamp.h"
#include "ini_lines.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// The number at the end of a key ties a timer's values together: timer 2 is Meeting, with 14:30
// and a program. TimerAt has no number 1, so the lists include one with a gap.
const std::string stored = crlf_lines({
    "[Settings]",
    "CheckForUpdatesAtStartup=false",
    "MainWindowWidth=640",
    "NewTimerHotkey=Ctrl+Alt+T",
    "RecentTime1=25m",
    "TimerAt2=14:30",
    "TimerMsg1=Tea is ready",
    "TimerMsg2=Stand up",
    "TimerName1=Tea",
    "TimerName2=Meeting",
    "TimerProgram1=",
    "TimerProgram2=C:\\Tools\\chime.exe",
    "TimerRepeat1=yes",
    "TimerTime1=3m",
    "TimerTime2=0s",
});

TEST(SettingsReadAhead, HandsOverWhatALoadOnTheSpotGives) {
    temp_dir_t dir;
    const std::string path = dir.file("Clockmonger.ini");
    write_file(path, stored);
    settings_read_ahead_t read_ahead;
    read_ahead.start(path);

    AppSettings handed;
    handed.ini_path = path;
    // Nothing waits for read_done() first, so hand_over() has to succeed even if the other thread
    // is still reading. The stamp is taken now and tells whether the file is still the one that
    // was read.
    ASSERT_TRUE(read_ahead.hand_over(handed, file_stamp(path)));
    AppSettings loaded;
    loaded.ini_path = path;
    loaded.load();

    EXPECT_EQ(handed.check_for_updates_at_startup, loaded.check_for_updates_at_startup);
    // Checked against the file's own number: two objects that had both read nothing would still
    // agree with each other.
    EXPECT_EQ(handed.main_window_width, 640);
    EXPECT_EQ(handed.timer_names, loaded.timer_names);
    EXPECT_EQ(handed.timer_times, loaded.timer_times);
    EXPECT_EQ(handed.timer_msgs, loaded.timer_msgs);
    EXPECT_EQ(handed.timer_programs, loaded.timer_programs);
    EXPECT_EQ(handed.timer_clocks, loaded.timer_clocks);
    EXPECT_EQ(handed.timer_repeats, loaded.timer_repeats);
    EXPECT_EQ(handed.new_timer_hotkey, loaded.new_timer_hotkey);
    EXPECT_EQ(handed.recent_times, loaded.recent_times);
    // It knows the file as the read left it: nothing to save, nothing to
    // read again.
    EXPECT_FALSE(handed.has_unsaved_changes());
    EXPECT_FALSE(handed.changed_on_disk());
    // The file and its stamp are unchanged, so the refusal can only come from the result having
    // been handed over already.
    EXPECT_FALSE(read_ahead.hand_over(handed, file_stamp(path))) << "once only";
}

TEST(SettingsReadAhead, HandsOverNothingTheStartMustReadItself) {
    const struct {
        const char* what;
        bool file_there;
        bool started;
        bool changed_after;
        bool other_path;
    } cases[] = {
        {"the file changed after the read began", true, true, true, false},
        {"no file to read", false, true, false, false},
        {"never started", true, false, false, false},
        {"settings of another file", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_dir_t dir;
        const std::string path = dir.file("Clockmonger.ini");
        if (c.file_there) {
            write_file(path, stored);
        }
        settings_read_ahead_t read_ahead;
        if (c.started) {
            read_ahead.start(path);
        }
        if (c.changed_after) {
            // Without this wait the thread might read the file after the change below, and would
            // then rightly hand over the new text.
            while (!read_ahead.read_done()) {
                std::this_thread::yield();
            }
            write_file(path, stored + "TimerName3=Added by hand\r\n");
        }
        AppSettings settings;
        // The stamp passed below is still that of the file read, so in the last case only the
        // differing ini_path can cause the refusal.
        settings.ini_path = c.other_path ? dir.file("Other.ini") : path;
        // This name is not in the stored file, so a partial hand-over would show.
        settings.timer_names = {"Kept"};
        EXPECT_FALSE(read_ahead.hand_over(settings, file_stamp(path)));
        EXPECT_EQ(settings.timer_names, std::vector<std::string>{"Kept"}) << "left as it was";
    }
}

} // namespace
