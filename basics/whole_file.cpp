#include "basics/whole_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

whole_file_read read_whole_file(const std::string& path, std::size_t max_bytes, std::string& text) {
    text.clear();
    std::error_code error;
    const std::filesystem::path file(path);
    if (!std::filesystem::exists(file, error)) {
        return error ? whole_file_read::unreadable : whole_file_read::missing;
    }
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        return whole_file_read::unreadable;
    }
    // Checked before reading: a huge file must not hold up the caller.
    if (size > max_bytes) {
        return whole_file_read::too_large;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return whole_file_read::unreadable;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad() || text.size() > max_bytes) {
        text.clear();
        return in.bad() ? whole_file_read::unreadable : whole_file_read::too_large;
    }
    return whole_file_read::read;
}
