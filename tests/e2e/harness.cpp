#include "harness.h"

#include "basics/wide_text_win32.h"
#include "tests/support/poll_until.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#ifndef CLOCKMONGER_EXE
#error "CLOCKMONGER_EXE must name the program under test"
#endif

namespace e2e {

std::string windows_path(const std::string& path) {
    std::string result = path;
    if (!result.empty() && result[0] == '/') {
        result = "Z:" + result;
    }
    for (char& c : result) {
        if (c == '/') {
            c = '\\';
        }
    }
    return result;
}

std::string clockmonger_exe() {
    return windows_path(CLOCKMONGER_EXE);
}

bool wait_until(const std::function<bool()>& pred, DWORD timeout_ms) {
    return poll_until(pred, std::chrono::milliseconds(timeout_ms));
}

bool stays_true(const std::function<bool()>& pred, DWORD duration_ms) {
    return !wait_until([&] { return !pred(); }, duration_ms);
}

std::map<std::string, std::string> ini_settings(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(text);
    std::string line;
    bool in_settings = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] == '[') {
            in_settings = line == "[Settings]";
            continue;
        }
        auto equals = line.find('=');
        if (in_settings && equals != std::string::npos) {
            keys[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return keys;
}

program::program(const std::string& exe, const std::string& working_dir,
                 const std::string& arguments) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::string narrow_command_line = "\"" + exe + "\"";
    if (!arguments.empty()) {
        narrow_command_line += " " + arguments;
    }
    // Started through the wide call, so a folder or argument of any
    // characters reaches the program whole.
    const std::wstring wide_exe = wide_from_utf8(exe);
    const std::wstring wide_folder = wide_from_utf8(working_dir);
    std::wstring command_line = wide_from_utf8(narrow_command_line);
    // Wine now and then loses a new process before it has started (seen
    // on a busy machine, right after another copy ended); a later try
    // starts it. The program under test has run none of its code then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::CreateProcessW(wide_exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, wide_folder.c_str(), &startup, &m_info)) {
            m_start_error = 0;
            return;
        }
        m_start_error = ::GetLastError();
        m_info = {};
        if (attempt < 2) {
            ::Sleep(500);
        }
    }
}

program::~program() {
    if (running()) {
        ::TerminateProcess(m_info.hProcess, 99);
        ::WaitForSingleObject(m_info.hProcess, 5000);
    }
    if (m_info.hProcess != nullptr) {
        ::CloseHandle(m_info.hProcess);
        ::CloseHandle(m_info.hThread);
    }
}

bool program::running() const {
    return started() && ::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

bool program::wait_for_exit(DWORD timeout_ms) const {
    return started() && ::WaitForSingleObject(m_info.hProcess, timeout_ms) == WAIT_OBJECT_0;
}

DWORD program::exit_code() const {
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(m_info.hProcess, &code);
    return code;
}

bool program::post_quit(int exit_code) const {
    return ::PostThreadMessageA(m_info.dwThreadId, WM_QUIT, static_cast<WPARAM>(exit_code), 0);
}

std::vector<HWND> program::windows(const char* window_class, const char* title,
                                   bool visible_only) const {
    struct Search {
        DWORD pid;
        const char* window_class;
        const char* title;
        bool visible_only;
        std::vector<HWND> found;
    } search{m_info.dwProcessId, window_class, title, visible_only, {}};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(window, &pid);
            if (pid != s->pid || (s->visible_only && !::IsWindowVisible(window))) {
                return TRUE;
            }
            if (s->window_class != nullptr && class_name(window) != s->window_class) {
                return TRUE;
            }
            if (s->title != nullptr && window_text(window) != s->title) {
                return TRUE;
            }
            s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND program::find_window(const char* window_class, const char* title, bool visible_only) const {
    auto found = windows(window_class, title, visible_only);
    return found.empty() ? nullptr : found.front();
}

HWND program::wait_for_window(const char* window_class, const char* title, bool visible_only,
                              DWORD timeout_ms) const {
    HWND found = nullptr;
    wait_until([&] { return (found = find_window(window_class, title, visible_only)) != nullptr; },
               timeout_ms);
    return found;
}

bool program::has_visible_window() const {
    return !windows(nullptr, nullptr, true).empty();
}

std::string window_text(HWND window) {
    // WM_GETTEXT is carried across processes, unlike GetWindowText; a box
    // that lists many timers is longer than any fixed buffer.
    DWORD_PTR length = 0;
    ::SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                          SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(std::min<std::size_t>(copied, length));
    return text;
}

std::wstring wide_from_utf8(const std::string& text) {
    return wide_from_code_page(CP_UTF8, text);
}

std::string utf8_from_wide(const std::wstring& text) {
    return code_page_from_wide(CP_UTF8, text);
}

std::wstring window_text_wide(HWND window) {
    DWORD_PTR length = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                          SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(std::min<std::size_t>(copied, length));
    return text;
}

void set_window_text_wide(HWND window, const std::wstring& text) {
    ::SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                          SMTO_ABORTIFHUNG, 5000, nullptr);
}

void set_window_text(HWND window, const std::string& text) {
    ::SendMessageTimeoutA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                          SMTO_ABORTIFHUNG, 5000, nullptr);
}

std::string class_name(HWND window) {
    char name[256] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

HWND dialog_item(HWND dialog, int control_id) {
    return ::GetDlgItem(dialog, control_id);
}

std::vector<std::string> static_texts(HWND dialog) {
    std::vector<std::string> texts;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (class_name(child) == "Static") {
            texts.push_back(window_text(child));
        }
    }
    return texts;
}

std::string box_message(HWND box) {
    for (const std::string& text : static_texts(box)) {
        if (!text.empty()) {
            return text;
        }
    }
    return {};
}

std::wstring box_message_wide(HWND box) {
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (class_name(child) == "Static") {
            std::wstring text = window_text_wide(child);
            if (!text.empty()) {
                return text;
            }
        }
    }
    return {};
}

void press_button(HWND dialog, int control_id) {
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(control_id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(dialog_item(dialog, control_id)));
}

::testing::AssertionResult dismiss(HWND window, int button_id, DWORD timeout_ms) {
    if (window == nullptr) {
        return ::testing::AssertionFailure() << "no window to dismiss";
    }
    const std::string title = window_text(window);
    press_button(window, button_id);
    if (!wait_until([&] { return !::IsWindow(window) || !::IsWindowVisible(window); },
                    timeout_ms)) {
        return ::testing::AssertionFailure() << "\"" << title << "\" still shown " << timeout_ms
                                             << " ms after pressing button " << button_id;
    }
    return ::testing::AssertionSuccess();
}

void post_tray_click(HWND owner, LPARAM mouse_message) {
    ::PostMessageA(owner, 31416, 0, mouse_message);
}

bool tray_icon_exists(HWND owner) {
    NOTIFYICONDATAA record{};
    record.cbSize = sizeof record;
    record.hWnd = owner;
    record.uID = 0;
    record.uFlags = 0;
    return ::Shell_NotifyIconA(NIM_MODIFY, &record) != FALSE;
}

bool balloon_shown() {
    bool shown = false;
    ::EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            char name[64] = {};
            ::GetClassNameA(window, name, sizeof name);
            if (std::string(name) == "tooltips_class32" && ::IsWindowVisible(window)) {
                *reinterpret_cast<bool*>(found) = true;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

bool wait_for_balloon_to_pass() {
    wait_until(balloon_shown, 5000);
    return wait_until([] { return !balloon_shown(); }, 30000);
}

void send_keys(const std::vector<WORD>& virtual_keys) {
    for (WORD key : virtual_keys) {
        INPUT inputs[2] = {};
        inputs[0].type = INPUT_KEYBOARD;
        inputs[0].ki.wVk = key;
        inputs[1] = inputs[0];
        inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, inputs, sizeof(INPUT));
    }
}

void send_chord(const std::vector<WORD>& modifiers, WORD key) {
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD virtual_key, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtual_key;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (WORD modifier : modifiers) {
        add(modifier, 0);
    }
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    for (auto held = modifiers.rbegin(); held != modifiers.rend(); ++held) {
        add(*held, KEYEVENTF_KEYUP);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

namespace {

// Until the program that owns the window has handled the input it was given
// and waits for more: a click or a key sent while it is still busy with the
// last ones may land on a window or control that has moved on meanwhile.
void wait_for_input_idle(HWND window) {
    DWORD process_id = 0;
    ::GetWindowThreadProcessId(window, &process_id);
    if (HANDLE process =
            ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, process_id)) {
        ::WaitForInputIdle(process, 1000);
        ::CloseHandle(process);
    }
}

} // namespace

void click_window(HWND window) {
    wait_for_input_idle(window);
    RECT area{};
    ::GetWindowRect(window, &area);
    const POINT target{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    // Absolute input runs from 0 to 65535 across the screen.
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = target.x * 65535 / (width - 1);
    move.mi.dy = target.y * 65535 / (height - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &move, sizeof(INPUT));
    // As a person does: the pointer is over the window before the button
    // goes down. Under Wine a press sent with the move may land where the
    // pointer was, on whatever is there now.
    wait_until(
        [&] {
            POINT at{};
            return ::GetCursorPos(&at) && std::abs(at.x - target.x) <= 2 &&
                   std::abs(at.y - target.y) <= 2;
        },
        1000);
    INPUT press[2] = {};
    press[0].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].type = INPUT_MOUSE;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, press, sizeof(INPUT));
}

::testing::AssertionResult type_into(HWND field, const std::wstring& text) {
    if (field == nullptr) {
        return ::testing::AssertionFailure() << "no field to type into";
    }
    // Keys go to the foreground thread's focus, so they wait until that is
    // the field (a combo box's is in its edit part).
    const auto focused = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(0, &info) &&
               (info.hwndFocus == field || ::IsChild(field, info.hwndFocus));
    };
    // KEYBDINPUT, Remarks: a KEYEVENTF_UNICODE keystroke arrives as a
    // VK_PACKET key whose translation posts WM_CHAR with the unit in wScan,
    // turned into the code page for a window that is not Unicode. One call,
    // so no other input lands between the two halves of a surrogate pair.
    std::vector<INPUT> keystrokes;
    for (const wchar_t unit : text) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = static_cast<WORD>(unit);
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        keystrokes.push_back(input);
        input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        keystrokes.push_back(input);
    }
    // Where the click lands: the field itself once the dialog has settled
    // in its place.
    const auto under_the_click = [&] {
        RECT area{};
        ::GetWindowRect(field, &area);
        const HWND hit =
            ::WindowFromPoint({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
        return hit == field || ::IsChild(field, hit);
    };
    // Else a click. It takes the display server's long way, the keys the
    // queue's short one: a field that has the focus already is not clicked, and
    // after a click the keys wait until the focus has moved into the field,
    // so none go to the field before. Under Wine now and then a click goes
    // nowhere: as a person would, the test clicks and types again while the
    // field does not show the text. A field that drops characters shows them
    // dropped every time.
    // First as a person moves between the fields of a dialog: Tab, through
    // the dialog's tab order, while its window is the one in front.
    const auto focus_now = [] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(0, &info) ? info.hwndFocus : nullptr;
    };
    if (::GetAncestor(field, GA_ROOT) == ::GetForegroundWindow()) {
        for (int press = 0; press < 40 && !focused(); ++press) {
            const HWND before = focus_now();
            send_keys({VK_TAB});
            wait_until([&] { return focus_now() != before; }, 1000);
        }
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!focused()) {
            wait_until(under_the_click, 3000);
            click_window(field);
            if (!wait_until(focused, 3000)) {
                continue;
            }
        }
        send_keys({VK_END});
        send_chord({VK_SHIFT}, VK_HOME);
        if (!keystrokes.empty()) {
            ::SendInput(static_cast<UINT>(keystrokes.size()), keystrokes.data(), sizeof(INPUT));
        } else {
            send_keys({VK_DELETE});
        }
        if (wait_until([&] { return window_text_wide(field) == text; }, 3000)) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure()
           << "typed \"" << utf8_from_wide(text) << "\" three times, the field shows \""
           << utf8_from_wide(window_text_wide(field)) << "\"";
}

bool save_screenshot(const std::string& path) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height; // bottom-up, as .bmp files store it
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&info),
                                        DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (bitmap != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        ::GdiFlush();
        const DWORD stride = static_cast<DWORD>((width * 3 + 3) & ~3);
        const DWORD image_size = stride * static_cast<DWORD>(height);
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = file.bfOffBits + image_size;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&file), sizeof file);
        out.write(reinterpret_cast<const char*>(&info), sizeof info);
        out.write(static_cast<const char*>(bits), image_size);
        ok = out.good();
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return ok;
}

} // namespace e2e
