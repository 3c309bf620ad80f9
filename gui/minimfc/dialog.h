// Modal dialogs made from a dialog template in the program's resources.
#pragma once

#include "gui/minimfc/wnd.h"

class CDialog : public CWnd {
  public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Creates the window from the template, runs the modal loop until
    // EndDialog or a quit message, then destroys the window. Returns the
    // EndDialog result, or -1 when a quit message or a failure ended it (the
    // quit message is posted again for the loops outside). May be called
    // again on the same object once it has returned.
    virtual INT_PTR DoModal();

    // Ends the modal loop with this result once the current message is done.
    void EndDialog(int result);

    // Runs DoDataExchange: save true moves values from the controls.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

  protected:
    // Called once the window and its controls exist; binds the controls.
    // TRUE lets the system put the focus on the first control.
    virtual BOOL OnInitDialog();
    // The OK command: UpdateData(TRUE), then EndDialog(IDOK).
    virtual void OnOK();
    // The cancel command (Esc, close box, WM_CLOSE, a Cancel button):
    // EndDialog(IDCANCEL).
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* exchange);
    // Whether the modal loop shows the window once the initialisation's
    // messages are done. A dialog that stays hidden says no: showing it
    // would activate it, and activation loads the input method and COM
    // libraries for a window nobody sees.
    virtual bool shown_by_modal_loop() const { return true; }

    UINT m_nIDHelp;

    DECLARE_MESSAGE_MAP()

  private:
    static INT_PTR CALLBACK dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void run_modal_loop();

    CWnd* m_pParentWnd;
    bool m_ending = false;
    INT_PTR m_result = -1;
};
