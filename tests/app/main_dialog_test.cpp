// The hidden main dialog in-process: what it hands to the shell at start and
// end, and which commands end it.
#include "app/main_dialog.h"
#include "app/resource.h"
#include "app/tray_desktop.h"
#include "basics/clock.h"
#include "gui/traydlg/shell_notify.h"
#include "tests/support/temp_dir.h"
#include "timers/running_state.h"
#include "timers/timer_control.h"
#include "timers/timer_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

CWinApp test_application("Clockmonger");

std::vector<std::pair<DWORD, NOTIFYICONDATAA>>& shell_calls() {
    static std::vector<std::pair<DWORD, NOTIFYICONDATAA>> calls;
    return calls;
}

class recording_shell_t final : public shell_notifier_t {
  public:
    BOOL notify(DWORD command, PNOTIFYICONDATAA data) override {
        shell_calls().emplace_back(command, *data);
        return TRUE;
    }
};

std::function<void()>& later() {
    static std::function<void()> fn;
    return fn;
}

void CALLBACK run_later(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    auto fn = std::move(later());
    later() = nullptr;
    if (fn) {
        fn();
    }
}

// Runs the main dialog in a fresh working directory (the settings file goes
// there); fn runs from the dialog's loop once it is up.
class MainDialogRun : public testing::Test {
  protected:
    void SetUp() override {
        ::GetCurrentDirectoryA(MAX_PATH, previous_dir);
        ::SetCurrentDirectoryA(dir.path().string().c_str());
        ::WritePrivateProfileStringA("Settings", "CheckForUpdatesAtStartup", "false",
                                     ".\\Clockmonger.ini");
        shell_calls().clear();
        set_shell_notifier(&shell);
    }
    void TearDown() override {
        stop_running_state();
        set_wall_clock(nullptr);
        set_shell_notifier(nullptr);
        ::SetCurrentDirectoryA(previous_dir);
    }
    INT_PTR run(std::function<void(HWND)> fn) {
        CClockmongerDlg dialog(nullptr);
        test_application.m_pMainWnd = &dialog;
        later() = [&] { fn(dialog.m_hWnd); };
        ::SetTimer(nullptr, 0, 50, &run_later);
        INT_PTR result = dialog.DoModal();
        test_application.m_pMainWnd = nullptr;
        return result;
    }
    temp_dir_t dir;
    recording_shell_t shell;
    char previous_dir[MAX_PATH] = {};
};

TEST_F(MainDialogRun, StartsHiddenWithItsIconAndTheTipClockmonger) {
    bool visible = true;
    HWND window = nullptr;
    CClockmongerDlg* main_dialog = nullptr;
    HICON drag_icon = nullptr;
    INT_PTR result = run([&](HWND w) {
        window = w;
        visible = ::IsWindowVisible(w);
        main_dialog = MainDialog;
        drag_icon = reinterpret_cast<HICON>(::SendMessageA(w, WM_QUERYDRAGICON, 0, 0));
        ::PostMessageA(w, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(visible);
    EXPECT_NE(main_dialog, nullptr);
    EXPECT_EQ(drag_icon, test_application.LoadIcon(IDR_MAINFRAME));
    EXPECT_NE(drag_icon, nullptr);

    auto& calls = shell_calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].first, static_cast<DWORD>(NIM_ADD));
    const NOTIFYICONDATAA& add = calls[1].second;
    EXPECT_EQ(add.hWnd, window);
    EXPECT_STREQ(add.szTip, "Clockmonger");
    EXPECT_EQ(add.uFlags, 0x87u);
    // The program's own 16x16 image, not the system's default icon.
    EXPECT_NE(add.hIcon, nullptr);
    EXPECT_NE(add.hIcon, ::LoadIconA(nullptr, IDI_APPLICATION));
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(add.hIcon, &info));
    BITMAP mask{};
    ::GetObjectA(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 16);
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    EXPECT_EQ(calls[3].first, static_cast<DWORD>(NIM_DELETE));
}

std::int64_t test_now = 0;

class test_clock_t final : public wall_clock_t {
  public:
    std::int64_t now() override { return test_now; }
};
test_clock_t test_clock;

// The tip the shell was last given, and how many tip changes it got.
std::string last_tip() {
    for (auto call = shell_calls().rbegin(); call != shell_calls().rend(); ++call) {
        if (call->first != static_cast<DWORD>(NIM_SETVERSION) && (call->second.uFlags & NIF_TIP)) {
            return call->second.szTip;
        }
    }
    return {};
}

TEST_F(MainDialogRun, WhileATimerRunsTheTipShowsItsTimeLeftToTheSecond) {
    ::WritePrivateProfileStringA("Settings", "TimerName1", "Tea", ".\\Clockmonger.ini");
    ::WritePrivateProfileStringA("Settings", "TimerTime1", "5m", ".\\Clockmonger.ini");
    test_now = 1'700'000'000;
    set_wall_clock(&test_clock);
    std::string running, a_while_later, stopped;
    size_t calls_when_stopped = 0;
    size_t calls_while_idle = 0;
    run([&](HWND w) {
        const std::uint64_t tea = timers.entries.begin()->first;
        toggle_timer(tea);
        running = last_tip();
        test_now += 3;
        // The tick, every second, picks the new time up.
        later() = [&, tea, w] {
            a_while_later = last_tip();
            toggle_timer(tea);
            stopped = last_tip();
            calls_when_stopped = shell_calls().size();
            test_now += 3;
            // Idle, nothing wakes the program to change the tip.
            later() = [&, w] {
                calls_while_idle = shell_calls().size() - calls_when_stopped;
                ::PostMessageA(w, WM_COMMAND, IDOK, 0);
            };
            ::SetTimer(nullptr, 0, 1600, &run_later);
        };
        ::SetTimer(nullptr, 0, 1600, &run_later);
    });
    EXPECT_EQ(running, "Clockmonger\nTea: 5 mins left");
    EXPECT_EQ(a_while_later, "Clockmonger\nTea: 4 mins, 57 secs left");
    EXPECT_EQ(stopped, "Clockmonger");
    EXPECT_EQ(calls_while_idle, 0u);
}

TEST_F(MainDialogRun, OnlyOkOrAQuitMessageEndIt) {
    struct Case {
        const char* what;
        INT_PTR result;
        void (*end)(HWND);
    };
    const Case cases[] = {
        {"OK", IDOK, [](HWND w) { ::PostMessageA(w, WM_COMMAND, IDOK, 0); }},
        {"quit", -1, [](HWND) { ::PostQuitMessage(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool survived_cancel = false;
        INT_PTR result = run([&](HWND w) {
            // Sent, so each has been handled before the check below.
            ::SendMessageA(w, WM_COMMAND, IDCANCEL, 0);
            ::SendMessageA(w, WM_CLOSE, 0, 0);
            ::SendMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
            later() = [&, w, end = c.end] {
                survived_cancel = ::IsWindow(w) != FALSE;
                end(w);
            };
            ::SetTimer(nullptr, 0, 50, &run_later);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(survived_cancel);
        MSG quit;
        ::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
}

// The running program's desktop turns the timer notices into balloons from
// the dialog's own icon, with the program's tip and title.
TEST_F(MainDialogRun, TimerNoticesBecomeBalloonsFromTheTrayIcon) {
    tray_desktop_t tray;
    set_desktop(&tray);
    HWND window = nullptr;
    run([&](HWND w) {
        window = w;
        const auto id = timers.add(TimerEntry("Tea", 270, "Drink it", "", false, false, 0));
        toggle_timer(id);
        toggle_timer(id);
        ::PostMessageA(w, WM_COMMAND, IDOK, 0);
    });
    set_desktop(nullptr);
    timers = TimerTable{};

    std::vector<NOTIFYICONDATAA> balloons;
    for (const auto& [command, data] : shell_calls()) {
        if (command == NIM_MODIFY && (data.uFlags & NIF_INFO) != 0) {
            balloons.push_back(data);
        }
    }
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_STREQ(balloons[0].szInfo, "Timer started: Tea, 4 mins, 30 secs");
    EXPECT_STREQ(balloons[1].szInfo, "Timer stopped: Tea");
    for (const NOTIFYICONDATAA& balloon : balloons) {
        EXPECT_EQ(balloon.hWnd, window);
        EXPECT_STREQ(balloon.szTip, "Clockmonger");
        EXPECT_STREQ(balloon.szInfoTitle, "Clockmonger v1.15");
        EXPECT_EQ(balloon.uTimeout, 5000u);
    }
}

} // namespace
