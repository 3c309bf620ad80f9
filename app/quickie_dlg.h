// The "New timer" dialog: shows five values and, on OK, hands back what the
// user typed. It validates nothing; the flow that runs it decides.
#pragma once

#include "minimfc/minimfc.h"

#include <string>

class CQuickieDlg : public CDialog {
  public:
    explicit CQuickieDlg(CWnd* parent = nullptr);
    ~CQuickieDlg() override = default;

    // Only reach the controls; the values below are moved by hand.
    CEdit time_edit;
    CEdit message_edit;
    CEdit name_edit;
    CEdit program_edit;
    CButton save_check;

    // Set before DoModal; OK writes the input back, Cancel leaves them.
    std::string time_text;
    std::string message;
    std::string name;
    std::string program;
    bool save_timer = false;

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
};
