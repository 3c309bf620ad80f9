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

void delete_file(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}
