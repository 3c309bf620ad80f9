// Timers in the real program: started from the tray menu by keyboard, made
// in the "New timer" dialog, kept running across "Reload config", and their
// expiry boxes and launched programs.
#include "app/resource.h"
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef CLOCKMONGER_LAUNCH_MARKER_EXE
#error "CLOCKMONGER_LAUNCH_MARKER_EXE must name the program timers launch"
#endif

namespace {

using e2e::no_update_check;
using e2e::running_app;
using e2e::stored_timer;

// The marker program's path in the form the tests put into the INI and type into the dialog; the
// saved TimerProgram1 is compared with it as well.
std::string launch_marker_exe() {
    return e2e::windows_path(CLOCKMONGER_LAUNCH_MARKER_EXE);
}

::testing::AssertionResult reload_config(running_app& run) {
    // Picks the seventh item from the bottom, as the first Up selects the last one. Success means
    // that the menu has closed, so the effect of the reload has to be checked separately.
    return run.use_menu({VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN});
}

TEST(Timers, AStoredTimerStartedFromTheMenuFiresAndLaunchesItsProgram) {
    // The percent sign in the message has to come out as plain text in the box.
    running_app run(no_update_check +
                    stored_timer(1, "Tea", "2s", "Tea is ready 100%", launch_marker_exe()));
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(run.toggle_timer_item(0));

    HWND box = run.wait_for_box("Clockmonger - Tea");
    ASSERT_NE(box, nullptr) << "the timer did not fire";
    EXPECT_EQ(e2e::box_message(box), "Tea is ready 100%");
    // The launched program is a process of its own, so its file may turn up later than the box.
    ASSERT_TRUE(e2e::wait_until([&] {
        return std::filesystem::exists(run.dir.file("launched.txt"));
    })) << "its program was not launched";
    // Started as one quoted file name, with nothing after it.
    EXPECT_EQ(read_file(run.dir.file("launched.txt")), "ran\r\n");

    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    EXPECT_EQ(run.visible_box("Clockmonger - Tea"), nullptr);
    ASSERT_TRUE(run.quit());
}

TEST(Timers, TwoTimersExpiringTogetherShowTwoBoxes) {
    // The first runs long enough for the second to be started from the menu.
    running_app run(no_update_check + stored_timer(1, "Tea", "5s", "Tea is ready") +
                    stored_timer(2, "Egg", "2s", "Egg is boiled"));
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(run.toggle_timer_item(0));
    // Say Egg is started 1 second after Tea: it is due at 3 seconds and Tea at 5. Egg's box stays
    // open until it is dismissed, so both are there from 5 seconds on.
    ASSERT_TRUE(run.toggle_timer_item(1));

    HWND tea = nullptr;
    HWND egg = nullptr;
    // Both handles are looked up anew in each pass, so the wait ends only when a single pass sees
    // both boxes.
    ASSERT_TRUE(e2e::wait_until([&] {
        tea = run.visible_box("Clockmonger - Tea");
        egg = run.visible_box("Clockmonger - Egg");
        return tea != nullptr && egg != nullptr;
    })) << "both boxes should be open at once";
    EXPECT_EQ(e2e::box_message(tea), "Tea is ready");
    EXPECT_EQ(e2e::box_message(egg), "Egg is boiled");

    // Either may be dismissed first; the other stays.
    ASSERT_TRUE(e2e::dismiss(tea, IDOK));
    EXPECT_EQ(run.visible_box("Clockmonger - Tea"), nullptr);
    // Compared with the handle found earlier: the same window has to be there still, not just one
    // with the same title.
    EXPECT_EQ(run.visible_box("Clockmonger - Egg"), egg);
    ASSERT_TRUE(e2e::dismiss(egg, IDOK));
    EXPECT_EQ(run.visible_box("Clockmonger - Egg"), nullptr);
    ASSERT_TRUE(run.quit());
}

TEST(Timers, ReloadConfigKeepsARunningTimerRunning) {
    // Six seconds leave room to rewrite the file and work through the menu before the timer fires.
    running_app run(no_update_check + stored_timer(1, "Tea", "6s", "Tea is ready"));
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(run.toggle_timer_item(0));
    // The file changes under the running program; the reload picks it up.
    write_file(run.dir.file("Clockmonger.ini"),
               no_update_check + stored_timer(1, "Tea", "6s", "Tea is ready, v2"));
    ASSERT_TRUE(reload_config(run));
    // The reload must come while the timer is still running. A box already open here would show
    // the old message too, and the checks below would pass without having tested the reload.
    ASSERT_EQ(run.visible_box("Clockmonger - Tea"), nullptr)
        << "the timer fired before the reload; nothing was shown about it";

    HWND box = run.wait_for_box("Clockmonger - Tea");
    ASSERT_NE(box, nullptr) << "the running timer did not fire after the reload";
    // The entry that was running, not its idle twin from the file.
    EXPECT_EQ(e2e::box_message(box), "Tea is ready");
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    ASSERT_TRUE(run.quit());
    // The old message lives on only in the entry that was running; the save at exit must leave the
    // new one in the file.
    EXPECT_EQ(run.stored_settings()["TimerMsg1"], "Tea is ready, v2");
}

// The "New timer" dialog, reached by a left click on the icon.
struct quick_case {
    // Names the case in failure messages, through SCOPED_TRACE.
    const char* what;
    // Also sends the case through a No and a second OK before the timer starts.
    bool save;
};

TEST(Timers, AQuickTimerFromTheNewTimerDialogFires) {
    const quick_case cases[] = {{"not saved", false}, {"saved", true}};
    // Each case gets its own program and folder, so a launched.txt or a setting left by the first
    // cannot satisfy the second.
    for (const quick_case& c : cases) {
        SCOPED_TRACE(c.what);
        running_app run(no_update_check);
        ASSERT_TRUE(run.reach_tray());
        e2e::post_tray_click(run.main, WM_LBUTTONDOWN);
        HWND dialog = run.wait_for_box("New timer");
        ASSERT_NE(dialog, nullptr) << "no New timer dialog";
        EXPECT_EQ(e2e::window_text(e2e::dialog_item(dialog, IDC_NAME)), "Quickie");
        EXPECT_EQ(e2e::window_text(e2e::dialog_item(dialog, IDC_MESSAGE)),
                  "Your quickie just fired. Do something!");
        ASSERT_TRUE(e2e::type_into(e2e::dialog_item(dialog, IDC_TIME), L"2s"));
        ASSERT_TRUE(e2e::type_into(e2e::dialog_item(dialog, IDC_NAME), L"Pasta"));
        ASSERT_TRUE(e2e::type_into(e2e::dialog_item(dialog, IDC_MESSAGE), L"Drain it"));
        ASSERT_TRUE(e2e::type_into(e2e::dialog_item(dialog, IDC_PROGRAM),
                                   e2e::wide_from_utf8(launch_marker_exe())));
        ASSERT_TRUE(e2e::dismiss(dialog, IDOK));

        HWND question = run.wait_for_box("Clockmonger");
        ASSERT_NE(question, nullptr) << "no question";
        EXPECT_EQ(e2e::box_message(question), "Set a timer to 2 secs?");
        if (c.save) {
            // No: the dialog comes back as typed, to be corrected.
            ASSERT_TRUE(e2e::dismiss(question, IDNO));
            // The handle is fetched again, since the dialog that comes back need not be the same
            // window. The question must be gone too, or the wait for the next one, which has the
            // same title, could find the old one.
            ASSERT_TRUE(e2e::wait_until([&] {
                dialog = run.visible_box("New timer");
                return dialog != nullptr && run.visible_box("Clockmonger") == nullptr;
            }));
            EXPECT_EQ(e2e::window_text(e2e::dialog_item(dialog, IDC_TIME)), "2s");
            EXPECT_EQ(e2e::window_text(e2e::dialog_item(dialog, IDC_NAME)), "Pasta");
            ::SendMessageA(e2e::dialog_item(dialog, IDC_SAVE), BM_SETCHECK, BST_CHECKED, 0);
            ASSERT_TRUE(e2e::dismiss(dialog, IDOK));
            question = run.wait_for_box("Clockmonger");
            ASSERT_NE(question, nullptr) << "no question after the second OK";
        }
        // The timer starts only with this Yes, so its 2 seconds do not run while the dialog is
        // being filled in.
        ASSERT_TRUE(e2e::dismiss(question, IDYES));

        HWND box = run.wait_for_box("Clockmonger - Pasta");
        ASSERT_NE(box, nullptr) << "the quick timer did not fire";
        EXPECT_EQ(e2e::box_message(box), "Drain it");
        EXPECT_TRUE(
            e2e::wait_until([&] { return std::filesystem::exists(run.dir.file("launched.txt")); }));
        // Stored (or not) by the flow itself, long before the program ends.
        auto stored = run.stored_settings();
        if (c.save) {
            EXPECT_EQ(stored["TimerName1"], "Pasta");
            EXPECT_EQ(stored["TimerTime1"], "2s");
            EXPECT_EQ(stored["TimerMsg1"], "Drain it");
            EXPECT_EQ(stored["TimerProgram1"], launch_marker_exe());
        } else {
            // The whole file can be compared only while the program runs: at exit it writes its
            // defaults too, such as MainWindowHeight, and the text would differ even though no
            // timer was saved.
            EXPECT_EQ(read_file(run.dir.file("Clockmonger.ini")), no_update_check);
        }
        ASSERT_TRUE(e2e::dismiss(box, IDOK));
        ASSERT_TRUE(run.quit());
    }
}

} // namespace
