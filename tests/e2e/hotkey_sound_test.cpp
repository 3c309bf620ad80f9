// The New timer hotkey and a timer's own sound, in the real program.
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::no_update_check;
using e2e::running_app;

// The keys go to whatever window has the focus, as a user's do: the hotkey
// is the program's wherever the user is.
TEST(NewTimerHotkey, TheKeyOpensNewTimerOnlyWhenTheFileNamesIt) {
    {
        running_app run(no_update_check + "NewTimerHotkey=Ctrl+Alt+T\r\n");
        ASSERT_TRUE(run.reach_tray());
        e2e::send_chord({VK_CONTROL, VK_MENU}, 'T');
        HWND dialog = run.wait_for_box("New timer");
        ASSERT_NE(dialog, nullptr) << "Ctrl+Alt+T did not open New timer";
        ASSERT_TRUE(e2e::dismiss(dialog, IDCANCEL));
        // Again, once the first is gone: the key stays the program's.
        e2e::send_chord({VK_CONTROL, VK_MENU}, 'T');
        dialog = run.wait_for_box("New timer");
        ASSERT_NE(dialog, nullptr) << "a second Ctrl+Alt+T did not open New timer";
        ASSERT_TRUE(e2e::dismiss(dialog, IDCANCEL));
        ASSERT_TRUE(run.quit());
    }
    {
        running_app run(no_update_check);
        ASSERT_TRUE(run.reach_tray());
        e2e::send_chord({VK_CONTROL, VK_MENU}, 'T');
        EXPECT_TRUE(e2e::stays_true([&] { return run.visible_box("New timer") == nullptr; }, 1500))
            << "without NewTimerHotkey no key is taken";
        ASSERT_TRUE(run.quit());
    }
}

// Another program holds the key first: the program says so and runs on.
TEST(NewTimerHotkey, AKeyAnotherProgramHoldsLeavesTheProgramRunning) {
    ASSERT_TRUE(::RegisterHotKey(nullptr, 7, MOD_CONTROL | MOD_ALT, 'Y'));
    running_app run(no_update_check + "NewTimerHotkey=Ctrl+Alt+Y\r\n" +
                    e2e::stored_timer(1, "Tea", "1s", "Tea is ready"));
    ASSERT_TRUE(run.reach_tray());
    // The timers still work.
    ASSERT_TRUE(run.toggle_timer_item(0));
    HWND box = run.wait_for_box_with_text("Tea is ready");
    ::UnregisterHotKey(nullptr, 7);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    ASSERT_TRUE(run.quit());
}

// A sound file that is not there must not keep the box from showing.
TEST(TimerSound, AMissingSoundFileStillShowsTheBox) {
    running_app run(no_update_check + e2e::stored_timer(1, "Tea", "2s", "Tea is ready") +
                    "TimerSound1=C:\\no such folder\\gong.wav\r\nTimerSoundLoop1=yes\r\n");
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(run.toggle_timer_item(0));
    HWND box = run.wait_for_box_with_text("Tea is ready");
    ASSERT_NE(box, nullptr) << "no box for a timer whose sound is missing";
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    ASSERT_TRUE(run.quit());
}

} // namespace
