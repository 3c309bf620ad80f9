// The countdown window in-process: the real window from the program's
// resources over a settings file in a temporary folder, its rows read back
// from their static controls as a screen reader reads them, with the timers
// started, paused and stopped through the timer logic on a fake clock.
#include "app/countdown_window.h"

#include "app/resource.h"
#include "app/tray_menu.h"
#include "basics/wide_text_win32.h"
#include "settings/app_settings.h"
#include "tests/support/app_settings_reset.h"
#include "tests/support/temp_dir.h"
#include "tests/timers/timer_fakes.h"
#include "timers/countdown_rows.h"
#include "timers/stopwatch.h"
#include "timers/timer_reload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using timer_fakes::now;

std::string text_of(HWND window) {
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return code_page_from_wide(CP_UTF8, text);
}

std::string item_text(int control_id) {
    return text_of(::GetDlgItem(countdown_window(), control_id));
}

bool item_visible(int control_id) {
    return ::IsWindowVisible(::GetDlgItem(countdown_window(), control_id)) != FALSE;
}

// "name time" of each row shown, from the top.
std::vector<std::string> shown_rows() {
    std::vector<std::string> rows;
    for (int row = 0; row < static_cast<int>(most_countdown_rows); ++row) {
        if (item_visible(IDC_COUNTDOWN_NAME + row)) {
            rows.push_back(item_text(IDC_COUNTDOWN_NAME + row) + " " +
                           item_text(IDC_COUNTDOWN_TIME + row));
        }
    }
    return rows;
}

// Handles this thread's messages until the condition holds or the time is up.
bool pump_until(const std::function<bool()>& condition, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::Sleep(10);
    }
    return true;
}

std::vector<std::string> menu_texts(HMENU menu) {
    std::vector<std::string> texts;
    for (int at = 0; at < ::GetMenuItemCount(menu); ++at) {
        wchar_t text[64] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(at), text, 64, MF_BYPOSITION);
        texts.push_back(code_page_from_wide(CP_UTF8, text));
    }
    return texts;
}

bool menu_item_checked() {
    HMENU loaded = build_tray_menu(timers);
    const UINT state = ::GetMenuState(::GetSubMenu(loaded, 0), ID_COUNTDOWN_WINDOW, MF_BYCOMMAND);
    ::DestroyMenu(loaded);
    return (state & MF_CHECKED) != 0;
}

// Whether the window's own tick is set; only asked where none should be, as
// the asking kills one that is.
bool own_tick_set() {
    return ::KillTimer(countdown_window(), countdown_tick_timer_id) != FALSE;
}

class CountdownWindow : public timer_fakes::timer_test {
  protected:
    void SetUp() override {
        timer_test::SetUp();
        ::GetCurrentDirectoryA(MAX_PATH, previous_dir);
        ::SetCurrentDirectoryA(dir.path().string().c_str());
        reset_app_settings();
        write_file(ini(), "[Settings]\r\nTimerName1=Tea\r\nTimerTime1=4m5s\r\nTimerMsg1=Tea\r\n"
                          "TimerProgram1=\r\n");
        reload_timers();
    }
    void TearDown() override {
        close_countdown_window();
        stop_stopwatch();
        ::SetCurrentDirectoryA(previous_dir);
        reset_app_settings();
        timer_test::TearDown();
    }
    std::filesystem::path ini() const { return dir.path() / "Clockmonger.ini"; }
    std::string file_text() const {
        std::ifstream in(ini(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::uint64_t start_new(const std::string& name, std::uint32_t duration) {
        const std::uint64_t id = add_idle(name, duration);
        start_timer(id);
        return id;
    }
    std::uint64_t tea_id() {
        std::uint64_t found = 0;
        timers.for_each([&](std::uint64_t id, TimerEntry& entry) {
            if (entry.name == "Tea") {
                found = id;
            }
        });
        return found;
    }

    temp_dir_t dir;
    char previous_dir[MAX_PATH] = {};
};

TEST_F(CountdownWindow, ATopMostToolWindowCheckedInTheMenuAndKeptInTheFile) {
    EXPECT_FALSE(menu_item_checked());
    run_tray_command(ID_COUNTDOWN_WINDOW);
    HWND window = countdown_window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text_of(window), "Clockmonger countdown");
    const auto extended = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
    EXPECT_NE(extended & WS_EX_TOOLWINDOW, 0u) << "no taskbar button";
    EXPECT_NE(extended & WS_EX_TOPMOST, 0u);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_TRUE(menu_item_checked());
    EXPECT_EQ(item_text(IDC_COUNTDOWN_NOTE), "No timer is running");
    EXPECT_TRUE(shown_rows().empty());

    RECT frame{};
    ::GetWindowRect(window, &frame);
    const std::string place =
        "CountdownWindowPos=" + std::to_string(frame.left) + "," + std::to_string(frame.top);
    EXPECT_NE(file_text().find("CountdownWindow=yes\r\n"), std::string::npos) << file_text();
    EXPECT_NE(file_text().find(place), std::string::npos) << file_text();

    // Escape hides it and unticks the item; the file says so.
    ::SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(countdown_window(), nullptr);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(menu_item_checked());
    EXPECT_NE(file_text().find("CountdownWindow=no\r\n"), std::string::npos) << file_text();

    // The close box does the same, and the menu item shows it again.
    run_tray_command(ID_COUNTDOWN_WINDOW);
    ASSERT_NE(countdown_window(), nullptr);
    // The dialog manager posts the close box's cancel command.
    ::SendMessageW(countdown_window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(pump_until([] { return countdown_window() == nullptr; }, std::chrono::seconds(3)));
}

TEST_F(CountdownWindow, TheRowsFollowTimersThatStartPauseAndStop) {
    toggle_countdown_window();
    ASSERT_NE(countdown_window(), nullptr);
    start_timer(tea_id());
    EXPECT_EQ(shown_rows(), (std::vector<std::string>{"Tea 4:05"}));
    EXPECT_FALSE(item_visible(IDC_COUNTDOWN_NOTE));
    EXPECT_TRUE(item_visible(IDC_COUNTDOWN_BAR));

    const std::uint64_t bread = start_new("Bread & butter", 3723);
    const std::uint64_t egg = start_new("Egg", 120);
    EXPECT_EQ(shown_rows(),
              (std::vector<std::string>{"Egg 2:00", "Tea 4:05", "Bread & butter 1:02:03"}));
    // As tall as its rows: the last row's bar is inside it.
    RECT client{};
    ::GetClientRect(countdown_window(), &client);
    RECT bar{};
    ::GetWindowRect(::GetDlgItem(countdown_window(), IDC_COUNTDOWN_BAR + 2), &bar);
    ::MapWindowPoints(nullptr, countdown_window(), reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_GT(bar.bottom, bar.top);
    EXPECT_LE(bar.bottom, client.bottom);
    EXPECT_LE(client.bottom - bar.bottom, 30) << "no more than a margin below";

    pause_timer(egg);
    now += 5;
    stop_timer(bread);
    EXPECT_EQ(shown_rows(), (std::vector<std::string>{"Tea 4:00", "Egg 2:00 paused"}));
    EXPECT_EQ(item_text(IDC_COUNTDOWN_NAME + 2), "") << "a row no longer shown says nothing";

    stop_timer(tea_id());
    stop_timer(egg);
    EXPECT_TRUE(shown_rows().empty());
    EXPECT_TRUE(item_visible(IDC_COUNTDOWN_NOTE));
    EXPECT_EQ(item_text(IDC_COUNTDOWN_NOTE), "No timer is running");
}

TEST_F(CountdownWindow, ItsTextsChangeEachSecondWhileOneCountsAndNothingTicksOtherwise) {
    toggle_countdown_window();
    ASSERT_NE(countdown_window(), nullptr);
    EXPECT_FALSE(own_tick_set()) << "nothing counts";

    start_timer(tea_id());
    for (const char* expected : {"4:04", "4:03"}) {
        now += 1;
        EXPECT_TRUE(pump_until([&] { return item_text(IDC_COUNTDOWN_TIME) == expected; },
                               std::chrono::seconds(3)))
            << expected << ", shown " << item_text(IDC_COUNTDOWN_TIME);
    }

    // Paused, nothing counts: no tick, and the text stays.
    pause_timer(tea_id());
    EXPECT_FALSE(own_tick_set());
    now += 10;
    pump_until([] { return false; }, std::chrono::milliseconds(1300));
    EXPECT_EQ(item_text(IDC_COUNTDOWN_TIME), "4:03 paused");

    // Hidden, it is not there to tick, and the timers' changes bring it
    // not back.
    resume_timer(tea_id());
    toggle_countdown_window();
    EXPECT_EQ(countdown_window(), nullptr);
    stop_timer(tea_id());
    start_timer(tea_id());
    EXPECT_EQ(countdown_window(), nullptr);
}

TEST_F(CountdownWindow, ARowsMenuPausesStopsAndAddsTimeAndADoubleClickPauses) {
    toggle_countdown_window();
    const std::uint64_t tea = tea_id();
    start_timer(tea);
    start_stopwatch();

    HMENU menu = build_countdown_row_menu(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu_texts(menu), (std::vector<std::string>{"Pause", "Stop", "+1 min", "+5 mins"}));
    ::DestroyMenu(menu);
    run_countdown_row_command(countdown_add_minute);
    EXPECT_EQ(timers.get(tea).time_left(), 245 + 60);
    EXPECT_EQ(shown_rows(), (std::vector<std::string>{"Tea 5:05", "Stopwatch 0:00"}));
    ::DestroyMenu(build_countdown_row_menu(0));
    run_countdown_row_command(countdown_add_five_minutes);
    EXPECT_EQ(item_text(IDC_COUNTDOWN_TIME), "10:05");

    // A double click on the row pauses it, and one more resumes it.
    RECT name{};
    ::GetWindowRect(::GetDlgItem(countdown_window(), IDC_COUNTDOWN_NAME), &name);
    POINT at{name.left + 2, name.top + 2};
    ::ScreenToClient(countdown_window(), &at);
    ::SendMessageW(countdown_window(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(timers.get(tea).paused);
    menu = build_countdown_row_menu(0);
    EXPECT_EQ(menu_texts(menu)[0], "Resume");
    ::DestroyMenu(menu);
    ::SendMessageW(countdown_window(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(at.x, at.y));
    EXPECT_FALSE(timers.get(tea).paused);

    // The stopwatch's row: its laps listed under it, newest first.
    menu = build_countdown_row_menu(1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu_texts(menu), (std::vector<std::string>{"Pause", "Lap", "Stop"}));
    ::DestroyMenu(menu);
    now += 3;
    run_countdown_row_command(countdown_lap);
    now += 4;
    ::DestroyMenu(build_countdown_row_menu(1));
    run_countdown_row_command(countdown_lap);
    EXPECT_EQ(item_text(IDC_COUNTDOWN_LAPS), "Lap 2  0:07\nLap 1  0:03");
    EXPECT_TRUE(item_visible(IDC_COUNTDOWN_LAPS));

    // A menu built for a row acts on what that row showed, even when the
    // rows have moved since.
    ::DestroyMenu(build_countdown_row_menu(0));
    const std::uint64_t egg = start_new("Egg", 30);
    ASSERT_EQ(shown_rows().front(), "Egg 0:30");
    run_countdown_row_command(countdown_stop);
    EXPECT_FALSE(timers.get(tea).running);
    EXPECT_TRUE(timers.get(egg).running);

    ::DestroyMenu(build_countdown_row_menu(1));
    run_countdown_row_command(countdown_stop);
    EXPECT_FALSE(stopwatch_running());
    EXPECT_EQ(build_countdown_row_menu(5), nullptr) << "no such row";
}

TEST_F(CountdownWindow, WiderTheRowsFollow) {
    toggle_countdown_window();
    start_timer(tea_id());
    HWND window = countdown_window();
    RECT frame{};
    ::GetWindowRect(window, &frame);
    RECT name{};
    ::GetWindowRect(::GetDlgItem(window, IDC_COUNTDOWN_NAME), &name);
    ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + 120, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT wider{};
    ::GetWindowRect(::GetDlgItem(window, IDC_COUNTDOWN_NAME), &wider);
    EXPECT_EQ(wider.right - wider.left, name.right - name.left + 120);
}

TEST_F(CountdownWindow, AtStartItShowsAgainOnAMonitorWhereverItWasKept) {
    // A file without the keys: nothing shows.
    restore_countdown_window();
    EXPECT_EQ(countdown_window(), nullptr);

    for (const char* kept : {"-30000,-30000", "40000,5", "junk", "", "12"}) {
        app_settings.countdown_window = "yes";
        app_settings.countdown_window_pos = kept;
        restore_countdown_window();
        HWND window = countdown_window();
        ASSERT_NE(window, nullptr) << kept;
        RECT frame{};
        ::GetWindowRect(window, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        EXPECT_GE(frame.left, monitor.rcWork.left) << kept;
        EXPECT_GE(frame.top, monitor.rcWork.top) << kept;
        EXPECT_LE(frame.right, monitor.rcWork.right) << kept;
        EXPECT_LE(frame.bottom, monitor.rcWork.bottom) << kept;
        close_countdown_window();
    }

    // A place on the monitor is where it shows.
    app_settings.countdown_window_pos = "40,60";
    restore_countdown_window();
    RECT frame{};
    ::GetWindowRect(countdown_window(), &frame);
    EXPECT_EQ(frame.left, 40);
    EXPECT_EQ(frame.top, 60);
    // Brought back, not opened by the user: the file is not written.
    EXPECT_EQ(file_text().find("Countdown"), std::string::npos);

    // Moved, the new place is the one the end's save keeps.
    ::SetWindowPos(countdown_window(), nullptr, 70, 80, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(app_settings.countdown_window_pos, "70,80");
}

} // namespace
