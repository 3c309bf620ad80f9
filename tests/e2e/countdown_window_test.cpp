// The countdown window of the real program: chosen from the tray menu by
// keys, it shows the running timer counting down in static controls another
// program can read, and after an Exit and a new start it is back where it
// was.
#include "app/resource.h"
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::running_app;

const char* const caption = "Clockmonger countdown";

// Seconds of a time shown as "m:ss" or "h:mm:ss"; -1 for any other text.
int seconds_shown(const std::string& text) {
    int total = 0;
    int part = -1;
    for (const char c : text + ":") {
        if (c >= '0' && c <= '9') {
            part = (part < 0 ? 0 : part * 10) + (c - '0');
        } else if (c == ':' && part >= 0) {
            total = total * 60 + part;
            part = -1;
        } else {
            return -1;
        }
    }
    return total;
}

std::string row_text(HWND window, int control_id) {
    return e2e::window_text(e2e::dialog_item(window, control_id));
}

TEST(CountdownWindow, ShowsTheRunningTimerCountingDownAndComesBackWhereItWas) {
    running_app run(e2e::no_update_check + e2e::stored_timer(1, "Tea", "10m", "Tea is ready"));
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(run.toggle_timer_item(0));
    ASSERT_TRUE(e2e::wait_for_balloon_to_pass());

    // Up from no selection: Exit, Stopwatch, New timer, Timers, Countdown
    // window.
    ASSERT_TRUE(run.use_menu({VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN}));
    HWND window = run.wait_for_box(caption);
    ASSERT_NE(window, nullptr) << "no countdown window";
    EXPECT_EQ(row_text(window, IDC_COUNTDOWN_NAME), "Tea");
    const int first = seconds_shown(row_text(window, IDC_COUNTDOWN_TIME));
    EXPECT_GT(first, 9 * 60) << row_text(window, IDC_COUNTDOWN_TIME);
    EXPECT_LE(first, 10 * 60);
    EXPECT_TRUE(e2e::wait_until([&] {
        const int now = seconds_shown(row_text(window, IDC_COUNTDOWN_TIME));
        return now > 0 && now <= first - 2;
    })) << "the time left did not count down: "
        << row_text(window, IDC_COUNTDOWN_TIME);

    // Moved by the user, then Exit: the place and the window are kept.
    ASSERT_TRUE(::SetWindowPos(window, nullptr, 150, 130, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    ASSERT_TRUE(run.use_menu({VK_UP, VK_RETURN}));
    ASSERT_TRUE(run.app->wait_for_exit()) << "Exit did not end it";
    auto kept = run.stored_settings();
    EXPECT_EQ(kept["CountdownWindow"], "yes");
    EXPECT_EQ(kept["CountdownWindowPos"], "150,130");

    ASSERT_TRUE(run.restart());
    window = run.wait_for_box(caption);
    ASSERT_NE(window, nullptr) << "the countdown window did not come back";
    RECT frame{};
    ::GetWindowRect(window, &frame);
    EXPECT_EQ(frame.left, 150);
    EXPECT_EQ(frame.top, 130);
    EXPECT_EQ(row_text(window, IDC_COUNTDOWN_NAME), "Tea");
    EXPECT_TRUE(run.quit());
}

} // namespace
