// The countdown window behind the tray menu's "Countdown window": a small
// tool window that stays on top of the others and shows each running timer
// (its name, its time left in a large font and a bar of the time gone) and
// the stopwatch, as countdown_rows.h works them out. It is drawn each second
// while something in it counts, on the tray tip's tick when there is one,
// and is never woken while hidden or while nothing counts. Dragged anywhere,
// it stays inside a monitor's work area; its place and whether it is shown
// go to CountdownWindow and CountdownWindowPos once the user has opened it.
#pragma once

#include <windows.h>

#include <cstddef>

// Its own tick, on its own window, while it counts and the tip does not.
inline constexpr UINT_PTR countdown_tick_timer_id = 1;

// The commands of a row's right-click menu.
enum countdown_row_command : UINT {
    countdown_pause_or_resume = 1,
    countdown_stop,
    countdown_add_minute,
    countdown_add_five_minutes,
    countdown_lap,
};

// At the main dialog's start, once the running timers are back: shows the
// window again where it was when the settings say it was shown.
void restore_countdown_window();

// The menu item: shows the window, or hides it when shown.
void toggle_countdown_window();

// Whether it is shown: the menu item's check mark.
bool countdown_window_shown();

// Before the main dialog's window goes: ends the window and its ticking.
void close_countdown_window();

// The window while shown, else null.
HWND countdown_window();

// The right-click menu of the row at this place from the top (Pause or
// Resume, Stop, +1 min and +5 mins for a timer; Pause or Resume, Lap and
// Stop for the stopwatch); null when there is no such row. The caller
// destroys it.
HMENU build_countdown_row_menu(std::size_t row);

// Carries out a command of the menu built last, for what its row showed
// then: the rows may have moved while the menu was open, and the choice
// must still reach the timer the menu named.
void run_countdown_row_command(UINT command);
