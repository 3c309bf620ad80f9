#include "basics/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A name no other writer is using: O_EXCL fails on an existing file.
int create_temporary(const std::string& target, std::string& temporary) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary =
            target + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
        const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file >= 0 || errno != EEXIST) {
            return file;
        }
    }
    return -1;
}

bool write_all(int file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(file, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

bool move_over(const std::string& from, const std::string& to) {
    // A reader never keeps a rename from replacing the file here.
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool replace_whole_file(const std::string& path, const std::string& bytes) {
    std::string temporary;
    const int file = create_temporary(path, temporary);
    if (file < 0) {
        return false;
    }
    // On disk before the rename makes it the file.
    bool done = write_all(file, bytes) && ::fsync(file) == 0;
    done = ::close(file) == 0 && done;
    done = done && move_over(temporary, path);
    if (!done) {
        ::unlink(temporary.c_str());
    }
    return done;
}
