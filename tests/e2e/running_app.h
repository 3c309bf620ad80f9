// One run of the real program in a fresh working directory, with the steps
// every end-to-end test takes: wait for the hidden main dialog and its tray
// icon, find the boxes it shows, use the tray menu by keyboard, end it.
#pragma once

#include "harness.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// No test may reach the network unless it means to: the start-up update
// check is off.
inline const std::string no_update_check = "[Settings]\r\nCheckForUpdatesAtStartup=false\r\n";

// The four keys of stored timer number (from 1), as the program writes them.
std::string stored_timer(int number, const std::string& name, const std::string& time,
                         const std::string& message, const std::string& program = "");

class running_app {
  public:
    // Writes the INI into a fresh directory and starts the program there,
    // with the arguments on its command line.
    explicit running_app(const std::string& ini, const std::string& exe = clockmonger_exe(),
                         const std::string& arguments = {});

    temp_dir_t dir;
    std::unique_ptr<program> app;
    // The hidden main dialog, once reach_tray has found it.
    HWND main = nullptr;

    // Waits for the hidden main dialog and its tray icon.
    ::testing::AssertionResult reach_tray();

    // The main dialog: the one window of its own class that is not visible.
    HWND main_dialog() const;
    bool icon_shown() const;

    // A shown dialog or message box with this title.
    HWND visible_box(const std::string& title) const;
    HWND wait_for_box(const std::string& title) const;
    // A shown box of the program's with this message text.
    HWND box_with_text(const std::string& text) const;
    HWND wait_for_box_with_text(const std::string& text) const;

    bool menu_open() const;
    // Right-clicks the icon and sends the keys to the open menu; succeeds
    // once the menu has closed again.
    ::testing::AssertionResult use_menu(const std::vector<WORD>& keys);
    // Chooses the timer at this position (from 0) of the menu's "Timers"
    // submenu: starts it, or stops it when it runs.
    ::testing::AssertionResult toggle_timer_item(int position);
    // Chooses "Manage timers..." and waits for the Timers window; the window,
    // or nullptr when it did not open.
    HWND open_timers_window();
    // In the open Timers window, adds a timer through its Timer dialog with
    // these texts; the dialog is gone when it succeeds.
    ::testing::AssertionResult add_timer_in_window(HWND window, const std::string& time,
                                                   const std::wstring& name,
                                                   const std::wstring& message);

    // The keys and values of the settings file as it is now.
    std::map<std::string, std::string> stored_settings() const;

    // Makes a 9-minute timer (long enough not to fire during a test) of this
    // name in the "New timer" dialog, with "Save this timer" ticked, and
    // says Yes to the question; both are gone when it succeeds.
    ::testing::AssertionResult save_quick_timer(const std::string& name);

    // Posts the quit message and waits for the process to end.
    ::testing::AssertionResult quit();

    // Starts Clockmonger.exe again in the folder with the arguments, which it
    // hands to this one, and waits for it to end; its exit code, or
    // STILL_ACTIVE when it did not end.
    DWORD later_start(const std::string& arguments) const;
    // Waits until the program knows a timer of this name that is not
    // running, as after a hand edit has been taken in: a later start's
    // "/stop NAME" has nothing to do then and ends with 0, and ends with 2
    // while no timer has the name. Changes nothing either way.
    ::testing::AssertionResult wait_until_idle_timer_known(const std::string& name) const;

    // Ends the program at once, as a crash or a power cut would (nothing
    // when it has ended already).
    void kill();
    // Kills the program if it still runs and starts it again in the same
    // folder; succeeds once the new one has reached the tray.
    ::testing::AssertionResult restart();
};

} // namespace e2e
