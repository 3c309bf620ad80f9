// The key that opens New timer from anywhere (NewTimerHotkey in the settings
// file), held on the main window. Off unless the file names one: a hotkey
// is taken from every other program, so it is taken only when asked for.
#pragma once

#include <windows.h>

#include <string>

// The id WM_HOTKEY carries for it.
inline constexpr int new_timer_hotkey_id = 1;

// Holds the key the settings name now, letting go of an earlier one. When
// the text is no key combination, or another program holds the key, it
// returns what to tell the user, once, and the program runs on without it;
// the same text is not tried again until it changes. Called at start,
// before the icon shows (so the key works as soon as the icon is there; the
// start tells the problem once it is) and after every reload of the
// settings, through keep_new_timer_hotkey.
std::string hold_new_timer_hotkey(HWND window);

// hold_new_timer_hotkey, telling a problem in a balloon at once.
void keep_new_timer_hotkey(HWND window);

// Lets the key go (the window is closing).
void release_new_timer_hotkey(HWND window);
