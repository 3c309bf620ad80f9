#include "update/update_check_paths.h"
#include "update/update_check_platform.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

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

void write_binary_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> read_binary_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
