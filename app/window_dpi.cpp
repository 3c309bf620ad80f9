/*
 * Asks the system for a window's DPI through a function found by name.
 */
#include "app/window_dpi.h"

#include "basics/system_library_win32.h"

UINT window_dpi(HWND window) {
    using dpi_for_window_t = UINT(WINAPI*)(HWND);
    // Looked up on the first call only; a failed lookup is kept too.
    static const auto dpi_for_window =
        system_function_as<dpi_for_window_t>("user32.dll", "GetDpiForWindow");
    return dpi_for_window != nullptr && window != nullptr ? dpi_for_window(window) : 0;
}
