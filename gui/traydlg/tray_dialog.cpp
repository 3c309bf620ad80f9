#include "gui/traydlg/tray_dialog.h"

#include "gui/traydlg/shell_notify.h"

namespace {

// The shell broadcasts this message when its taskbar is (re)created, for
// instance after the shell process has restarted; icons added before are
// gone by then.
UINT taskbar_created_message() {
    static const UINT message = ::RegisterWindowMessageA("TaskbarCreated");
    return message;
}

} // namespace

BEGIN_MESSAGE_MAP(CQuernDlg, CDialog)
ON_WM_SHOWWINDOW()
ON_WM_WINDOWPOSCHANGING()
ON_WM_DESTROY()
ON_MESSAGE(WM_TRAYICON, &CQuernDlg::OnTrayIcon)
END_MESSAGE_MAP()

CQuernDlg::CQuernDlg(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_hidden(false) {}

CQuernDlg::~CQuernDlg() = default;

void CQuernDlg::add_tray_icon(std::string tip, HICON icon) {
    // The shell runs with the user's ordinary rights; a program started with
    // more would not hear it come back without letting its message through.
    ::ChangeWindowMessageFilterEx(m_hWnd, taskbar_created_message(), MSGFLT_ALLOW, nullptr);
    m_trayTip = tip;
    m_trayIcon = icon;
    m_trayIconAdded = true;
    notify_icon(m_hWnd, NIM_ADD, icon, std::move(tip));
}

void CQuernDlg::set_tray_icon(HICON icon) {
    set_tray_icon_and_tip(icon, m_trayTip);
}

void CQuernDlg::set_tray_icon_and_tip(HICON icon, std::string tip) {
    if (icon == m_trayIcon && tip == m_trayTip) {
        return;
    }
    m_trayIcon = icon;
    m_trayTip = tip;
    if (m_trayIconAdded) {
        notify_icon(m_hWnd, NIM_MODIFY, icon, std::move(tip));
    }
}

void CQuernDlg::set_tray_tip(std::string tip) {
    if (tip == m_trayTip) {
        return;
    }
    m_trayTip = tip;
    if (m_trayIconAdded) {
        notify_icon(m_hWnd, NIM_MODIFY, nullptr, std::move(tip));
    }
}

bool CQuernDlg::show_balloon(std::string tip, std::string text, std::string title, UINT timeout) {
    // The icon got its version when it was added; without an icon the shell
    // refuses the balloon anyway.
    NOTIFYICONDATAA record{};
    record.cbSize = tray_record_size;
    record.hWnd = m_hWnd;
    copy_tray_text(record.szInfo, text);
    record.uTimeout = timeout;
    copy_tray_text(record.szInfoTitle, title);
    record.dwInfoFlags = NIIF_INFO;
    record.uFlags = NIF_INFO | NIF_MESSAGE | NIF_TIP | NIF_SHOWTIP;
    record.uCallbackMessage = WM_TRAYICON;
    copy_tray_text(record.szTip, tip);
    return shell_notify(NIM_MODIFY, &record) == 1;
}

void CQuernDlg::register_tray_handler(std::int64_t mouse_message, TrayHandler handler) {
    m_trayHandlers.emplace(mouse_message, handler);
}

LRESULT CQuernDlg::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
    // The message number is only known at run time, so it cannot stand in
    // the message map.
    if (message == taskbar_created_message() && m_trayIconAdded) {
        notify_icon(m_hWnd, NIM_ADD, m_trayIcon, m_trayTip);
        return 0;
    }
    return CDialog::WindowProc(message, wparam, lparam);
}

void CQuernDlg::OnShowWindow(BOOL show, UINT status) {
    if (show && m_hidden) {
        return;
    }
    CDialog::OnShowWindow(show, status);
}

void CQuernDlg::OnWindowPosChanging(WINDOWPOS* position) {
    if (m_hidden) {
        position->flags |= SWP_HIDEWINDOW;
        position->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
    }
    CDialog::OnWindowPosChanging(position);
}

void CQuernDlg::OnDestroy() {
    notify_icon(m_hWnd, NIM_DELETE, nullptr, std::nullopt);
    m_trayIconAdded = false;
    CDialog::OnDestroy();
}

bool CQuernDlg::tray_icon_place(RECT& place) const {
    return notify_icon_place(m_hWnd, place);
}

void CQuernDlg::return_tray_focus() {
    if (m_trayIconAdded) {
        focus_notification_area(m_hWnd);
    }
}

LRESULT CQuernDlg::OnTrayIcon(WPARAM, LPARAM lparam) {
    const auto message = static_cast<std::int64_t>(lparam);
    const bool mouse_echo = message == WM_CONTEXTMENU && m_lastTrayMessage == WM_RBUTTONUP;
    m_lastTrayMessage = message;
    if (mouse_echo) {
        return 0;
    }
    auto found = m_trayHandlers.find(message);
    if (found != m_trayHandlers.end() && found->second != nullptr) {
        found->second();
    }
    return 0;
}
