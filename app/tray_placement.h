// Where the program's windows open: a window opened from the tray must not
// hide in a corner of the screen, away from where the user just clicked.
#pragma once

#include <windows.h>

// Centres the window on the work area of the monitor that holds the taskbar
// with the tray; the primary monitor when there is no taskbar.
void centre_on_tray_monitor(HWND window);
