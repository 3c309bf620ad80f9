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

void delete_file(const std::string& path) {
    DeleteFileA(path.c_str());
}
