/*
 * Passes boxes, launching, sound and program end straight to platform_desktop(), with arguments
 * and results unchanged. Only show_notice takes another path, through MainDialog. The class keeps
 * no state: both the platform's desktop and the dialog are looked up anew at each call.
 */
#include "app/tray_desktop.h"

#include "app/main_dialog.h"
#include "identity/identity.h"

namespace {
constexpr UINT notice_timeout_ms = 5000;
}

int tray_desktop_t::message_box(const std::string& text, const std::string& caption,
                                unsigned type) {
    return platform_desktop().message_box(text, caption, type);
}

int tray_desktop_t::message_box_with_buttons(const std::string& text, const std::string& caption,
                                             unsigned type,
                                             const std::vector<box_button_t>& buttons) {
    return platform_desktop().message_box_with_buttons(text, caption, type, buttons);
}

void tray_desktop_t::shell_execute(const std::string& file, const char* parameters,
                                   const char* directory, int show) {
    platform_desktop().shell_execute(file, parameters, directory, show);
}

void tray_desktop_t::show_notice(const std::string& text) {
    // Tested at each call, so notices appear as soon as the dialog exists; one dropped earlier is
    // not kept for later, and the caller is not told.
    if (MainDialog != nullptr) {
        // The tip stays what it shows now: the time left while timers run.
        MainDialog->show_balloon(MainDialog->tray_tip(), text, AppTitle, notice_timeout_ms);
    }
}

void tray_desktop_t::end_program() {
    platform_desktop().end_program();
}

bool tray_desktop_t::play_sound(const std::string& wav_file, bool loop) {
    return platform_desktop().play_sound(wav_file, loop);
}

// Takes no file name: which sound is playing is not remembered here, so stopping it is left wholly
// to the platform's desktop.
void tray_desktop_t::stop_sound() {
    platform_desktop().stop_sound();
}

void tray_desktop_t::play_information_sound() {
    platform_desktop().play_information_sound();
}
