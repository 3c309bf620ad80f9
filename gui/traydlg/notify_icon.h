// The tray icon records: one icon per window, identified by (window, 0),
// whose mouse events come back to the window as WM_TRAYICON.
#pragma once

#include "basics/utf8.h"

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <string_view>

// The message the shell sends for events on the icon: wParam is the icon's
// id (0), lParam the mouse message.
inline constexpr UINT WM_TRAYICON = 31416;

// The record size the program always hands over: the version-2 layout, which
// every shell since that version accepts with balloons and version requests.
inline constexpr DWORD tray_record_size = NOTIFYICONDATAA_V2_SIZE;
// The sizes the 64-bit shell expects; a 32-bit build has smaller ones.
static_assert(sizeof(void*) != 8 ||
              (NOTIFYICONDATAA_V2_SIZE == 504 && sizeof(NOTIFYICONDATAA) == 528));

// Copies text byte for byte into a fixed shell field, cut to the field's
// size less one so the terminating zero always fits, and cut before a
// character that would not fit whole.
template <size_t N> void copy_tray_text(char (&field)[N], const std::string& text) {
    const std::string_view kept = cut_at_character(text, N - 1);
    kept.copy(field, kept.size());
    field[kept.size()] = '\0';
}

// Asks the shell for the version-3 behaviour for the window's icon.
void request_tray_version(HWND window);

// Sends the command (NIM_ADD, NIM_MODIFY or NIM_DELETE) for the window's
// icon with the tip; a NIM_ADD is followed by the version request, which the
// shell keeps for the icon, so a change costs one call. A NIM_ADD without an
// icon shows the system's default application icon. Failures are ignored.
void notify_icon(HWND window, DWORD command, HICON icon, std::optional<std::string> tip);

// Hands the keyboard focus back to the notification area (NIM_SETFOCUS).
void focus_notification_area(HWND window);

// The screen rectangle of the window's icon, asked of the shell
// (Shell_NotifyIconGetRect, Windows 7 on); false when it does not tell.
bool notify_icon_place(HWND window, RECT& place);
