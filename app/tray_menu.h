// The tray menu behind a right click on the tray icon.
#pragma once

#include <windows.h>

class TimerTable;

// Loads, fills, tracks and destroys the menu at the pointer, then carries
// out the choice: a right click on the icon.
void show_tray_menu();

// The same beside the icon: the menu key or Shift+F10 on the focused icon.
// Dismissed, it gives the keyboard focus back to the notification area.
void show_tray_menu_at_icon();

// True while the menu is shown and waits for a choice.
bool tray_menu_open();

// The menu as it is shown: menu resource 129 with its "Timers" item replaced
// by a popup of the table's timers (finished temporary ones are dropped
// first), followed while any runs by a separator and its pause or resume
// item, its first item showing the program's title and "Start with Windows"
// checked when the sign-in shortcut starts this copy, "Countdown window"
// checked while that window is shown, and "Stopwatch" reading "Stop
// stopwatch (12:34)" while it runs. The popup at
// position 0 is the one tracked; the caller destroys the returned menu,
// which takes the timers popup with it.
HMENU build_tray_menu(TimerTable& table);

// What choosing a command of the menu does; 0 (dismissed) and unknown ids
// do nothing.
void run_tray_command(UINT_PTR command_id);
