/*
 * Answers questions about a path from its attributes, without opening the file, and deletes
 * through the Windows API.
 */
#include "basics/byte_file.h"

#include <windows.h>

path_kind kind_of_path(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Read straight after the failed call, since a later API call may overwrite it.
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? path_kind::missing
                                                                              : path_kind::unknown;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return path_kind::folder;
    }
    return (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? path_kind::other : path_kind::file;
}

long long byte_file_size(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return -1;
    }
    // The high half is widened before the shift, as a DWORD has only 32 bits: high 1 and low 5
    // give 4294967301.
    return static_cast<long long>((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) |
                                  data.nFileSizeLow);
}

bool remove_byte_file(const std::string& path) {
    return ::DeleteFileA(path.c_str()) != FALSE;
}
