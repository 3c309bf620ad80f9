// The process entry of a program built on this library: the application
// object exists already (a global); its InitInstance runs the program.
#include "gui/minimfc/app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    CWinApp* application = AfxGetApp();
    if (application == nullptr) {
        return 1;
    }
    application->m_hInstance = instance;
    if (!application->InitInstance()) {
        return application->ExitInstance();
    }
    return application->Run();
}
