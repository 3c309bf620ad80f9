// Work that must not hold up the GUI thread: network transfers and hashing a
// large file. The caller's code still reads as one sequence; it waits here
// while the GUI thread goes on handling its messages (timer expiries, tray
// clicks, menus, other boxes).
#pragma once

#include <functional>

// Runs work on a thread of its own and waits for it to end. On Windows the
// calling thread dispatches its messages meanwhile. True once the work has
// ended. False when the program was asked to quit first: the quit message is
// posted again for the outer loops, and the work is left to end on its own,
// so it must own everything it touches (capture by value, results through a
// shared pointer) and its outcome must not be used.
bool run_in_background(std::function<void()> work);
