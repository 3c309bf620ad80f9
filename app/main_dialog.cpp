#include "app/main_dialog.h"

#include "identity/identity.h"
#include "app/quick_timer_dialog.h"
#include "app/resource.h"
#include "app/tray_menu.h"
#include "settings/app_settings.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"
#include "timers/timer_platform_win32.h"
#include "update/update_check.h"

CClockmongerDlg* MainDialog = nullptr;

namespace {

void show_timer_notice(const std::string& text) {
    if (MainDialog != nullptr) {
        MainDialog->show_balloon(AppName, text, AppTitle, 5000);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CClockmongerDlg, CQuernDlg)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_MESSAGE(WM_POWERBROADCAST, &CClockmongerDlg::OnPowerBroadcast)
END_MESSAGE_MAP()

CClockmongerDlg::CClockmongerDlg(CWnd* parent)
    : CQuernDlg(IDD_CLOCKMONGER_DIALOG, parent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {}

void CClockmongerDlg::DoDataExchange(CDataExchange* exchange) {
    CQuernDlg::DoDataExchange(exchange);
}

BOOL CClockmongerDlg::OnInitDialog() {
    CQuernDlg::OnInitDialog();
    MainDialog = this;
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_hidden = true;
    ShowWindow(SW_MINIMIZE);

    // The timers arm their platform timers on this window from now on.
    install_win32_timer_platform(m_hWnd, &show_timer_notice);

    app_settings.load();
    if (app_settings.check_for_updates_at_startup) {
        run_update_check(true);
    }
    reload_timers();

    // The size the shell draws tray icons at, which grows with the display
    // scale; the icon holds an image drawn for each common one. Not shared:
    // the shared cache may hand back the window icon's larger image loaded
    // above, whatever size is asked for. It lives as long as the process.
    auto* tray_image = static_cast<HICON>(::LoadImageA(
        ::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON,
        ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    add_tray_icon(AppName, tray_image);
    register_tray_handler(WM_LBUTTONDOWN, &run_quick_timer);
    register_tray_handler(WM_RBUTTONDOWN, &show_tray_menu);
    return TRUE;
}

void CClockmongerDlg::OnCancel() {}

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

LRESULT CClockmongerDlg::OnPowerBroadcast(WPARAM event, LPARAM) {
    // Platform timers may be off after sleep or hibernation.
    if (event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND) {
        on_system_resumed();
    }
    return TRUE;
}
