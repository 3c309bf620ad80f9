#include "app/tray_menu.h"

#include "app/countdown_window.h"
#include "app/new_timer_hotkey.h"
#include "app/quick_timer_dialog.h"
#include "app/resource.h"
#include "app/start_with_windows.h"
#include "app/timers_window.h"
#include "app/tray_face.h"
#include "basics/desktop.h"
#include "gui/minimfc/minimfc.h"
#include "gui/minimfc/window_text.h"
#include "gui/traydlg/tray_dialog.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/exit_save.h"
#include "timers/stopwatch.h"
#include "timers/stopwatch_text.h"
#include "timers/timer_control.h"
#include "timers/timer_menu_items.h"
#include "timers/timer_reload.h"
#include "timers/timer_table.h"
#include "update/update_check.h"

#include <vector>

namespace {

bool menu_is_open = false;
// The pause and resume items of the menu built last, by command id less
// first_pause_command_id. Kept from the build, not worked out again at the
// choice: timers may fire or start while the menu is open, and a choice must
// still reach the timer its item named.
std::vector<pause_menu_item> pause_items;

HWND main_window() {
    CWinApp* application = AfxGetApp();
    if (application == nullptr || application->m_pMainWnd == nullptr) {
        return nullptr;
    }
    return application->m_pMainWnd->m_hWnd;
}

// The dialog that owns the tray icon: the program's main window.
CQuernDlg* tray_owner() {
    CWinApp* application = AfxGetApp();
    return application != nullptr ? dynamic_cast<CQuernDlg*>(application->m_pMainWnd) : nullptr;
}

HMENU fill_timers_popup(TimerTable& table) {
    HMENU timers_popup = ::CreatePopupMenu();
    table.purge_temporary();
    const std::vector<timer_menu_item> shown = timer_menu_items(table, app_settings);
    for (const timer_menu_item& item : shown) {
        const UINT flags = MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED);
        append_menu_text(timers_popup, flags, static_cast<UINT_PTR>(item.command_id), item.text);
    }
    pause_items = pause_menu_items(table, shown);
    if (!pause_items.empty()) {
        ::AppendMenuA(timers_popup, MF_SEPARATOR, 0, nullptr);
    }
    for (const pause_menu_item& item : pause_items) {
        append_menu_text(timers_popup, MF_STRING, static_cast<UINT_PTR>(item.command_id),
                         item.text);
    }
    return timers_popup;
}

} // namespace

HMENU build_tray_menu(TimerTable& table) {
    HMENU loaded = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_TRAY_MENU));
    HMENU timers_popup = fill_timers_popup(table);
    HMENU main_popup = ::GetSubMenu(loaded, 0);
    // From here on the loaded menu owns the timers popup.
    ::ModifyMenuA(main_popup, ID_TIMERS, MF_BYCOMMAND | MF_POPUP | MF_STRING,
                  reinterpret_cast<UINT_PTR>(timers_popup), "Timers");
    ::ModifyMenuA(main_popup, ID_HOMEPAGE, MF_BYCOMMAND | MF_STRING, ID_HOMEPAGE, AppTitle.c_str());
    ::CheckMenuItem(main_popup, ID_START_WITH_WINDOWS,
                    MF_BYCOMMAND | (starts_with_windows() ? MF_CHECKED : MF_UNCHECKED));
    if (stopwatch_running()) {
        ::ModifyMenuA(main_popup, ID_STOPWATCH, MF_BYCOMMAND | MF_STRING, ID_STOPWATCH,
                      stopwatch_menu_text(stopwatch_elapsed_ms()).c_str());
    }
    ::CheckMenuItem(main_popup, ID_COUNTDOWN_WINDOW,
                    MF_BYCOMMAND | (countdown_window_shown() ? MF_CHECKED : MF_UNCHECKED));
    return loaded;
}

void run_tray_command(UINT_PTR command_id) {
    if (command_id >= TimerTable::first_id) {
        toggle_timer(static_cast<std::uint64_t>(command_id));
        return;
    }
    if (command_id >= first_pause_command_id &&
        command_id - first_pause_command_id < pause_items.size()) {
        const pause_menu_item item = pause_items[command_id - first_pause_command_id];
        if (item.pauses) {
            pause_timer(item.timer_id);
        } else {
            resume_timer(item.timer_id);
        }
        return;
    }
    switch (command_id) {
    case ID_HOMEPAGE:
        desktop().shell_execute(HomepageUrl, "", nullptr, SW_SHOWNORMAL);
        break;
    case ID_EXIT:
        // Saved first, while the user is there to answer if it fails;
        // Cancel there keeps the program running.
        if (save_for_exit()) {
            ::PostQuitMessage(0);
        }
        break;
    case ID_NEW_TIMER:
        run_quick_timer();
        break;
    case ID_EDIT_INI:
        // Saved edits take effect by themselves once the file has settled
        // (see the main dialog); nothing is reloaded here.
        desktop().shell_execute(app_settings.ini_path, nullptr, "", SW_SHOW);
        break;
    case ID_RELOAD_CONFIG:
        reload_timers();
        keep_new_timer_hotkey(main_window());
        refresh_tray_face();
        break;
    case ID_MANAGE_TIMERS:
        run_timers_window();
        break;
    case ID_STOPWATCH:
        // The item said what it does: a running stopwatch stops, telling its
        // time, and a fresh one starts from 0:00.
        if (!stop_stopwatch()) {
            start_stopwatch();
        }
        break;
    case ID_COUNTDOWN_WINDOW:
        toggle_countdown_window();
        break;
    case ID_CHECK_FOR_UPDATES:
        run_update_check(false);
        break;
    case ID_START_WITH_WINDOWS:
        toggle_start_with_windows();
        break;
    default:
        break;
    }
}

bool tray_menu_open() {
    return menu_is_open;
}

namespace {

// Tracks the menu at where, kept clear of the rectangle to avoid when one is
// given, and carries out the choice; the command chosen, 0 when dismissed.
UINT_PTR track_tray_menu(POINT where, const RECT* avoid) {
    HMENU loaded = build_tray_menu(timers);
    HWND owner = main_window();
    // Without the foreground the menu would not close on a click elsewhere.
    ::SetForegroundWindow(owner);
    const UINT flags =
        TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD;
    TPMPARAMS clear_of{};
    clear_of.cbSize = sizeof clear_of;
    if (avoid != nullptr) {
        clear_of.rcExclude = *avoid;
    }
    menu_is_open = true;
    const BOOL chosen = ::TrackPopupMenuEx(::GetSubMenu(loaded, 0), flags, where.x, where.y, owner,
                                           avoid != nullptr ? &clear_of : nullptr);
    menu_is_open = false;
    // A menu tracked for a window in the foreground needs the switch a
    // posted message brings, or the next one may close as it opens, or stay
    // open when the user clicks elsewhere.
    ::PostMessageA(owner, WM_NULL, 0, 0);
    run_tray_command(static_cast<UINT_PTR>(chosen));
    ::DestroyMenu(loaded);
    return static_cast<UINT_PTR>(chosen);
}

} // namespace

void show_tray_menu() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    track_tray_menu(cursor, nullptr);
}

void show_tray_menu_at_icon() {
    CQuernDlg* owner = tray_owner();
    RECT icon{};
    if (owner == nullptr || !owner->tray_icon_place(icon)) {
        // The shell keeps the icon's place to itself: the pointer's place
        // is the next best.
        show_tray_menu();
        return;
    }
    // Opened beside the icon, never over it, on whichever side has room.
    if (track_tray_menu(POINT{icon.left, icon.top}, &icon) == 0) {
        owner->return_tray_focus();
    }
}
