// The main dialog: never seen, it owns the tray icon, the platform timers
// and the start-up order.
#pragma once

#include "app/folder_watch.h"
#include "basics/file_settle.h"
#include "gui/traydlg/tray_dialog.h"
#include "timers/command_line.h"

#include <string>

// Posted to the main dialog at start-up to run the silent update check from
// its message loop.
constexpr UINT WM_START_UPDATE_CHECK = WM_APP + 1;

// Posted by the folder watch when something in the settings file's folder
// changed.
inline constexpr UINT WM_SETTINGS_FOLDER_CHANGED = WM_APP + 3;

// Posted to itself at start-up to run the command the program was started
// with once the dialog is up.
inline constexpr UINT WM_RUN_START_COMMAND = WM_APP + 4;

class CClockmongerDlg : public CQuernDlg {
  public:
    explicit CClockmongerDlg(CWnd* parent);
    ~CClockmongerDlg() override = default;

    // The settings file's full path and instance name, as the start worked
    // them out to claim the file; without them the dialog works them out
    // itself.
    void use_settings_file(std::string full_path, std::string instance_name);
    // The command of the program's own command line, run once the running
    // timers are back and the icon shows, so its notices have a balloon.
    void run_at_start(command_t command);

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // The cancel command (Esc, WM_CLOSE, the close box) must not end the
    // program: only a quit message or the OK command do.
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    LRESULT OnPowerBroadcast(WPARAM event, LPARAM data);
    LRESULT OnTimeChange(WPARAM, LPARAM);
    LRESULT OnStartUpdateCheck(WPARAM, LPARAM);
    LRESULT OnSettingsFolderChanged(WPARAM, LPARAM);
    LRESULT OnAlreadyRunning(WPARAM, LPARAM);
    LRESULT OnRunStartCommand(WPARAM, LPARAM);
    LRESULT OnCopyData(WPARAM, LPARAM data);
    LRESULT OnEndSession(WPARAM ending, LPARAM);
    LRESULT OnHotKey(WPARAM id, LPARAM);
    LRESULT OnTaskbarLookChanged(WPARAM, LPARAM);
    void OnDestroy();

    HICON m_hIcon;

  private:
    // Hand edits of the settings file take effect by themselves: a change
    // in its folder starts a quiet time, and once the file has stayed
    // unchanged for it, a new version is reloaded as "Reload config" does.
    void watch_settings_file();
    void start_quiet_time();
    static void CALLBACK quiet_time_passed(HWND window, UINT, UINT_PTR id, DWORD);
    void settle_settings_file();

    std::string m_iniFullPath;
    std::string m_instanceName;
    command_t m_startCommand;
    folder_watch_t m_folderWatch;
    file_settle_t m_iniSettle;

    DECLARE_MESSAGE_MAP()
};

// The one main dialog, from its initialisation on.
extern CClockmongerDlg* MainDialog;
