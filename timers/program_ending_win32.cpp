#include "timers/program_ending.h"

#include <windows.h>

bool program_is_ending() {
    MSG quit;
    // Left in the queue: the loops below this one end on it too.
    return ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}
