// The Windows timer platform: SetTimer and KillTimer on the main dialog's
// window with on_timer_expired as the callback, and the balloon notices
// through a function of the tray dialog.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <string>

using timer_notice_fn = void (*)(const std::string& text);

// Called from the main dialog's initialisation, before the timers are
// reloaded. The window owns the platform timers from then on; show_notice
// shows a start or stop notice (a balloon from the tray icon) and may be
// null.
void install_win32_timer_platform(HWND window, timer_notice_fn show_notice);

// The TIMERPROC given to SetTimer; hands the id to the timer logic.
void CALLBACK on_timer_expired(HWND window, UINT message, UINT_PTR id, DWORD system_time);

#endif
