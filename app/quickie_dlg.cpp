/*
 * Moves five values between the dialog's public members and its controls by hand: OnInitDialog
 * fills the controls from them, and OnOK reads them back. DoDataExchange only binds each control
 * object to its resource id.
 */
#include "app/quickie_dlg.h"

#include "app/resource.h"

BEGIN_MESSAGE_MAP(CQuickieDlg, CDialog)
END_MESSAGE_MAP()

CQuickieDlg::CQuickieDlg(CWnd* parent) : CDialog(IDD_NEW_TIMER, parent) {}

void CQuickieDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_TIME, time_edit);
    DDX_Control(exchange, IDC_MESSAGE, message_edit);
    DDX_Control(exchange, IDC_NAME, name_edit);
    DDX_Control(exchange, IDC_SAVE, save_check);
    DDX_Control(exchange, IDC_PROGRAM, program_edit);
}

BOOL CQuickieDlg::OnInitDialog() {
    // The base call comes first because the control objects are used right after it and nothing
    // else here binds them.
    CDialog::OnInitDialog();
    time_edit.SetWindowText(time_text);
    message_edit.SetWindowText(message);
    name_edit.SetWindowText(name);
    program_edit.SetWindowText(program);
    save_check.SetCheck(save_timer ? BST_CHECKED : BST_UNCHECKED);
    // No control gets the focus of its own accord.
    return FALSE;
}

void CQuickieDlg::OnOK() {
    time_edit.GetWindowText(time_text);
    message_edit.GetWindowText(message);
    name_edit.GetWindowText(name);
    program_edit.GetWindowText(program);
    save_timer = save_check.GetCheck() == BST_CHECKED;
    CDialog::OnOK();
}
