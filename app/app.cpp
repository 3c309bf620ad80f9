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
        reload_timers_if_changed();
        save_timers();
        m_pMainWnd = nullptr;
    }
    return FALSE;
}
