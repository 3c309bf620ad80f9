#include "app/quick_timer_dialog.h"

#include "app/resource.h"
#include "app/tray_placement.h"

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
    for (const std::string& recent : values.recent_times) {
        time_edit.AddString(recent);
    }
    time_edit.SetWindowText(values.time_text);
    message_edit.SetWindowText(values.message);
    name_edit.SetWindowText(values.name);
    program_edit.SetWindowText(values.program);
    save_check.SetCheck(values.save_timer ? BST_CHECKED : BST_UNCHECKED);
    // Opened from the tray, it must not hide behind other windows or in a
    // corner of the screen; the user types the duration straight away, and
    // typing replaces what is shown.
    centre_on_tray_monitor(m_hWnd);
    ShowWindow(SW_SHOWNORMAL);
    ::SetForegroundWindow(m_hWnd);
    ::SetFocus(time_edit.m_hWnd);
    time_edit.SetEditSel(0, -1);
    // The focus is set above.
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
    quick_timer_dialog_adapter() { running_flow = this; }
    ~quick_timer_dialog_adapter() override { running_flow = nullptr; }
    quick_timer_dialog_adapter(const quick_timer_dialog_adapter&) = delete;
    quick_timer_dialog_adapter& operator=(const quick_timer_dialog_adapter&) = delete;

    // The flow under way, if any: a second click while it runs comes here.
    static quick_timer_dialog_adapter* running_flow;

    // The dialog forward, if it is open (not while its question is shown).
    void bring_forward() {
        if (dialog.m_hWnd != nullptr && ::IsWindowVisible(dialog.m_hWnd)) {
            ::SetForegroundWindow(dialog.m_hWnd);
            ::SetFocus(dialog.time_edit.m_hWnd);
        }
    }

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

quick_timer_dialog_adapter* quick_timer_dialog_adapter::running_flow = nullptr;

} // namespace

void run_quick_timer() {
    // The dialog's loop handles tray clicks too; one flow at a time.
    if (quick_timer_dialog_adapter::running_flow != nullptr) {
        quick_timer_dialog_adapter::running_flow->bring_forward();
        return;
    }
    quick_timer_dialog_adapter adapter;
    run_quick_timer_flow(adapter);
}
