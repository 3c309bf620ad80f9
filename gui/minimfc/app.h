// The application object: one per program, constructed as a global. The
// process entry (entry.cpp) runs its InitInstance.
#pragma once

#include "gui/minimfc/message_map.h"

#include <string>

class CWnd;

// The standard help command.
inline constexpr UINT ID_HELP = 0xE146;

class CWinApp : public CCmdTarget {
  public:
    // Without a name the application takes its module's file name.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    // The program's start. TRUE runs the application's message loop (Run)
    // after it; FALSE ends the process.
    virtual BOOL InitInstance();
    // Runs messages until a quit message; returns the quit code.
    virtual int Run();
    // The process's exit code.
    virtual int ExitInstance();

    // An icon of the system's standard icon size from the program's
    // resources; shared, never destroyed.
    HICON LoadIcon(UINT resourceId) const;
    // Where per-user settings would be kept in the registry. The program's
    // settings live in its INI file, so only the name is kept.
    void SetRegistryKey(const char* key);

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    std::string m_appName;
    std::string m_registryKey;
    int m_exitCode = 0;

  protected:
    // The standard answer to the help command: there is no help file, so
    // nothing opens.
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};

// The one application object, or null before it is constructed.
CWinApp* AfxGetApp();
