// Drives the real program to the moments the README and the user guide show
// and saves the screen at each, with the rectangle worth keeping:
//   tray-menu.bmp   the tray menu with its Timers submenu, one timer running
//   new-timer.bmp   the "New timer" dialog, filled in
//   expiry.bmp      the box of a timer that has run out
//   timers.bmp      the "Timers" window with the stored timers, one of
//                   them starting another
//   timer.bmp       its "Timer" dialog, editing that one, "Pizza"
//   countdown.bmp   the countdown window with two timers and the stopwatch
//   tray-icon.bmp   the tray icon showing a timer's time left, 25 minutes;
//                   with CLOCKMONGER_SHOTS_SUFFIX set (say "-200" for a run
//                   at 200%), tray-icon-200.bmp
// Each NAME.bmp comes with NAME.crop ("WxH+X+Y"). tools/screenshots runs it
// under Wine on a private X server and turns the shots into PNGs; the
// folder for them is in CLOCKMONGER_SHOTS_DIR.
#include "app/resource.h"
#include "harness.h"
#include "running_app.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#ifndef CLOCKMONGER_EXE
#error "CLOCKMONGER_EXE must name the program to show"
#endif

namespace {

// Room around the menus in the kept picture, for the desktop and tray
// under them.
constexpr int menu_margin = 16;

const std::string timers_ini =
    "[Settings]\r\nCheckForUpdatesAtStartup=false\r\n"
    "TimerName1=Tea\r\nTimerTime1=4m\r\nTimerMsg1=The tea is ready\r\n"
    "TimerName2=Stretch\r\nTimerTime2=25m\r\nTimerMsg2=Time to stand up\r\n"
    "TimerName3=Pizza\r\nTimerTime3=12m30s\r\nTimerMsg3=Pizza!\r\n"
    "TimerRepeat2=yes\r\nTimerSound3=C:\\Sounds\\oven.wav\r\n"
    "TimerThen3=Tea\r\nTimerWarn3=1m\r\n"
    "RecentTime1=10m\r\nRecentTime2=1.5 hours\r\nRecentTime3=at 14:30\r\n";

std::string shots_dir() {
    const char* dir = std::getenv("CLOCKMONGER_SHOTS_DIR");
    return dir != nullptr ? dir : ".";
}

RECT window_rect(HWND window) {
    RECT area{};
    ::GetWindowRect(window, &area);
    return area;
}

RECT united(RECT a, const RECT& b) {
    a.left = std::min(a.left, b.left);
    a.top = std::min(a.top, b.top);
    a.right = std::max(a.right, b.right);
    a.bottom = std::max(a.bottom, b.bottom);
    return a;
}

// Saves the screen once the windows have had time to paint.
void shoot(const std::string& name, RECT keep, int margin = 0) {
    // The taskbar painted afresh: a balloon's picture may stay on the
    // virtual desktop after it is gone.
    if (HWND bar = ::FindWindowA("Shell_TrayWnd", nullptr)) {
        ::RedrawWindow(bar, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    ::Sleep(700);
    const LONG width = ::GetSystemMetrics(SM_CXSCREEN);
    const LONG height = ::GetSystemMetrics(SM_CYSCREEN);
    keep.left = std::max(0L, keep.left - margin);
    keep.top = std::max(0L, keep.top - margin);
    keep.right = std::min(width, keep.right + margin);
    keep.bottom = std::min(height, keep.bottom + margin);
    ASSERT_TRUE(e2e::save_screenshot(shots_dir() + "\\" + name + ".bmp"));
    std::ofstream crop(shots_dir() + "\\" + name + ".crop");
    crop << keep.right - keep.left << "x" << keep.bottom - keep.top << "+" << keep.left << "+"
         << keep.top << "\n";
}

// The open popup menus of the program (the menu and its open submenus).
std::vector<HWND> open_menus(const e2e::program& app) {
    return app.windows("#32768", nullptr, true);
}

TEST(Screenshots, TrayMenuNewTimerDialogExpiryBoxAndTimersWindow) {
    e2e::running_app run(timers_ini, e2e::windows_path(CLOCKMONGER_EXE));
    ASSERT_TRUE(run.reach_tray());
    const LONG width = ::GetSystemMetrics(SM_CXSCREEN);
    const LONG height = ::GetSystemMetrics(SM_CYSCREEN);
    // Menus open at the cursor: put it at the top of the taskbar, right
    // above the tray icon, so the icon stays in the picture.
    RECT taskbar{0, height - 24, width, height};
    if (HWND bar = ::FindWindowA("Shell_TrayWnd", nullptr)) {
        taskbar = window_rect(bar);
    }
    ::SetCursorPos(width - 12, taskbar.top - 1);

    // Start "Pizza", the third timer, so the menu shows its time left.
    ASSERT_TRUE(run.use_menu({VK_UP, VK_UP, VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}));
    // The "Timer started" balloon would cover the tray under the menu.
    ASSERT_TRUE(e2e::wait_for_balloon_to_pass());

    // The menu with its Timers submenu open, the tray icon under it.
    e2e::post_tray_click(run.main, WM_RBUTTONDOWN);
    ASSERT_TRUE(e2e::wait_until([&] { return run.menu_open(); }));
    e2e::send_keys({VK_UP, VK_UP, VK_UP, VK_UP, VK_RIGHT});
    ASSERT_TRUE(e2e::wait_until([&] { return open_menus(*run.app).size() == 2; }));
    RECT menu_area{width - 40, taskbar.top, width, height};
    for (HWND menu : open_menus(*run.app)) {
        menu_area = united(menu_area, window_rect(menu));
    }
    shoot("tray-menu", menu_area, menu_margin);
    e2e::send_keys({VK_ESCAPE, VK_ESCAPE, VK_ESCAPE});
    ASSERT_TRUE(e2e::wait_until([&] { return !run.menu_open(); }));

    // A left click asks for a new timer.
    e2e::post_tray_click(run.main, WM_LBUTTONDOWN);
    HWND dialog = run.wait_for_box("New timer");
    ASSERT_NE(dialog, nullptr);
    e2e::set_window_text(e2e::dialog_item(dialog, IDC_TIME), "2s");
    e2e::set_window_text(e2e::dialog_item(dialog, IDC_NAME), "Eggs");
    e2e::set_window_text(e2e::dialog_item(dialog, IDC_MESSAGE), "The eggs are done");
    shoot("new-timer", window_rect(dialog));

    // It asks before it sets the timer; two seconds later the timer runs out.
    ASSERT_TRUE(e2e::dismiss(dialog, IDOK));
    HWND question = run.wait_for_box("Clockmonger");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(e2e::dismiss(question, IDYES));
    HWND box = run.wait_for_box_with_text("The eggs are done");
    ASSERT_NE(box, nullptr);
    shoot("expiry", window_rect(box));
    ASSERT_TRUE(e2e::dismiss(box, IDOK));

    // "Manage timers...", above Countdown window and the Timers submenu.
    ASSERT_TRUE(run.use_menu({VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN}));
    HWND window = run.wait_for_box("Timers");
    ASSERT_NE(window, nullptr);
    shoot("timers", window_rect(window));
    // Pizza, the last row, with its Then and warning. The list has the
    // keyboard; End is pressed again while a key goes astray under Wine.
    HWND list = e2e::dialog_item(window, IDC_TIMER_LIST);
    ASSERT_TRUE(e2e::wait_until([&] {
        e2e::send_keys({VK_END});
        return ::SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == 2;
    }));
    e2e::press_button(window, IDC_EDIT);
    HWND timer = run.wait_for_box("Timer");
    ASSERT_NE(timer, nullptr);
    shoot("timer", window_rect(timer));
    ASSERT_TRUE(e2e::dismiss(timer, IDCANCEL));
    ASSERT_TRUE(e2e::dismiss(window, IDCANCEL));

    ASSERT_TRUE(run.quit());
}

// The countdown window at its first place, the top right corner of the
// screen, with two timers counting (and the stopwatch.
TEST(Screenshots, CountdownWindow) {
    e2e::running_app run(timers_ini, e2e::windows_path(CLOCKMONGER_EXE));
    ASSERT_TRUE(run.reach_tray());
    // "Tea" and "Pizza", the first and the third timer.
    for (const int timer : {0, 2}) {
        ASSERT_TRUE(run.toggle_timer_item(timer));
        ASSERT_TRUE(e2e::wait_for_balloon_to_pass());
    }
    // Up from no selection: Exit, Stopwatch.
    ASSERT_TRUE(run.use_menu({VK_UP, VK_UP, VK_RETURN}));
    ASSERT_TRUE(e2e::wait_for_balloon_to_pass());
    // Then Up to New timer, Timers, Countdown window.
    ASSERT_TRUE(run.use_menu({VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN}));
    HWND window = run.wait_for_box("Clockmonger countdown");
    ASSERT_NE(window, nullptr);
    // The stopwatch a few seconds on.
    ::Sleep(3000);
    shoot("countdown", window_rect(window));
    ASSERT_TRUE(run.quit());
}

// The right end of the taskbar with the tray icon showing "25" (minutes
// left), at the display scale the prefix is set to.
TEST(Screenshots, TrayIconWithATimeLeft) {
    e2e::running_app run(timers_ini, e2e::windows_path(CLOCKMONGER_EXE));
    ASSERT_TRUE(run.reach_tray());
    // "Stretch", 25 minutes, is the second timer.
    ASSERT_TRUE(run.toggle_timer_item(1));
    HWND bar = ::FindWindowA("Shell_TrayWnd", nullptr);
    ASSERT_NE(bar, nullptr);
    // Until the "Timer started" balloon, whose stem points at the icon, is
    // gone.
    ASSERT_TRUE(e2e::wait_for_balloon_to_pass());
    RECT area = window_rect(bar);
    const LONG height = area.bottom - area.top;
    area.left = area.right - 3 * height;
    const char* suffix = std::getenv("CLOCKMONGER_SHOTS_SUFFIX");
    shoot(std::string("tray-icon") + (suffix != nullptr ? suffix : ""), area);
    ASSERT_TRUE(run.toggle_timer_item(1));
    ASSERT_TRUE(run.quit());
}

} // namespace
