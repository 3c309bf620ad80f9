#include "app/app.h"

#include "app/com_library.h"
#include "app/main_dialog.h"
#include "app/single_instance.h"
#include "app/tray_desktop.h"
#include "basics/wide_text_win32.h"
#include "settings/app_settings.h"
#include "timers/command_line.h"
#include "timers/exit_save.h"

#include <commctrl.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

CClockmongerApp theApp;

namespace {

// The words after the program's name, split by the system's own rules
// (quotes, backslashes) and in the code page the program works in.
std::vector<std::string> command_line_words() {
    std::vector<std::string> words;
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return words;
    }
    for (int i = 1; i < count; ++i) {
        words.push_back(program_text_from_wide(wide[i]));
    }
    ::LocalFree(wide);
    return words;
}

// How long a later start waits for the running program's window to appear,
// and then for it to run the command: it runs on the program's GUI thread,
// which a box or the update check may hold for a while.
constexpr DWORD window_wait_ms = 5000;
constexpr UINT answer_wait_ms = 30000;

} // namespace

BEGIN_MESSAGE_MAP(CClockmongerApp, CWinApp)
ON_COMMAND(ID_HELP, &CClockmongerApp::OnHelp)
END_MESSAGE_MAP()

BOOL CClockmongerApp::InitInstance() {
    // Before anything reads or writes the settings file: a second program on
    // the same file only tells the running one (or hands it its command
    // line) and ends, leaving the file alone.
    const std::string ini_full_path = full_path_of(app_settings.ini_path);
    const std::string instance = instance_name_of_full_path(ini_full_path);
    const std::vector<std::string> words = command_line_words();
    if (!claim_instance(instance)) {
        if (words.empty()) {
            tell_running_instance(instance, window_wait_ms);
            return FALSE;
        }
        // The running program owns the timers: it runs the command and its
        // answer is this process's exit code. Not reached, or not taken: 1,
        // which no command answers.
        const std::optional<LRESULT> answer = send_to_running_instance(
            instance, command_line_data_tag, pack_arguments(words), window_wait_ms, answer_wait_ms);
        m_exitCode = answer && *answer >= command_ran ? static_cast<int>(*answer - command_ran)
                                                      : command_unreachable;
        return FALSE;
    }
    ::InitCommonControls();
    // For the program's whole life on this thread, before anything opens a
    // document or a web address.
    gui_thread_com_t com;
    CWinApp::InitInstance();
    SetRegistryKey("Local AppWizard-Generated Applications");
    // Everything the program tells the user from here on, timer notices as
    // balloons included, goes through the tray's desktop.
    tray_desktop_t tray_desktop;
    set_desktop(&tray_desktop);
    {
        CClockmongerDlg dialog(nullptr);
        dialog.use_settings_file(ini_full_path, instance);
        dialog.run_at_start(parse_command_line(words));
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
        while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        save_at_end();
        m_pMainWnd = nullptr;
    }
    set_desktop(nullptr);
    return FALSE;
}
