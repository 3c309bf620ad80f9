// The real program across restarts and at the tray: a running timer outlives
// the program being killed, one that fell due meanwhile fires at start with
// a note, and the "New timer" dialog comes up in front, once, with the caret
// in the duration box, hinting at the form of a duration it cannot read.
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int time_box = 1000;
const char* const hint = "Type how long, for example 4m30s, 90s or 1h30m";

using e2e::no_update_check;
using e2e::running_app;

std::string tea_timer(const std::string& time) {
    return "TimerName1=Tea\r\nTimerTime1=" + time +
           "\r\nTimerMsg1=Tea is ready\r\nTimerProgram1=\r\n";
}

// Up from no selection: Exit, Stopwatch, New timer, Timers; Right opens the submenu
// on its first timer.
::testing::AssertionResult start_first_timer(running_app& run) {
    return run.use_menu({VK_UP, VK_UP, VK_UP, VK_UP, VK_RIGHT, VK_RETURN});
}

double seconds_since(ULONGLONG start_ms) {
    return static_cast<double>(::GetTickCount64() - start_ms) / 1000.0;
}

TEST(RunningTimers, ATimerRunningWhenTheProgramIsKilledFiresAtItsOriginalDueTime) {
    running_app run(no_update_check + tea_timer("20s"));
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(start_first_timer(run));
    const ULONGLONG started = ::GetTickCount64();
    ASSERT_TRUE(e2e::wait_until([&] {
        return read_file(run.dir.file("Clockmonger.running")).find("name=Tea\n") !=
               std::string::npos;
    })) << "the running timer was not recorded";
    // Some of its time passes before the program dies, so a timer that
    // counted its whole duration again after the restart would fire late.
    ASSERT_TRUE(e2e::stays_true([&] { return run.app->running(); }, 6000))
        << "the program ended before it was killed";
    ASSERT_TRUE(run.restart());
    ASSERT_LT(seconds_since(started), 17.0) << "the restart took too long for this test";

    HWND box = nullptr;
    ASSERT_TRUE(
        e2e::wait_until([&] { return (box = run.visible_box("Clockmonger - Tea")); }, 30000))
        << "the timer did not come back";
    const double fired = seconds_since(started);
    EXPECT_GE(fired, 18.0) << "fired early";
    EXPECT_LE(fired, 24.0) << "fired late: it did not keep its due time";
    EXPECT_EQ(e2e::box_message(box), "Tea is ready") << "due in this run: no note";
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    EXPECT_EQ(read_file(run.dir.file("Clockmonger.running")),
              "Clockmonger running timers 1\n[end]\n");
    EXPECT_EQ(run.stored_settings()["TimerTime1"], "20s");
    ASSERT_TRUE(run.quit());
}

TEST(RunningTimers, OneThatFellDueWhileTheProgramWasAwayFiresAtStartWithANote) {
    const std::int64_t due = static_cast<std::int64_t>(std::time(nullptr)) - 600;
    char clock[8] = {};
    const auto when = static_cast<std::time_t>(due);
    std::strftime(clock, sizeof clock, "%H:%M", std::localtime(&when));
    const std::string ini = no_update_check + tea_timer("4m30s");
    temp_dir_t dir;
    write_file(dir.file("Clockmonger.ini"), ini);
    write_file(dir.file("Clockmonger.running"),
               "Clockmonger running timers 1\n"
               "[timer]\nname=Tea\ntime=4m30s\nmessage=Tea is ready\n"
               "program=\nstored=yes\ndue=" +
                   std::to_string(due) + "\n[end]\n");
    e2e::program app(e2e::clockmonger_exe(), dir.path().string());
    ASSERT_TRUE(app.started());

    HWND box = app.wait_for_window("#32770", "Clockmonger - Tea", true);
    ASSERT_NE(box, nullptr) << "the missed timer did not fire at start";
    EXPECT_EQ(e2e::box_message(box),
              "Tea is ready (due at " + std::string(clock) + " while Clockmonger was not running)");
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    ASSERT_TRUE(e2e::wait_until([&] {
        return read_file(dir.file("Clockmonger.running")) ==
               "Clockmonger running timers 1\n[end]\n";
    }));
    EXPECT_EQ(read_file(dir.file("Clockmonger.ini")), ini) << "the settings file is not touched";
    app.post_quit();
    ASSERT_TRUE(app.wait_for_exit());
}

TEST(NewTimerDialog, OpensInFrontWithTheCaretInTheDurationAndHintsAtWhatItCannotRead) {
    running_app run(no_update_check);
    ASSERT_TRUE(run.reach_tray());
    e2e::post_tray_click(run.main, WM_LBUTTONDOWN);
    HWND dialog = run.wait_for_box("New timer");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(e2e::wait_until([&] { return ::GetForegroundWindow() == dialog; }))
        << "not in front";

    // Centred on the work area of the monitor with the taskbar, not in a
    // corner of the screen.
    HWND tray = ::FindWindowA("Shell_TrayWnd", nullptr);
    HMONITOR monitor = tray != nullptr ? ::MonitorFromWindow(tray, MONITOR_DEFAULTTOPRIMARY)
                                       : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetMonitorInfoA(monitor, &info));
    RECT frame{};
    ASSERT_TRUE(::GetWindowRect(dialog, &frame));
    EXPECT_NEAR((frame.left + frame.right) / 2, (info.rcWork.left + info.rcWork.right) / 2, 2);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (info.rcWork.top + info.rcWork.bottom) / 2, 2);

    // No click first: the keys go to the duration box.
    e2e::send_keys({'A', 'B', 'C'});
    ASSERT_TRUE(e2e::wait_until([&] {
        return e2e::window_text(e2e::dialog_item(dialog, time_box)) == "abc";
    })) << "the caret is not in the duration box";
    ASSERT_TRUE(e2e::dismiss(dialog, IDOK));

    HWND box = run.wait_for_box_with_text(hint);
    ASSERT_NE(box, nullptr) << "no hint";
    EXPECT_EQ(e2e::window_text(box), "Clockmonger");
    EXPECT_EQ(run.box_with_text("Set a timer to ?"), nullptr);
    ASSERT_TRUE(e2e::dismiss(box, IDOK));

    ASSERT_TRUE(e2e::wait_until([&] {
        dialog = run.visible_box("New timer");
        return dialog != nullptr && run.box_with_text(hint) == nullptr;
    })) << "the dialog did not open again";
    EXPECT_EQ(e2e::window_text(e2e::dialog_item(dialog, time_box)), "abc");
    // What was typed is selected, so typing again replaces it.
    e2e::send_keys({'9', '0', 'S'});
    ASSERT_TRUE(e2e::wait_until(
        [&] { return e2e::window_text(e2e::dialog_item(dialog, time_box)) == "90s"; }));
    ASSERT_TRUE(e2e::dismiss(dialog, IDOK));
    HWND question = run.wait_for_box_with_text("Set a timer to 1 min, 30 secs?");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(e2e::dismiss(question, IDNO));
    ASSERT_TRUE(e2e::wait_until([&] { return (dialog = run.visible_box("New timer")); }));
    ASSERT_TRUE(e2e::dismiss(dialog, IDCANCEL));
    ASSERT_TRUE(run.quit());
}

TEST(NewTimerDialog, ASecondLeftClickBringsTheOpenOneForward) {
    running_app run(no_update_check);
    ASSERT_TRUE(run.reach_tray());
    e2e::post_tray_click(run.main, WM_LBUTTONDOWN);
    HWND dialog = run.wait_for_box("New timer");
    ASSERT_NE(dialog, nullptr);
    // Something else in front, as when the user went on working.
    ::SetForegroundWindow(::GetDesktopWindow());

    e2e::post_tray_click(run.main, WM_LBUTTONDOWN);
    EXPECT_TRUE(e2e::stays_true(
        [&] { return run.app->windows("#32770", "New timer", true).size() <= 1; }, 1500))
        << "a second dialog opened";
    EXPECT_EQ(run.app->windows("#32770", "New timer", true), std::vector<HWND>{dialog});
    EXPECT_TRUE(e2e::wait_until([&] { return ::GetForegroundWindow() == dialog; }))
        << "the open one did not come forward";

    ASSERT_TRUE(e2e::dismiss(dialog, IDCANCEL));
    ASSERT_EQ(run.visible_box("New timer"), nullptr);
    // Once closed, a click opens it again.
    e2e::post_tray_click(run.main, WM_LBUTTONDOWN);
    dialog = run.wait_for_box("New timer");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(e2e::dismiss(dialog, IDCANCEL));
    ASSERT_TRUE(run.quit());
}

} // namespace
