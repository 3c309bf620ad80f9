// Snooze and Restart from a timer's box, and New timer's recent times, with
// the real program: a snoozed timer comes back after the snooze time,
// without its program and across a kill and a restart; the times that
// started timers are saved at Exit and offered after a restart.
#include "app/resource.h"
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#ifndef CLOCKMONGER_LAUNCH_MARKER_EXE
#error "CLOCKMONGER_LAUNCH_MARKER_EXE must name the program timers launch"
#endif

namespace {

using e2e::no_update_check;
using e2e::running_app;

const char* const tea_box = "Clockmonger - Tea";
constexpr int snooze_button = 1030;
constexpr int restart_button = 1031;

// A 2-second timer that opens the launch marker, snoozed for 5 seconds.
std::string snoozing_tea() {
    return no_update_check + "SnoozeTime=5s\r\n" +
           e2e::stored_timer(1, "Tea", "2s", "Tea is ready",
                             e2e::windows_path(CLOCKMONGER_LAUNCH_MARKER_EXE));
}

// Waits for the marker the timer's program leaves, and takes it away for the
// next firing.
::testing::AssertionResult took_launch(const running_app& run) {
    const auto marker = run.dir.file("launched.txt");
    if (!e2e::wait_until([&] { return std::filesystem::exists(marker); })) {
        return ::testing::AssertionFailure() << "the timer's program was not opened";
    }
    std::filesystem::remove(marker);
    return ::testing::AssertionSuccess();
}

bool launched(const running_app& run) {
    return std::filesystem::exists(run.dir.file("launched.txt"));
}

// The Snooze and Restart of the box of a timer that does not repeat, beside
// its OK, the default; the box stays on top of other windows.
void expect_snooze_restart_box(HWND box) {
    ASSERT_NE(box, nullptr) << "the timer did not fire";
    EXPECT_EQ(e2e::class_name(box), "#32770");
    EXPECT_EQ(e2e::window_text(e2e::dialog_item(box, snooze_button)), "&Snooze 5 secs");
    EXPECT_EQ(e2e::window_text(e2e::dialog_item(box, restart_button)), "&Restart");
    EXPECT_NE(e2e::dialog_item(box, IDOK), nullptr);
    EXPECT_EQ(LOWORD(::SendMessageA(box, DM_GETDEFID, 0, 0)), IDOK);
    EXPECT_NE(::GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST(Snooze, SnoozeComesBackAfterTheSnoozeTimeWithoutItsProgramRestartStartsAfreshOKEnds) {
    running_app run(snoozing_tea());
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(run.toggle_timer_item(0));
    HWND box = run.wait_for_box(tea_box);
    expect_snooze_restart_box(box);
    ASSERT_TRUE(took_launch(run));

    ASSERT_TRUE(e2e::dismiss(box, snooze_button));
    EXPECT_TRUE(e2e::stays_true([&] { return run.visible_box(tea_box) == nullptr; }, 3500))
        << "back before its 5 seconds";
    box = run.wait_for_box(tea_box);
    expect_snooze_restart_box(box);
    EXPECT_TRUE(e2e::stays_true([&] { return !launched(run); }, 2000))
        << "a snoozed timer opened its program again";

    // Restart: its whole 2 seconds, and its program opens again.
    ASSERT_TRUE(e2e::dismiss(box, restart_button));
    box = run.wait_for_box(tea_box);
    expect_snooze_restart_box(box);
    ASSERT_TRUE(took_launch(run));

    // OK ends it: nothing more comes.
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    EXPECT_TRUE(e2e::stays_true([&] { return run.visible_box(tea_box) == nullptr; }, 6000));
    EXPECT_FALSE(launched(run));
    ASSERT_TRUE(run.quit());
}

TEST(Snooze, EscapeClosesTheBoxAsOKDoes) {
    running_app run(snoozing_tea());
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(run.toggle_timer_item(0));
    HWND box = run.wait_for_box(tea_box);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(e2e::wait_until([&] { return ::GetForegroundWindow() == box; }));
    e2e::send_keys({VK_ESCAPE});
    ASSERT_TRUE(e2e::wait_until([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }));
    EXPECT_TRUE(e2e::stays_true([&] { return run.visible_box(tea_box) == nullptr; }, 6000))
        << "Escape snoozed or restarted the timer";
    ASSERT_TRUE(run.quit());
}

TEST(Snooze, ASnoozedTimerOutlivesAKillAndARestartAndStillOpensNoProgram) {
    running_app run(snoozing_tea());
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(run.toggle_timer_item(0));
    HWND box = run.wait_for_box(tea_box);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(took_launch(run));
    ASSERT_TRUE(e2e::dismiss(box, snooze_button));
    ASSERT_TRUE(e2e::wait_until([&] {
        return read_file(run.dir.file("Clockmonger.running")).find("\nsnoozed=yes\n") !=
               std::string::npos;
    })) << read_file(run.dir.file("Clockmonger.running"));

    // Ended as a crash would, and started again in its folder.
    run.app.reset();
    run.main = nullptr;
    run.app = std::make_unique<e2e::program>(e2e::clockmonger_exe(), run.dir.path().string());
    ASSERT_TRUE(run.reach_tray());
    box = run.wait_for_box(tea_box);
    expect_snooze_restart_box(box);
    EXPECT_TRUE(e2e::stays_true([&] { return !launched(run); }, 2000))
        << "brought back, the snoozed timer opened its program again";
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    ASSERT_TRUE(run.quit());
}

// Types the time into New timer and says Yes to its question.
::testing::AssertionResult start_from_new_timer(running_app& run, const std::string& time,
                                                const std::string& question) {
    e2e::post_tray_click(run.main, WM_LBUTTONDOWN);
    HWND dialog = run.wait_for_box("New timer");
    if (dialog == nullptr) {
        return ::testing::AssertionFailure() << "no New timer dialog";
    }
    if (auto typed = e2e::type_into(e2e::dialog_item(dialog, IDC_TIME), e2e::wide_from_utf8(time));
        !typed) {
        return typed;
    }
    if (auto gone = e2e::dismiss(dialog, IDOK); !gone) {
        return gone;
    }
    HWND asked = run.wait_for_box_with_text(question);
    if (asked == nullptr) {
        return ::testing::AssertionFailure() << "no question \"" << question << "\"";
    }
    return e2e::dismiss(asked, IDYES);
}

// An item of another process's combo box. Read as UTF-16: Wine hands the
// ANSI form of this message across processes in UTF-16 too.
std::string combo_item(HWND combo, int index) {
    wchar_t text[256] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return e2e::utf8_from_wide(text);
}

TEST(RecentTimes, TimesThatStartedTimersAreSavedAtExitAndOfferedAfterARestart) {
    running_app run(no_update_check);
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(start_from_new_timer(run, "1.5 hours", "Set a timer to 1 hour, 30 mins?"));
    ASSERT_TRUE(start_from_new_timer(run, " 10m ", "Set a timer to 10 mins?"));
    // Exit, the last item of the menu.
    ASSERT_TRUE(run.use_menu({VK_UP, VK_RETURN}));
    ASSERT_TRUE(run.app->wait_for_exit());
    const auto settings = run.stored_settings();
    EXPECT_EQ(settings.at("RecentTime1"), "10m");
    EXPECT_EQ(settings.at("RecentTime2"), "1.5 hours");
    EXPECT_EQ(settings.count("RecentTime3"), 0u);

    run.app = std::make_unique<e2e::program>(e2e::clockmonger_exe(), run.dir.path().string());
    run.main = nullptr;
    ASSERT_TRUE(run.reach_tray());
    e2e::post_tray_click(run.main, WM_LBUTTONDOWN);
    HWND dialog = run.wait_for_box("New timer");
    ASSERT_NE(dialog, nullptr);
    HWND combo = e2e::dialog_item(dialog, IDC_TIME);
    EXPECT_EQ(e2e::class_name(combo), "ComboBox");
    EXPECT_EQ(e2e::window_text(combo), "") << "the field starts empty";
    ASSERT_EQ(::SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(combo_item(combo, 0), "10m");
    EXPECT_EQ(combo_item(combo, 1), "1.5 hours");

    // Alt+Down opens the list from the keyboard.
    ASSERT_TRUE(e2e::wait_until([&] { return ::GetForegroundWindow() == dialog; }));
    e2e::send_chord({VK_MENU}, VK_DOWN);
    EXPECT_TRUE(e2e::wait_until([&] { return ::SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0); }));
    ::SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    ASSERT_TRUE(e2e::dismiss(dialog, IDCANCEL));
    ASSERT_TRUE(run.quit());
}

} // namespace
