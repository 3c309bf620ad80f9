#include "basics/whole_file.h"

#include "basics/byte_file.h"

whole_file_read read_whole_file(const std::string& path, std::size_t max_bytes, std::string& text) {
    text.clear();
    const path_kind kind = kind_of_path(path);
    if (kind == path_kind::missing) {
        return whole_file_read::missing;
    }
    const long long size = kind == path_kind::file ? byte_file_size(path) : -1;
    if (size < 0) {
        return whole_file_read::unreadable;
    }
    // Checked before reading: a huge file must not hold up the caller.
    if (static_cast<unsigned long long>(size) > max_bytes) {
        return whole_file_read::too_large;
    }
    if (!read_byte_file(path, text)) {
        return whole_file_read::unreadable;
    }
    // It may have grown since its size was taken.
    if (text.size() > max_bytes) {
        text.clear();
        return whole_file_read::too_large;
    }
    return whole_file_read::read;
}
