#include "basics/desktop.h"

#include "basics/system_library_win32.h"

#include <windows.h>

#include <mmsystem.h>
#include <shellapi.h>

#include <cstring>

namespace {

// A wave file begins "RIFF", four bytes of length, "WAVE". Checked here, at
// once, because PlaySound without waiting says nothing about a file it
// cannot play, and the box must know whether to rely on its own sound.
bool is_wave_file(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    char head[12] = {};
    DWORD read = 0;
    const bool whole = ReadFile(file, head, sizeof head, &read, nullptr) && read == sizeof head;
    CloseHandle(file);
    return whole && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}

using play_sound_t = BOOL(WINAPI*)(LPCSTR, HMODULE, DWORD);

BOOL play_sound_file(LPCSTR file, DWORD flags) {
    const auto play = system_function_as<play_sound_t>("winmm.dll", "PlaySoundA");
    return play != nullptr ? play(file, nullptr, flags) : FALSE;
}

// The sound starts a moment after it is asked for, from whichever message
// loop runs then (the expiry box's): a message box plays its own sound as it
// opens, and a sound of this process started before that would be cut off.
constexpr UINT sound_delay_ms = 150;
std::string pending_sound;
DWORD pending_flags = 0;
UINT_PTR pending_timer = 0;

void CALLBACK start_pending_sound(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (id != pending_timer) {
        return;
    }
    pending_timer = 0;
    play_sound_file(pending_sound.c_str(), pending_flags);
}

void cancel_pending_sound() {
    if (pending_timer != 0) {
        KillTimer(nullptr, pending_timer);
        pending_timer = 0;
    }
}

class win32_desktop_t final : public desktop_t {
  public:
    int message_box(const std::string& text, const std::string& caption, unsigned type) override {
        return MessageBoxA(nullptr, text.c_str(), caption.c_str(), type);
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
        if (!is_wave_file(wav_file)) {
            return false;
        }
        cancel_pending_sound();
        pending_sound = wav_file;
        pending_flags = SND_FILENAME | SND_ASYNC | SND_NODEFAULT | (loop ? SND_LOOP : 0);
        pending_timer = SetTimer(nullptr, 0, sound_delay_ms, &start_pending_sound);
        if (pending_timer == 0) {
            return play_sound_file(pending_sound.c_str(), pending_flags) != FALSE;
        }
        return true;
    }
    void stop_sound() override {
        cancel_pending_sound();
        // Nothing can play before the library is loaded.
        if (::GetModuleHandleA("winmm.dll") != nullptr) {
            play_sound_file(nullptr, 0);
        }
    }
};

} // namespace

desktop_t& platform_desktop() {
    static win32_desktop_t desktop;
    return desktop;
}
