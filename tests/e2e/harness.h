// End-to-end test harness: starts the real Clockmonger.exe in a temporary
// working directory and drives it from outside, as a user or the shell
// would, through window messages and synthesized keys.
//
// Typical use:
//   temp_dir_t dir;                                  // fresh, removed at the end
//   write_file(dir.file("Clockmonger.ini"), "[Settings]\r\nCheckForUpdatesAtStartup=false\r\n");
//   e2e::program app(e2e::clockmonger_exe(), dir.path().string());
//   HWND main = app.wait_for_window(e2e::main_window_class);    // the hidden dialog
//   ASSERT_TRUE(e2e::wait_until([&] { return e2e::tray_icon_exists(main); }));
//   e2e::post_tray_click(main, WM_RBUTTONDOWN);                  // opens the tray menu
//   ASSERT_TRUE(app.wait_for_window("#32768", nullptr, true));   // the popup menu
//   e2e::send_keys({VK_UP, VK_RETURN});                          // its last item
//   ASSERT_TRUE(app.wait_for_exit());
//
// A box or dialog is closed with dismiss, never with a bare press_button
// when anything is looked for afterwards:
//   HWND box = app.wait_for_window("#32770", "Clockmonger - Tea", true);
//   ASSERT_TRUE(e2e::dismiss(box, IDOK));                        // pressed, and gone
//
// Limits met under Wine: another process can read and set the texts of
// message boxes and dialogs and press their buttons, but cannot read a popup
// menu's items (test menu contents in-process); keys reach an open popup
// menu only through send_keys (SendInput).
//
// Every wait takes a time limit; nothing sleeps for a fixed time except
// stays_true, which checks that something keeps holding for a while.
#pragma once

#include "identity/window_names.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace e2e {

inline constexpr DWORD default_timeout_ms = 15000;

// The class of the program's hidden main dialog, which its boxes and
// dialogs (all of the system's dialog class) never have.
inline constexpr const char* main_window_class = CLOCKMONGER_MAIN_WINDOW_CLASS;

// The program under test, as a path for CreateProcess.
std::string clockmonger_exe();

// A build-tree path (as CMake writes it) as a Windows path: under Wine an
// absolute Unix path is reached through drive Z:.
std::string windows_path(const std::string& path);

// Polls pred every 20 ms until it holds or the time is up; true if it held.
bool wait_until(const std::function<bool()>& pred, DWORD timeout_ms = default_timeout_ms);

// True if pred holds at every check for the whole duration.
bool stays_true(const std::function<bool()>& pred, DWORD duration_ms);

// The [Settings] keys of an INI text, in a sorted map.
std::map<std::string, std::string> ini_settings(const std::string& text);

// One running program. The destructor ends it if it still runs.
class program {
  public:
    // arguments, when given, follow the program's quoted name on its
    // command line as they are. All three are UTF-8.
    program(const std::string& exe, const std::string& working_dir,
            const std::string& arguments = {});
    ~program();
    program(const program&) = delete;
    program& operator=(const program&) = delete;

    bool started() const { return m_info.hProcess != nullptr; }
    // The system's error code when the process could not be started.
    DWORD start_error() const { return m_start_error; }
    DWORD process_id() const { return m_info.dwProcessId; }
    bool running() const;
    // Waits for the process to end; true if it did in time.
    bool wait_for_exit(DWORD timeout_ms = default_timeout_ms) const;
    DWORD exit_code() const;
    // Posts WM_QUIT to the program's GUI thread.
    bool post_quit(int exit_code = 0) const;

    // The program's top-level windows of a class (null: any) and title
    // (null: any), optionally only visible ones.
    std::vector<HWND> windows(const char* window_class, const char* title = nullptr,
                              bool visible_only = false) const;
    HWND find_window(const char* window_class, const char* title = nullptr,
                     bool visible_only = false) const;
    // Waits for such a window; null when none came in time.
    HWND wait_for_window(const char* window_class, const char* title = nullptr,
                         bool visible_only = false, DWORD timeout_ms = default_timeout_ms) const;
    // Whether any top-level window of the program is visible.
    bool has_visible_window() const;

  private:
    PROCESS_INFORMATION m_info{};
    DWORD m_start_error = 0;
};

// Texts between UTF-8 and UTF-16.
std::wstring wide_from_utf8(const std::string& text);
std::string utf8_from_wide(const std::wstring& text);

// Window helpers: they work across processes. The wide ones carry every
// character, whatever this program's code page.
std::wstring window_text_wide(HWND window);
void set_window_text_wide(HWND window, const std::wstring& text);
std::string window_text(HWND window);
void set_window_text(HWND window, const std::string& text);
std::string class_name(HWND window);
HWND dialog_item(HWND dialog, int control_id);
// Texts of a dialog's or message box's static controls, in child order.
std::vector<std::string> static_texts(HWND dialog);
// The message of a box: its one static control with text (the other holds
// the icon).
std::string box_message(HWND box);
std::wstring box_message_wide(HWND box);
// Presses a dialog's or message box's button by its command id. The press
// is only posted: the window is still there when this returns.
void press_button(HWND dialog, int control_id);
// Presses the button of a box or dialog that it closes, and waits until the
// window is gone (destroyed or hidden); fails if it stays. Whatever a test
// looks for next then cannot be this window, shown until its press is taken.
::testing::AssertionResult dismiss(HWND window, int button_id,
                                   DWORD timeout_ms = default_timeout_ms);

// The tray: posts the message the shell sends for a mouse event on the icon.
void post_tray_click(HWND owner, LPARAM mouse_message);
// Whether the shell holds an icon for (owner, 0); asks it for a change of
// nothing, which succeeds only for an existing icon.
bool tray_icon_exists(HWND owner);
// Whether a balloon shows: its stem reaches down onto the icon, so a look at
// the icon waits for it to go. The shell shows one for a start or a stop for
// at least 10 seconds, and it may come a moment after it was asked for.
bool balloon_shown();
// Waits for the balloon just asked for to come, if it does within a few
// seconds, and go; false if it stays.
bool wait_for_balloon_to_pass();

// Key presses through SendInput, each pressed and released in turn.
void send_keys(const std::vector<WORD>& virtual_keys);
// A key pressed while the modifiers are held down (Ctrl+Alt+T), through
// SendInput, as a user's fingers send it.
void send_chord(const std::vector<WORD>& modifiers, WORD key);

// A left click through SendInput in the middle of the window.
void click_window(HWND window);

// Types the text into a dialog's field as a person does, with an input
// method, the emoji panel or any layout: a click into the field unless it
// has the focus (waited on until the focus is there), End and Shift+Home to
// select what is there, then each UTF-16 unit as a keystroke of its own
// through SendInput (KEYEVENTF_UNICODE; a character beyond the BMP as its
// two surrogates).
// Succeeds once the field, read as UTF-16, shows the text; clicks and types
// again, up to three times, while it does not.
::testing::AssertionResult type_into(HWND field, const std::wstring& text);

// Writes the whole screen as a .bmp; true on success.
bool save_screenshot(const std::string& path);

} // namespace e2e
