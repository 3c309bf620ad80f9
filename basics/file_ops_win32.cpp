#include "basics/file_ops.h"

#include "basics/byte_file.h"
#include "basics/text.h"

#include <windows.h>

#include <algorithm>

namespace {

HANDLE handle_of(open_file_t file) {
    return reinterpret_cast<HANDLE>(file);
}

// A reader's hold on the target lasts milliseconds; the bound keeps a
// target that stays refused from holding the caller for long.
constexpr int move_attempts = 20;
constexpr DWORD move_retry_ms = 25;

class win32_file_ops_t final : public file_ops_t {
  public:
    bool read(const std::string& path, std::string& text) override {
        text.clear();
        // Shared every way, so reading never keeps another program from
        // reading, writing, renaming or deleting the file meanwhile.
        const HANDLE file = ::CreateFileA(
            path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return false;
        }
        // Room for the whole file at once: a growing text would copy a large
        // settings file over and over.
        LARGE_INTEGER size{};
        if (::GetFileSizeEx(file, &size) != FALSE && size.QuadPart > 0 &&
            static_cast<unsigned long long>(size.QuadPart) < text.max_size()) {
            text.reserve(static_cast<std::size_t>(size.QuadPart));
        }
        char block[64 * 1024];
        DWORD got = 0;
        bool done = true;
        while ((done = ::ReadFile(file, block, sizeof block, &got, nullptr) != FALSE) && got > 0) {
            text.append(block, got);
        }
        ::CloseHandle(file);
        if (!done) {
            text.clear();
        }
        return done;
    }

    copy_creation create_copy(const std::string& copy, const std::string& target,
                              bool with_contents) override {
        // The name is claimed on its own first, so whatever fails later
        // removes only a file this call made.
        const HANDLE claim = ::CreateFileA(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (claim == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            // A name whose file was deleted while someone still holds it open
            // is refused as denied until they close it.
            return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
                           error == ERROR_ACCESS_DENIED
                       ? copy_creation::name_taken
                       : copy_creation::failed;
        }
        ::CloseHandle(claim);
        if (!with_contents) {
            return copy_creation::created;
        }
        // The copy takes the target's attributes along with its bytes, save
        // read-only: the copy is there to be written.
        bool done = ::CopyFileA(target.c_str(), copy.c_str(), FALSE) != FALSE;
        const DWORD attributes = done ? ::GetFileAttributesA(copy.c_str()) : 0;
        if (done && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            done =
                ::SetFileAttributesA(copy.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) != FALSE;
        }
        if (!done) {
            remove_copy(copy);
            return copy_creation::failed;
        }
        return copy_creation::created;
    }

    open_file_t open_copy(const std::string& copy, bool emptied) override {
        const HANDLE file = ::CreateFileA(copy.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          emptied ? TRUNCATE_EXISTING : OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        return file == INVALID_HANDLE_VALUE ? no_open_file : reinterpret_cast<open_file_t>(file);
    }

    bool write(open_file_t file, std::string_view bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const DWORD chunk =
                static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
            DWORD wrote = 0;
            if (::WriteFile(handle_of(file), bytes.data() + done, chunk, &wrote, nullptr) ==
                    FALSE ||
                wrote == 0) {
                return false;
            }
            done += wrote;
        }
        return true;
    }

    // Without it a power cut after the rename could leave an empty file
    // under the target's name.
    bool flush(open_file_t file) override { return ::FlushFileBuffers(handle_of(file)) != FALSE; }

    bool close(open_file_t file) override { return ::CloseHandle(handle_of(file)) != FALSE; }

    bool replace(const std::string& copy, const std::string& target) override {
        // Checked first: the rename would be refused anyway, but as denied,
        // which reads the same as a reader's hold and would be waited out.
        const DWORD attributes = ::GetFileAttributesA(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return false;
        }
        // A file another program has open for a moment (a virus scanner, an
        // indexer, an editor or a backup reading it) cannot be replaced until
        // it is closed again, so a refused rename is tried again. Write-
        // through puts the folder's new entry on the disk before returning.
        for (int attempt = 1;; ++attempt) {
            if (::MoveFileExA(copy.c_str(), target.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE) {
                return true;
            }
            const DWORD error = ::GetLastError();
            if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) ||
                attempt == move_attempts) {
                return false;
            }
            ::Sleep(move_retry_ms);
        }
    }

    bool remove_copy(const std::string& copy) override {
        ::SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
        return ::DeleteFileA(copy.c_str()) != FALSE;
    }
};

// FILETIMEs compare as 64-bit counts.
ULONGLONG ticks_of(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace

file_ops_t& platform_file_ops() {
    static win32_file_ops_t platform;
    return platform;
}

unsigned long current_process_id() {
    return ::GetCurrentProcessId();
}

bool maker_may_be_running(unsigned long process_id, const std::string& path) {
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process_id));
    if (process == nullptr) {
        // Any other refusal (another user's process) means it is there.
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    }
    bool running = true;
    DWORD exit_code = 0;
    if (::GetExitCodeProcess(process, &exit_code) != FALSE && exit_code != STILL_ACTIVE) {
        running = false;
    }
    // An id is given out again once its process has ended: a process that
    // started after the file was made did not make it.
    FILETIME started{}, ended{}, kernel{}, user{};
    WIN32_FILE_ATTRIBUTE_DATA file{};
    if (running && ::GetProcessTimes(process, &started, &ended, &kernel, &user) != FALSE &&
        ::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &file) != FALSE &&
        ticks_of(started) > ticks_of(file.ftCreationTime)) {
        running = false;
    }
    ::CloseHandle(process);
    return running;
}

std::vector<std::string> names_beginning_with(const std::string& folder,
                                              const std::string& prefix) {
    std::vector<std::string> names;
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') {
        pattern += '\\';
    }
    pattern += prefix + "*";
    WIN32_FIND_DATAA found{};
    const HANDLE search = ::FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    // The pattern also matches short 8.3 names; only long names that begin
    // with the prefix count.
    const std::string lowered_prefix = to_lower(prefix);
    do {
        const std::string name = found.cFileName;
        if (to_lower(name.substr(0, prefix.size())) == lowered_prefix) {
            names.push_back(name);
        }
    } while (::FindNextFileA(search, &found) != FALSE);
    ::FindClose(search);
    return names;
}
