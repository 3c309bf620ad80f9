#include "settings/ini_save.h"

#include "basics/whole_file.h"
#include "settings/ini_file.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

std::string full_path_of(const std::string& path) {
    char buffer[MAX_PATH * 4];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    if (length == 0 || length >= sizeof buffer) {
        return path;
    }
    return std::string(buffer, length);
}

// A link is followed to the file it names, so the file is replaced where it
// lives and the link stays a link.
std::string final_path_of(const std::string& full) {
    const DWORD attributes = GetFileAttributesA(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return full;
    }
    const HANDLE file =
        CreateFileA(full.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return full;
    }
    char buffer[MAX_PATH * 4];
    const DWORD length = GetFinalPathNameByHandleA(file, buffer, sizeof buffer,
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(file);
    if (length == 0 || length >= sizeof buffer) {
        return full;
    }
    std::string final_path(buffer, length);
    if (final_path.rfind("\\\\?\\UNC\\", 0) == 0) {
        return "\\\\" + final_path.substr(8);
    }
    if (final_path.rfind("\\\\?\\", 0) == 0) {
        return final_path.substr(4);
    }
    return final_path;
}

std::string copy_name(const std::string& target) {
    static unsigned counter = 0;
    return target + ".~" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter) +
           "-" + std::to_string(GetTickCount64()) + ".tmp";
}

// The profile functions keep files they have read or written in a cache;
// this hands the copy's last changes to the disk.
bool flush_copy(const std::string& copy, std::string& bytes) {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, copy.c_str());
    const HANDLE file = CreateFileA(copy.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool flushed = FlushFileBuffers(file) != FALSE;
    CloseHandle(file);
    const file_read_t written = ini_read_file(copy);
    bytes = written.bytes;
    return flushed && written.state == file_read_t::result::read;
}

// Above this many changed keys the copy is edited in one pass.
constexpr size_t most_profile_writes = 64;

bool write_copy(const std::string& copy, const std::string& bytes) {
    const HANDLE file = CreateFileA(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool written = true;
    size_t done = 0;
    while (written && done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD wrote = 0;
        written = WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) != FALSE;
        done += wrote;
    }
    written = written && !save_faults().fails(save_step::flush) && FlushFileBuffers(file) != FALSE;
    return CloseHandle(file) != FALSE && written;
}

} // namespace

ini_save_result save_ini(const std::string& path, const std::string& section,
                         const changes_for_t& changes_for) {
    ini_save_result result;
    const std::string target = final_path_of(full_path_of(path));
    result.full_path = target;

    if (save_faults().fails(save_step::read)) {
        return result;
    }
    const DWORD attributes = GetFileAttributesA(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return result;
    }

    // The changes are worked out on the copy, so what is written is measured
    // against exactly what is replaced.
    const std::string copy = copy_name(target);
    if (save_faults().fails(save_step::copy)) {
        return result;
    }
    if (exists && CopyFileA(target.c_str(), copy.c_str(), TRUE) == FALSE) {
        return result;
    }
    const auto give_up = [&] {
        SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(copy.c_str());
        return result;
    };

    std::string listing(64 * 1024, '\0');
    if (exists) {
        for (;;) {
            const DWORD size = static_cast<DWORD>(listing.size());
            const DWORD length =
                GetPrivateProfileSectionA(section.c_str(), listing.data(), size, copy.c_str());
            if (length + 2 < size || size >= (1u << 30)) {
                listing.resize(length);
                break;
            }
            listing.assign(static_cast<size_t>(size) * 2, '\0');
        }
    } else {
        listing.clear();
    }
    const std::vector<ini_text::key_change> changes =
        changes_for(ini_text::listing_values(listing));
    if (exists && changes.empty()) {
        give_up();
        const file_read_t file = ini_read_file(target);
        result.saved = file.state == file_read_t::result::read;
        result.bytes = file.bytes;
        return result;
    }
    // The copy carries the file's attributes: a read-only file stays as it is.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return give_up();
    }

    if (save_faults().fails(save_step::write)) {
        return give_up();
    }
    if (changes.size() <= most_profile_writes) {
        for (const ini_text::key_change& change : changes) {
            if (WritePrivateProfileStringA(section.c_str(), change.key.c_str(),
                                           change.value ? change.value->c_str() : nullptr,
                                           copy.c_str()) == FALSE) {
                return give_up();
            }
        }
        if (save_faults().fails(save_step::flush) || !flush_copy(copy, result.bytes)) {
            return give_up();
        }
    } else {
        // Each profile write reads, scans and rewrites the whole file: for
        // thousands of keys (a first save, a file deleted while running)
        // that is minutes. The edit is then made in one pass, in the form
        // the profile functions give a file they edit in place.
        const file_read_t file = ini_read_file(copy);
        if (file.state == file_read_t::result::unreadable) {
            return give_up();
        }
        result.bytes = ini_text::with_values(file.bytes, section, changes);
        if (!write_copy(copy, result.bytes)) {
            return give_up();
        }
    }
    if (save_faults().fails(save_step::replace) || !move_over(copy, target)) {
        return give_up();
    }
    result.saved = true;
    return result;
}
