// The hidden main dialog in-process: what it hands to the shell at start and
// end, and which commands end it.
#include "app/main_dialog.h"
#include "app/resource.h"
#include "app/single_instance.h"
#include "gui/traydlg/shell_notify.h"
#include "settings/app_settings.h"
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

BOOL record_shell(DWORD command, PNOTIFYICONDATAA data) {
    shell_calls().emplace_back(command, *data);
    return TRUE;
}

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

// Handles messages, as the dialog's loop would, until pred holds or the
// time is up; true if it held.
bool pump_until(const std::function<bool()>& pred, DWORD timeout_ms) {
    const ULONGLONG until = ::GetTickCount64() + timeout_ms;
    while (!pred()) {
        if (::GetTickCount64() >= until) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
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
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        dir = std::string(temp) + "clockmonger-dialog-" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(dir.c_str(), nullptr);
        ::GetCurrentDirectoryA(MAX_PATH, previous_dir);
        ::SetCurrentDirectoryA(dir.c_str());
        ::WritePrivateProfileStringA("Settings", "CheckForUpdatesAtStartup", "false",
                                     ".\\Clockmonger.ini");
        shell_calls().clear();
        set_shell_notify(&record_shell);
    }
    void TearDown() override {
        set_shell_notify(nullptr);
        ::SetCurrentDirectoryA(previous_dir);
        ::DeleteFileA((dir + "\\Clockmonger.ini").c_str());
        ::RemoveDirectoryA(dir.c_str());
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
    std::string dir;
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
