#include "app/main_dialog.h"

#include "app/countdown_window.h"
#include "app/dialog_timer_ids.h"
#include "app/main_window_reach.h"
#include "app/new_timer_hotkey.h"
#include "app/quick_timer_dialog.h"
#include "app/resource.h"
#include "app/single_instance.h"
#include "app/text_icon.h"
#include "app/tray_face.h"
#include "app/tray_menu.h"
#include "app/tray_tip_ticker.h"
#include "basics/desktop.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/exit_save.h"
#include "timers/power_requests.h"
#include "timers/running_state.h"
#include "timers/running_state_recorder.h"
#include "timers/stopwatch.h"
#include "timers/timer_control.h"
#include "timers/timer_platform.h"
#include "timers/timer_platform_win32.h"
#include "timers/timer_reload.h"
#include "timers/timer_table.h"
#include "timers/tray_tip.h"
#include "update/update_check.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

CClockmongerDlg* MainDialog = nullptr;

BEGIN_MESSAGE_MAP(CClockmongerDlg, CQuernDlg)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_MESSAGE(WM_POWERBROADCAST, &CClockmongerDlg::OnPowerBroadcast)
ON_MESSAGE(WM_TIMECHANGE, &CClockmongerDlg::OnTimeChange)
ON_MESSAGE(WM_START_UPDATE_CHECK, &CClockmongerDlg::OnStartUpdateCheck)
ON_MESSAGE(WM_SETTINGS_FOLDER_CHANGED, &CClockmongerDlg::OnSettingsFolderChanged)
ON_MESSAGE(WM_ALREADY_RUNNING, &CClockmongerDlg::OnAlreadyRunning)
ON_MESSAGE(WM_RUN_START_COMMAND, &CClockmongerDlg::OnRunStartCommand)
ON_MESSAGE(WM_COPYDATA, &CClockmongerDlg::OnCopyData)
ON_MESSAGE(WM_ENDSESSION, &CClockmongerDlg::OnEndSession)
ON_MESSAGE(WM_HOTKEY, &CClockmongerDlg::OnHotKey)
ON_MESSAGE(WM_SETTINGCHANGE, &CClockmongerDlg::OnTaskbarLookChanged)
ON_MESSAGE(WM_SYSCOLORCHANGE, &CClockmongerDlg::OnTaskbarLookChanged)
ON_MESSAGE(WM_DISPLAYCHANGE, &CClockmongerDlg::OnTaskbarLookChanged)
ON_MESSAGE(WM_DPICHANGED, &CClockmongerDlg::OnTaskbarLookChanged)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CClockmongerDlg::CClockmongerDlg(CWnd* parent)
    : CQuernDlg(IDD_CLOCKMONGER_DIALOG, parent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {
    // The template names the class; it must exist before the window is made.
    register_main_window_class();
}

void CClockmongerDlg::use_settings_file(std::string full_path, std::string instance_name) {
    m_iniFullPath = std::move(full_path);
    m_instanceName = std::move(instance_name);
}

void CClockmongerDlg::run_at_start(command_t command) {
    m_startCommand = std::move(command);
}

void CClockmongerDlg::DoDataExchange(CDataExchange* exchange) {
    CQuernDlg::DoDataExchange(exchange);
}

BOOL CClockmongerDlg::OnInitDialog() {
    CQuernDlg::OnInitDialog();
    MainDialog = this;
    if (m_iniFullPath.empty()) {
        m_iniFullPath = full_path_of(app_settings.ini_path);
        m_instanceName = instance_name_of_full_path(m_iniFullPath);
    }
    // Marked first, so a second start finds this window even while the
    // update check below holds the thread; it is answered once the loop runs.
    mark_instance_window(m_hWnd, m_instanceName);
    let_messages_through(m_hWnd, {WM_COPYDATA, WM_ALREADY_RUNNING, exit_request_message()});
    m_hidden = true;

    // The timers arm their platform timers on this window from now on, and
    // its loop hands their expiries to the timer logic.
    set_timer_expiry_handler(&on_timer_expired);
    set_timer_window(m_hWnd);
    // Timers that keep the computer awake or wake it, from the first one
    // brought back on.
    start_power_requests();

    // Before the first read, so an edit made while it reads is not missed.
    watch_settings_file();
    // One load serves both the option and the timers: with thousands of
    // stored timers a second read of the file is felt at start.
    reload_timers();
    // Timers that ran when the program last ended come back now.
    const std::string running_state_problem =
        start_running_state(running_state_path(app_settings.ini_path));

    // Held before the icon shows, so the key works as soon as it does.
    const std::string hotkey_problem = hold_new_timer_hotkey(m_hWnd);

    // At the tray's own size; the face loads it again when that changes.
    const int tray_size = tray_icon_size();
    HICON tray_image = load_plain_tray_icon(tray_size);
    add_tray_icon(tray_tip_text(timers, current_stopwatch()), tray_image);
    // Only once the icon shows: nobody sees the hidden window's own icons
    // or its minimised state, and under Wine each of them costs the start
    // milliseconds.
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    ShowWindow(SW_MINIMIZE);
    start_tray_face(*this, tray_image, tray_size);
    start_tray_tip_ticker(*this);
    // After the tip's ticker, whose tick it shares.
    restore_countdown_window();
    register_tray_handler(WM_LBUTTONDOWN, &run_quick_timer);
    register_tray_handler(WM_RBUTTONDOWN, &show_tray_menu);
    // The keyboard on the focused icon: Enter or Space as a left click, the
    // menu key or Shift+F10 opens the menu beside the icon.
    register_tray_handler(NIN_KEYSELECT, &run_quick_timer);
    register_tray_handler(WM_CONTEXTMENU, &show_tray_menu_at_icon);
    // A balloon needs the icon.
    if (!running_state_problem.empty()) {
        desktop().show_notice(running_state_problem);
    }
    if (!hotkey_problem.empty()) {
        desktop().show_notice(hotkey_problem);
    }
    if (m_startCommand.kind != command_t::kind_t::none) {
        PostMessage(WM_RUN_START_COMMAND);
    }
    // The check waits for the network; the icon and the timers must not. It
    // starts once the dialog's own loop runs, and messages go on being
    // handled while it waits.
    if (app_settings.check_for_updates_at_startup) {
        PostMessage(WM_START_UPDATE_CHECK);
    }
    return TRUE;
}

void CClockmongerDlg::OnCancel() {}

LRESULT CClockmongerDlg::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
    const LRESULT result = CQuernDlg::WindowProc(message, wparam, lparam);
    // The restarted shell may have another size for icons; the base has
    // added the icon back with the face it showed.
    static const UINT taskbar_created = ::RegisterWindowMessageA("TaskbarCreated");
    if (message == taskbar_created) {
        refresh_tray_face(true);
    }
    // The installer or uninstaller replacing the program: an end from
    // outside, with nobody to ask (the application's end saves).
    if (message == exit_request_message()) {
        ::PostQuitMessage(0);
    }
    return result;
}

// The light or dark taskbar, high contrast and the display's scale are
// told to every top-level window; a time left is drawn again to match.
LRESULT CClockmongerDlg::OnTaskbarLookChanged(WPARAM, LPARAM) {
    refresh_tray_face(true);
    return 0;
}

void CClockmongerDlg::OnDestroy() {
    // A change waiting for its burst to end would go with the window's timers.
    record_running_timers_now();
    // Nothing counts once the program has ended: no sleep held off, no wake.
    stop_power_requests();
    release_new_timer_hotkey(m_hWnd);
    close_countdown_window();
    stop_tray_tip_ticker();
    stop_tray_face();
    m_folderWatch.stop();
    ::KillTimer(m_hWnd, settings_settle_timer_id);
    unmark_instance_window(m_hWnd, m_instanceName);
    CQuernDlg::OnDestroy();
}

void CClockmongerDlg::watch_settings_file() {
    // Without a watch (a folder that gives no notifications) "Reload config"
    // still does the job.
    m_folderWatch.start(folder_of(m_iniFullPath), m_hWnd, WM_SETTINGS_FOLDER_CHANGED);
    m_iniSettle.set_known(file_stamp(m_iniFullPath));
}

LRESULT CClockmongerDlg::OnSettingsFolderChanged(WPARAM, LPARAM) {
    m_folderWatch.taken();
    m_iniSettle.notified(file_stamp(m_iniFullPath));
    start_quiet_time();
    return 0;
}

void CClockmongerDlg::start_quiet_time() {
    // Setting it again while it runs starts it over: the quiet time counts
    // from the last change.
    ::SetTimer(m_hWnd, settings_settle_timer_id, settle_quiet_ms, &quiet_time_passed);
}

void CALLBACK CClockmongerDlg::quiet_time_passed(HWND window, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(window, id);
    if (MainDialog != nullptr && MainDialog->m_hWnd == window) {
        MainDialog->settle_settings_file();
    }
}

void CClockmongerDlg::settle_settings_file() {
    // An open tray menu holds the ids of the timers it lists; a reload would
    // take them away under the user's pointer.
    switch (m_iniSettle.quiet_passed(file_stamp(m_iniFullPath), tray_menu_open())) {
    case file_settle_t::verdict_t::wait:
        start_quiet_time();
        break;
    case file_settle_t::verdict_t::read:
        // Measured against what the program last read or wrote, not against
        // what it holds: after a save that failed, the timers it holds are
        // more than the file, and are kept for the next save. Its own saves
        // leave nothing to reload.
        reload_timers_if_changed();
        keep_new_timer_hotkey(m_hWnd);
        refresh_tray_face();
        break;
    case file_settle_t::verdict_t::keep:
        break;
    }
}

LRESULT CClockmongerDlg::OnHotKey(WPARAM id, LPARAM) {
    // As a left click on the icon does; an open New timer comes forward.
    if (id == new_timer_hotkey_id) {
        run_quick_timer();
    }
    return 0;
}

LRESULT CClockmongerDlg::OnAlreadyRunning(WPARAM, LPARAM) {
    show_balloon(tray_tip(), AppName + " is already running", AppTitle, 5000);
    return 0;
}

LRESULT CClockmongerDlg::OnRunStartCommand(WPARAM, LPARAM) {
    run_command(m_startCommand);
    m_startCommand = {};
    return 0;
}

// A later start's command line; the answer carries the command's exit code
// (single_instance.h). Anything else sent this way is not ours and gets
// FALSE, the answer of a window that does not handle the message.
LRESULT CClockmongerDlg::OnCopyData(WPARAM, LPARAM data) {
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(data);
    if (copy == nullptr || copy->dwData != command_line_data_tag) {
        return 0;
    }
    // The bytes are the sender's, valid only during this call and only to
    // read; the size is checked before anything is copied.
    if (copy->cbData > most_packed_bytes || (copy->cbData != 0 && copy->lpData == nullptr)) {
        desktop().show_notice("The command line handed over was too long to run.");
        return command_ran + command_refused;
    }
    const std::optional<std::vector<std::string>> words =
        unpack_arguments(std::string_view(static_cast<const char*>(copy->lpData), copy->cbData));
    if (!words) {
        desktop().show_notice("The command line handed over could not be read.");
        return command_ran + command_refused;
    }
    return command_ran + run_command(parse_command_line(*words)).exit_code;
}

// The question before it (WM_QUERYENDSESSION) keeps its default answer, yes:
// a shutdown is never held up by a box. Once the session really ends the
// process may be stopped as soon as this returns, with no quit message
// first, so the end's save happens here. An end for the program alone
// (ENDSESSION_CLOSEAPP: an installer replacing it through the Restart
// Manager) leaves the session running, and the program must end itself.
LRESULT CClockmongerDlg::OnEndSession(WPARAM ending, LPARAM how) {
    if (ending != FALSE) {
        record_running_timers_now();
        save_at_end();
        if ((static_cast<DWORD>(how) & ENDSESSION_CLOSEAPP) != 0) {
            ::PostQuitMessage(0);
        }
    }
    return 0;
}

void CClockmongerDlg::OnPaint() {
    if (!IsIconic()) {
        CQuernDlg::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    int icon_width = ::GetSystemMetrics(SM_CXICON);
    int icon_height = ::GetSystemMetrics(SM_CYICON);
    RECT client;
    GetClientRect(&client);
    int x = (client.right - client.left - icon_width + 1) / 2;
    int y = (client.bottom - client.top - icon_height + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CClockmongerDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

LRESULT CClockmongerDlg::OnStartUpdateCheck(WPARAM, LPARAM) {
    run_update_check(true);
    return 0;
}

// Sent to every top-level window when the system time is set, by the user
// or a time sync, and when the time zone changes.
LRESULT CClockmongerDlg::OnTimeChange(WPARAM, LPARAM) {
    on_clock_changed();
    return 0;
}

LRESULT CClockmongerDlg::OnPowerBroadcast(WPARAM event, LPARAM) {
    // Platform timers may be off after sleep or hibernation.
    if (event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND) {
        on_system_resumed();
    }
    return TRUE;
}
