// The hidden main dialog in-process: what it hands to the shell at start and
// end, and which commands end it.
#include "app/main_dialog.h"
#include "app/resource.h"
#include "app/single_instance.h"
#include "app/text_icon.h"
#include "app/tray_desktop.h"
#include "app/tray_face.h"
#include "basics/clock.h"
#include "basics/message_wait_win32.h"
#include "gui/traydlg/shell_notify.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "tests/support/failing_file_ops.h"
#include "tests/support/loop_steps_win32.h"
#include "tests/support/temp_dir.h"
#include "timers/running_state.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"
#include "timers/timer_table.h"

#include <gtest/gtest.h>

#include <fstream>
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

// Handles messages, as the dialog's loop would, until pred holds or the
// time is up; true if it held.
bool pump_until(const std::function<bool()>& pred, DWORD timeout_ms) {
    const ULONGLONG until = ::GetTickCount64() + timeout_ms;
    while (!pred()) {
        if (::GetTickCount64() >= until) {
            return false;
        }
        // As the program's own loops wait: they also serve the settings
        // folder's change notification.
        wait_for_message_or(nullptr, 20);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return true;
}

std::uint64_t id_of(const std::string& name) {
    for (const auto& [id, entry] : timers.entries) {
        if (entry.name == name) {
            return id;
        }
    }
    return 0;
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
        run_later(50, [&] { fn(dialog.m_hWnd); });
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
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(calls[1].first, static_cast<DWORD>(NIM_SETVERSION));
    const NOTIFYICONDATAA& add = calls[0].second;
    EXPECT_EQ(add.hWnd, window);
    EXPECT_STREQ(add.szTip, "Clockmonger");
    EXPECT_EQ(add.uFlags, 0x87u);
    // The program's own image at the system's small-icon size, not the
    // system's default icon.
    EXPECT_NE(add.hIcon, nullptr);
    EXPECT_NE(add.hIcon, ::LoadIconA(nullptr, IDI_APPLICATION));
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(add.hIcon, &info));
    BITMAP mask{};
    ::GetObjectA(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, ::GetSystemMetrics(SM_CXSMICON));
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    EXPECT_EQ(calls[2].first, static_cast<DWORD>(NIM_DELETE));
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
        pump_until([&] { return last_tip() != running; }, 5000);
        a_while_later = last_tip();
        toggle_timer(tea);
        stopped = last_tip();
        calls_when_stopped = shell_calls().size();
        test_now += 3;
        // Idle, nothing wakes the program to change the tip: longer than a
        // tick, nothing may come.
        pump_until([] { return false; }, 1600);
        calls_while_idle = shell_calls().size() - calls_when_stopped;
        ::PostMessageA(w, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(running, "Clockmonger\nTea: 5 mins left");
    EXPECT_EQ(a_while_later, "Clockmonger\nTea: 4 mins, 57 secs left");
    EXPECT_EQ(stopped, "Clockmonger");
    EXPECT_EQ(calls_while_idle, 0u);
}

// The icons the shell was given after the first add, in order.
std::vector<HICON> icons_given(std::size_t from = 0) {
    std::vector<HICON> icons;
    for (std::size_t at = from; at < shell_calls().size(); ++at) {
        const auto& [command, data] = shell_calls()[at];
        if (command != static_cast<DWORD>(NIM_SETVERSION) && (data.uFlags & NIF_ICON) != 0) {
            icons.push_back(data.hIcon);
        }
    }
    return icons;
}

TEST_F(MainDialogRun, TheIconShowsTheTimeLeftAndComesBackWithItAfterTheShellRestarts) {
    ::WritePrivateProfileStringA("Settings", "TimerName1", "Tea", ".\\Clockmonger.ini");
    ::WritePrivateProfileStringA("Settings", "TimerTime1", "25m", ".\\Clockmonger.ini");
    test_now = 1'700'000'000;
    set_wall_clock(&test_clock);
    HICON plain = nullptr, counting = nullptr, readded = nullptr;
    std::size_t icons_within_the_minute = 0;
    run([&](HWND w) {
        plain = icons_given().back();
        toggle_timer(id_of("Tea"));
        counting = icons_given().back();
        const std::size_t before = shell_calls().size();
        // The tick of the tip comes each second; the text stays "25".
        for (int second = 0; second < 59; ++second) {
            ++test_now;
            refresh_tray_face();
        }
        icons_within_the_minute = icons_given(before).size();
        // The shell restarted: the icon is added again, with the time left.
        ::SendMessageA(w, ::RegisterWindowMessageA("TaskbarCreated"), 0, 0);
        for (auto call = shell_calls().rbegin(); call != shell_calls().rend(); ++call) {
            if (call->first == static_cast<DWORD>(NIM_ADD)) {
                readded = call->second.hIcon;
                break;
            }
        }
        toggle_timer(id_of("Tea"));
        ::PostMessageA(w, WM_COMMAND, IDOK, 0);
    });
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(counting, plain) << "the icon did not change when the timer started";
    EXPECT_EQ(icons_within_the_minute, 0u) << "drawn again with the same text";
    EXPECT_EQ(readded, counting) << "not back with the time left after the shell restarted";
}

TEST_F(MainDialogRun, EveryGdiObjectDrawnIsFreedAcrossAThousandChanges) {
    ::WritePrivateProfileStringA("Settings", "TimerName1", "Long", ".\\Clockmonger.ini");
    ::WritePrivateProfileStringA("Settings", "TimerTime1", "1000s", ".\\Clockmonger.ini");
    test_now = 1'700'000'000;
    set_wall_clock(&test_clock);
    const gdi_tally_t before = text_icon_gdi_tally();
    std::size_t icons = 0;
    run([&](HWND w) {
        toggle_timer(id_of("Long"));
        const std::size_t from = shell_calls().size();
        for (int change = 0; change < 1000; ++change) {
            ++test_now;
            refresh_tray_face(true);
        }
        icons = icons_given(from).size();
        toggle_timer(id_of("Long"));
        ::PostMessageA(w, WM_COMMAND, IDOK, 0);
    });
    const gdi_tally_t after = text_icon_gdi_tally();
    EXPECT_EQ(icons, 1000u);
    EXPECT_GE(after.made - before.made, 3000u) << "two bitmaps and an icon a change";
    EXPECT_EQ(after.made - before.made, after.freed - before.freed);
}

TEST_F(MainDialogRun, APictureDrawnJustBeforeIsShownAgainWithoutDrawing) {
    ::WritePrivateProfileStringA("Settings", "TimerName1", "Tea", ".\\Clockmonger.ini");
    ::WritePrivateProfileStringA("Settings", "TimerTime1", "25m", ".\\Clockmonger.ini");
    test_now = 1'700'000'000;
    set_wall_clock(&test_clock);
    std::vector<HICON> icons;
    std::uint64_t drawn_by_pause_and_resume = 0;
    const gdi_tally_t before = text_icon_gdi_tally();
    run([&](HWND w) {
        const std::uint64_t tea = id_of("Tea");
        const std::size_t from = shell_calls().size();
        toggle_timer(tea);
        const gdi_tally_t started = text_icon_gdi_tally();
        // The time left, the pause mark, the time left again, the pause mark.
        for (int turn = 0; turn < 3; ++turn) {
            turn % 2 == 0 ? pause_timer(tea) : resume_timer(tea);
            refresh_tray_face();
        }
        drawn_by_pause_and_resume = text_icon_gdi_tally().made - started.made;
        icons = icons_given(from);
        toggle_timer(tea);
        ::PostMessageA(w, WM_COMMAND, IDOK, 0);
    });
    const gdi_tally_t after = text_icon_gdi_tally();
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_NE(icons[0], icons[1]);
    EXPECT_EQ(icons[2], icons[0]) << "the time left drawn again";
    EXPECT_EQ(icons[3], icons[1]) << "the pause mark drawn again";
    EXPECT_EQ(drawn_by_pause_and_resume, 3u) << "only the pause mark: two bitmaps and an icon";
    EXPECT_EQ(after.made - before.made, after.freed - before.freed);
}

TEST_F(MainDialogRun, WithIconShowsTimeLeftFalseTheIconStaysPlain) {
    ::WritePrivateProfileStringA("Settings", "TimerName1", "Tea", ".\\Clockmonger.ini");
    ::WritePrivateProfileStringA("Settings", "TimerTime1", "65s", ".\\Clockmonger.ini");
    ::WritePrivateProfileStringA("Settings", "IconShowsTimeLeft", "false", ".\\Clockmonger.ini");
    test_now = 1'700'000'000;
    set_wall_clock(&test_clock);
    std::size_t changes = 0;
    run([&](HWND w) {
        const std::size_t from = shell_calls().size();
        toggle_timer(id_of("Tea"));
        for (int second = 0; second < 60; ++second) {
            ++test_now;
            refresh_tray_face();
        }
        changes = icons_given(from).size();
        toggle_timer(id_of("Tea"));
        ::PostMessageA(w, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(changes, 0u);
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
            run_later(50, [&, w, end = c.end] {
                survived_cancel = ::IsWindow(w) != FALSE;
                end(w);
            });
        });
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(survived_cancel);
        MSG quit;
        ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
}

// The running program's desktop turns the timer notices into balloons from
// the dialog's own icon, with the program's title and its tip as it stands
// (the time left while a timer runs).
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
    EXPECT_STREQ(balloons[1].szTip, "Clockmonger");
    for (const NOTIFYICONDATAA& balloon : balloons) {
        EXPECT_EQ(balloon.hWnd, window);
        EXPECT_EQ(std::string(balloon.szTip).rfind("Clockmonger", 0), 0u);
        EXPECT_EQ(balloon.szInfoTitle, AppTitle);
        EXPECT_EQ(balloon.uTimeout, 5000u);
    }
}

// The settings file changes under the running dialog.
TEST_F(MainDialogRun, AHandEditIsReloadedByItselfAndTheProgramsOwnSaveIsNot) {
    bool hand_edit_reloaded = false;
    bool own_save_reloaded = true;
    std::uint64_t tea = 0;
    run([&](HWND w) {
        {
            std::ofstream edit("Clockmonger.ini", std::ios::binary | std::ios::trunc);
            edit << "[Settings]\r\nCheckForUpdatesAtStartup=false\r\n"
                    "TimerName1=Tea\r\nTimerTime1=3m\r\nTimerMsg1=Tea is ready\r\n";
        }
        hand_edit_reloaded = pump_until([] { return id_of("Tea") != 0; }, 10000);
        tea = id_of("Tea");

        // As "Save this timer" stores a quick timer: into the lists, then
        // the file.
        app_settings.timer_names.push_back("Pasta");
        app_settings.timer_times.push_back("9m");
        app_settings.timer_msgs.push_back("Drain it");
        app_settings.timer_programs.push_back("");
        app_settings.save();
        // A reload would list the stored Pasta and give Tea a new id.
        own_save_reloaded =
            pump_until([&] { return id_of("Pasta") != 0 || id_of("Tea") != tea; }, 1500);
        ::PostMessageA(w, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(hand_edit_reloaded) << "the hand edit was not taken in";
    EXPECT_NE(tea, 0u);
    EXPECT_FALSE(own_save_reloaded) << "the program's own save was reloaded";
}

// A save that failed leaves the new stored timer in memory only. When the
// hand edit that the save read in first settles afterwards, the file differs
// from what the program holds; taking that for an edit would drop the timer
// the next save is to write.
TEST_F(MainDialogRun, ATimerWhoseSaveFailedIsKeptWhenAnEditReadBeforeItSettles) {
    bool saved = true;
    bool kept = false;
    run([&](HWND w) {
        {
            std::ofstream edit("Clockmonger.ini", std::ios::binary | std::ios::trunc);
            edit << "[Settings]\r\nCheckForUpdatesAtStartup=false\r\n"
                    "TimerName1=Tea\r\nTimerTime1=3m\r\nTimerMsg1=Tea is ready\r\n";
        }
        // As the quick timer's save does, before the edit has settled.
        reload_timers_if_changed();
        app_settings.timer_names.push_back("Pasta");
        app_settings.timer_times.push_back("9m");
        app_settings.timer_msgs.push_back("Drain it");
        app_settings.timer_programs.push_back("");
        {
            failing_file_ops_t failing_replace(file_step::replace);
            saved = app_settings.save();
        }
        // Long enough for the edit to settle and the watch to look.
        const bool dropped = pump_until(
            [] {
                return app_settings.timer_names != std::vector<std::string>{"Tea", "Pasta"};
            },
            2000);
        kept = !dropped;
        ::PostMessageA(w, WM_COMMAND, IDOK, 0);
    });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(kept) << "the stored timer whose save failed was dropped";
    // The next save writes it.
    ASSERT_TRUE(app_settings.save());
    EXPECT_NE(read_file("Clockmonger.ini").find("TimerName2=Pasta"), std::string::npos);
}

TEST_F(MainDialogRun, ALaterStartIsToldToTheUserByABalloon) {
    bool told = false;
    bool shown = false;
    run([&](HWND w) {
        // What a second program in this folder does before it ends.
        told = tell_running_instance(settings_instance_name(".\\Clockmonger.ini"), 0);
        shown = pump_until(
            [] {
                for (const auto& [command, data] : shell_calls()) {
                    if (command == NIM_MODIFY &&
                        std::string(data.szInfo) == "Clockmonger is already running") {
                        EXPECT_STREQ(data.szTip, "Clockmonger");
                        EXPECT_EQ(std::string(data.szInfoTitle).rfind("Clockmonger v", 0), 0u);
                        return true;
                    }
                }
                return false;
            },
            5000);
        ::PostMessageA(w, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(told) << "the running dialog was not found";
    EXPECT_TRUE(shown) << "no balloon";
    // Once the dialog has ended, nothing answers for the folder any more.
    EXPECT_FALSE(tell_running_instance(settings_instance_name(".\\Clockmonger.ini"), 0));
}

TEST(SingleInstance, AFileIsClaimedOnceWhateverTheSpellingOfItsPath) {
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder =
        std::string(temp) + "claim-" + std::to_string(::GetCurrentProcessId());
    std::string upper = folder;
    ::CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    const std::string name = settings_instance_name(folder + "\\Clockmonger.ini");
    EXPECT_EQ(settings_instance_name(upper + "\\.\\CLOCKMONGER.INI"), name);
    EXPECT_NE(settings_instance_name(folder + "2\\Clockmonger.ini"), name);

    EXPECT_TRUE(claim_instance(name));
    EXPECT_FALSE(claim_instance(name)) << "claimed twice";
    EXPECT_TRUE(claim_instance(settings_instance_name(folder + "2\\Clockmonger.ini")));
}

} // namespace
