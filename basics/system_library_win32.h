// Functions of system libraries the program needs only now and then (the
// sound of a timer, the open-file dialog). Linked as imports, those
// libraries and everything they pull in would load at every start and stay,
// for a few megabytes of memory most runs never use; loaded here, they come
// in at the first call.
#pragma once

#include <windows.h>

// The function name of the system library dll, loaded from the system
// folder only (never from the program's or the working folder) on first
// use and kept; null when either cannot be had.
FARPROC system_function(const char* dll, const char* name);

// The function with its type, as system_function finds it.
template <typename Function> Function system_function_as(const char* dll, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(system_function(dll, name)));
}
