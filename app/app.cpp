#include "app/app.h"

#include "app/main_dialog.h"
#include "app/single_instance.h"
#include "app/tray_desktop.h"
#include "settings/app_settings.h"
#include "timers/exit_save.h"

#include <commctrl.h>

CClockmongerApp theApp;

BEGIN_MESSAGE_MAP(CClockmongerApp, CWinApp)
ON_COMMAND(ID_HELP, &CClockmongerApp::OnHelp)
END_MESSAGE_MAP()

BOOL CClockmongerApp::InitInstance() {
    // Before anything reads or writes the settings file: a second program on
    // the same file only tells the running one and ends, leaving it alone.
    const std::string ini_full_path = full_path_of(app_settings.ini_path);
    const std::string instance = instance_name_of_full_path(ini_full_path);
    if (!claim_instance(instance)) {
        tell_running_instance(instance, 5000);
        return FALSE;
    }
    ::InitCommonControls();
    CWinApp::InitInstance();
    SetRegistryKey("Local AppWizard-Generated Applications");
    // Everything the program tells the user from here on, timer notices as
    // balloons included, goes through the tray's desktop.
    tray_desktop_t tray_desktop;
    set_desktop(&tray_desktop);
    {
        CClockmongerDlg dialog(nullptr);
        dialog.use_settings_file(ini_full_path, instance);
        m_pMainWnd = &dialog;
        // However the dialog ended, the settings are written back, with
        // what the user changed in the file meanwhile read in first. Menu
        // Exit has saved already, asking the user if it could not; every
        // other end (the installer, the update, a quit message from
        // outside) has nobody to ask, so nothing here shows a box.
        dialog.DoModal();
        // The quit message that ended the dialog is posted again for the
        // outer loop; it must not end anything the save below starts.
        MSG quit;
        while (::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        save_at_end();
        m_pMainWnd = nullptr;
    }
    set_desktop(nullptr);
    return FALSE;
}
