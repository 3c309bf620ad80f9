#include "basics/system_library_win32.h"

FARPROC system_function(const char* dll, const char* name) {
    // Loaded once and kept to the end: the module handle counts the loads.
    HMODULE library = ::GetModuleHandleA(dll);
    if (library == nullptr) {
        library = ::LoadLibraryExA(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    return library != nullptr ? ::GetProcAddress(library, name) : nullptr;
}
