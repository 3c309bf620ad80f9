// The Timers window in the real program: opened from the tray menu, a timer
// added through its Timer dialog, started from the window until it fires,
// then deleted, and the file read after Exit.
#include "app/resource.h"
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::no_update_check;
using e2e::running_app;

TEST(TimersWindow, AddsATimerThatStartsFromTheWindowFiresAndIsDeletedForGood) {
    running_app run(no_update_check + e2e::stored_timer(1, "Tea", "4m", "Tea is ready"));
    ASSERT_TRUE(run.reach_tray());
    HWND window = run.open_timers_window();
    ASSERT_NE(window, nullptr);

    ASSERT_TRUE(run.add_timer_in_window(window, "2s", L"Pasta", L"Drain the pasta"));
    // Saved once the dialog has gone.
    const auto stored = [&run] { return run.stored_settings(); };
    ASSERT_TRUE(e2e::wait_until([&] { return stored().count("TimerName2") == 1; }));
    const auto saved = stored();
    EXPECT_EQ(saved.at("TimerName2"), "Pasta");
    EXPECT_EQ(saved.at("TimerTime2"), "2s");
    EXPECT_EQ(saved.at("TimerMsg2"), "Drain the pasta");

    // The new timer is the selected one.
    e2e::press_button(window, IDC_START);
    HWND box = run.wait_for_box("Clockmonger - Pasta");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(run.box_with_text("Drain the pasta"), box);
    ASSERT_TRUE(e2e::dismiss(box, IDOK));

    e2e::press_button(window, IDC_DELETE);
    HWND question = run.wait_for_box_with_text("Delete the timer Pasta?");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(e2e::dismiss(question, IDYES));
    ASSERT_TRUE(e2e::wait_until([&] { return stored().count("TimerName2") == 0; }));
    ASSERT_TRUE(e2e::dismiss(window, IDCANCEL));

    ASSERT_TRUE(run.use_menu({VK_UP, VK_RETURN}));
    ASSERT_TRUE(run.app->wait_for_exit());
    const auto after = stored();
    EXPECT_EQ(after.at("TimerName1"), "Tea");
    EXPECT_EQ(after.count("TimerName2"), 0u);
    EXPECT_EQ(after.count("TimerMsg2"), 0u);
    EXPECT_EQ(after.count("TimerTime2"), 0u);
}

} // namespace
