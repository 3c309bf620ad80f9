// The dialog base of a program that lives in the notification area: it owns
// one tray icon, shows balloons from it, routes the icon's mouse and
// keyboard messages to registered handlers and can keep its window from
// ever showing.
#pragma once

#include "gui/minimfc/minimfc.h"
#include "gui/traydlg/notify_icon.h"

#include <cstdint>
#include <map>
#include <string>

// A tray handler reaches the program through its globals.
using TrayHandler = void (*)();

class CQuernDlg : public CDialog {
  public:
    CQuernDlg(UINT templateId, CWnd* parent);
    ~CQuernDlg() override;

    // Adds the icon for this window; a null icon shows the system's default
    // application icon. Called once, after the window exists.
    void add_tray_icon(std::string tip, HICON icon);

    // Changes the icon's picture; the same icon as now sends nothing. The
    // caller keeps the icon alive while it is the current one: it is also
    // the one added again when the shell restarts.
    void set_tray_icon(HICON icon);
    // Both in one call to the shell, for a picture that changes with the tip.
    void set_tray_icon_and_tip(HICON icon, std::string tip);

    // Changes the icon's tip; a tip equal to the current one sends nothing.
    // Kept for adding the icon again when the shell restarts.
    void set_tray_tip(std::string tip);
    const std::string& tray_tip() const { return m_trayTip; }

    // A balloon from the existing icon, which also sets its tip. True exactly
    // when the shell accepted it (false, for one, while there is no icon).
    bool show_balloon(std::string tip, std::string text, std::string title, UINT timeout);

    // The handler for a message of the icon (compared with the whole lParam
    // of WM_TRAYICON). The first registration for a message wins. Besides
    // the mouse's messages, the shell sends two for the keyboard on the
    // focused icon: NIN_KEYSELECT for Enter or Space and WM_CONTEXTMENU for
    // the menu key or Shift+F10. It also sends WM_CONTEXTMENU right after a
    // right button's release on the icon; that one is the mouse's and is not
    // routed, so a right click never reaches both a button's handler and
    // the keyboard's.
    void register_tray_handler(std::int64_t mouse_message, TrayHandler handler);

    // The icon's place on the screen; false when the shell does not tell it.
    bool tray_icon_place(RECT& place) const;

    // Gives the keyboard focus back to the notification area, as the shell
    // asks once a menu opened from the keyboard is done with.
    void return_tray_focus();

    // While true the window is never shown, whoever asks.
    bool m_hidden;

  protected:
    std::map<std::int64_t, TrayHandler> m_trayHandlers;

    LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
    bool shown_by_modal_loop() const override { return !m_hidden; }

    void OnShowWindow(BOOL show, UINT status);
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnDestroy();
    LRESULT OnTrayIcon(WPARAM wparam, LPARAM lparam);

    DECLARE_MESSAGE_MAP()

  private:
    // What the icon was added with, to add it again when the shell restarts.
    bool m_trayIconAdded = false;
    // The icon's message before the one being routed.
    std::int64_t m_lastTrayMessage = 0;
    std::string m_trayTip;
    HICON m_trayIcon = nullptr;
};
