// The tray icon with the real program: its pixels on the screen, read where
// the taskbar shows the notification area, change as a timer counts down and
// come back to the program's own icon; and "Start with Windows" writing and
// removing the sign-in shortcut.
#include "harness.h"
#include "running_app.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using e2e::no_update_check;
using e2e::running_app;

const std::string sixty_five_seconds =
    no_update_check + e2e::stored_timer(1, "Tea", "65s", "Tea is ready");

// The right end of the taskbar, where the notification area shows the
// program's icon (the only one there), as it is on the screen now.
std::vector<std::uint32_t> tray_pixels() {
    RECT bar{};
    HWND taskbar = ::FindWindowA("Shell_TrayWnd", nullptr);
    if (taskbar == nullptr || !::GetWindowRect(taskbar, &bar)) {
        return {};
    }
    // Painted afresh first: a balloon gone from over it may have left its
    // picture behind on the virtual desktop.
    ::RedrawWindow(taskbar, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const int width = 64;
    const int height = bar.bottom - bar.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP shot = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> pixels;
    if (shot != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, shot);
        ::BitBlt(memory, 0, 0, width, height, screen, bar.right - width, bar.top, SRCCOPY);
        ::GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        pixels.assign(first, first + width * height);
        for (std::uint32_t& pixel : pixels) {
            pixel &= 0xFFFFFFu;
        }
        ::SelectObject(memory, old);
        ::DeleteObject(shot);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

// The icon as shown once no balloon covers it and it has held still for a
// moment (the shell paints a change shortly after it is told).
std::vector<std::uint32_t> settled_tray_pixels() {
    e2e::wait_until([] { return !e2e::balloon_shown(); }, 30000);
    std::vector<std::uint32_t> last = tray_pixels();
    e2e::wait_until([&] {
        ::Sleep(150);
        std::vector<std::uint32_t> now = tray_pixels();
        const bool same = now == last;
        last = std::move(now);
        return same;
    });
    return last;
}

// The icon's pixels once they differ from these, with no balloon over them.
bool changes_from(const std::vector<std::uint32_t>& shown, DWORD timeout_ms) {
    return e2e::wait_until([&] { return !e2e::balloon_shown() && tray_pixels() != shown; },
                           timeout_ms);
}

// Wine's taskbar is light grey, as a light taskbar on Windows: the digits are
// drawn black there (SystemUsesLightTheme), as the user would see them.
class TrayIcon : public testing::Test {
  protected:
    void SetUp() override {
        ::RegCreateKeyExA(HKEY_CURRENT_USER,
                          "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", 0,
                          nullptr, 0, KEY_ALL_ACCESS, nullptr, &personalize, nullptr);
        const DWORD light = 1;
        ::RegSetValueExA(personalize, "SystemUsesLightTheme", 0, REG_DWORD,
                         reinterpret_cast<const BYTE*>(&light), sizeof light);
    }
    void TearDown() override {
        ::RegDeleteValueA(personalize, "SystemUsesLightTheme");
        ::RegCloseKey(personalize);
    }
    HKEY personalize = nullptr;
};

TEST_F(TrayIcon, ShowsTheTimeLeftChangingEachSecondOfTheLastMinuteThenThePlainIcon) {
    running_app run(sixty_five_seconds);
    ASSERT_TRUE(run.reach_tray());
    const std::vector<std::uint32_t> plain = settled_tray_pixels();
    ASSERT_FALSE(plain.empty()) << "no taskbar to read the icon from";

    ASSERT_TRUE(run.toggle_timer_item(0));
    ASSERT_TRUE(changes_from(plain, 20000)) << "the icon did not change when the timer started";
    // 65 seconds show as 2 minutes until the last minute begins, about five
    // seconds on; the start's balloon may cover the icon meanwhile, and is
    // gone before the seconds are looked at.
    const std::vector<std::uint32_t> minutes = settled_tray_pixels();
    ASSERT_TRUE(changes_from(minutes, 20000)) << "no change into the last minute";
    std::vector<std::uint32_t> shown = settled_tray_pixels();
    for (int second = 0; second < 3; ++second) {
        ASSERT_TRUE(changes_from(shown, 2000)) << "no change within a second, " << second;
        shown = settled_tray_pixels();
        EXPECT_NE(shown, plain);
    }

    ASSERT_TRUE(run.toggle_timer_item(0));
    EXPECT_TRUE(
        e2e::wait_until([&] { return !e2e::balloon_shown() && tray_pixels() == plain; }, 20000))
        << "not back to the plain icon when the timer stopped";
    ASSERT_TRUE(run.quit());
}

TEST_F(TrayIcon, WithIconShowsTimeLeftFalseItNeverChanges) {
    running_app run(sixty_five_seconds + "IconShowsTimeLeft=false\r\n");
    ASSERT_TRUE(run.reach_tray());
    const std::vector<std::uint32_t> plain = settled_tray_pixels();
    ASSERT_FALSE(plain.empty());
    ASSERT_TRUE(run.toggle_timer_item(0));
    // The start's balloon covers the icon for its first seconds; once it is
    // gone the timer is in its last minute, where a number would change
    // each second. Looked at only once it is gone, so its coming and going
    // are not taken for a change.
    e2e::wait_for_balloon_to_pass();
    EXPECT_EQ(settled_tray_pixels(), plain);
    EXPECT_FALSE(changes_from(plain, 3000)) << "the icon changed";
    ASSERT_TRUE(run.toggle_timer_item(0));
    ASSERT_TRUE(run.quit());
    EXPECT_NE(read_file(run.dir.file("Clockmonger.ini")).find("IconShowsTimeLeft=false"),
              std::string::npos);
}

std::wstring startup_shortcut() {
    wchar_t folder[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::wstring(folder) + L"\\Clockmonger.lnk";
}

bool exists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The target and working folder of a shortcut, through the shell's link
// object.
std::pair<std::wstring, std::wstring> shortcut_start(const std::wstring& path) {
    std::pair<std::wstring, std::wstring> start;
    IShellLinkW* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link)))) {
        return start;
    }
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
            wchar_t text[MAX_PATH] = {};
            link->GetPath(text, MAX_PATH, nullptr, 0);
            start.first = text;
            text[0] = L'\0';
            link->GetWorkingDirectory(text, MAX_PATH);
            start.second = text;
        }
        file->Release();
    }
    link->Release();
    return start;
}

std::wstring long_path(const std::wstring& path) {
    wchar_t full[MAX_PATH] = {};
    ::GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    wchar_t result[MAX_PATH] = {};
    return ::GetLongPathNameW(full, result, MAX_PATH) != 0 ? result : full;
}

TEST(StartWithWindows, TheMenuItemWritesAndRemovesTheSignInShortcut) {
    ::CoInitialize(nullptr);
    const std::wstring shortcut = startup_shortcut();
    ::DeleteFileW(shortcut.c_str());
    running_app run(no_update_check);
    ASSERT_TRUE(run.reach_tray());

    // Down from no selection: the title, "Check for updates", "Start with
    // Windows".
    ASSERT_TRUE(run.use_menu({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}));
    ASSERT_TRUE(e2e::wait_until([&] { return exists(shortcut); })) << "no shortcut written";
    const auto [target, folder] = shortcut_start(shortcut);
    EXPECT_EQ(_wcsicmp(long_path(target).c_str(),
                       long_path(e2e::wide_from_utf8(e2e::clockmonger_exe())).c_str()),
              0);
    EXPECT_EQ(_wcsicmp(long_path(folder).c_str(), long_path(run.dir.path().wstring()).c_str()), 0);

    ASSERT_TRUE(run.use_menu({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}));
    EXPECT_TRUE(e2e::wait_until([&] { return !exists(shortcut); })) << "the shortcut stayed";
    ASSERT_TRUE(run.quit());
    ::DeleteFileW(shortcut.c_str());
    ::CoUninitialize();
}

} // namespace
