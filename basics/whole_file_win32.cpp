#include "basics/whole_file.h"

#include <windows.h>

#include <limits>

namespace {

// A name no other writer (another instance, or an earlier write of ours that
// a crash left behind) is using: CREATE_NEW fails on an existing file.
HANDLE create_temporary(const std::string& target, std::string& temporary) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = target + "." + std::to_string(::GetCurrentProcessId()) + "-" +
                    std::to_string(++counter) + ".tmp";
        HANDLE file = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

// A reader's hold on the target lasts milliseconds; the bound keeps a
// target that stays refused from holding the caller for long.
constexpr int move_attempts = 20;
constexpr DWORD move_retry_ms = 25;

} // namespace

bool move_over(const std::string& from, const std::string& to) {
    for (int attempt = 1;; ++attempt) {
        if (::MoveFileExA(from.c_str(), to.c_str(),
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

bool replace_whole_file(const std::string& path, const std::string& bytes) {
    if (bytes.size() > std::numeric_limits<DWORD>::max()) {
        return false;
    }
    std::string temporary;
    HANDLE file = create_temporary(path, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    bool done = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                            nullptr) != FALSE &&
                written == bytes.size();
    // On disk before the rename makes it the file, or a power cut could leave
    // an empty file under the target's name.
    done = done && ::FlushFileBuffers(file) != FALSE;
    ::CloseHandle(file);
    done = done && move_over(temporary, path);
    if (!done) {
        ::DeleteFileA(temporary.c_str());
    }
    return done;
}
