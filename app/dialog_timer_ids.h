// The main dialog's own window timers, in one list so no two share an id.
// The timers' platform timers use ids from 100000 up and the one just below
// (timer_platform_win32.h), so these stay below that.
#pragma once

#include <windows.h>

inline constexpr UINT_PTR tip_tick_timer_id = 1;
inline constexpr UINT_PTR settings_settle_timer_id = 2;
