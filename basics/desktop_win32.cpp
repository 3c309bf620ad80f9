#include "basics/desktop.h"

#include "basics/system_library_win32.h"
#include "basics/wave_file.h"
#include "basics/wide_text_win32.h"

#include <windows.h>

#include <commctrl.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using play_sound_t = BOOL(WINAPI*)(LPCSTR, HMODULE, DWORD);

BOOL play_sound_file(LPCSTR file, DWORD flags) {
    const auto play = system_function_as<play_sound_t>("winmm.dll", "PlaySoundA");
    return play != nullptr ? play(file, nullptr, flags) : FALSE;
}

void stop_playing() {
    // Nothing can play before the library is loaded.
    if (::GetModuleHandleA("winmm.dll") != nullptr) {
        play_sound_file(nullptr, 0);
    }
}

// The sound starts a moment after it is asked for: a message box plays its
// own sound as it opens, and a sound of this process started before that
// would be cut off.
constexpr DWORD sound_delay_ms = 150;

// The newest request is the one that plays: a later request or a stop makes
// an earlier one still being looked at play nothing. The lock keeps a
// request's check of that and its start of the sound from falling either
// side of a stop.
std::mutex sound_lock;
std::uint64_t newest_sound = 0;

// On a thread of its own: the file is read to check it, and reading a file
// can take as long as its share takes to answer, or to give up.
void play_once_checked(const std::string& file, DWORD flags, std::uint64_t request,
                       ULONGLONG start_at) {
    const bool plays = is_wave_file(file);
    const ULONGLONG now = ::GetTickCount64();
    if (now < start_at) {
        ::Sleep(static_cast<DWORD>(start_at - now));
    }
    const std::lock_guard<std::mutex> hold(sound_lock);
    if (request != newest_sound) {
        return;
    }
    if (plays) {
        play_sound_file(file.c_str(), flags);
    } else {
        // It takes the place of the sound before it all the same.
        stop_playing();
    }
}

// The task dialog comes from version 6 of the common controls, which the
// program's manifest asks for and the program has loaded before any box
// shows. A process without them (a test program without the manifest)
// gets the plain message box.
using task_dialog_t = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

task_dialog_t loaded_task_dialog() {
    const HMODULE controls = ::GetModuleHandleA("comctl32.dll");
    if (controls == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<task_dialog_t>(
        reinterpret_cast<void*>(::GetProcAddress(controls, "TaskDialogIndirect")));
}

PCWSTR task_dialog_icon(unsigned type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONINFORMATION:
        return TD_INFORMATION_ICON;
    case MB_ICONWARNING:
        return TD_WARNING_ICON;
    case MB_ICONERROR:
        return TD_ERROR_ICON;
    default:
        return nullptr;
    }
}

const wchar_t* const earlier_procedure = L"Clockmonger.BoxProcedure";

// Escape acts as OK. A task dialog without a Cancel button closes on Escape
// with IDCANCEL on Windows and ignores the key on Wine; both become a press
// of OK here, so every platform answers the same.
LRESULT CALLBACK escape_as_ok(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const auto earlier = reinterpret_cast<WNDPROC>(::GetPropW(window, earlier_procedure));
    if (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) {
        ::SendMessageW(window, TDM_CLICK_BUTTON, IDOK, 0);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        ::RemovePropW(window, earlier_procedure);
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(earlier));
    }
    return ::CallWindowProcW(earlier, window, message, wparam, lparam);
}

// A task dialog has no flag for staying on top, nor a sound of its own: both
// are given as it opens, as a message box of the same type has them.
HRESULT CALLBACK box_event(HWND window, UINT event, WPARAM, LPARAM, LONG_PTR data) {
    if (event != TDN_CREATED) {
        return S_OK;
    }
    const auto type = static_cast<unsigned>(data);
    if ((type & MB_TOPMOST) != 0) {
        ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    if ((type & MB_SETFOREGROUND) != 0) {
        ::SetForegroundWindow(window);
    }
    const LONG_PTR earlier = ::GetWindowLongPtrW(window, GWLP_WNDPROC);
    if (::SetPropW(window, earlier_procedure, reinterpret_cast<HANDLE>(earlier))) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&escape_as_ok));
    }
    ::MessageBeep(type & MB_ICONMASK);
    return S_OK;
}

class win32_desktop_t final : public desktop_t {
  public:
    int message_box(const std::string& text, const std::string& caption, unsigned type) override {
        return MessageBoxA(nullptr, text.c_str(), caption.c_str(), type);
    }
    int message_box_with_buttons(const std::string& text, const std::string& caption, unsigned type,
                                 const std::vector<box_button_t>& buttons) override {
        const task_dialog_t task_dialog = loaded_task_dialog();
        if (task_dialog == nullptr || buttons.empty()) {
            return message_box(text, caption, type);
        }
        const std::wstring wide_text = wide_from_program_text(text);
        const std::wstring wide_caption = wide_from_program_text(caption);
        std::vector<std::wstring> labels;
        labels.reserve(buttons.size());
        std::vector<TASKDIALOG_BUTTON> dialog_buttons;
        for (const box_button_t& button : buttons) {
            labels.push_back(wide_from_program_text(button.text));
            dialog_buttons.push_back({button.id, labels.back().c_str()});
        }
        TASKDIALOGCONFIG config{};
        config.cbSize = sizeof config;
        config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
        config.dwCommonButtons = TDCBF_OK_BUTTON;
        config.pszWindowTitle = wide_caption.c_str();
        config.pszMainIcon = task_dialog_icon(type);
        config.pszContent = wide_text.c_str();
        config.cButtons = static_cast<UINT>(dialog_buttons.size());
        config.pButtons = dialog_buttons.data();
        config.nDefaultButton = IDOK;
        config.pfCallback = &box_event;
        config.lpCallbackData = static_cast<LONG_PTR>(type);
        int pressed = IDOK;
        if (FAILED(task_dialog(&config, &pressed, nullptr, nullptr))) {
            return message_box(text, caption, type);
        }
        for (const box_button_t& button : buttons) {
            if (pressed == button.id) {
                return pressed;
            }
        }
        // OK, and the close box or a quit message ending the box.
        return IDOK;
    }
    void shell_execute(const std::string& file, const char* parameters, const char* directory,
                       int show) override {
        ShellExecuteA(nullptr, nullptr, file.c_str(), parameters, directory, show);
    }
    // Notices come from the tray icon, which only the application has; until
    // it installs its own desktop there is nowhere to show them.
    void show_notice(const std::string&) override {}
    void end_program() override { PostQuitMessage(0); }
    bool play_sound(const std::string& wav_file, bool loop) override {
        std::uint64_t request = 0;
        {
            const std::lock_guard<std::mutex> hold(sound_lock);
            request = ++newest_sound;
        }
        const DWORD flags = SND_FILENAME | SND_ASYNC | SND_NODEFAULT | (loop ? SND_LOOP : 0);
        const ULONGLONG start_at = ::GetTickCount64() + sound_delay_ms;
        try {
            std::thread(play_once_checked, wav_file, flags, request, start_at).detach();
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }
    void stop_sound() override {
        const std::lock_guard<std::mutex> hold(sound_lock);
        ++newest_sound;
        stop_playing();
    }
    void play_information_sound() override { ::MessageBeep(MB_ICONINFORMATION); }
};

} // namespace

desktop_t& platform_desktop() {
    static win32_desktop_t desktop;
    return desktop;
}
