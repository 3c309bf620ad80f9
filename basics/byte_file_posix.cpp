/*
 * Answers questions about a path through stat, which follows symbolic links, and deletes through
 * the C library.
 */
#include "basics/byte_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

path_kind kind_of_path(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR means an earlier part of the path is no folder, so nothing can exist there;
        // other errors leave the answer open.
        return errno == ENOENT || errno == ENOTDIR ? path_kind::missing : path_kind::unknown;
    }
    if (S_ISDIR(info.st_mode)) {
        return path_kind::folder;
    }
    return S_ISREG(info.st_mode) ? path_kind::file : path_kind::other;
}

long long byte_file_size(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    return static_cast<long long>(info.st_size);
}

bool remove_byte_file(const std::string& path) {
    return std::remove(path.c_str()) == 0;
}
