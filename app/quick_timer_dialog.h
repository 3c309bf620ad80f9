// The "New timer" dialog: shows a quick timer's values and, on OK, hands
// back what the user typed. It validates nothing; the flow that runs it
// decides.
#pragma once

#include "gui/minimfc/minimfc.h"
#include "timers/quick_timer.h"

#include <string>

class CQuickieDlg : public CDialog {
  public:
    explicit CQuickieDlg(CWnd* parent = nullptr);
    ~CQuickieDlg() override = default;

    // Only reach the controls; the values below are moved by hand.
    // An edit field with a drop-down of the recent times.
    CComboBox time_edit;
    CEdit message_edit;
    CEdit name_edit;
    CEdit program_edit;
    CButton save_check;

    // Set before DoModal; OK writes the input back, Cancel leaves them.
    quick_timer_values values;

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
};

// Asks for a quick timer in the "New timer" dialog, confirms it, starts it
// and stores it when asked to. Behind a left click on the tray icon and the
// tray menu's "New timer". While a run is under way, another call brings
// its dialog forward instead of opening a second one.
void run_quick_timer();
