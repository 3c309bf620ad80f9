#include "settings/ini_save.h"

#include "settings/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The file's own place: a link is followed to the file it names.
fs::path full_path_of(const std::string& path) {
    std::error_code error;
    fs::path full = fs::absolute(path, error);
    if (error) {
        return path;
    }
    const fs::path resolved = fs::weakly_canonical(full, error);
    return error ? full : resolved;
}

bool write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// The folder's entry for the renamed file must reach the disk too, or a
// power cut could bring back the old name's contents.
void flush_folder(const fs::path& file) {
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// Opens a copy beside the target under a fresh name, with the target's
// permissions when it has any (a new file gets what the umask leaves).
int create_copy(const fs::path& target, std::optional<mode_t> mode, fs::path& copy) {
    static std::random_device seed;
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        copy = target;
        copy += ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
                std::to_string(seed()) + ".tmp";
        const int fd =
            ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode.value_or(0666));
        if (fd >= 0) {
            if (mode) {
                ::fchmod(fd, *mode);
            }
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

} // namespace

ini_save_result save_ini(const std::string& path, const std::string& section,
                         const changes_for_t& changes_for) {
    ini_save_result result;
    const fs::path target = full_path_of(path);
    result.full_path = target.string();

    if (save_faults().fails(save_step::read)) {
        return result;
    }
    const file_read_t file = ini_read_file(result.full_path);
    if (file.state == file_read_t::result::unreadable) {
        return result;
    }
    const std::vector<ini_text::key_change> changes = changes_for(
        ini_text::section_values(file.bytes, section).value_or(ini_text::section_values_t{}));
    if (changes.empty() && file.state == file_read_t::result::read) {
        result.saved = true;
        result.bytes = file.bytes;
        return result;
    }
    std::optional<mode_t> mode;
    if (file.state == file_read_t::result::read) {
        struct stat status {};
        if (::stat(target.c_str(), &status) != 0) {
            return result;
        }
        // Renaming over a read-only file would succeed where the folder is
        // writable: the user made it read-only to keep it as it is.
        if ((status.st_mode & S_IWUSR) == 0) {
            return result;
        }
        mode = status.st_mode & 07777;
    }
    std::string bytes = ini_text::with_values(file.bytes, section, changes);

    fs::path copy;
    if (save_faults().fails(save_step::copy)) {
        return result;
    }
    const int fd = create_copy(target, mode, copy);
    if (fd < 0) {
        return result;
    }
    const auto give_up = [&] {
        ::close(fd);
        ::unlink(copy.c_str());
        return result;
    };
    if (save_faults().fails(save_step::write) || !write_all(fd, bytes)) {
        return give_up();
    }
    if (save_faults().fails(save_step::flush) || ::fsync(fd) != 0) {
        return give_up();
    }
    if (::close(fd) != 0) {
        ::unlink(copy.c_str());
        return result;
    }
    if (save_faults().fails(save_step::replace) || ::rename(copy.c_str(), target.c_str()) != 0) {
        ::unlink(copy.c_str());
        return result;
    }
    flush_folder(target);
    result.saved = true;
    result.bytes = std::move(bytes);
    return result;
}
