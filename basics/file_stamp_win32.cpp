/*
 * Builds the stamp from one attribute query, joining the high and low 32-bit halves of size and
 * time; a directory or a failed query gives the absent stamp.
 */
#include "basics/file_stamp.h"

#include <windows.h>

file_stamp_t file_stamp(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {};
    }
    file_stamp_t stamp;
    stamp.exists = true;
    stamp.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    stamp.write_time = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                       data.ftLastWriteTime.dwLowDateTime;
    return stamp;
}
