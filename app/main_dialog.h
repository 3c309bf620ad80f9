// The main dialog: never seen, it owns the tray icon, the platform timers
// and the start-up order.
#pragma once

#include "gui/traydlg/tray_dialog.h"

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

    HICON m_hIcon;

    DECLARE_MESSAGE_MAP()
};

// The one main dialog, from its initialisation on.
extern CClockmongerDlg* MainDialog;
