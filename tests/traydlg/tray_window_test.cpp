// The tray window's behaviour: handler dispatch and staying invisible.
#include "probe_dialog.h"
#include "tests/support/loop_steps_win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The handlers are plain functions and can capture nothing, so they leave their letters in this
// shared string. It outlives a test, so each test that reads it clears it first.
std::string& calls() {
    static std::string seen;
    return seen;
}
void left_handler() {
    calls() += "L";
}
void right_handler() {
    calls() += "R";
}
// Registered second for a message that already has a handler; an "X" in the string would show that
// it ran.
void late_handler() {
    calls() += "X";
}

TEST(TrayDispatch, MouseMessagesReachTheFirstHandlerRegisteredForThem) {
    recorded_shell shell;
    struct Case {
        LPARAM mouse_message;
        const char* expected;
    };
    // A button's release, a double click or a balloon event must not fall back on the handler for
    // the press. The last case has WM_LBUTTONDOWN in its low 32 bits and one bit above them: it
    // matches only if the value is cut to 32 bits, which must not happen.
    const Case cases[] = {
        {WM_LBUTTONDOWN, "L"},
        {WM_RBUTTONDOWN, "R"},
        {WM_LBUTTONUP, ""},
        {WM_RBUTTONUP, ""},
        {WM_MOUSEMOVE, ""},
        {WM_LBUTTONDBLCLK, ""},
        {WM_MBUTTONDOWN, ""},
        {NIN_BALLOONSHOW, ""},
        {NIN_SELECT, ""},
        {NIN_BALLOONUSERCLICK, ""},
        {0x100000000LL | WM_LBUTTONDOWN, ""},
    };
    probe_dialog dialog([&](probe_dialog& d) {
        d.register_tray_handler(WM_LBUTTONDOWN, &left_handler);
        d.register_tray_handler(WM_RBUTTONDOWN, &right_handler);
        d.register_tray_handler(WM_LBUTTONDOWN, &late_handler);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mouse_message);
            calls().clear();
            // The icon id in wParam plays no part.
            for (WPARAM icon_id : {WPARAM{0}, WPARAM{7}}) {
                EXPECT_EQ(d.SendMessage(WM_TRAYICON, icon_id, c.mouse_message), 0);
            }
            // Each message was sent twice, once for each icon id, so "L" becomes "LL" and an empty
            // expectation stays empty.
            EXPECT_EQ(calls(), std::string(c.expected) + c.expected);
        }
        d.EndDialog(IDOK);
    });
    dialog.DoModal();
}

// Posting only queues the message, so the handler cannot run until OnInitDialog has returned and
// the modal loop fetches it. Posted messages are fetched before timer messages, and the closing
// command comes later still.
TEST(TrayDispatch, ATrayMessagePostedToTheWindowRunsItsHandlerInTheModalLoop) {
    recorded_shell shell;
    calls().clear();
    probe_dialog dialog([&](probe_dialog& d) {
        d.m_hidden = true;
        d.register_tray_handler(WM_RBUTTONDOWN, &right_handler);
        d.PostMessage(WM_TRAYICON, 0, WM_RBUTTONDOWN);
        HWND window = d.m_hWnd;
        run_later(10, [window] { ::PostMessageA(window, WM_COMMAND, IDOK, 0); });
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(calls(), "R");
}

// Visibility is read right after the request and again once the loop is idle. Both flags start
// true, so a reading that never happens fails the test.
TEST(HiddenWindow, NoShowRequestMakesAHiddenWindowVisible) {
    recorded_shell shell;
    using request = void (*)(HWND);
    struct Case {
        const char* what;
        request show;
    };
    const Case cases[] = {
        {"SW_SHOWNORMAL", [](HWND w) { ::ShowWindow(w, SW_SHOWNORMAL); }},
        {"SW_SHOW", [](HWND w) { ::ShowWindow(w, SW_SHOW); }},
        {"SW_SHOWMAXIMIZED", [](HWND w) { ::ShowWindow(w, SW_SHOWMAXIMIZED); }},
        {"SW_MINIMIZE", [](HWND w) { ::ShowWindow(w, SW_MINIMIZE); }},
        {"SW_RESTORE", [](HWND w) { ::ShowWindow(w, SW_RESTORE); }},
        {"SetWindowPos",
         [](HWND w) {
             ::SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool visible_at_once = true;
        bool visible_when_idle = true;
        probe_dialog dialog([&](probe_dialog& d) {
            d.m_hidden = true;
            c.show(d.m_hWnd);
            visible_at_once = d.IsWindowVisible();
            // By then the modal loop has gone idle and made its own show.
            HWND window = d.m_hWnd;
            // The window handle is copied because it is a local of the body, which has returned
            // when this runs. The flag can be held by reference, as it lives until after DoModal.
            run_later(50, [&, window] {
                visible_when_idle = ::IsWindowVisible(window);
                ::PostMessageA(window, WM_COMMAND, IDOK, 0);
            });
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_FALSE(visible_at_once);
        EXPECT_FALSE(visible_when_idle);
    }
}

// The counterpart of the test above: without it, those checks would also pass if no window ever
// became visible.
TEST(HiddenWindow, AWindowNotHiddenShowsAsAsked) {
    recorded_shell shell;
    bool visible = false;
    bool visible_when_idle = false;
    probe_dialog dialog([&](probe_dialog& d) {
        // The constructor of probe_dialog sets m_hidden, so it has to be cleared before the
        // request.
        d.m_hidden = false;
        d.ShowWindow(SW_SHOWNORMAL);
        visible = d.IsWindowVisible();
        HWND window = d.m_hWnd;
        run_later(50, [&, window] {
            visible_when_idle = ::IsWindowVisible(window);
            ::PostMessageA(window, WM_COMMAND, IDOK, 0);
        });
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(visible_when_idle);
}

} // namespace
