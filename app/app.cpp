#include "app/app.h"

#include "app/main_dialog.h"
#include "timers/timer_reload.h"

#include <commctrl.h>

CClockmongerApp theApp;

BEGIN_MESSAGE_MAP(CClockmongerApp, CWinApp)
ON_COMMAND(ID_HELP, &CClockmongerApp::OnHelp)
END_MESSAGE_MAP()

BOOL CClockmongerApp::InitInstance() {
    ::InitCommonControls();
    CWinApp::InitInstance();
    SetRegistryKey("Local AppWizard-Generated Applications");
    {
        CClockmongerDlg dialog(nullptr);
        m_pMainWnd = &dialog;
        // However the dialog ended, the settings are written back, with
        // what the user changed in the file meanwhile read in first.
        dialog.DoModal();
        // The quit message that ended the dialog is posted again for the
        // outer loop; left in the queue it would close at once the box that
        // tells of a failed save.
        MSG quit;
        while (::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        reload_timers_if_changed();
        save_timers();
        m_pMainWnd = nullptr;
    }
    return FALSE;
}
