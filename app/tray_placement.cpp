/*
 * Moves a window to the middle of the work area on the taskbar's monitor, leaving its size,
 * stacking order and activation alone.
 */
#include "app/tray_placement.h"

void centre_on_tray_monitor(HWND window) {
    HWND tray = ::FindWindowA("Shell_TrayWnd", nullptr);
    HMONITOR monitor = tray != nullptr ? ::MonitorFromWindow(tray, MONITOR_DEFAULTTOPRIMARY)
                                       : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    RECT frame{};
    if (!::GetMonitorInfoA(monitor, &info) || !::GetWindowRect(window, &frame)) {
        return;
    }
    const RECT& work = info.rcWork;
    // A work area from 0 to 1920 and a window 400 wide give 0 + 1520 / 2 = 760.
    const int x = work.left + ((work.right - work.left) - (frame.right - frame.left)) / 2;
    const int y = work.top + ((work.bottom - work.top) - (frame.bottom - frame.top)) / 2;
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
