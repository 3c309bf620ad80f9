// The hidden main dialog in-process: what it hands to the shell at start and
// end, and which commands end it.
#include "app/main_dialog.h"
#include "app/resource.h"
#include "gui/traydlg/shell_notify.h"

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

} // namespace
