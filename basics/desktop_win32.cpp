#include "basics/desktop.h"

#include "basics/system_library_win32.h"
#include "basics/wave_file.h"

#include <windows.h>

#include <mmsystem.h>
#include <shellapi.h>

#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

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
};

} // namespace

desktop_t& platform_desktop() {
    static win32_desktop_t desktop;
    return desktop;
}
