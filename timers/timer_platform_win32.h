// The Windows timer platform: SetTimer and KillTimer on the main window,
// whose message loop delivers the expiries.
#pragma once

#include <windows.h>

// The window the platform timers live on: the main dialog's, from its
// initialisation on, before the timers are reloaded. Until then, and after
// nullptr, the platform arms nothing: a timer set without a window would get
// an id of the system's choosing instead of the timer's.
void set_timer_window(HWND window);

// The window timer that runs the work after due expiries: just below the
// timers' own ids, above the main dialog's other window timers.
inline constexpr UINT_PTR after_due_expiries_timer_id = 99999;
