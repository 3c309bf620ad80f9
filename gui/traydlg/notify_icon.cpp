/*
 * Fills zeroed shell records for one icon per window and passes them to shell_notify; only the
 * rectangle query calls the system directly. Window handle and id 0 must match in every record, or
 * the shell would look for a different icon.
 */
#include "gui/traydlg/notify_icon.h"

#include "gui/traydlg/shell_notify.h"

void request_tray_version(HWND window) {
    NOTIFYICONDATAA record{};
    record.cbSize = tray_record_size;
    record.hWnd = window;
    // uID stays 0 from the zeroed record, matching the added icon.
    record.uFlags = 0;
    record.uVersion = NOTIFYICON_VERSION;
    shell_notify(NIM_SETVERSION, &record);
}

void notify_icon(HWND window, DWORD command, HICON icon, std::optional<std::string> tip) {

    NOTIFYICONDATAA record{};
    record.cbSize = tray_record_size;
    copy_tray_text(record.szTip, tip.value_or(std::string()));
    record.uFlags = NIF_MESSAGE | NIF_TIP | NIF_SHOWTIP;
    if (command == NIM_ADD && icon == nullptr) {
        icon = ::LoadIconA(nullptr, IDI_APPLICATION);
    }
    // Without NIF_ICON the shell keeps the present picture, so a NIM_MODIFY with a null icon, as
    // set_tray_tip sends, leaves it alone.
    if (icon != nullptr) {
        record.hIcon = icon;
        record.uFlags |= NIF_ICON;
    }
    record.hWnd = window;
    record.uCallbackMessage = WM_TRAYICON;
    record.uID = 0;
    shell_notify(command, &record);
    // The version belongs to the icon: asked for each time it is added,
    // once it exists, and kept by the shell through its changes.
    if (command == NIM_ADD) {
        request_tray_version(window);
    }
}

void focus_notification_area(HWND window) {
    NOTIFYICONDATAA record{};
    record.cbSize = tray_record_size;
    record.hWnd = window;
    record.uID = 0;
    shell_notify(NIM_SETFOCUS, &record);
}

bool notify_icon_place(HWND window, RECT& place) {
    NOTIFYICONIDENTIFIER icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = window;
    icon.uID = 0;
    return SUCCEEDED(::Shell_NotifyIconGetRect(&icon, &place));
}
