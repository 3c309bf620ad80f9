#include "basics/file_path.h"

#include <windows.h>

#include <vector>

std::string full_path_of(const std::string& path) {
    const DWORD needed = ::GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return path;
    }
    std::vector<char> full(needed);
    const DWORD length = ::GetFullPathNameA(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) {
        return path;
    }
    std::string result(full.data(), length);
    // Only the folder goes to its long form: the file itself may not exist
    // yet.
    const auto last = result.find_last_of('\\');
    if (last == std::string::npos) {
        return result;
    }
    // With its closing backslash, so a drive's root stays the root.
    const std::string folder = result.substr(0, last + 1);
    // Each call walks the folders on disk, so the first is given room for
    // the usual case rather than only asked for the size.
    std::vector<char> long_folder(folder.size() + MAX_PATH);
    DWORD long_length = ::GetLongPathNameA(folder.c_str(), long_folder.data(),
                                           static_cast<DWORD>(long_folder.size()));
    if (long_length >= long_folder.size()) {
        long_folder.resize(long_length);
        long_length = ::GetLongPathNameA(folder.c_str(), long_folder.data(),
                                         static_cast<DWORD>(long_folder.size()));
    }
    if (long_length != 0 && long_length < long_folder.size()) {
        std::string long_form(long_folder.data(), long_length);
        if (long_form.back() != '\\') {
            long_form += '\\';
        }
        result = long_form + result.substr(last + 1);
    }
    return result;
}

std::string final_path_of(const std::string& path) {
    const std::string full = full_path_of(path);
    const DWORD attributes = ::GetFileAttributesA(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return full;
    }
    const HANDLE file =
        ::CreateFileA(full.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return full;
    }
    char buffer[MAX_PATH * 4];
    const DWORD length = ::GetFinalPathNameByHandleA(file, buffer, sizeof buffer,
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    ::CloseHandle(file);
    if (length == 0 || length >= sizeof buffer) {
        return full;
    }
    // The system answers in its own long-path form; the rest of the program
    // (and the user, in a box naming the file) reads the usual one.
    std::string final_path(buffer, length);
    if (final_path.rfind("\\\\?\\UNC\\", 0) == 0) {
        return "\\\\" + final_path.substr(8);
    }
    if (final_path.rfind("\\\\?\\", 0) == 0) {
        return final_path.substr(4);
    }
    return final_path;
}

bool found_by_name(const std::string& name) {
    char found[longest_path_bytes];
    char* file_part = nullptr;
    const DWORD length =
        SearchPathA(nullptr, name.c_str(), ".exe", sizeof found, found, &file_part);
    return length > 0 && length < sizeof found &&
           (GetFileAttributesA(found) & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
