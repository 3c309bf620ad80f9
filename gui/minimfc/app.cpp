/*
 * Keeps a pointer to the application object, set by its constructor and cleared by its destructor,
 * which AfxGetApp hands out. Run dispatches messages until the wait returns zero or less, then
 * keeps the last message's wParam as the exit code that ExitInstance returns.
 */
#include "gui/minimfc/app.h"

#include "basics/file_path.h"
#include "basics/message_wait_win32.h"

#include <array>

namespace {
CWinApp* the_application = nullptr;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* appName) : m_hInstance(::GetModuleHandleA(nullptr)) {
    if (appName != nullptr) {
        m_appName = appName;
    } else {
        std::array<char, longest_path_bytes> path{};
        DWORD length = ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        std::string file(path.data(), length);
        // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name
        // stays. "C:\apps\clock.exe" becomes "clock.exe" here and "clock" below.
        file = file.substr(file.find_last_of("\\/") + 1);
        m_appName = file.substr(0, file.find_last_of('.'));
    }
    the_application = this;
}

CWinApp::~CWinApp() {
    if (the_application == this) {
        the_application = nullptr;
    }
}

CWinApp* AfxGetApp() {
    return the_application;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    MSG message;
    while (get_message_serving_handles(message) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    m_exitCode = static_cast<int>(message.wParam);
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    return m_exitCode;
}

HICON CWinApp::LoadIcon(UINT resourceId) const {
    return ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(resourceId));
}

void CWinApp::SetRegistryKey(const char* key) {
    m_registryKey = key != nullptr ? key : "";
}

void CWinApp::OnHelp() {}
