// The modal dialog of the GUI library stand-in: control binding, running the
// same object again, how the loop ends, and nested loops inside it.
#include "probe_dialog.h"
#include "tests/support/loop_steps_win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Types into the edit box, ticks the check box and presses OK, from the loop.
void answer_later(probe_dialog& d, const std::string& typed, bool tick, UINT command) {
    // The handles are taken now because the callback runs from the loop after this function has
    // returned. It copies them and the text, and keeps no reference to d.
    HWND edit = d.text_edit.m_hWnd;
    HWND check = d.keep_check.m_hWnd;
    HWND window = d.m_hWnd;
    run_later(10, [=] {
        ::SetWindowTextA(edit, typed.c_str());
        ::SendMessageA(check, BM_SETCHECK, tick ? BST_CHECKED : BST_UNCHECKED, 0);
        ::PostMessageA(window, WM_COMMAND, command, 0);
    });
}

// OK writes the controls back to the object, Cancel leaves it alone. The second round types
// "ignored" and cancels, so the third must open with "4m30s" again.
TEST(ModalDialog, OkMovesTheControlsIntoTheObjectAndTheSameObjectRunsAgain) {
    recorded_shell shell;
    struct Round {
        std::string typed;
        bool tick;
        UINT command;
        INT_PTR result;
        std::string text_after;
        bool keep_after;
    };
    const Round rounds[] = {
        {"4m30s", true, IDOK, IDOK, "4m30s", true},
        {"ignored", false, IDCANCEL, IDCANCEL, "4m30s", true},
        {"", false, IDOK, IDOK, "", false},
    };
    std::string shown_text;
    bool shown_keep = false;
    // The dialog gets its callback once but runs three times, so the callback finds its round
    // through this pointer, which must be set before DoModal.
    const Round* current = nullptr;
    probe_dialog dialog([&](probe_dialog& d) {
        shown_text = d.text_edit.GetWindowText();
        shown_keep = d.keep_check.GetCheck() == BST_CHECKED;
        answer_later(d, current->typed, current->tick, current->command);
    });
    dialog.text = "first";
    std::string expected_shown = "first";
    bool expected_keep = false;
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.typed);
        current = &round;
        EXPECT_EQ(dialog.DoModal(), round.result);
        // Each run shows what the object held when it started.
        EXPECT_EQ(shown_text, expected_shown);
        EXPECT_EQ(shown_keep, expected_keep);
        EXPECT_EQ(dialog.text, round.text_after);
        EXPECT_EQ(dialog.keep, round.keep_after);
        // The next run has to open with what the object holds now, which after a cancel is still
        // the older text.
        expected_shown = dialog.text;
        expected_keep = dialog.keep;
    }
    EXPECT_EQ(dialog.init_count, 3);
}

// What is typed reaches the object whole, whatever this program's code
// page. TranslateMessage posts a keystroke's character as WM_CHAR; a
// character beyond the BMP comes as its two surrogates, one message each,
// which a loop taking the narrow forms would turn into "?" each.
TEST(ModalDialog, TypedCharactersReachTheObjectWholeAsUtf8) {
    recorded_shell shell;
    // "Zoë ☕", shown, then replaced by what is typed: "Kaffee ☕ für Zoë 日本 🍵".
    const std::string shown = "Zo\xC3\xAB \xE2\x98\x95";
    // The last character, U+1F375, takes two units here, D83C and DF75, so the loop below posts
    // two messages for it.
    const std::wstring typed = L"Kaffee \u2615 f\u00FCr Zo\u00EB \u65E5\u672C \U0001F375";
    const std::string typed_utf8 = "Kaffee \xE2\x98\x95 f\xC3\xBCr Zo\xC3\xAB "
                                   "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8D\xB5";
    std::wstring seen;
    probe_dialog dialog([&](probe_dialog& d) {
        // The room for 64 units is cut down to the length GetWindowTextW returns, or the
        // comparison would see the trailing zeros.
        std::wstring text(64, L'\0');
        text.resize(static_cast<std::size_t>(
            ::GetWindowTextW(d.text_edit.m_hWnd, text.data(), static_cast<int>(text.size()))));
        seen = text;
        HWND edit = d.text_edit.m_hWnd;
        HWND window = d.m_hWnd;
        run_later(10, [=] {
            ::SendMessageW(edit, EM_SETSEL, 0, -1);
            // Everything is selected first, so the first character replaces the shown text. Posted
            // messages keep their order, so OK, posted last, is handled after the whole text is in
            // the box.
            for (const wchar_t unit : typed) {
                ::PostMessageW(edit, WM_CHAR, unit, 1);
            }
            ::PostMessageW(window, WM_COMMAND, IDOK, 0);
        });
    });
    dialog.text = shown;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(seen, L"Zo\u00EB \u2615");
    EXPECT_EQ(dialog.text, typed_utf8);
}

TEST(ModalDialog, EscapeAndCloseCancel) {
    recorded_shell shell;
    using action = void (*)(probe_dialog&);
    const action actions[] = {
        [](probe_dialog& d) {
            HWND edit = d.text_edit.m_hWnd;
            // Goes to the edit box, not the dialog, and is posted, not sent: only a message taken
            // from the queue passes through the loop, which has to turn the key into a cancel.
            run_later(10, [edit] { ::PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1); });
        },
        [](probe_dialog& d) {
            HWND window = d.m_hWnd;
            run_later(10, [window] { ::PostMessageA(window, WM_CLOSE, 0, 0); });
        },
    };
    for (action act : actions) {
        probe_dialog dialog([act](probe_dialog& d) { act(d); });
        dialog.text = "kept";
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.text, "kept");
    }
}

TEST(ModalDialog, AQuitMessageEndsTheLoopAndIsPostedAgainForTheLoopsOutside) {
    recorded_shell shell;
    bool destroyed_with_icon_removed = false;
    probe_dialog dialog([&](probe_dialog& d) {
        // Gives the shell a record to look for: the icon's removal must be the last one once the
        // dialog is gone.
        d.add_tray_icon("tip", nullptr);
        run_later(10, [] { ::PostQuitMessage(7); });
    });
    // Differs from both IDOK and IDCANCEL, so a caller can tell a quit from an answer.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    auto& records = recorded_shell::records();
    destroyed_with_icon_removed =
        !records.empty() && records.back().command == static_cast<DWORD>(NIM_DELETE);
    EXPECT_TRUE(destroyed_with_icon_removed);
    MSG message;
    // Also takes the message off the queue, where it would otherwise end the loop of the next
    // test's dialog. The 7 checked after it is the exit code given to PostQuitMessage.
    ASSERT_TRUE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}

// Finds a message box of this thread by its caption.
HWND find_box(const char* caption) {
    // The enumeration callback is a plain function and can capture nothing, so caption and result
    // travel through its LPARAM. FALSE ends the search at the first visible match; with no match,
    // found stays null.
    struct Search {
        const char* caption;
        HWND found;
    } search{caption, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            char text[64] = {};
            ::GetWindowTextA(window, text, sizeof text);
            if (std::string(text) == s->caption && ::IsWindowVisible(window)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(ModalDialog, TimersFireInsideNestedMessageBoxesInsideTheDialog) {
    recorded_shell shell;
    int outer_answer = 0;
    int inner_answer = 0;
    int ticks_inside = 0;
    probe_dialog dialog([&](probe_dialog& d) {
        HWND window = d.m_hWnd;
        // The handle is copied because it is a local of the callback that has returned by then.
        // The answers and the count belong to the test and outlive DoModal, so references to them
        // will do.
        run_later(10, [&, window] {
            // A box opened from a timer callback, and inside it another one
            // from the next callback; a third callback answers both.
            run_later(10, [&] {
                // Each next step is set up before its box opens, as MessageBoxA returns only once
                // the box is answered. The callbacks therefore have to fire from the box's own
                // loop.
                run_later(10, [&] {
                    ++ticks_inside;
                    ::PostMessageA(find_box("inner"), WM_COMMAND, IDOK, 0);
                    // The outer box is answered by a separate callback, after the inner one has
                    // been sent its OK, so the boxes close from the inside out.
                    run_later(10, [&] {
                        ++ticks_inside;
                        ::PostMessageA(find_box("outer"), WM_COMMAND, IDOK, 0);
                    });
                });
                inner_answer = ::MessageBoxA(nullptr, "nested", "inner", MB_OK);
            });
            // With a Cancel button beside OK, the IDOK expected below shows that the posted answer
            // arrived; closing the box would give IDCANCEL.
            outer_answer = ::MessageBoxA(nullptr, "first", "outer", MB_OKCANCEL);
            ::PostMessageA(window, WM_COMMAND, IDOK, 0);
        });
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(inner_answer, IDOK);
    EXPECT_EQ(outer_answer, IDOK);
    EXPECT_EQ(ticks_inside, 2);
}

} // namespace

namespace {

// A window timer's callback is a plain function with no room for captures, so the count is kept
// here and set to 0 at the start of the test.
int window_timer_ticks = 0;
void CALLBACK count_window_timer(HWND window, UINT, UINT_PTR id, DWORD) {
    // The third tick stops the timer and posts the OK that ends the dialog, so a loop that never
    // calls the callback would leave DoModal running.
    if (++window_timer_ticks == 3) {
        ::KillTimer(window, id);
        ::PostMessageA(window, WM_COMMAND, IDOK, 0);
    }
}

TEST(ModalDialog, TimersOnTheDialogsWindowCallTheirCallbackFromTheLoop) {
    recorded_shell shell;
    window_timer_ticks = 0;
    probe_dialog dialog(
        [](probe_dialog& d) { ::SetTimer(d.m_hWnd, 100000, 10, &count_window_timer); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(window_timer_ticks, 3);
}

int outer_tray_clicks = 0;
void count_outer_click() {
    ++outer_tray_clicks;
}

TEST(ModalDialog, ADialogRunInsideAnotherLeavesTheOuterOneWorking) {
    recorded_shell shell;
    outer_tray_clicks = 0;
    INT_PTR inner_result = 0;
    std::string inner_text;
    probe_dialog outer([&](probe_dialog& o) {
        o.m_hidden = true;
        o.register_tray_handler(WM_LBUTTONDOWN, &count_outer_click);
        HWND outer_window = o.m_hWnd;
        run_later(10, [&, outer_window] {
            // The inner dialog runs its own loop inside a callback of the outer one's. That loop
            // has to serve the outer window too, or the click below would go uncounted.
            probe_dialog inner([&, outer_window](probe_dialog& i) {
                // A tray click on the outer dialog while the inner one runs.
                ::PostMessageA(outer_window, WM_TRAYICON, 0, WM_LBUTTONDOWN);
                // Comes 10 ms after the click was posted, so the inner dialog is still open when
                // the click is handled.
                answer_later(i, "typed", false, IDOK);
            });
            inner.text = "preset";
            inner_result = inner.DoModal();
            // Copied out because the inner dialog ends with this callback, while the checks come
            // after the outer one has closed.
            inner_text = inner.text;
            ::PostMessageA(outer_window, WM_COMMAND, IDOK, 0);
        });
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(inner_result, IDOK);
    EXPECT_EQ(inner_text, "typed");
    EXPECT_EQ(outer_tray_clicks, 1);
}

} // namespace
