/*
 * Serves the update check's process and file calls through std::filesystem, using error codes so
 * that failures become return values instead of exceptions.
 */
#include "update/update_check_paths.h"
#include "update/update_check_platform.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string program_path() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string temp_directory() {
    return temp_directory_from(std::getenv("TEMP"), '/');
}

std::string temp_folder_for_message(const std::string& directory) {
    std::error_code error;
    const auto current = std::filesystem::current_path(error);
    return folder_for_message(directory, '/', error ? std::string(".") : current.string());
}

bool delete_file(const std::string& path) {
    std::error_code error;
    // remove would delete an empty folder, so folders are turned away first.
    if (std::filesystem::is_directory(path, error)) {
        return false;
    }
    // A missing file sets no error, so it counts as deleted.
    std::filesystem::remove(path, error);
    return !error;
}

bool quit_pending() {
    return false;
}
