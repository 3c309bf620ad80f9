// The main dialog: never seen, it owns the tray icon, the platform timers
// and the start-up order.
#pragma once

#include "gui/traydlg/tray_dialog.h"

// Posted to the main dialog at start-up to run the silent update check from
// its message loop.
constexpr UINT WM_START_UPDATE_CHECK = WM_APP + 1;

class CClockmongerDlg : public CQuernDlg {
  public:
    explicit CClockmongerDlg(CWnd* parent);
    ~CClockmongerDlg() override = default;

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // The cancel command (Esc, WM_CLOSE, the close box) must not end the
    // program: only a quit message or the OK command do.
    void OnCancel() override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    LRESULT OnPowerBroadcast(WPARAM event, LPARAM data);
    LRESULT OnStartUpdateCheck(WPARAM, LPARAM);

    HICON m_hIcon;

    DECLARE_MESSAGE_MAP()
};

// The one main dialog, from its initialisation on.
extern CClockmongerDlg* MainDialog;
