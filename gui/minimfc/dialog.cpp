#include "gui/minimfc/dialog.h"

#include "basics/message_wait_win32.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

INT_PTR CALLBACK CDialog::dialog_proc(HWND window, UINT message, WPARAM, LPARAM lparam) {
    // Only the first message the dialog manager hands over is taken here:
    // from WM_INITDIALOG on, the window procedure itself is the object's, and
    // this procedure is reached only as the default processing.
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    auto* dialog = reinterpret_cast<CDialog*>(lparam);
    dialog->SubclassWindow(window);
    return dialog->OnInitDialog();
}

INT_PTR CDialog::DoModal() {
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(m_nIDHelp), MAKEINTRESOURCEA(5));
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    auto* dialog_template =
        loaded != nullptr ? static_cast<LPCDLGTEMPLATEW>(::LockResource(loaded)) : nullptr;
    if (dialog_template == nullptr) {
        return -1;
    }
    HWND parent = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    m_ending = false;
    m_result = -1;
    if (parent != nullptr) {
        ::EnableWindow(parent, FALSE);
    }
    // A Unicode dialog, so its controls take every typed character whole.
    HWND window = ::CreateDialogIndirectParamW(module, dialog_template, parent, &dialog_proc,
                                               reinterpret_cast<LPARAM>(this));
    if (window != nullptr) {
        run_modal_loop();
        if (m_hWnd != nullptr) {
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE |
                               SWP_NOZORDER);
            ::DestroyWindow(m_hWnd);
        }
    }
    if (parent != nullptr) {
        ::EnableWindow(parent, TRUE);
        ::SetActiveWindow(parent);
    }
    return m_result;
}

void CDialog::run_modal_loop() {
    bool shown = false;
    MSG message;
    while (!m_ending && m_hWnd != nullptr) {
        // The window is shown the first time the loop has nothing to do, so
        // the initialisation's own messages are handled while it is unseen.
        if (!shown && !::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            shown = true;
            if (shown_by_modal_loop()) {
                ShowWindow(SW_SHOWNORMAL);
            }
            continue;
        }
        BOOL got = get_message_serving_handles(message);
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            m_result = -1;
            return;
        }
        if (got < 0) {
            return;
        }
        // The W forms throughout: an A form would turn each typed UTF-16
        // unit into the code page on its way, and a surrogate half or a
        // character outside the code page would arrive as "?".
        if (!::IsDialogMessageW(m_hWnd, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ending = true;
    // Wakes the loop in case nothing else is queued.
    if (m_hWnd != nullptr) {
        PostMessage(WM_NULL);
    }
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}
