/*
 * Fills the stamp from one stat call, which follows links; anything but a regular file gives the
 * default stamp, equal to that of a missing file.
 */
#include "basics/file_stamp.h"

#include <sys/stat.h>

file_stamp_t file_stamp(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    file_stamp_t stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    // Nanoseconds: two writes within one second must still differ.
    stamp.write_time = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
                       static_cast<std::uint64_t>(info.st_mtim.tv_nsec);
    return stamp;
}
