// Ends asked for from outside the program, in the real program: the Restart
// Manager closing it for an installer, and the installer's own request. Each
// saves, records the running timers and ends without a box.
#include "harness.h"
#include "running_app.h"

#include "app/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::no_update_check;
using e2e::running_app;
using e2e::stored_timer;

const std::string tea = stored_timer(1, "Tea", "9m", "Tea is ready");

// Tea started from the tray menu and recorded as running.
::testing::AssertionResult tea_running(running_app& run) {
    if (auto reached = run.reach_tray(); !reached) {
        return reached;
    }
    if (auto chosen = run.toggle_timer_item(0); !chosen) {
        return chosen;
    }
    if (!e2e::wait_until([&] {
            return read_file(run.dir.file("Clockmonger.running")).find("name=Tea\n") !=
                   std::string::npos;
        })) {
        return ::testing::AssertionFailure() << "Tea was not recorded as running";
    }
    return ::testing::AssertionSuccess();
}

// Waits for the end; fails if the program shows anything meanwhile.
::testing::AssertionResult ends_without_a_box(const running_app& run) {
    bool shown = false;
    const bool ended = e2e::wait_until([&] {
        shown = shown || run.app->has_visible_window();
        return !run.app->running();
    });
    if (!ended) {
        return ::testing::AssertionFailure() << "the program did not end";
    }
    if (shown) {
        return ::testing::AssertionFailure() << "a window showed on the way out";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult saved_and_recorded(const running_app& run) {
    const std::string running = read_file(run.dir.file("Clockmonger.running"));
    if (running.find("name=Tea\n") == std::string::npos) {
        return ::testing::AssertionFailure() << "Tea is no longer recorded:\n" << running;
    }
    auto stored = run.stored_settings();
    if (stored["TimerName1"] != "Tea" || stored["CheckForUpdatesAtStartup"] != "false") {
        return ::testing::AssertionFailure() << "the settings file lost its timers";
    }
    return ::testing::AssertionSuccess();
}

// WM_ENDSESSION (Win32 documentation, lParam ENDSESSION_CLOSEAPP): the
// program alone is being closed, the session goes on, and it must end
// itself; only a session that really ends (wParam TRUE) ends it.
TEST(OutsideEnd, TheRestartManagersCloseEndsTheProgramWithItsTimersKept) {
    const struct {
        const char* what;
        WPARAM ending;
        LPARAM how;
        bool ends;
    } cases[] = {
        {"the program is closed", TRUE, ENDSESSION_CLOSEAPP, true},
        {"the close was called off", FALSE, ENDSESSION_CLOSEAPP, false},
        {"the session ends (Windows stops the process)", TRUE, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        running_app run(no_update_check + tea);
        ASSERT_TRUE(tea_running(run));
        DWORD_PTR answer = 0;
        ASSERT_NE(::SendMessageTimeoutA(run.main, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP,
                                        SMTO_NORMAL, 15000, &answer),
                  0);
        EXPECT_NE(answer, 0u) << "the close was held up";
        ::SendMessageTimeoutA(run.main, WM_ENDSESSION, c.ending, c.how, SMTO_NORMAL, 15000,
                              &answer);
        if (c.ends) {
            ASSERT_TRUE(ends_without_a_box(run));
            EXPECT_EQ(run.app->exit_code(), 0u);
        } else {
            EXPECT_TRUE(e2e::stays_true([&] { return run.app->running(); }, 1000));
            EXPECT_TRUE(run.icon_shown());
            ASSERT_TRUE(run.quit());
        }
        EXPECT_TRUE(saved_and_recorded(run));
    }
}

// The installer and uninstaller find the program by its main window's class
// and post the registered exit request; a box of the program's with the
// same title as the main window is open meanwhile and must not be the one
// found.
TEST(OutsideEnd, TheInstallersRequestEndsTheProgramNotItsBox) {
    running_app run(no_update_check + tea);
    ASSERT_TRUE(tea_running(run));
    e2e::post_tray_click(run.main, WM_LBUTTONDOWN);
    HWND dialog = run.wait_for_box("New timer");
    ASSERT_NE(dialog, nullptr);
    e2e::set_window_text(e2e::dialog_item(dialog, IDC_TIME), "5m");
    ASSERT_TRUE(e2e::dismiss(dialog, IDOK));
    HWND question = run.wait_for_box_with_text("Set a timer to 5 mins?");
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(e2e::window_text(question), "Clockmonger") << "the box shares the main title";

    HWND found = ::FindWindowA(e2e::main_window_class, nullptr);
    ASSERT_EQ(found, run.main);
    const UINT exit_request = ::RegisterWindowMessageA(CLOCKMONGER_EXIT_REQUEST_MESSAGE);
    ASSERT_NE(exit_request, 0u);
    ASSERT_TRUE(::PostMessageA(found, exit_request, 0, 0));

    ASSERT_TRUE(e2e::wait_until([&] { return !run.app->running(); })) << "it ran on";
    EXPECT_EQ(run.app->exit_code(), 0u);
    EXPECT_TRUE(saved_and_recorded(run));
}

} // namespace
