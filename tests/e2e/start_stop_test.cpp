// Starting Clockmonger into the tray and ending it, in the real program.
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using settings = std::map<std::string, std::string>;

using e2e::no_update_check;
using e2e::running_app;

TEST(StartStop, StartsIntoTheTrayWithNoVisibleWindow) {
    running_app run(no_update_check);
    ASSERT_TRUE(run.reach_tray());
    EXPECT_FALSE(::IsWindowVisible(run.main));
    // Also once the modal loop has been idle and made its own show.
    EXPECT_TRUE(e2e::stays_true([&] { return !run.app->has_visible_window(); }, 1000));
    EXPECT_EQ(e2e::window_text(run.main), "Clockmonger");
}

TEST(StartStop, CloseAndEscapeLeaveItRunning) {
    running_app run(no_update_check);
    ASSERT_TRUE(run.reach_tray());
    ::PostMessageA(run.main, WM_CLOSE, 0, 0);
    ::PostMessageA(run.main, WM_KEYDOWN, VK_ESCAPE, 1);
    ::PostMessageA(run.main, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    ::PostMessageA(run.main, WM_SYSCOMMAND, SC_CLOSE, 0);
    e2e::press_button(run.main, IDCANCEL);
    // The window goes at once when the dialog ends; the process a little later.
    EXPECT_TRUE(e2e::stays_true([&] { return ::IsWindow(run.main) && run.app->running(); }, 1500));
    EXPECT_TRUE(e2e::tray_icon_exists(run.main));
    EXPECT_FALSE(run.app->has_visible_window());
    // And it still ends when asked properly.
    ASSERT_TRUE(run.app->post_quit());
    ASSERT_TRUE(run.app->wait_for_exit());
    EXPECT_EQ(run.app->exit_code(), 0u);
}

// The ways the program is ended: each removes the icon and writes the INI.
struct ending {
    const char* name;
    void (*end)(running_app& run);
};

const ending endings[] = {
    {"quit message", [](running_app& run) { run.app->post_quit(); }},
    {"OK command", [](running_app& run) { e2e::press_button(run.main, IDOK); }},
    {"menu Exit",
     [](running_app& run) {
         e2e::post_tray_click(run.main, WM_RBUTTONDOWN);
         ASSERT_NE(run.app->wait_for_window("#32768", nullptr, true), nullptr)
             << "the tray menu did not open";
         // Up from no selection reaches the last item, Exit.
         e2e::send_keys({VK_UP, VK_RETURN});
     }},
};

TEST(StartStop, EndingRemovesTheIconAndWritesTheDefaults) {
    for (const ending& way : endings) {
        SCOPED_TRACE(way.name);
        running_app run(no_update_check);
        ASSERT_TRUE(run.reach_tray());
        way.end(run);
        ASSERT_TRUE(run.app->wait_for_exit());
        EXPECT_EQ(run.app->exit_code(), 0u);
        EXPECT_TRUE(e2e::wait_until([&] { return !e2e::tray_icon_exists(run.main); }));
        settings expected = {{"CheckForUpdatesAtStartup", "false"},
                             {"MainWindowHeight", "300"},
                             {"MainWindowWidth", "500"}};
        EXPECT_EQ(run.stored_settings(), expected);
    }
}

TEST(StartStop, AHandWrittenFileIsWrittenBackWithFittedLists) {
    // Three names, four durations, one message and no programs.
    running_app run("[Settings]\r\n"
                    "CheckForUpdatesAtStartup=no\r\n"
                    "TimerName1=Tea\r\nTimerName2=Egg\r\nTimerName3=Pasta\r\n"
                    "TimerTime1=3m\r\nTimerTime2=6m\r\nTimerTime3=9m\r\nTimerTime4=1h\r\n"
                    "TimerMsg1=Tea is ready\r\n");
    ASSERT_TRUE(run.reach_tray());
    run.app->post_quit();
    ASSERT_TRUE(run.app->wait_for_exit());
    settings expected = {
        {"CheckForUpdatesAtStartup", "false"},
        {"MainWindowHeight", "300"},
        {"MainWindowWidth", "500"},
        {"TimerMsg1", "Tea is ready"},
        {"TimerMsg2", ""},
        {"TimerMsg3", ""},
        {"TimerName1", "Tea"},
        {"TimerName2", "Egg"},
        {"TimerName3", "Pasta"},
        {"TimerProgram1", ""},
        {"TimerProgram2", ""},
        {"TimerProgram3", ""},
        {"TimerTime1", "3m"},
        {"TimerTime2", "6m"},
        {"TimerTime3", "9m"},
    };
    EXPECT_EQ(run.stored_settings(), expected);
}

} // namespace
