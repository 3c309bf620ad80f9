/*
 * Resolves three ole32 functions by name once, shares the table through a function-local static,
 * and ties a successful CoInitializeEx to one CoUninitialize by object lifetime.
 */
#include "app/com_library.h"

#include "basics/system_library_win32.h"

const com_library_t& com_library() {
    static const com_library_t functions = [] {
        com_library_t found;
        found.initialize =
            system_function_as<com_library_t::initialize_t>("ole32.dll", "CoInitializeEx");
        found.uninitialize =
            system_function_as<com_library_t::uninitialize_t>("ole32.dll", "CoUninitialize");
        found.create_instance =
            system_function_as<com_library_t::create_instance_t>("ole32.dll", "CoCreateInstance");
        return found;
    }();
    return functions;
}

gui_thread_com_t::gui_thread_com_t() {
    // One missing function is enough to skip COM, leaving m_release false.
    if (com_library().usable()) {
        // Failing, the program runs on without: the shell then falls back to
        // what needs no COM.
        m_release = SUCCEEDED(
            com_library().initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    }
}

gui_thread_com_t::~gui_thread_com_t() {
    // S_FALSE, for a thread already initialized, also sets this and needs its own CoUninitialize;
    // RPC_E_CHANGED_MODE is a failure and must not get one.
    if (m_release) {
        com_library().uninitialize();
    }
}
