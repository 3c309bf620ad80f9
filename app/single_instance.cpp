#include "app/single_instance.h"

#include "basics/file_path.h"
#include "basics/instance_name.h"
#include "basics/wide_text_win32.h"
#include "identity/identity.h"

namespace {

struct marked_window_search {
    const std::string* name;
    HWND found;
};

BOOL CALLBACK find_marked_window(HWND window, LPARAM search_address) {
    auto* search = reinterpret_cast<marked_window_search*>(search_address);
    if (::GetPropA(window, search->name->c_str()) != nullptr) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND marked_window(const std::string& name) {
    marked_window_search search{&name, nullptr};
    ::EnumWindows(&find_marked_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

std::string instance_name_of_full_path(const std::string& full_path) {
    // Letters beyond ASCII by the system's own rules; instance_name folds
    // the ASCII ones. Upper-cased in UTF-16: in UTF-8 a capital may take
    // more bytes than its small letter, which the narrow call would cut.
    std::wstring wide = wide_from_program_text(full_path);
    if (!wide.empty()) {
        ::CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    }
    return instance_name(AppName, program_text_from_wide(wide));
}

std::string settings_instance_name(const std::string& path) {
    return instance_name_of_full_path(full_path_of(path));
}

bool claim_instance(const std::string& name) {
    // Held until the process ends; the system releases it then, however the
    // process ends.
    HANDLE mutex = ::CreateMutexA(nullptr, FALSE, ("Local\\" + name).c_str());
    if (mutex == nullptr) {
        // Denied: another user's program holds it. Any other failure says
        // nothing about another program, and refusing to start would leave
        // the user with none.
        return ::GetLastError() != ERROR_ACCESS_DENIED;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return false;
    }
    return true;
}

void mark_instance_window(HWND window, const std::string& name) {
    ::SetPropA(window, name.c_str(), reinterpret_cast<HANDLE>(1));
}

void unmark_instance_window(HWND window, const std::string& name) {
    ::RemovePropA(window, name.c_str());
}

namespace {

// Hands the window marked with the name to reach, waiting up to wait_ms for
// it to appear (the running program may still be starting) and for reach to
// say it got through; false when it never did.
template <typename Reach>
bool reach_marked_window(const std::string& name, DWORD wait_ms, Reach reach) {
    const ULONGLONG until = ::GetTickCount64() + wait_ms;
    for (;;) {
        HWND window = marked_window(name);
        if (window != nullptr && reach(window)) {
            return true;
        }
        if (::GetTickCount64() >= until) {
            return false;
        }
        ::Sleep(50);
    }
}

} // namespace

bool tell_running_instance(const std::string& name, DWORD wait_ms) {
    return reach_marked_window(name, wait_ms, [](HWND window) {
        return ::PostMessageA(window, WM_ALREADY_RUNNING, 0, 0) != FALSE;
    });
}

std::optional<LRESULT> send_to_running_instance(const std::string& name, ULONG_PTR tag,
                                                const std::string& bytes, DWORD wait_ms,
                                                UINT answer_ms) {
    COPYDATASTRUCT data{};
    data.dwData = tag;
    data.cbData = static_cast<DWORD>(bytes.size());
    data.lpData = const_cast<char*>(bytes.data());
    std::optional<LRESULT> answer;
    reach_marked_window(name, wait_ms, [&](HWND window) {
        DWORD_PTR result = 0;
        // Sent, not posted: the data lives only as long as this call. No
        // sender window: this process has none yet.
        // Never sent twice: a copy that took it too long may still act on it.
        if (::SendMessageTimeoutA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                  SMTO_NORMAL, answer_ms, &result) != 0) {
            answer = static_cast<LRESULT>(result);
        }
        return true;
    });
    return answer;
}
