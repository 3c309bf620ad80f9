// The Timers window in the real program: opened from the tray menu, a timer
// added through its Timer dialog, started from the window until it fires,
// then deleted, and the file read after Exit.
#include "app/resource.h"
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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

// Typed into the Timer dialog as a person types: "Then start:" takes the
// name of a stored timer in any case, and the file gets the keys for that
// timer alone. Boil already names the new timer in its Then: deleting that
// timer says so and takes the name out again.
TEST(TimersWindow, ATimerAddedWithThenStartChainsToAStoredTimerInTheFile) {
    running_app run(no_update_check + e2e::stored_timer(1, "Boil", "10m", "Off the heat") +
                    "TimerThen1=Rest\r\n");
    ASSERT_TRUE(run.reach_tray());
    HWND window = run.open_timers_window();
    ASSERT_NE(window, nullptr);

    e2e::press_button(window, IDC_ADD);
    HWND dialog = run.wait_for_box("Timer");
    ASSERT_NE(dialog, nullptr);
    for (const auto& [field, text] :
         {std::pair{IDC_TIME, std::wstring(L"5m")}, std::pair{IDC_NAME, std::wstring(L"Rest")},
          std::pair{IDC_THEN, std::wstring(L"boil")}, std::pair{IDC_ROUNDS, std::wstring(L"2")}}) {
        ASSERT_TRUE(e2e::type_into(e2e::dialog_item(dialog, field), text));
    }
    ASSERT_TRUE(e2e::dismiss(dialog, IDOK));
    const auto stored = [&run] { return run.stored_settings(); };
    ASSERT_TRUE(e2e::wait_until([&] { return stored().count("TimerName2") == 1; }));
    const auto saved = stored();
    EXPECT_EQ(saved.at("TimerName2"), "Rest");
    EXPECT_EQ(saved.at("TimerThen2"), "boil");
    EXPECT_EQ(saved.at("TimerRounds2"), "2");
    EXPECT_EQ(saved.at("TimerThen1"), "Rest");
    for (const char* key : {"TimerRounds1", "TimerWarn1", "TimerWarn2"}) {
        EXPECT_EQ(saved.count(key), 0u) << key;
    }

    // Rest, the new timer, is the selected one.
    e2e::press_button(window, IDC_DELETE);
    HWND question = run.wait_for_box_with_text("Delete the timer Rest? Boil starts it next.");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(e2e::dismiss(question, IDYES));
    ASSERT_TRUE(e2e::wait_until([&] { return stored().count("TimerName2") == 0; }));
    const auto after = stored();
    EXPECT_EQ(after.at("TimerName1"), "Boil");
    for (const char* key : {"TimerThen1", "TimerThen2", "TimerRounds2"}) {
        EXPECT_EQ(after.count(key), 0u) << key;
    }
    ASSERT_TRUE(e2e::dismiss(window, IDCANCEL));
    ASSERT_TRUE(run.quit());
}

} // namespace
