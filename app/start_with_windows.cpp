/*
 * Keeps a shortcut in the Startup folder in step with a menu item and tells whether it starts this
 * very copy. Reading and writing a shortcut each open COM for the one call and work through a
 * shell link object. Two starts are compared by program and working folder after their paths are
 * normalised. The item counts as on only if the shortcut matches this copy and the shell's
 * registry value does not turn it off, so toggling may have to change the file, the registry or
 * both.
 */
#include "app/start_with_windows.h"

#include "app/com_library.h"
#include "basics/desktop.h"
#include "basics/wide_text_win32.h"
#include "identity/identity.h"

#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <vector>

namespace {

const com_library_t& com() {
    return com_library();
}

// COM on this thread for one use; a thread that has it already keeps it.
class com_use_t {
  public:
    com_use_t() {
        if (com().usable()) {
            const HRESULT result = com().initialize(nullptr, COINIT_APARTMENTTHREADED);
            // RPC_E_CHANGED_MODE means the thread already has COM in another mode: usable, but
            // this call added no reference, so only S_OK and S_FALSE are paired with uninitialize.
            m_ready = SUCCEEDED(result) || result == RPC_E_CHANGED_MODE;
            m_release = SUCCEEDED(result);
        }
    }
    ~com_use_t() {
        if (m_release) {
            com().uninitialize();
        }
    }
    com_use_t(const com_use_t&) = delete;
    com_use_t& operator=(const com_use_t&) = delete;
    bool ready() const { return m_ready; }

  private:
    bool m_ready = false;
    bool m_release = false;
};

// A shell link object with its file side; both released at the end.
class shell_link_t {
  public:
    shell_link_t() {
        if (FAILED(com().create_instance(__uuidof(ShellLink), nullptr, CLSCTX_INPROC_SERVER,
                                         __uuidof(IShellLinkW),
                                         reinterpret_cast<void**>(&m_link)))) {
            m_link = nullptr;
            return;
        }
        if (FAILED(m_link->QueryInterface(__uuidof(IPersistFile),
                                          reinterpret_cast<void**>(&m_file)))) {
            m_file = nullptr;
        }
    }
    ~shell_link_t() {
        if (m_file != nullptr) {
            m_file->Release();
        }
        if (m_link != nullptr) {
            m_link->Release();
        }
    }
    shell_link_t(const shell_link_t&) = delete;
    shell_link_t& operator=(const shell_link_t&) = delete;
    // Null unless both interfaces were obtained, so a caller that checks link() may use file() as
    // well.
    IShellLinkW* link() const { return m_file != nullptr ? m_link : nullptr; }
    IPersistFile* file() const { return m_file; }

  private:
    IShellLinkW* m_link = nullptr;
    IPersistFile* m_file = nullptr;
};

// The path as the file system names it: full, long names, no trailing
// backslash (but for a drive's root).
std::wstring normal_path(const std::wstring& path) {
    if (path.empty()) {
        return path;
    }
    std::vector<wchar_t> full(MAX_PATH);
    DWORD length =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // When the buffer is too small the call returns the size it needs, terminator included;
    // otherwise the length without it. So a length below the buffer's size means the path fitted.
    if (length >= full.size()) {
        full.resize(length + 1);
        length =
            ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    std::wstring result =
        length != 0 && length < full.size() ? std::wstring(full.data(), length) : path;
    std::vector<wchar_t> long_name(MAX_PATH);
    length =
        ::GetLongPathNameW(result.c_str(), long_name.data(), static_cast<DWORD>(long_name.size()));
    // The call fails for a path that does not exist; the full path then stands, short names and
    // all.
    if (length != 0 && length < long_name.size()) {
        result.assign(long_name.data(), length);
    }
    while (result.size() > 3 && (result.back() == L'\\' || result.back() == L'/')) {
        result.pop_back();
    }
    return result;
}

bool same_path(const std::wstring& a, const std::wstring& b) {
    const std::wstring left = normal_path(a);
    const std::wstring right = normal_path(b);
    // Ordinal and case-blind, so the user's language does not affect whether two paths match.
    return ::CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                                  static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

// The folder a shortcut's copy works in, for the question: its working
// folder, else the program's own folder.
std::wstring folder_started_in(const shortcut_t& shortcut) {
    if (!shortcut.working_folder.empty()) {
        return shortcut.working_folder;
    }
    const std::size_t slash = shortcut.target.find_last_of(L"\\/");
    return slash == std::wstring::npos ? shortcut.target : shortcut.target.substr(0, slash);
}

bool file_exists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

std::wstring startup_shortcut_path() {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, folder))) {
        return {};
    }
    return std::wstring(folder) + L"\\Clockmonger.lnk";
}

std::optional<shortcut_t> read_shortcut(const std::wstring& path) {
    if (path.empty() || !file_exists(path)) {
        return std::nullopt;
    }
    // Declared before the link object so that it is destroyed after it: the interfaces must be
    // released while COM is still initialised.
    com_use_t use;
    if (!use.ready()) {
        return std::nullopt;
    }
    shell_link_t shell;
    if (shell.link() == nullptr || FAILED(shell.file()->Load(path.c_str(), STGM_READ))) {
        return std::nullopt;
    }
    wchar_t target[MAX_PATH] = {};
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(shell.link()->GetPath(target, MAX_PATH, nullptr, 0))) {
        return std::nullopt;
    }
    // A working folder that cannot be read does not fail the call; the target alone still tells
    // which program starts.
    if (FAILED(shell.link()->GetWorkingDirectory(folder, MAX_PATH))) {
        folder[0] = L'\0';
    }
    return shortcut_t{target, folder};
}

bool write_shortcut(const std::wstring& path, const shortcut_t& shortcut) {
    if (path.empty()) {
        return false;
    }
    com_use_t use;
    if (!use.ready()) {
        return false;
    }
    shell_link_t shell;
    if (shell.link() == nullptr) {
        return false;
    }
    IShellLinkW* link = shell.link();
    // Save comes last in the chain, so a failed setter leaves the file at path as it was.
    return SUCCEEDED(link->SetPath(shortcut.target.c_str())) &&
           SUCCEEDED(link->SetWorkingDirectory(shortcut.working_folder.c_str())) &&
           SUCCEEDED(link->SetIconLocation(shortcut.target.c_str(), 0)) &&
           SUCCEEDED(shell.file()->Save(path.c_str(), TRUE));
}

shortcut_t this_copy() {
    std::vector<wchar_t> exe(MAX_PATH);
    DWORD length = 0;
    for (;;) {
        length = ::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        // A truncated path fills the buffer and returns its full size, so the buffer doubles from
        // 260 until the path fits; at 33280 the second test ends the loop whatever the result.
        if (length < exe.size() || exe.size() > 32768) {
            break;
        }
        exe.resize(exe.size() * 2);
    }
    std::vector<wchar_t> folder(::GetCurrentDirectoryW(0, nullptr) + 1);
    const DWORD folder_length =
        ::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    return {std::wstring(exe.data(), length), std::wstring(folder.data(), folder_length)};
}

bool same_start(const shortcut_t& a, const shortcut_t& b) {
    return same_path(a.target, b.target) && same_path(a.working_folder, b.working_folder);
}

bool startup_turned_off() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, startup_approval_key, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return false;
    }
    // A value over 64 bytes fails the query with ERROR_MORE_DATA and so counts as not turned off.
    BYTE data[64] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    const LSTATUS read =
        ::RegQueryValueExW(key, startup_approval_value, nullptr, &type, data, &size);
    ::RegCloseKey(key);
    // A value of another form says nothing the shell would act on.
    return read == ERROR_SUCCESS && type == REG_BINARY && size >= 1 && (data[0] & 1) != 0;
}

namespace {

// Takes back the user's turning off in the shell; true when nothing is
// left turned off.
bool clear_startup_turned_off() {
    const LSTATUS removed =
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, startup_approval_key, startup_approval_value);
    // A value or key that was never there is as good as removed. After any other error the state
    // is read again, since a value that does not turn the shortcut off may stay.
    return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND ||
           removed == ERROR_PATH_NOT_FOUND || !startup_turned_off();
}

} // namespace

bool starts_with_windows() {
    const std::optional<shortcut_t> shortcut = read_shortcut(startup_shortcut_path());
    return shortcut && same_start(*shortcut, this_copy()) && !startup_turned_off();
}

void toggle_start_with_windows() {
    const std::wstring path = startup_shortcut_path();
    const shortcut_t ours = this_copy();
    const std::optional<shortcut_t> found = read_shortcut(path);
    const bool found_ours = found && same_start(*found, ours);
    // Ours but turned off in the shell does not return here: the file is kept, the question and
    // the write are skipped, and only the registry value is cleared.
    if (found_ours && !startup_turned_off()) {
        if (!::DeleteFileW(path.c_str())) {
            desktop().show_notice("Clockmonger could not stop starting at sign-in.");
        }
        return;
    }
    // With no file at path there is nothing to ask about. An unreadable one leaves found empty, so
    // the question names the shortcut's own path instead of a folder.
    if (!found_ours && file_exists(path)) {
        // Another copy's, or one that cannot be read: it is the user's to
        // give up.
        const std::string folder = program_text_from_wide(found ? folder_started_in(*found) : path);
        const std::string question =
            AppName + " already starts at sign-in from " + folder + ". Start this copy instead?";
        if (desktop().message_box(question, AppName, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            return;
        }
    }
    // Ticked by the user, the item overrules an earlier turning off in the
    // shell: the shortcut alone would start nothing.
    if ((!found_ours && !write_shortcut(path, ours)) || !clear_startup_turned_off()) {
        desktop().show_notice("Clockmonger could not be set to start at sign-in.");
    }
}
