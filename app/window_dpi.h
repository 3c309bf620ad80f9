// The DPI a window is drawn at, which follows the scale of its monitor.
#pragma once

#include <windows.h>

// GetDpiForWindow, looked up at run time (systems before Windows 10 lack it
// and have one DPI for everything); 0 when the system does not tell.
UINT window_dpi(HWND window);
