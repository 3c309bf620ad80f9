// The tray icon used from the keyboard, in the real program: the shell tells
// the focused icon's Enter or Space and its menu key the way it tells the
// mouse's clicks (Shell_NotifyIcon, Remarks: NIN_KEYSELECT and
// WM_CONTEXTMENU for an icon of version 3 and later).
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <vector>

namespace {

using e2e::no_update_check;
using e2e::running_app;

TEST(TrayKeyboard, EnterOnTheIconOpensNewTimer) {
    running_app run(no_update_check);
    ASSERT_TRUE(run.reach_tray());
    e2e::post_tray_click(run.main, NIN_KEYSELECT);
    HWND dialog = run.wait_for_box("New timer");
    ASSERT_NE(dialog, nullptr) << "Enter on the icon did not open New timer";
    ASSERT_TRUE(e2e::dismiss(dialog, IDCANCEL));
    EXPECT_TRUE(run.quit());
}

// The shell follows a right button's release on the icon with
// WM_CONTEXTMENU too; only the keyboard's opens the menu from it, or a right
// click would open it a second time.
TEST(TrayKeyboard, TheMenuKeyOpensTheMenuAndTheMouseEchoDoesNot) {
    const struct {
        const char* what;
        std::vector<LPARAM> sent;
        bool opens;
    } cases[] = {
        {"the menu key", {WM_CONTEXTMENU}, true},
        {"the menu key after a left click", {WM_LBUTTONUP, NIN_SELECT, WM_CONTEXTMENU}, true},
        {"a right button's release and its echo", {WM_RBUTTONUP, WM_CONTEXTMENU}, false},
    };
    running_app run(no_update_check);
    ASSERT_TRUE(run.reach_tray());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (LPARAM message : c.sent) {
            e2e::post_tray_click(run.main, message);
        }
        if (c.opens) {
            ASSERT_TRUE(e2e::wait_until([&] { return run.menu_open(); })) << "no menu";
            e2e::send_keys({VK_ESCAPE});
            ASSERT_TRUE(e2e::wait_until([&] { return !run.menu_open(); }));
        } else {
            EXPECT_TRUE(e2e::stays_true([&] { return !run.menu_open(); }, 1000));
        }
        EXPECT_TRUE(e2e::stays_true([&] { return !run.menu_open(); }, 300))
            << "a menu opened again";
    }
    // Dismissed from the keyboard, the menu hands the focus back; the
    // program runs on and still ends as asked.
    EXPECT_TRUE(run.quit());
}

} // namespace
