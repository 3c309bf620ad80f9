#include "basics/file_ops.h"

#include "basics/byte_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

namespace {

bool write_all(int file, std::string_view bytes) {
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

// The folder's entry for the renamed file must reach the disk too, or a
// power cut could bring back the old name's contents.
void flush_folder_of(const std::string& file) {
    const auto slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

class posix_file_ops_t final : public file_ops_t {
  public:
    bool read(const std::string& path, std::string& text) override {
        return read_byte_file(path, text);
    }

    copy_creation create_copy(const std::string& copy, const std::string& target,
                              bool with_contents) override {
        struct stat status {};
        const bool target_exists = ::stat(target.c_str(), &status) == 0;
        const mode_t mode = target_exists ? (status.st_mode & 07777) | S_IWUSR : 0666;
        const int file = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file < 0) {
            return errno == EEXIST ? copy_creation::name_taken : copy_creation::failed;
        }
        if (target_exists) {
            // The umask must not narrow a kept file's permissions. Where they
            // cannot be set (a file system without them) the file is still
            // worth saving.
            ::fchmod(file, mode);
        }
        bool done = true;
        if (with_contents) {
            std::string bytes;
            done = read_byte_file(target, bytes) && write_all(file, bytes);
        }
        done = ::close(file) == 0 && done;
        if (!done) {
            ::unlink(copy.c_str());
            return copy_creation::failed;
        }
        return copy_creation::created;
    }

    open_file_t open_copy(const std::string& copy, bool emptied) override {
        return ::open(copy.c_str(), O_WRONLY | O_CLOEXEC | (emptied ? O_TRUNC : 0));
    }

    bool write(open_file_t file, std::string_view bytes) override {
        return write_all(static_cast<int>(file), bytes);
    }

    bool flush(open_file_t file) override { return ::fsync(static_cast<int>(file)) == 0; }

    bool close(open_file_t file) override { return ::close(static_cast<int>(file)) == 0; }

    bool replace(const std::string& copy, const std::string& target) override {
        // Renaming over a read-only file succeeds wherever the folder is
        // writable, so it is refused here.
        struct stat status {};
        if (::stat(target.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0) {
            return false;
        }
        // A reader never keeps a rename from replacing the file here.
        if (std::rename(copy.c_str(), target.c_str()) != 0) {
            return false;
        }
        flush_folder_of(target);
        return true;
    }

    bool remove_copy(const std::string& copy) override { return ::unlink(copy.c_str()) == 0; }
};

} // namespace

file_ops_t& platform_file_ops() {
    static posix_file_ops_t platform;
    return platform;
}

unsigned long current_process_id() {
    return static_cast<unsigned long>(::getpid());
}

bool maker_may_be_running(unsigned long process_id, const std::string&) {
    // No process can carry an id that does not fit; 0 would ask about our
    // own process group.
    if (process_id == 0 || process_id > static_cast<unsigned long>(INT_MAX)) {
        return true;
    }
    // A reused id reads as running: the copy then waits for a later save.
    return ::kill(static_cast<pid_t>(process_id), 0) == 0 || errno != ESRCH;
}

std::vector<std::string> names_beginning_with(const std::string& folder,
                                              const std::string& prefix) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (name.size() >= prefix.size() && name.substr(0, prefix.size()) == prefix) {
            names.emplace_back(name);
        }
    }
    ::closedir(listing);
    return names;
}
