// Keeps the tray icon's face current: the program's own icon while no timer
// runs, the time left of the timer due next while one counts, a pause mark
// while all that run are paused (timers/tray_icon_text.h). IconShowsTimeLeft
// set to false keeps the own icon always. A face is drawn only when it
// differs from the one shown; the tray tip's ticker asks at each of its
// ticks and at each change to the running timers, so no timer of its own
// wakes the program.
#pragma once

#include <windows.h>

class CQuernDlg;

// The program's own icon at size x size pixels, for the tray; null when it
// cannot be loaded.
HICON load_plain_tray_icon(int size);

// From now on dialog's tray icon shows the face; plain is the program's own
// icon at plain_size, which the dialog shows now. When the tray's icon size
// changes (the display's scale), the own icon is loaded again at the new
// size.
void start_tray_face(CQuernDlg& dialog, HICON plain, int plain_size);

#include <string>

// Shows the face for the timers and settings as they are, if it changed,
// with the tip in the same call to the shell (both change each second of a
// timer's last minute). False when the face did not change: the tip is then
// the caller's to set.
bool show_tray_face_with_tip(const std::string& tip);

// Shows the face for the timers and settings as they are, if it changed;
// with redraw, draws it again anyway (the taskbar's colours or size
// changed).
void refresh_tray_face(bool redraw = false);

// Before the dialog's window goes: back to the plain icon, and the drawn
// one freed.
void stop_tray_face();
