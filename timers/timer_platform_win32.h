// The Windows timer platform: SetTimer and KillTimer on the main dialog's
// window with on_timer_expired as the callback.
#pragma once

#ifdef _WIN32

#include <windows.h>

// Called from the main dialog's initialisation, before the timers are
// reloaded. The window owns the platform timers from then on.
void install_win32_timer_platform(HWND window);

// The TIMERPROC given to SetTimer; hands the id to the timer logic.
void CALLBACK on_timer_expired(HWND window, UINT message, UINT_PTR id, DWORD system_time);

#endif
