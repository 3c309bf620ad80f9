/*
 * Keeps one system-wide hotkey in step with the settings text. Holding compares the trimmed text
 * with the one last acted on, releases the old key, then parses, screens and registers the new
 * one, returning a problem text or an empty string. Two file-level variables carry the state
 * between calls: that text, and whether Windows granted the key.
 */
#include "app/new_timer_hotkey.h"

#include "basics/desktop.h"
#include "basics/hotkey_text.h"
#include "basics/text.h"
#include "identity/identity.h"
#include "settings/app_settings.h"

#include <string>

namespace {

// The text last acted on, whether or not it could be held.
std::string kept_text;
bool held = false;

} // namespace

std::string hold_new_timer_hotkey(HWND window) {
    const std::string text = trim(app_settings.new_timer_hotkey.value_or(""));
    if (text == kept_text) {
        return {};
    }
    // The release must come before the new text is stored, because it clears kept_text; the other
    // way round, a refused key would be reported again at every reload.
    release_new_timer_hotkey(window);
    kept_text = text;
    if (text.empty()) {
        return {};
    }
    const auto hotkey = read_hotkey(text);
    if (!hotkey) {
        return "NewTimerHotkey=" + text + " is no key " + AppName +
               " can use, so no key opens New timer. Write it as Ctrl+Alt+T: Ctrl, Alt, Shift "
               "or Win, and a key.";
    }
    const std::string choose_another =
        " Choose another key for NewTimerHotkey in " + AppName + ".ini.";
    if (hotkey_kept_by_windows(*hotkey)) {
        return "NewTimerHotkey=" + text +
               " cannot open New timer: Windows keeps F12 for debuggers, with or without Ctrl, "
               "Alt, Shift or Win." +
               choose_another;
    }
    // Held down, a key repeats; one New timer is enough.
    held = ::RegisterHotKey(window, new_timer_hotkey_id, hotkey->modifiers | MOD_NOREPEAT,
                            hotkey->key) != FALSE;
    if (!held && (hotkey->modifiers & hotkey_win) != 0) {
        // The shell holds many Win combinations itself, and says so no
        // differently than another program would.
        return text + " may be kept by Windows for itself, so it does not open New timer." +
               choose_another;
    }
    if (!held) {
        return text + " is in use by another program, so it does not open New timer." +
               choose_another;
    }
    return {};
}

void keep_new_timer_hotkey(HWND window) {
    const std::string problem = hold_new_timer_hotkey(window);
    if (!problem.empty()) {
        desktop().show_notice(problem);
    }
}

void release_new_timer_hotkey(HWND window) {
    // Only a granted key is unregistered, but the text is cleared either way, so holding the same
    // text afterwards tries again.
    if (held) {
        ::UnregisterHotKey(window, new_timer_hotkey_id);
        held = false;
    }
    kept_text.clear();
}
