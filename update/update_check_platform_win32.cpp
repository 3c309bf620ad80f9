/*
 * Serves the update check's process and file calls through the Win32 ANSI functions, plus a look
 * at the message queue.
 */
#include "update/update_check_paths.h"
#include "update/update_check_platform.h"

#include <windows.h>

#include <cstdlib>

std::string program_path() {
    char buffer[update_path_buffer_size] = {};
    // A path that does not fit comes back cut and unterminated on older
    // systems; the zero-filled last byte keeps it terminated.
    GetModuleFileNameA(nullptr, buffer, sizeof buffer - 1);
    return buffer;
}

std::string temp_directory() {
    return temp_directory_from(std::getenv("TEMP"), '\\');
}

std::string temp_folder_for_message(const std::string& directory) {
    char current[update_path_buffer_size] = {};
    const DWORD length = GetCurrentDirectoryA(sizeof current, current);
    // Zero means failure; when the buffer is too small, the call returns the size it needs, so
    // neither leaves a usable path.
    const bool fits = length > 0 && length < sizeof current;
    return folder_for_message(directory, '\\', fits ? std::string(current) : std::string("."));
}

bool delete_file(const std::string& path) {
    if (DeleteFileA(path.c_str())) {
        return true;
    }
    const DWORD error = GetLastError();
    // A file that was already gone counts as deleted.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool quit_pending() {
    MSG message;
    // PM_NOREMOVE leaves the quit message queued for the loop that must end on it.
    return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}
