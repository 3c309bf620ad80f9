#include "app/quick_timer_dialog.h"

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
    CDialog::OnInitDialog();
    time_edit.SetWindowText(values.time_text);
    message_edit.SetWindowText(values.message);
    name_edit.SetWindowText(values.name);
    program_edit.SetWindowText(values.program);
    save_check.SetCheck(values.save_timer ? BST_CHECKED : BST_UNCHECKED);
    // No control gets the focus of its own accord.
    return FALSE;
}

void CQuickieDlg::OnOK() {
    time_edit.GetWindowText(values.time_text);
    message_edit.GetWindowText(values.message);
    name_edit.GetWindowText(values.name);
    program_edit.GetWindowText(values.program);
    values.save_timer = save_check.GetCheck() == BST_CHECKED;
    CDialog::OnOK();
}

namespace {

// The flow's view of the dialog. One dialog object serves a whole run, so
// after the answer No it opens again with what was just typed.
class quick_timer_dialog_adapter final : public quick_timer_dialog_t {
  public:
    int run(quick_timer_values& values) override {
        dialog.values = values;
        if (dialog.DoModal() != IDOK) {
            // A quit message (-1) ends the flow like Cancel.
            return IDCANCEL;
        }
        values = dialog.values;
        return IDOK;
    }

  private:
    CQuickieDlg dialog;
};

} // namespace

void run_quick_timer() {
    quick_timer_dialog_adapter adapter;
    run_quick_timer_flow(adapter);
}
